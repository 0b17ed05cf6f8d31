#include "VLBoxStyle.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLTask.h"
#include "VLUpdateScope.h"

namespace
{

const VLStartupAction boxStyleArchiveClasses(
    [] { VLArchiveClassRegistry::shared().registerClass<VLBoxStyle>(QStringLiteral("VLBoxStyle")); });

constexpr qreal kBoxFontSize = 8;

VLTextAttributes defaultBoxText(bool bold)
{
    VLParagraphStyle paragraph;
    paragraph.alignment = VLLeftTextAlignment;
    paragraph.lineBreakMode = VLLineBreakByTruncatingTail;
    return { { VLFontAttributeName, fontWithFamily(QStringLiteral("Helvetica Neue"), 4, bold, false, kBoxFontSize) },
        { VLForegroundColorAttributeName, VLControlTextColor() },
        { VLParagraphStyleAttributeName, QVariant::fromValue(paragraph) } };
}

} // namespace

VLBoxStyle::VLBoxStyle()
    : m_strokeColor(VLStyleBlueColor())
    , m_fillColor(highlightWithLevel(VLStyleBlueColor(), 0.8))
    , m_titleTextAttributes(defaultBoxText(true))
    , m_textAttributes(defaultBoxText(false))
{
}

VLBoxStyle::Ptr VLBoxStyle::defaultStyleForEntryType(const QString &key)
{
    QColor color;
    qint32 shape = VLBoxShapeRectangle;
    if (key == VLTaskTypeMilestoneKey) {
        shape = VLBoxShapeHexagon;
        color = VLOrangeColor();
    } else if (key == VLTaskTypeSummaryKey) {
        shape = VLBoxShapeParallelogram;
        color = VLBlackColor();
    } else if (key == VLTaskTypeProjectSummaryKey) {
        shape = VLBoxShapeParallelogram;
        color = VLGrayColor();
    } else if (key != VLTaskTypeNormalKey) {
        return nullptr;
    }
    auto style = std::make_shared<VLBoxStyle>();
    const VLUpdateScope quiet(style.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    style->setBoxShapeType(shape);
    if (color.isValid())
        style->setStrokeColor(color);
    style->setDefaultStyleName(key);
    return style;
}

void VLBoxStyle::setBoxShapeType(qint32 shape)
{
    const qint32 oldShape = m_boxShapeType;
    m_boxShapeType = shape;
    registerInverse([this, oldShape]() { setBoxShapeType(oldShape); }, QStringLiteral("VLUndoActionSetBoxStyleShape"));
    changed();
}

void VLBoxStyle::setDrawStroke(bool draw)
{
    const bool old = m_drawStroke;
    m_drawStroke = draw;
    registerInverse([this, old]() { setDrawStroke(old); }, QStringLiteral("VLUndoActionSetBoxStyleDrawStroke"));
    changed();
}

void VLBoxStyle::setDrawFill(bool draw)
{
    const bool old = m_drawFill;
    m_drawFill = draw;
    registerInverse([this, old]() { setDrawFill(old); }, QStringLiteral("VLUndoActionSetBoxStyleDrawFill"));
    changed();
}

QColor VLBoxStyle::strokeColor() const
{
    return useAttentionColor() ? attentionColor() : m_strokeColor;
}

QColor VLBoxStyle::fillColor() const
{
    return useAttentionColor() ? highlightWithLevel(attentionColor(), 0.8) : m_fillColor;
}

void VLBoxStyle::setColors(const QColor &stroke, const QColor &fill, const QString &actionKey)
{
    const QColor oldStroke = m_strokeColor;
    const QColor oldFill = m_fillColor;
    m_strokeColor = stroke;
    m_fillColor = fill;
    registerInverse([this, oldStroke, oldFill, actionKey]() { setColors(oldStroke, oldFill, actionKey); }, actionKey);
    changed();
}

void VLBoxStyle::setStrokeColor(const QColor &color)
{
    setColors(color, highlightWithLevel(color, 0.8), QStringLiteral("VLUndoActionSetBoxStyleStrokeColor"));
}

void VLBoxStyle::setFillColor(const QColor &color)
{
    setColors(m_strokeColor, color, QStringLiteral("VLUndoActionSetBoxStyleFillColor"));
}

void VLBoxStyle::setTextAttributes(const VLTextAttributes &attributes)
{
    const VLTextAttributes oldAttributes = m_textAttributes;
    if (const std::optional<QFont> font = fontAttribute(attributes)) {
        const QFont textFont = convertFontToSize(*font, kBoxFontSize);
        m_textAttributes.insert(VLFontAttributeName, textFont);
        m_titleTextAttributes.insert(VLFontAttributeName, convertFontToHaveBoldTrait(textFont));
    }
    const QColor color = foregroundColorAttribute(attributes);
    if (color.isValid()) {
        m_textAttributes.insert(VLForegroundColorAttributeName, color);
        m_titleTextAttributes.insert(VLForegroundColorAttributeName, color);
    }
    registerInverse([this, oldAttributes]() { setTextAttributes(oldAttributes); },
        QStringLiteral("VLUndoActionSetBoxStyleTextStyle"));
    changed();
}

void VLBoxStyle::takeOver(VLTextAttributes &target, const VLTextAttributes &source)
{
    for (const QString &name : { VLFontAttributeName, VLForegroundColorAttributeName, VLParagraphStyleAttributeName }) {
        const auto found = source.constFind(name);
        if (found != source.constEnd())
            target.insert(name, *found);
    }
}

void VLBoxStyle::updateStyles(const VLBoxStyle &other)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    setBoxShapeType(other.m_boxShapeType);
    setDrawStroke(other.m_drawStroke);
    setDrawFill(other.m_drawFill);
    setStrokeColor(other.strokeColor());
    setFillColor(other.fillColor());
    takeOver(m_textAttributes, other.m_textAttributes);
    if (const std::optional<QFont> font = fontAttribute(m_textAttributes))
        m_titleTextAttributes.insert(VLFontAttributeName, convertFontToHaveBoldTrait(*font));
    setColorAttribute(m_titleTextAttributes, VLForegroundColorAttributeName, foregroundColorAttribute(m_textAttributes));
}

void VLBoxStyle::updateStyles(const VLEntryStyle &other)
{
    if (auto *box = dynamic_cast<const VLBoxStyle *>(&other))
        updateStyles(*box);
}

void VLBoxStyle::updateValues(const VLBoxStyle &other)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    m_boxShapeType = other.m_boxShapeType;
    m_drawStroke = other.m_drawStroke;
    m_drawFill = other.m_drawFill;
    m_strokeColor = other.m_strokeColor;
    m_fillColor = other.m_fillColor;
    setAttentionColor(other.attentionColor());
    setUseAttentionColor(other.useAttentionColor());
    takeOver(m_titleTextAttributes, other.m_titleTextAttributes);
    takeOver(m_textAttributes, other.m_textAttributes);
}

VLBoxStyle::Ptr VLBoxStyle::copy() const
{
    auto style = std::make_shared<VLBoxStyle>();
    style->updateValues(*this);
    style->setDefaultStyleName(defaultStyleName());
    style->setDocument(document());
    return style;
}

void VLBoxStyle::resetStyles()
{
    const Ptr reference = defaultStyleForEntryType(defaultStyleName());
    if (!reference || isEqual(*reference))
        return;
    const Ptr before = copy();
    updateStyles(*reference);
    registerInverse([this, before]() { undoResetStyles(*before); }, QStringLiteral("VLUndoActionResetBoxStyle"));
    changed();
}

void VLBoxStyle::undoResetStyles(const VLBoxStyle &other)
{
    const Ptr before = copy();
    updateStyles(other);
    registerInverse([this, before]() { undoResetStyles(*before); }, QString(), true);
    postChange(VLBoxStyleDidChangeNotification, VLBoxStyleUserInfoKey, true);
}

void VLBoxStyle::changeFontFamily(const QString &family)
{
    const std::optional<QFont> font = fontAttribute(m_textAttributes);
    if (!font)
        return;
    VLTextAttributes attributes = m_textAttributes;
    attributes.insert(VLFontAttributeName, convertFontToFamily(*font, family));
    setTextAttributes(attributes);
}

void VLBoxStyle::changed()
{
    if (notify())
        postChange(VLBoxStyleDidChangeNotification, VLBoxStyleUserInfoKey);
}

bool VLBoxStyle::isEqual(const VLBoxStyle &other) const
{
    if (this == &other)
        return true;
    return m_boxShapeType == other.m_boxShapeType && m_drawStroke == other.m_drawStroke
        && m_drawFill == other.m_drawFill && strokeColor() == other.strokeColor()
        && fillColor() == other.fillColor() && m_titleTextAttributes == other.m_titleTextAttributes
        && m_textAttributes == other.m_textAttributes;
}

void VLBoxStyle::encodeWithCoder(VLArchiveEncoder &coder) const
{
    if (parent())
        coder.encodeConditionalObject(VLBoxStyleParentKey, parent()->codingPointer());
    coder.encodeString(VLBoxStyleDefaultStyleNameKey, defaultStyleName());
    coder.encodeInt32(VLBoxStyleBoxShapeTypeKey, m_boxShapeType);
    coder.encodeBool(VLBoxStyleDrawStrokeKey, m_drawStroke);
    coder.encodeBool(VLBoxStyleDrawFillKey, m_drawFill);
    encodeColor(coder, VLBoxStyleStrokeColorKey, m_strokeColor);
    encodeColor(coder, VLBoxStyleFillColorKey, m_fillColor);
    encodeTextAttributes(coder, VLBoxStyleTitleTextAttributesKey, m_titleTextAttributes);
    encodeTextAttributes(coder, VLBoxStyleTextAttributesKey, m_textAttributes);
}

void VLBoxStyle::initWithCoder(VLArchiveDecoder &coder)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    setDocument(documentOfDecoder(coder));
    // Keys that are missing or hold something else keep the defaults of a new box.
    const QVariant name = coder.decodeVariant(VLBoxStyleDefaultStyleNameKey);
    if (name.metaType() == QMetaType::fromType<QString>() && !name.toString().isEmpty())
        setDefaultStyleName(name.toString());
    bool ok = false;
    const qint64 shape = coder.decodeVariant(VLBoxStyleBoxShapeTypeKey).toLongLong(&ok);
    if (ok && shape >= VLBoxShapeParallelogram && shape <= VLBoxShapeHexagon)
        m_boxShapeType = qint32(shape);
    for (const auto &[key, field] : { std::pair<const QString &, bool &> { VLBoxStyleDrawStrokeKey, m_drawStroke },
             std::pair<const QString &, bool &> { VLBoxStyleDrawFillKey, m_drawFill } }) {
        const QVariant flag = coder.decodeVariant(key);
        if (flag.isValid())
            field = flag.toBool();
    }
    for (const auto &[key, field] : { std::pair<const QString &, QColor &> { VLBoxStyleStrokeColorKey, m_strokeColor },
             std::pair<const QString &, QColor &> { VLBoxStyleFillColorKey, m_fillColor } }) {
        const QColor color = decodeColor(coder, key);
        if (color.isValid())
            field = color;
    }
    for (const auto &[key, field] :
        { std::pair<const QString &, VLTextAttributes &> { VLBoxStyleTitleTextAttributesKey, m_titleTextAttributes },
            std::pair<const QString &, VLTextAttributes &> { VLBoxStyleTextAttributesKey, m_textAttributes } }) {
        const VLTextAttributes attributes = decodeTextAttributes(coder, key);
        if (!attributes.isEmpty())
            field = attributes;
    }
    setAttentionColor(VLRedColor());
    setUseAttentionColor(false);
    m_datesHaveTime = false;
}
