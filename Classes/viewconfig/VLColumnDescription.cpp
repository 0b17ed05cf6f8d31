#include "VLColumnDescription.h"
#include "VLCommons.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnTables.h"
#include "VLGridColumn.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLUndoManager.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

const QString identifierKey = QStringLiteral("VLColumnDescriptionIdentifier");
const QString cellClassKey = QStringLiteral("VLColumnDescriptionCellClass");
const QString titleKey = QStringLiteral("VLColumnDescriptionTitle");
const QString widthKey = QStringLiteral("VLColumnDescriptionWidth");
const QString headerAlignmentKey = QStringLiteral("VLColumnDescriptionHeaderAlignment");
const QString dataAlignmentKey = QStringLiteral("VLColumnDescriptionDataAlignment");
const QString readOnlyKey = QStringLiteral("VLColumnDescriptionReadOnly");
const QString standardWidthKey = QStringLiteral("VLColumnDescriptionStandardWidth");
const QString minimumWidthKey = QStringLiteral("VLColumnDescriptionMinimumWidth");
const QString maximumWidthKey = QStringLiteral("VLColumnDescriptionMaximumWidth");
const QString cellTypeKey = QStringLiteral("VLColumnDescriptionCellType");
// The stored key is spelled so.
const QString filterDataTypeKey = QStringLiteral("VLColumnDescriptionFilterDateType");

const QString columnNamesTable = QStringLiteral("VLColumnNamesStrings");
const QString columnDescriptionsTable = QStringLiteral("VLColumnDescriptionStrings");

constexpr qint32 lastFilterDataType = qint32(VLFilterDataType::CostAccrual);
constexpr quint64 lastAlignment = quint64(VLColumnAlignment::Center);

const VLStartupAction columnDescriptionArchiveClasses([] { VLColumnDescription::registerArchiveClasses(); });

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

namespace VLGridCellClasses {
bool isKnown(const QString &className)
{
    static const QSet<QString> known = [] {
        QSet<QString> names { VLCustomGridCellClass };
        for (const auto &columns :
            { VLColumnTables::taskColumns(), VLColumnTables::resourceColumns(), VLColumnTables::assignmentColumns(),
                VLColumnTables::usageDetailColumns(), VLColumnTables::resourceAssignmentColumns() }) {
            for (const VLColumnRecord &record : columns)
                names.insert(QString::fromLatin1(record.cellClass));
        }
        return names;
    }();
    return known.contains(className);
}
} // namespace VLGridCellClasses

VLColumnDescription::VLColumnDescription() = default;

VLColumnDescription::VLColumnDescription(const QString &identifier, const std::optional<QString> &title,
    const QString &cellClass, bool readOnly, qint64 standardWidth, qint64 minimumWidth, qint64 maximumWidth,
    qint64 width, quint64 headerAlignment, quint64 dataAlignment, qint32 filterDataType, qint32 cellType)
    : m_title(title)
    , m_width(width)
    , m_headerAlignment(headerAlignment)
    , m_dataAlignment(dataAlignment)
    , m_readOnly(readOnly)
    , m_filterDataType(filterDataType)
    , m_cellType(cellType)
    , m_identifier(identifier)
    , m_cellClass(cellClass)
    , m_standardWidth(standardWidth)
    , m_minimumWidth(minimumWidth)
    , m_maximumWidth(maximumWidth)
{
    lookUpLocalizedTitle();
}

VLColumnDescription::~VLColumnDescription() = default;

VLColumnDescriptionPtr VLColumnDescription::columnDescription(const QString &identifier, const QString &cellClass,
    bool readOnly, qint64 standardWidth, qint64 minimumWidth, qint64 maximumWidth, qint64 width,
    quint64 headerAlignment, quint64 dataAlignment, qint32 filterDataType)
{
    return std::make_shared<VLColumnDescription>(identifier, std::nullopt, cellClass, readOnly, standardWidth,
        minimumWidth, maximumWidth, width, headerAlignment, dataAlignment, filterDataType, noCellType);
}

VLColumnDescriptionPtr VLColumnDescription::customColumn(const QString &identifier,
    const std::optional<QString> &title, qint64 standardWidth, qint64 minimumWidth, qint64 maximumWidth, qint64 width,
    quint64 headerAlignment, quint64 dataAlignment, qint32 cellType)
{
    return std::make_shared<VLColumnDescription>(identifier, title, VLCustomGridCellClass, false, standardWidth,
        minimumWidth, maximumWidth, width, headerAlignment, dataAlignment, filterDataTypeForCellType(cellType),
        cellType);
}

qint32 VLColumnDescription::filterDataTypeForCellType(qint32 cellType)
{
    switch (VLCustomColumnCellType(cellType)) {
    case VLCustomColumnCellType::Text:
    case VLCustomColumnCellType::Duration: // typed text
        return qint32(VLFilterDataType::Text);
    case VLCustomColumnCellType::Date:
        return qint32(VLFilterDataType::Date);
    case VLCustomColumnCellType::Currency:
    case VLCustomColumnCellType::Number:
        return qint32(VLFilterDataType::DecimalNumber);
    case VLCustomColumnCellType::YesNo:
        return qint32(VLFilterDataType::Flag);
    }
    // No cell type (-1) or a code of no known type.
    return qint32(VLFilterDataType::None);
}

bool VLColumnDescription::isCustomColumnIdentifier(const QString &identifier)
{
    return identifier.startsWith(QLatin1String("VLTaskCustom"))
        || identifier.startsWith(QLatin1String("VLResourceCustom"))
        || identifier.startsWith(QLatin1String("VLAssignmentCustom"));
}

void VLColumnDescription::lookUpLocalizedTitle()
{
    m_localizedTitle = VLLocalizedString(columnNamesTable, m_identifier, m_identifier);
    m_isCustomColumn = isCustomColumnIdentifier(m_identifier);
}

VLColumnDescriptionPtr VLColumnDescription::copy() const
{
    auto result = std::make_shared<VLColumnDescription>();
    result->loadValues(*this);
    return result;
}

void VLColumnDescription::loadValues(const VLColumnDescription &other)
{
    m_identifier = other.m_identifier;
    m_title = other.m_title;
    m_width = other.m_width;
    m_headerAlignment = other.m_headerAlignment;
    m_dataAlignment = other.m_dataAlignment;
    m_readOnly = other.m_readOnly;
    m_standardWidth = other.m_standardWidth;
    m_minimumWidth = other.m_minimumWidth;
    m_maximumWidth = other.m_maximumWidth;
    m_cellType = other.m_cellType;
    m_filterDataType = other.m_filterDataType;
    m_cellClass = other.m_cellClass;
    lookUpLocalizedTitle();
}

void VLColumnDescription::loadUserValues(const VLColumnDescription &other)
{
    setTitle(other.m_title);
    m_width = std::clamp(other.m_width, m_minimumWidth, std::max(m_minimumWidth, m_maximumWidth));
    if (other.m_headerAlignment <= lastAlignment)
        m_headerAlignment = other.m_headerAlignment;
    if (other.m_dataAlignment <= lastAlignment)
        m_dataAlignment = other.m_dataAlignment;
}

bool VLColumnDescription::hasSameValues(const VLColumnDescription &other) const
{
    return m_identifier == other.m_identifier && m_title.has_value() == other.m_title.has_value()
        && (!m_title || *m_title == *other.m_title) && m_width == other.m_width
        && m_headerAlignment == other.m_headerAlignment && m_dataAlignment == other.m_dataAlignment
        && m_readOnly == other.m_readOnly && m_standardWidth == other.m_standardWidth
        && m_minimumWidth == other.m_minimumWidth && m_maximumWidth == other.m_maximumWidth
        && m_cellType == other.m_cellType && m_filterDataType == other.m_filterDataType
        && m_cellClass == other.m_cellClass && m_localizedTitle == other.m_localizedTitle
        && m_isCustomColumn == other.m_isCustomColumn;
}

// ---- Titles ----

void VLColumnDescription::setTitle(const std::optional<QString> &title)
{
    if (!title || isBlank(*title))
        m_title.reset();
    else
        m_title = *title;
}

QString VLColumnDescription::caption() const
{
    if (m_title)
        return *m_title;
    if (m_isCustomColumn)
        return QString();
    return m_localizedTitle;
}

QString VLColumnDescription::localizedTitle() const
{
    const QString title = m_isCustomColumn ? m_title.value_or(QString()) : m_localizedTitle;
    return isBlank(title) ? QString() : title;
}

QString VLColumnDescription::localizedParentName() const
{
    const QString strings = QStringLiteral("LocalizableStrings");
    if (m_identifier.startsWith(QLatin1String("VLTask")))
        return VLLocalizedString(strings, QStringLiteral("Task"));
    if (m_identifier.startsWith(QLatin1String("VLResource")))
        return VLLocalizedString(strings, QStringLiteral("Resource"));
    if (m_identifier.startsWith(QLatin1String("VLAssignment")))
        return VLLocalizedString(strings, QStringLiteral("Assignment"));
    return QString();
}

QString VLColumnDescription::localizedDescription() const
{
    if (m_cellType != noCellType)
        return QString();
    return VLLocalizedString(columnDescriptionsTable, m_identifier, QString());
}

bool VLColumnDescription::compareLocalizedTitle(const VLColumnDescription &other) const
{
    return localizedTitle().compare(other.localizedTitle()) < 0;
}

// ---- Changes with undo ----

void VLColumnDescription::resetToDefault()
{
    if (m_isCustomColumn)
        return;
    std::unique_ptr<VLGridColumn> family;
    if (m_identifier.startsWith(QLatin1String("VLTask")))
        family = std::make_unique<VLGridTaskColumns>();
    else if (m_identifier.startsWith(QLatin1String("VLResource")))
        family = std::make_unique<VLGridResourceColumns>();
    else if (m_identifier.startsWith(QLatin1String("VLAssignment")))
        family = std::make_unique<VLGridAssignmentColumns>();
    const VLColumnDescriptionPtr fresh = family ? family->column(m_identifier) : nullptr;
    if (!fresh)
        return;
    m_title.reset();
    m_width = fresh->m_width;
    m_headerAlignment = fresh->m_headerAlignment;
    m_dataAlignment = fresh->m_dataAlignment;
}

void VLColumnDescription::undoValues(const VLColumnChange &change)
{
    VLColumnChange inverse;
    inverse.project = change.project;
    int count = 0;
    QString actionKey;

    if (change.exactTitle || change.caption) {
        // The inverse puts the title back as it was, unset included, so the
        // standard name keeps following the language after an undo.
        inverse.exactTitle.emplace(m_title);
        if (change.exactTitle)
            m_title = *change.exactTitle;
        else
            setTitle(change.caption);
        ++count;
        actionKey = QStringLiteral("VLUndoActionColumnCaptionChange");
    }
    if (change.cellType && *change.cellType != m_cellType) {
        inverse.cellType = m_cellType;
        m_cellType = *change.cellType;
        // Filters and sorting follow the kind of value the column now holds.
        if (m_isCustomColumn)
            m_filterDataType = filterDataTypeForCellType(m_cellType);
        // What the entries hold now goes into the inverse, then each takes
        // its recorded value (or loses its value when the record has none),
        // so undo and redo each find what the other left.
        for (const VLEntryStyleUndoDictionary &record : change.entries) {
            if (!record.entry)
                continue;
            record.entry->willChangeTypeOfCustomColumn(m_identifier, inverse.entries);
            record.entry->didUndoChangeTypeOfCustomColumn(m_identifier, record);
        }
        ++count;
        actionKey = QStringLiteral("VLUndoActionColumnTypeChange");
    }
    if (change.width) {
        inverse.width = m_width;
        m_width = *change.width;
        ++count;
        actionKey = QStringLiteral("VLUndoActionColumnWidthChange");
    }
    if (change.headerAlignment) {
        inverse.headerAlignment = m_headerAlignment;
        m_headerAlignment = *change.headerAlignment;
        ++count;
        actionKey = QStringLiteral("VLUndoActionColumnHeaderAlignmentChange");
    }
    if (change.dataAlignment) {
        inverse.dataAlignment = m_dataAlignment;
        m_dataAlignment = *change.dataAlignment;
        ++count;
        actionKey = QStringLiteral("VLUndoActionColumnDataAlignmentChange");
    }

    VLUndoManager *undoManager = change.project ? change.project->documentUndoManager() : nullptr;
    const VLColumnDescriptionPtr self = weak_from_this().lock();
    if (count > 0 && undoManager && undoManager->isUndoRegistrationEnabled() && self) {
        undoManager->registerUndo(this, [self, inverse]() { self->undoValues(inverse); });
        if (count > 1)
            actionKey = QStringLiteral("VLUndoActionColumnReset");
        undoManager->setActionName(VLLocalizedString(VLUndoActionStringTable, actionKey));
    }
    VLNotificationCenter::defaultCenter().postNotification(VLColumnsDidChangeNotification,
        change.project ? change.project->document() : nullptr,
        { { VLColumnDescriptionKey, QVariant::fromValue(this) } });
}

// ---- Archive ----

QString VLColumnDescription::archiveClassName() const
{
    return QStringLiteral("VLColumnDescription");
}

void VLColumnDescription::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLColumnDescription>(QStringLiteral("VLColumnDescription"));
}

void VLColumnDescription::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeString(identifierKey, m_identifier);
    if (!m_cellClass.isEmpty())
        coder.encodeString(cellClassKey, m_cellClass);
    if (m_title)
        coder.encodeString(titleKey, m_title->isNull() ? QStringLiteral("") : *m_title);
    coder.encodeInteger(widthKey, m_width);
    coder.encodeInteger(headerAlignmentKey, qint64(m_headerAlignment));
    coder.encodeInteger(dataAlignmentKey, qint64(m_dataAlignment));
    coder.encodeBool(readOnlyKey, m_readOnly);
    coder.encodeInteger(standardWidthKey, m_standardWidth);
    coder.encodeInteger(minimumWidthKey, m_minimumWidth);
    coder.encodeInteger(maximumWidthKey, m_maximumWidth);
    coder.encodeInt32(cellTypeKey, m_cellType);
    coder.encodeInt32(filterDataTypeKey, m_filterDataType);
}

void VLColumnDescription::initWithCoder(VLArchiveDecoder &coder)
{
    m_identifier = coder.decodeString(identifierKey);
    // Only the cell classes of the grid are ever named; any other stored name
    // leaves the column without a cell class.
    m_cellClass = coder.decodeString(cellClassKey);
    if (!VLGridCellClasses::isKnown(m_cellClass))
        m_cellClass.clear();
    m_title.reset();
    if (coder.containsValueForKey(titleKey)) {
        const QString title = coder.decodeString(titleKey);
        m_title = title.isNull() ? QStringLiteral("") : title;
    }
    m_readOnly = coder.decodeBool(readOnlyKey);

    // Damaged widths are repaired: limits that are not a range become the
    // standard limits, and the widths are kept within them.
    m_minimumWidth = std::max<qint64>(coder.decodeInteger(minimumWidthKey), 0);
    m_maximumWidth = coder.containsValueForKey(maximumWidthKey) ? coder.decodeInteger(maximumWidthKey)
                                                                : standardMaximumWidth;
    if (m_maximumWidth < m_minimumWidth)
        m_maximumWidth = std::max(m_minimumWidth, standardMaximumWidth);
    m_standardWidth = std::clamp(coder.decodeInteger(standardWidthKey), m_minimumWidth, m_maximumWidth);
    m_width = coder.containsValueForKey(widthKey)
        ? std::clamp(coder.decodeInteger(widthKey), m_minimumWidth, m_maximumWidth)
        : m_standardWidth;

    const auto alignment = [&coder](const QString &key) {
        const qint64 code = coder.decodeInteger(key);
        return code >= 0 && quint64(code) <= lastAlignment ? quint64(code) : quint64(VLColumnAlignment::Left);
    };
    m_headerAlignment = alignment(headerAlignmentKey);
    m_dataAlignment = alignment(dataAlignmentKey);

    m_cellType = coder.containsValueForKey(cellTypeKey) ? coder.decodeInt32(cellTypeKey) : noCellType;
    m_filterDataType = coder.decodeInt32(filterDataTypeKey);
    if (m_filterDataType < 0 || m_filterDataType > lastFilterDataType)
        m_filterDataType = qint32(VLFilterDataType::None);
    lookUpLocalizedTitle();
}
