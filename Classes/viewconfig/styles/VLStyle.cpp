#include "VLStyle.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLStyleKeys.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

namespace
{

const VLStartupAction styleArchiveClasses(
    [] { VLArchiveClassRegistry::shared().registerClass<VLStyle>(QStringLiteral("VLStyle")); });

QString localizedName(const QString &key)
{
    return VLLocalizedString(VLEntryTypesStringTable, key, key);
}

template<class T> std::shared_ptr<T> copyOf(const std::shared_ptr<T> &style)
{
    return style ? style->copy() : nullptr;
}

} // namespace

VLStyle::VLStyle()
    : m_attentionColor(VLRedColor())
{
}

VLStyle::~VLStyle()
{
    // Sub-styles held elsewhere (undo records, entries) must not reach back.
    const auto release = [this](VLStyleComponent *style) {
        if (style && style->parent() == this)
            style->setParent(nullptr);
    };
    release(m_cellStyle.get());
    release(m_usageDetailStyle.get());
    release(m_barStyle.get());
    release(m_boxStyle.get());
    for (const CellStylePtr &style : std::as_const(m_columnStyles))
        release(style.get());
}

VLStyle::Ptr VLStyle::defaultStyleForEntryType(const QString &key)
{
    auto style = std::make_shared<VLStyle>();
    const VLUpdateScope quiet(style.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    style->m_cellStyle = VLCellStyle::defaultStyleForEntryType(key);
    style->m_usageDetailStyle = VLCellStyle::defaultUsageStyleForEntryType(key);
    style->m_barStyle = VLBarStyle::defaultStyleForEntryType(key);
    style->m_boxStyle = VLBoxStyle::defaultStyleForEntryType(key);
    if (style->m_usageDetailStyle)
        style->m_usageDetailStyle->setIsUsageStyle(true);
    style->adoptSubStyles();
    style->m_key = key;
    style->m_name = localizedName(key);
    style->updateMinimumRowHeight();
    return style;
}

void VLStyle::adoptSubStyles()
{
    for (VLStyleComponent *style : std::initializer_list<VLStyleComponent *> {
             m_cellStyle.get(), m_usageDetailStyle.get(), m_barStyle.get(), m_boxStyle.get() }) {
        if (!style)
            continue;
        style->setParent(this);
        style->setDocument(m_document);
    }
    for (const CellStylePtr &style : std::as_const(m_columnStyles)) {
        style->setParent(this);
        style->setDocument(m_document);
    }
}

// ---- Name and key ----

void VLStyle::postStyleNotification(const QString &name) const
{
    auto self = std::const_pointer_cast<VLStyle>(weak_from_this().lock());
    VLNotificationCenter::defaultCenter().postNotification(name,
        m_document ? m_document->notificationObject() : nullptr,
        { { VLStyleUserInfoKey, QVariant::fromValue(self) } });
}

void VLStyle::setName(const QString &name)
{
    if (name == m_name)
        return;
    if (m_registerUndo) {
        if (VLUndoManager *manager = undoManager()) {
            const QString oldName = m_name;
            auto keeper = weak_from_this().lock();
            manager->registerUndo(this, [this, keeper, oldName]() { restoreName(oldName); });
            manager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionRenameCustomStyle")));
        }
    }
    m_name = name;
    if (m_notify)
        postStyleNotification(VLCustomStyleDidRenameNotification);
}

void VLStyle::restoreName(const QString &name)
{
    const QString replaced = m_name;
    m_name = name;
    if (VLUndoManager *manager = undoManager()) {
        auto keeper = weak_from_this().lock();
        manager->registerUndo(this, [this, keeper, replaced]() { restoreName(replaced); });
    }
    postStyleNotification(VLCustomStyleDidRenameNotification);
}

bool VLStyle::isCustomStyle() const
{
    return isCustomStyleKey(m_key);
}

bool VLStyle::compareName(const Ptr &a, const Ptr &b)
{
    return QString::compare(a->name(), b->name(), Qt::CaseInsensitive) < 0;
}

// ---- Document ----

void VLStyle::setDocument(VLProject *document)
{
    m_document = document;
    adoptSubStyles();
    m_registerUndo = document != nullptr;
    m_notify = document != nullptr;
}

VLUndoManager *VLStyle::undoManager() const
{
    return m_document ? m_document->documentUndoManager() : nullptr;
}

// ---- Column styles ----

VLStyle::CellStylePtr VLStyle::cellStyleForColumnWithIdentifier(const QString &identifier) const
{
    const CellStylePtr own = m_columnStyles.value(identifier);
    return own ? own : m_cellStyle;
}

void VLStyle::setColumnStyle(const CellStylePtr &style, const QString &identifier)
{
    const CellStylePtr old = m_columnStyles.value(identifier);
    QString actionKey;
    if (style) {
        // A column style is edited like the others: with undo and notifications.
        style->setParent(this);
        style->setDocument(m_document);
        m_columnStyles.insert(identifier, style);
        actionKey = QStringLiteral("VLUndoActionAddColumnStyle");
    } else {
        m_columnStyles.remove(identifier);
        actionKey = QStringLiteral("VLUndoActionRemoveColumnStyle");
    }
    if (m_registerUndo) {
        if (VLUndoManager *manager = undoManager()) {
            auto keeper = weak_from_this().lock();
            manager->registerUndo(this, [this, keeper, old, identifier]() { setColumnStyle(old, identifier); });
            manager->setActionName(VLLocalizedString(VLUndoActionStringTable, actionKey));
        }
    }
    if (m_notify)
        postStyleNotification(VLColumnStyleDidChangeNotification);
}

void VLStyle::removeCellStyleForColumnWithIdentifier(const QString &identifier)
{
    const CellStylePtr old = m_columnStyles.take(identifier);
    if (old && m_registerUndo) {
        if (VLUndoManager *manager = undoManager()) {
            auto keeper = weak_from_this().lock();
            manager->registerUndo(this, [this, keeper, old, identifier]() { setColumnStyle(old, identifier); });
            manager->setActionName(
                VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionRemoveColumnStyle")));
        }
    }
    if (m_notify)
        postStyleNotification(VLColumnStyleDidChangeNotification);
}

void VLStyle::copyColumnStyles(const QHash<QString, CellStylePtr> &styles)
{
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        if (!*it)
            continue;
        CellStylePtr style = (*it)->copy();
        style->setParent(this);
        style->setDocument(m_document);
        m_columnStyles.insert(it.key(), style);
    }
}

// ---- Heights, fonts, attention ----

void VLStyle::updateMinimumRowHeight()
{
    m_minimumRowHeight = 0;
    m_minimumTableRowHeight = 0;
    if (m_cellStyle)
        m_minimumRowHeight = std::max(m_minimumRowHeight, m_cellStyle->minimumRowHeight());
    for (const CellStylePtr &style : std::as_const(m_columnStyles))
        m_minimumRowHeight = std::max(m_minimumRowHeight, style->minimumRowHeight());
    m_minimumTableRowHeight = m_minimumRowHeight;
    if (m_barStyle)
        m_minimumRowHeight = std::max(m_minimumRowHeight, m_barStyle->minimumRowHeight());
}

void VLStyle::changeFontFamily(const QString &family)
{
    for (VLStyleComponent *style : std::initializer_list<VLStyleComponent *> {
             m_cellStyle.get(), m_usageDetailStyle.get(), m_barStyle.get(), m_boxStyle.get() }) {
        if (style)
            style->changeFontFamily(family);
    }
    for (const CellStylePtr &style : std::as_const(m_columnStyles))
        style->changeFontFamily(family);
}

void VLStyle::setAttentionColor(const QColor &color)
{
    m_attentionColor = color;
    for (VLStyleComponent *style :
        std::initializer_list<VLStyleComponent *> { m_cellStyle.get(), m_barStyle.get(), m_boxStyle.get() }) {
        if (style)
            style->setAttentionColor(color);
    }
}

void VLStyle::setUseAttentionColor(bool use)
{
    m_useAttentionColor = use;
    for (VLStyleComponent *style :
        std::initializer_list<VLStyleComponent *> { m_cellStyle.get(), m_barStyle.get(), m_boxStyle.get() }) {
        if (style)
            style->setUseAttentionColor(use);
    }
}

// ---- Copying and comparing ----

void VLStyle::updateValues(const VLStyle &other)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    m_cellStyle = copyOf(other.m_cellStyle);
    m_usageDetailStyle = copyOf(other.m_usageDetailStyle);
    m_barStyle = copyOf(other.m_barStyle);
    m_boxStyle = copyOf(other.m_boxStyle);
    if (m_usageDetailStyle)
        m_usageDetailStyle->setIsUsageStyle(true);
    // The copies answer to this style, not to the one they were copied from,
    // so that their height changes reach the style that shows them.
    adoptSubStyles();
    m_name = other.m_name;
    m_key = other.m_key;
    setAttentionColor(other.m_attentionColor);
    copyColumnStyles(other.m_columnStyles);
    updateMinimumRowHeight();
}

VLStyle::Ptr VLStyle::copy() const
{
    auto style = std::make_shared<VLStyle>();
    style->m_document = m_document;
    style->updateValues(*this);
    return style;
}

void VLStyle::updateStyles(const VLEntryStyle &other)
{
    if (auto *style = dynamic_cast<const VLStyle *>(&other))
        updateValues(*style);
}

bool VLStyle::isEqual(const VLStyle &other) const
{
    const auto same = [](const auto &a, const auto &b) { return (!a && !b) || (a && b && a->isEqual(*b)); };
    return same(m_cellStyle, other.m_cellStyle) && same(m_usageDetailStyle, other.m_usageDetailStyle)
        && same(m_barStyle, other.m_barStyle) && same(m_boxStyle, other.m_boxStyle);
}

// ---- Archive ----

VLCodingPtr VLStyle::codingPointer() const
{
    return std::const_pointer_cast<VLStyle>(weak_from_this().lock());
}

void VLStyle::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInteger(VLStyleObjectVersionKey, objectVersion);
    QVariantMap columnStyles;
    for (auto it = m_columnStyles.cbegin(); it != m_columnStyles.cend(); ++it)
        columnStyles.insert(it.key(), VLCoding::toVariant(*it));
    coder.encodeVariant(VLStyleColumnStylesKey, columnStyles);
    coder.encodeDouble(VLStyleMinimumRowHeightKey, m_minimumRowHeight);
    coder.encodeDouble(VLStyleMinimumTableRowHeightKey, m_minimumTableRowHeight);
    coder.encodeString(VLStyleNameKey, m_name);
    coder.encodeString(VLStyleKeyKey, m_key);
    coder.encodeObject(VLStyleCellStyleKey, m_cellStyle);
    coder.encodeObject(VLUsageDetailStyleKey, m_usageDetailStyle);
    coder.encodeObject(VLStyleBarStyleKey, m_barStyle);
    coder.encodeObject(VLStyleBoxStyleKey, m_boxStyle);
}

void VLStyle::initWithCoder(VLArchiveDecoder &coder)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    const qint64 version = coder.decodeVariant(VLStyleObjectVersionKey).toLongLong();
    const QVariantMap columnStyles = coder.decodeVariant(VLStyleColumnStylesKey).toMap();
    for (auto it = columnStyles.cbegin(); it != columnStyles.cend(); ++it) {
        if (auto style = VLCoding::fromVariant<VLCellStyle>(*it))
            m_columnStyles.insert(it.key(), style);
    }
    m_minimumRowHeight = coder.decodeVariant(VLStyleMinimumRowHeightKey).toDouble();
    m_minimumTableRowHeight = coder.decodeVariant(VLStyleMinimumTableRowHeightKey).toDouble();
    const QVariant key = coder.decodeVariant(VLStyleKeyKey);
    m_key = key.metaType() == QMetaType::fromType<QString>() ? key.toString() : QString();
    auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder);
    m_document = unarchiver ? VLProject::fromPlan(unarchiver->plan()) : nullptr;
    // A standard style always shows the name of the running program's language.
    m_name = isCustomStyle() ? coder.decodeVariant(VLStyleNameKey).toString() : localizedName(m_key);

    // Objects of another class under these keys count as missing.
    m_cellStyle = VLCoding::fromVariant<VLCellStyle>(coder.decodeVariant(VLStyleCellStyleKey));
    m_barStyle = VLCoding::fromVariant<VLBarStyle>(coder.decodeVariant(VLStyleBarStyleKey));
    m_boxStyle = VLCoding::fromVariant<VLBoxStyle>(coder.decodeVariant(VLStyleBoxStyleKey));
    if (version >= 2)
        m_usageDetailStyle = VLCoding::fromVariant<VLCellStyle>(coder.decodeVariant(VLUsageDetailStyleKey));
    if (version < 2) {
        // Older files had no usage-detail style: make the one of the row
        // type (headers and summary graphs have none).
        QString type = VLTaskTypeNormalKey;
        if (m_cellStyle)
            type = m_cellStyle->defaultStyleName();
        else if (m_barStyle)
            type = m_barStyle->defaultStyleName();
        else if (m_boxStyle)
            type = m_boxStyle->defaultStyleName();
        m_usageDetailStyle = VLCellStyle::defaultUsageStyleForEntryType(type);
    }
    if (!m_cellStyle) {
        m_cellStyle = VLCellStyle::defaultStyleForEntryType(m_key);
        if (!m_cellStyle)
            m_cellStyle = VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    }
    if (m_usageDetailStyle)
        m_usageDetailStyle->setIsUsageStyle(true);
    adoptSubStyles();
    setAttentionColor(VLRedColor());
    if (!(m_minimumRowHeight > 0))
        updateMinimumRowHeight();
}
