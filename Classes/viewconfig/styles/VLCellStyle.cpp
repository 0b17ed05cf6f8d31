#include "VLCellStyle.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLAssignmentColumns.h"
#include "VLFontSubstitution.h"
#include "VLResource.h"
#include "VLShadow.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLTask.h"
#include "VLUpdateScope.h"

#include <cmath>

namespace
{

const VLStartupAction cellStyleArchiveClasses(
    [] { VLArchiveClassRegistry::shared().registerClass<VLCellStyle>(QStringLiteral("VLCellStyle")); });

struct CellDefaults {
    bool bold = false;
    bool italic = false;
    qreal size = 8;
    bool systemFont = false;
    bool disabledText = false;
    bool usageCellColor = true;
};

// The look of each style type's table cells.
std::optional<CellDefaults> cellDefaults(const QString &key)
{
    if (key == VLTaskTypeNormalKey || key == VLTaskTypeMilestoneKey || key == VLResourceTypeMaterialKey
        || key == VLResourceTypeWorkKey || key == VLResourceTypeCostKey || key == VLHeaderStyleTypeKey
        || key == VLSummaryLabelStyleTypeKey)
        return CellDefaults {};
    if (key == VLTaskTypeSummaryKey)
        return CellDefaults { .bold = true };
    if (key == VLTaskTypeProjectSummaryKey)
        return CellDefaults { .bold = true, .disabledText = true };
    if (key == VLAssignmentTypeKey)
        return CellDefaults { .italic = true };
    if (key == VLTaskAssignmentsStyleTypeKey)
        return CellDefaults { .systemFont = true, .disabledText = true };
    if (key == VLResourceAssignmentsStyleTypeKey)
        return CellDefaults { .systemFont = true };
    if (key == VLSummaryTitleStyleTypeKey)
        return CellDefaults { .size = 12 };
    return std::nullopt;
}

// The look of the usage-detail cells: entry rows only, shaded grey except
// for assignments.
std::optional<CellDefaults> usageDefaults(const QString &key)
{
    if (key == VLTaskTypeNormalKey || key == VLTaskTypeMilestoneKey || key == VLResourceTypeMaterialKey
        || key == VLResourceTypeWorkKey || key == VLResourceTypeCostKey)
        return CellDefaults {};
    if (key == VLTaskTypeSummaryKey || key == VLTaskTypeProjectSummaryKey)
        return CellDefaults { .bold = true };
    if (key == VLAssignmentTypeKey)
        return CellDefaults { .italic = true, .usageCellColor = false };
    return std::nullopt;
}

QColor usageCellColor()
{
    return QColor::fromRgbF(0.4f, 0.4f, 0.4f, 0.15f);
}

} // namespace

VLCellStyle::VLCellStyle() = default;

VLCellStyle::Ptr VLCellStyle::makeDefault(const QString &key, bool usage)
{
    const std::optional<CellDefaults> defaults = usage ? usageDefaults(key) : cellDefaults(key);
    if (!defaults)
        return nullptr;
    auto style = std::make_shared<VLCellStyle>();
    const VLUpdateScope quiet(style.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    const QFont font = defaults->systemFont
        ? smallSystemFont()
        : fontWithFamily(QStringLiteral("Helvetica Neue"), 4, defaults->bold, defaults->italic, defaults->size);
    style->setTextAttributes({ { VLFontAttributeName, font },
        { VLForegroundColorAttributeName, defaults->disabledText ? VLDisabledControlTextColor() : VLControlTextColor() } });
    if (usage) {
        style->setIsUsageStyle(true);
        if (defaults->usageCellColor) {
            style->m_cellColor = usageCellColor();
            style->updateEffectiveBgColor();
        }
    }
    style->setDefaultStyleName(key);
    style->updateMinimumRowHeight();
    return style;
}

VLCellStyle::Ptr VLCellStyle::defaultStyleForEntryType(const QString &key)
{
    return makeDefault(key, false);
}

VLCellStyle::Ptr VLCellStyle::defaultUsageStyleForEntryType(const QString &key)
{
    return makeDefault(key, true);
}

// ---- Text attributes ----

void VLCellStyle::setTextAttributes(const VLTextAttributes &attributes)
{
    m_attributes = attributes;
    updateMinimumRowHeight();
    m_fontColor = foregroundColorAttribute(m_attributes);
}

void VLCellStyle::storeAttribute(const QString &name, const QVariant &value)
{
    if (value.isValid())
        m_attributes.insert(name, value);
    else
        m_attributes.remove(name);
}

void VLCellStyle::setFont(const std::optional<QFont> &font)
{
    const std::optional<QFont> oldFont = this->font();
    if (oldFont == font)
        return;
    storeAttribute(VLFontAttributeName, font ? QVariant(*font) : QVariant());
    updateMinimumRowHeight();
    registerInverse([this, oldFont]() { setFont(oldFont); }, QStringLiteral("VLUndoActionSetCellStyleFont"));
    changed();
}

std::optional<VLShadow> VLCellStyle::shadow() const
{
    return shadowAttribute(m_attributes);
}

void VLCellStyle::setShadow(const std::optional<VLShadow> &shadow)
{
    const std::optional<VLShadow> oldShadow = this->shadow();
    storeAttribute(VLShadowAttributeName, shadow ? QVariant::fromValue(*shadow) : QVariant());
    updateMinimumRowHeight();
    registerInverse([this, oldShadow]() { setShadow(oldShadow); }, QStringLiteral("VLUndoActionSetCellStyleShadow"));
    changed();
}

void VLCellStyle::setFontColor(const QColor &color)
{
    m_fontColor = color;
    const QColor oldColor = foregroundColorAttribute(m_attributes);
    if (oldColor == color)
        return;
    setColorAttribute(m_attributes, VLForegroundColorAttributeName, color);
    registerInverse([this, oldColor]() { setFontColor(oldColor); }, QStringLiteral("VLUndoActionSetCellStyleFontColor"));
    changed();
}

// ---- Background ----

void VLCellStyle::setCellColor(const QColor &color)
{
    if (m_cellColor == color)
        return;
    const QColor oldColor = m_cellColor;
    registerInverse([this, oldColor]() { setCellColor(oldColor); }, QStringLiteral("VLUndoActionSetCellStyleColor"));
    m_cellColor = color;
    changed();
}

void VLCellStyle::updateEffectiveBgColor()
{
    m_effectiveBackgroundColor = effectiveColorFor(m_cellColor);
}

void VLCellStyle::setUseAttentionColor(bool use)
{
    if (use == useAttentionColor())
        return;
    VLStyleComponent::setUseAttentionColor(use);
    setColorAttribute(m_attributes, VLForegroundColorAttributeName, use ? attentionColor() : m_fontColor);
}

void VLCellStyle::updateMinimumRowHeight()
{
    // Measured with the font the grid draws the text in: the stored face
    // substituted and its size scaled to the desktop's, so the text fits.
    const std::optional<QFont> font = this->font();
    const std::optional<QFont> drawn = font ? std::optional<QFont>(VLRenderingFont(*font)) : std::nullopt;
    m_minimumRowHeight = drawn ? std::ceil(fontAscender(*drawn)) + std::ceil(-fontDescender(*drawn)) + 2 : 2;
    if (parent())
        parent()->updateMinimumRowHeight();
}

// ---- Taking over values ----

void VLCellStyle::updateStyles(const VLCellStyle &other)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    if (m_cellColor != other.m_cellColor) {
        m_cellColor = other.m_cellColor;
        m_effectiveBackgroundColor = other.m_effectiveBackgroundColor;
    }
    setTextAttributes(other.m_attributes);
}

void VLCellStyle::updateStyles(const VLEntryStyle &other)
{
    if (auto *cell = dynamic_cast<const VLCellStyle *>(&other))
        updateStyles(*cell);
}

void VLCellStyle::updateValues(const VLCellStyle &other)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    m_cellColor = other.m_cellColor;
    m_effectiveBackgroundColor = other.m_effectiveBackgroundColor;
    setAttentionColor(other.attentionColor());
    VLStyleComponent::setUseAttentionColor(other.useAttentionColor());
    setDefaultStyleName(other.defaultStyleName());
    m_isUsageStyle = other.m_isUsageStyle;
    setTextAttributes(other.m_attributes);
    // The colour the user chose, not the attention colour the other shows now.
    m_fontColor = other.m_fontColor;
}

VLCellStyle::Ptr VLCellStyle::copy() const
{
    auto style = std::make_shared<VLCellStyle>();
    style->updateStyles(*this);
    style->setDocument(document());
    return style;
}

void VLCellStyle::resetStyles()
{
    const Ptr reference = m_isUsageStyle ? defaultUsageStyleForEntryType(defaultStyleName())
                                         : defaultStyleForEntryType(defaultStyleName());
    if (!reference || isEqual(*reference))
        return;
    const Ptr before = copy();
    updateStyles(*reference);
    registerInverse([this, before]() { undoResetStyles(*before); }, QStringLiteral("VLUndoActionResetCellStyle"));
    changed();
}

void VLCellStyle::undoResetStyles(const VLCellStyle &other)
{
    const Ptr before = copy();
    updateStyles(other);
    registerInverse([this, before]() { undoResetStyles(*before); }, QString(), true);
    postChange(VLCellStyleDidChangeNotification, VLCellStyleUserInfoKey, true);
}

void VLCellStyle::changeFontFamily(const QString &family)
{
    const std::optional<QFont> font = this->font();
    if (font)
        setFont(convertFontToFamily(*font, family));
}

void VLCellStyle::changed()
{
    const QString name = defaultStyleName();
    if (name == VLHeaderStyleTypeKey)
        postChange(VLHeaderStyleDidChangedNotification, QString());
    else if (name == VLSummaryTitleStyleTypeKey)
        postChange(VLSummaryTitleStyleDidChangedNotification, QString());
    else if (name == VLSummaryLabelStyleTypeKey)
        postChange(VLSummaryLabelStyleDidChangedNotification, QString());
    else
        postChange(VLCellStyleDidChangeNotification, VLCellStyleUserInfoKey);
}

bool VLCellStyle::isEqual(const VLCellStyle &other) const
{
    if (this == &other)
        return true;
    return m_cellColor == other.m_cellColor && m_attributes == other.m_attributes;
}

// ---- Archive ----

void VLCellStyle::encodeWithCoder(VLArchiveEncoder &coder) const
{
    if (parent())
        coder.encodeConditionalObject(VLCellStyleParentKey, parent()->codingPointer());
    encodeTextAttributes(coder, VLCellStyleTextAttributesKey, m_attributes);
    coder.encodeString(VLCellStyleDefaultStyleNameKey, defaultStyleName());
    encodeColor(coder, VLCellStyleBackgroundColorKey, m_cellColor);
    coder.encodeDouble(VLCellStyleMinimumRowHeightKey, m_minimumRowHeight);
    coder.encodeBool(VLCellStyleIsUsageDetailKey, m_isUsageStyle);
}

void VLCellStyle::initWithCoder(VLArchiveDecoder &coder)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    // The owning style adopts its cell styles once it has read them.
    setDocument(documentOfDecoder(coder));
    const QVariant name = coder.decodeVariant(VLCellStyleDefaultStyleNameKey);
    setDefaultStyleName(name.metaType() == QMetaType::fromType<QString>() && !name.toString().isEmpty()
            ? name.toString()
            : QString(VLTaskTypeNormalKey));
    m_attributes = decodeTextAttributes(coder, VLCellStyleTextAttributesKey);
    if (m_attributes.isEmpty()) {
        // Types without usage defaults (headers, summary graphs) and unknown
        // types fall back on their table defaults, then on a normal task's.
        Ptr fallback = defaultUsageStyleForEntryType(defaultStyleName());
        if (!fallback)
            fallback = defaultStyleForEntryType(defaultStyleName());
        if (!fallback)
            fallback = defaultStyleForEntryType(VLTaskTypeNormalKey);
        m_attributes = fallback->m_attributes;
    }
    m_cellColor = decodeColor(coder, VLCellStyleBackgroundColorKey);
    const double height = coder.decodeVariant(VLCellStyleMinimumRowHeightKey).toDouble();
    // A stored minimum larger than the text needs is kept; a smaller one
    // (written where the text was drawn smaller) is raised, so the text as
    // drawn here is never cut off by its row.
    const double stored = std::isfinite(height) && height >= 0 ? height : 0;
    updateMinimumRowHeight();
    m_minimumRowHeight = std::max(m_minimumRowHeight, stored);
    m_isUsageStyle = coder.decodeVariant(VLCellStyleIsUsageDetailKey).toBool();
    updateEffectiveBgColor();
    m_fontColor = foregroundColorAttribute(m_attributes);
    setAttentionColor(VLRedColor());
    VLStyleComponent::setUseAttentionColor(false);
}
