#include "VLSummaryGraph.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveReading.h"
#include "VLCellStyle.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLSummaryGraphValue.h"
#include "VLTask.h"
#include "VLTextAttributes.h"
#include "VLUndoManager.h"
#include "VLUsageDetailValue.h"
#include "VLUpdateScope.h"

#include <cmath>

namespace
{

const VLStartupAction summaryGraphArchiveClasses(
    [] { VLArchiveClassRegistry::shared().registerClass<VLSummaryGraph>(QStringLiteral("VLSummaryGraph")); });

template<class Entry> std::weak_ptr<Entry> weakOf(Entry *entry)
{
    return entry ? entry->weak_from_this() : std::weak_ptr<Entry>();
}

QString localizable(const char *key)
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key));
}

qint64 roundedUpQuotient(qint64 value, qint64 divisor)
{
    return value <= 0 ? 0 : (value + divisor - 1) / divisor;
}

// The height a numeric row needs for a font: its ascender and descender
// rounded up and three points above and below.
double numericRowHeight(const std::shared_ptr<VLCellStyle> &style)
{
    const QFont font = style && style->font() ? *style->font() : QFont();
    return std::ceil(fontAscender(font)) + std::ceil(-fontDescender(font)) + 6;
}

std::shared_ptr<VLCellStyle> documentCellStyle(VLProject *document, const QString &key)
{
    if (VLPresentation *presentation = VLPresentation::ofPlan(document)) {
        if (const auto style = presentation->styleManager()->styleWithName(key);
            style && style->cellStyle())
            return style->cellStyle();
    }
    return VLCellStyle::defaultStyleForEntryType(key);
}

} // namespace

VLSummaryGraph::VLSummaryGraph(VLProject *document, qint32 type)
    : m_document(document)
    , m_summaryGraphType(type)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    if (type == TaskGraph && document)
        m_summaryTask = weakOf(document->projectTask());
    auto value = std::make_shared<VLSummaryGraphValue>(this);
    m_values.append(value);
    numberOfValuesDidChange();
}

VLSummaryGraph::~VLSummaryGraph() = default;

VLTask *VLSummaryGraph::summaryTask() const
{
    return m_summaryTask.lock().get();
}

VLResource *VLSummaryGraph::resource() const
{
    return m_resource.lock().get();
}

VLUndoManager *VLSummaryGraph::undoManager() const
{
    return m_document ? m_document->documentUndoManager() : nullptr;
}

void VLSummaryGraph::registerInverse(std::function<void()> inverse, const QString &actionKey)
{
    VLUndoManager *manager = undoManager();
    if (!manager)
        return;
    // The undo record keeps the graph alive after its view dropped it.
    std::shared_ptr<VLSummaryGraph> keeper = weak_from_this().lock();
    manager->registerUndo(this, [keeper, inverse = std::move(inverse)]() { inverse(); });
    if (!actionKey.isEmpty())
        manager->setActionName(VLLocalizedString(VLUndoActionStringTable, actionKey));
}

void VLSummaryGraph::post(const QString &name, bool always) const
{
    if (!m_document || (!always && !m_notify))
        return;
    VLNotificationCenter::defaultCenter().postNotification(name, m_document->notificationObject(),
        { { VLSummaryGraphUserInfoKey, QVariant::fromValue(static_cast<const void *>(this)) } });
}

void VLSummaryGraph::recomputeGraphs() const
{
    // A graph kept by an undo record may outlive the views that showed it.
    if (VLPresentation *presentation = VLPresentation::ofPlan(m_document))
        presentation->updateSummaryGraphs();
}

// ---------------------------------------------------------------------------
// Settings

void VLSummaryGraph::setLineHeight(double height)
{
    if (height == m_lineHeight)
        return;
    if (m_registerUndo) {
        const double old = m_lineHeight;
        registerInverse([this, old] { setLineHeight(old); }, QStringLiteral("VLUndoActionChangeSummaryGraphAreaHeight"));
    }
    m_lineHeight = height;
    post(VLSummaryGraphHeightDidChangeNotifictaion);
}

void VLSummaryGraph::setTitle(const QString &title)
{
    const QString stored = title.isEmpty() ? QString() : title;
    if (stored == m_title)
        return;
    if (m_registerUndo) {
        const QString old = m_title;
        registerInverse([this, old] { setTitle(old); }, QStringLiteral("VLUndoActionSetSummaryGraphTitle"));
    }
    m_title = stored;
    post(VLSummaryGraphConfigDidChangeNotifictaion);
}

void VLSummaryGraph::setSummaryUnit(qint32 unit)
{
    if (unit == m_summaryUnit)
        return;
    if (m_registerUndo) {
        const qint32 old = m_summaryUnit;
        registerInverse([this, old] { setSummaryUnit(old); }, QStringLiteral("VLUndoActionSetSummaryGraphUnit"));
    }
    m_summaryUnit = unit;
    recomputeGraphs();
    post(VLSummaryGraphConfigDidChangeNotifictaion);
}

void VLSummaryGraph::setLimitDateRange(bool limit)
{
    if (limit == m_limitDateRange)
        return;
    if (m_registerUndo)
        registerInverse(
            [this, limit] { setLimitDateRange(!limit); }, QStringLiteral("VLUndoActionSetSummaryGraphLimitDateRange"));
    m_limitDateRange = limit;
    recomputeGraphs();
    post(VLSummaryGraphConfigDidChangeNotifictaion);
}

void VLSummaryGraph::setSummaryTask(VLTask *task)
{
    if (task == summaryTask())
        return;
    if (m_registerUndo) {
        const std::weak_ptr<VLTask> old = m_summaryTask;
        registerInverse(
            [this, old] { setSummaryTask(old.lock().get()); }, QStringLiteral("VLUndoActionSetSummaryGraphTask"));
    }
    m_summaryTask = weakOf(task);
    recomputeGraphs();
    post(VLSummaryGraphConfigDidChangeNotifictaion);
}

void VLSummaryGraph::setResource(VLResource *resource)
{
    if (resource == this->resource())
        return;
    if (m_registerUndo) {
        const std::weak_ptr<VLResource> old = m_resource;
        registerInverse(
            [this, old] { setResource(old.lock().get()); }, QStringLiteral("VLUndoActionSetSummaryGraphResource"));
    }
    m_resource = weakOf(resource);
    recomputeGraphs();
    post(VLSummaryGraphConfigDidChangeNotifictaion);
}

void VLSummaryGraph::setAutoResource(VLResource *resource)
{
    m_resource = weakOf(resource);
    if (VLPresentation *presentation = VLPresentation::ofPlan(m_document))
        presentation->updateAutoResourceGraph();
}

void VLSummaryGraph::setSummaryGraphType(qint32 type)
{
    // A graph never turns into a usage graph.
    if (type == ResourceUsageGraph || type == AutoResourceUsageGraph || type == m_summaryGraphType)
        return;
    if (m_registerUndo) {
        const qint32 oldType = m_summaryGraphType;
        const std::weak_ptr<VLTask> oldTask = m_summaryTask;
        const std::weak_ptr<VLResource> oldResource = m_resource;
        registerInverse([this, oldType, oldTask, oldResource] {
            restoreTypeTaskAndResource(oldType, oldTask, oldResource);
        }, QStringLiteral("VLUndoActionSetSummaryGraphType"));
    }
    m_summaryGraphType = type;
    m_summaryTask.reset();
    m_resource.reset();
    if (type == TaskGraph && m_document)
        m_summaryTask = weakOf(m_document->projectTask());
    numberOfValuesDidChange();
    recomputeGraphs();
    post(VLSummaryGraphConfigDidChangeNotifictaion);
}

void VLSummaryGraph::restoreTypeTaskAndResource(
    qint32 type, const std::weak_ptr<VLTask> &task, const std::weak_ptr<VLResource> &resource)
{
    const qint32 currentType = m_summaryGraphType;
    const std::weak_ptr<VLTask> currentTask = m_summaryTask;
    const std::weak_ptr<VLResource> currentResource = m_resource;
    registerInverse([this, currentType, currentTask, currentResource] {
        restoreTypeTaskAndResource(currentType, currentTask, currentResource);
    }, QString());
    m_summaryGraphType = type;
    m_summaryTask = task;
    m_resource = resource;
    numberOfValuesDidChange();
    recomputeGraphs();
    post(VLSummaryGraphConfigDidChangeNotifictaion, true);
}

// ---------------------------------------------------------------------------
// Titles and styles

std::shared_ptr<VLCellStyle> VLSummaryGraph::titleStyle() const
{
    return documentCellStyle(m_document, VLSummaryTitleStyleTypeKey);
}

std::shared_ptr<VLCellStyle> VLSummaryGraph::labelStyle() const
{
    return documentCellStyle(m_document, VLSummaryLabelStyleTypeKey);
}

QString VLSummaryGraph::caption() const
{
    if (m_summaryGraphType == ResourceUsageGraph || m_summaryGraphType == AutoResourceUsageGraph)
        return defaultTitle();
    return m_title.isEmpty() ? defaultTitle() : m_title;
}

QString VLSummaryGraph::defaultTitle() const
{
    VLTask *task = summaryTask();
    VLResource *resource = this->resource();
    const auto usageTitle = [resource] {
        return QStringLiteral("%1 | %2").arg(localizable("VLUsageGraph"), resource ? resource->name() : QString());
    };
    switch (m_summaryGraphType) {
    case ResourceUsageGraph:
        return usageTitle();
    case AutoResourceUsageGraph:
        return resource ? usageTitle() : QString();
    default:
        break;
    }
    QString subject;
    if (m_summaryGraphType == TaskGraph) {
        const bool isProjectTask = task && m_document && task == m_document->projectTask();
        subject = localizable(isProjectTask ? "ProjectTask" : "Task");
        if (task)
            subject += QStringLiteral(" (%1)").arg(task->name());
    } else if (resource) {
        subject = localizable("Resource") + QStringLiteral(" (%1)").arg(resource->name());
    } else {
        subject = localizable("VLNoResourceAssigned");
    }
    const QString graph = localizable("VLGraph");
    const ValuePtr first = m_values.value(0);
    if (!first)
        return QStringLiteral("%1 | %2").arg(graph, subject);
    const QString column = first->columnDescription() ? first->columnDescription()->localizedTitle() : QString();
    return QStringLiteral("%1-%2 %3 | %4").arg(first->localizedSummaryType(), column, graph, subject);
}

// ---------------------------------------------------------------------------
// Series

VLSummaryGraph::ValuePtr VLSummaryGraph::valueAtIndex(qsizetype index) const
{
    return m_values.value(index);
}

VLSummaryGraph::ValuePtr VLSummaryGraph::addNewValue()
{
    auto value = std::make_shared<VLSummaryGraphValue>(this);
    addValue(value);
    return value;
}

void VLSummaryGraph::addValue(const ValuePtr &value)
{
    if (!value || m_values.contains(value))
        return;
    value->setParent(this);
    m_values.append(value);
    numberOfValuesDidChange();
    recomputeGraphs();
    if (m_registerUndo)
        registerInverse([this, value] { takeValue(value, true); }, QStringLiteral("VLUndoActionAddSummaryGraphValue"));
    post(VLNumberOfSummaryGraphValuesDidChangeNotifictaion);
}

void VLSummaryGraph::removeValue(const ValuePtr &value)
{
    const qsizetype index = m_values.indexOf(value);
    if (index < 0)
        return;
    if (m_registerUndo)
        registerInverse([this, value, index] { insertValue(value, index, true); },
            QStringLiteral("VLUndoActionRemoveSummaryGraphValue"));
    m_values.removeAt(index);
    numberOfValuesDidChange();
    recomputeGraphs();
    post(VLNumberOfSummaryGraphValuesDidChangeNotifictaion);
}

void VLSummaryGraph::removeValueAtIndex(qsizetype index)
{
    if (index >= 0 && index < m_values.size())
        removeValue(m_values.at(index));
}

void VLSummaryGraph::insertValue(const ValuePtr &value, qsizetype index, bool always)
{
    registerInverse([this, value] { takeValue(value, true); }, QString());
    value->setParent(this);
    m_values.insert(std::clamp<qsizetype>(index, 0, m_values.size()), value);
    numberOfValuesDidChange();
    recomputeGraphs();
    post(VLNumberOfSummaryGraphValuesDidChangeNotifictaion, always);
}

void VLSummaryGraph::takeValue(const ValuePtr &value, bool always)
{
    const qsizetype index = m_values.indexOf(value);
    if (index < 0)
        return;
    registerInverse([this, value, index] { insertValue(value, index, true); }, QString());
    m_values.removeAt(index);
    numberOfValuesDidChange();
    recomputeGraphs();
    post(VLNumberOfSummaryGraphValuesDidChangeNotifictaion, always);
}

// ---------------------------------------------------------------------------
// Layout reactions

bool VLSummaryGraph::drawsGroundline() const
{
    if (m_summaryGraphType == TaskGraph || m_summaryGraphType == ResourceGraph)
        return m_drawsGroundline;
    const VLResource *resource = this->resource();
    return resource && resource->peakUnits() > 1;
}

void VLSummaryGraph::numberOfValuesDidChange()
{
    m_drawsGroundline = false;
    m_groundLinePos = 0;
    if (m_summaryGraphType != TaskGraph) {
        if (const VLResource *resource = this->resource())
            m_drawsGroundline = resource->peakUnits() > 1;
        return;
    }
    // Variances can be negative: they are drawn from a zero line.
    m_drawsGroundline = std::any_of(m_values.cbegin(), m_values.cend(), [](const ValuePtr &value) {
        const QString identifier = value->columnIdentifier();
        return identifier == VLUsageDetailWorkVariance || identifier == VLUsageDetailCostVariance;
    });
}

double VLSummaryGraph::fontBasedMinimumLineHeight() const
{
    const bool allNumeric = std::all_of(m_values.cbegin(), m_values.cend(),
        [](const ValuePtr &value) { return value->displayType() == VLSummaryGraphValue::Numeric; });
    if (!allNumeric)
        return defaultLineHeight;
    return std::max(numericRowHeight(labelStyle()), numericRowHeight(titleStyle()));
}

void VLSummaryGraph::titleOrLabelFontDidChange()
{
    m_minimumLineHeight = fontBasedMinimumLineHeight();
    if (m_minimumLineHeight > m_lineHeight)
        setLineHeight(m_minimumLineHeight);
}

void VLSummaryGraph::diplayTypeOfValueDidChange(VLSummaryGraphValue *)
{
    m_minimumLineHeight = fontBasedMinimumLineHeight();
    const bool allNumeric = std::all_of(m_values.cbegin(), m_values.cend(),
        [](const ValuePtr &value) { return value->displayType() == VLSummaryGraphValue::Numeric; });
    // Numbers only need a line of text.
    if (allNumeric && !m_values.isEmpty())
        setLineHeight(m_minimumLineHeight);
    if (m_lineHeight < m_minimumLineHeight)
        setLineHeight(m_minimumLineHeight);
}

// ---------------------------------------------------------------------------
// Tiles

void VLSummaryGraph::clearDetailValues()
{
    m_detailValuesCount = 0;
    m_startDate = lastDate;
    m_finishDate = nullDate;
    for (const ValuePtr &value : std::as_const(m_values))
        value->clearDetailValues();
}

quint64 VLSummaryGraph::initDetailValuesWithStart(
    VLDateTime start, VLDateTime finish, qint32 unitType, quint64 tileFactor, VLDateTime firstTileStart)
{
    m_detailValuesCount = 0;
    m_peakUnits = m_maxCost = m_maxWork = 0;
    m_maxValues = VLSummaryGraphExtremes::filled(VLSummaryGraphTileValue::initialMaximum);
    m_minValues = VLSummaryGraphExtremes::filled(VLSummaryGraphTileValue::initialMinimum);
    if (!isDate(start) || !isDate(finish) || start == lastDate || finish == lastDate || finish < start) {
        clearDetailValues();
        return 0;
    }
    m_startDate = stripTime(start);
    m_finishDate = stripTime(finish) + VLMinutesPerDay;
    const qint64 span = m_finishDate - m_startDate;
    qint64 periods = 0;
    switch (quint64(unitType)) {
    case VLTimeUnitYear:
        periods = yearsInRange(m_startDate, m_finishDate);
        break;
    case VLTimeUnitQuarter:
        periods = roundedUpQuotient(monthsInRange(m_startDate, m_finishDate), 3);
        break;
    case VLTimeUnitMonth:
        periods = monthsInRange(m_startDate, m_finishDate);
        break;
    case VLTimeUnitWeek:
        periods = roundedUpQuotient(span, 7 * VLMinutesPerDay);
        break;
    case VLTimeUnitDay:
        periods = roundedUpQuotient(span, VLMinutesPerDay);
        break;
    case VLTimeUnitHour:
        periods = roundedUpQuotient(span, 60);
        break;
    case VLTimeUnitMinute:
        periods = span;
        break;
    default:
        break;
    }
    const quint64 factor = std::max<quint64>(tileFactor, 1);
    quint64 count = quint64(roundedUpQuotient(periods, qint64(factor)));
    if (count == 0 && m_startDate < m_finishDate)
        count = 1;
    if (isDate(firstTileStart) && firstTileStart != lastDate && firstTileStart <= m_startDate
        && VLIsTimeUnit(unitType)) {
        // Counting spanned periods misses the last one when the first tile
        // starts before the range (a quarter from February to April spans
        // two quarters, an April fiscal year shifts every quarter).
        quint64 covering = 0;
        for (VLDateTime end = firstTileStart; end < m_finishDate && covering <= maximumTileCount; ++covering)
            end = addTimeUnits(end, qint64(factor), quint64(unitType));
        count = std::max(count, covering);
    }
    if (count > maximumTileCount) {
        // Too fine a unit for the range: no tiles rather than gigabytes.
        clearDetailValues();
        return 0;
    }
    m_detailValuesCount = count;
    for (const ValuePtr &value : std::as_const(m_values))
        value->initDetailValuesWithStart(start, finish, count);
    return count;
}

quint64 VLSummaryGraph::indexOfDetailValueWithFromDate(VLDateTime fromDate, VLDateTime toDate) const
{
    if (m_startDate >= toDate || fromDate >= m_finishDate || m_values.isEmpty() || m_detailValuesCount == 0)
        return notFound;
    const auto &tiles = m_values.first()->values();
    for (quint64 i = 0; i < tiles.size(); ++i) {
        if (tiles[i].fromDate == fromDate)
            return i;
    }
    return notFound;
}

VLDateTime VLSummaryGraph::dateAtPos(double position) const
{
    if (m_summaryGraphType != TaskGraph || m_values.isEmpty())
        return nullDate;
    for (const VLSummaryGraphTileValue &tile : m_values.first()->values()) {
        if (tile.tileRect.x() <= position && position < tile.tileRect.x() + tile.tileRect.width())
            return tile.fromDate;
        if (tile.tileRect.x() > position)
            break;
    }
    return nullDate;
}

// ---------------------------------------------------------------------------
// Archive

void VLSummaryGraph::encodeWithCoder(VLArchiveEncoder &coder) const
{
    // The document is never part of the archive: the reader supplies it.
    coder.encodeConditionalObject(VLTimelineSummaryGraphsDocumentKey, nullptr);
    if (!m_title.isEmpty())
        coder.encodeString(VLTimelineSummaryGraphsTitleKey, m_title);
    if (m_titleStyle) {
        VLStyle *owner = m_titleStyle->parent();
        m_titleStyle->setParent(nullptr);
        coder.encodeObject(VLTimelineSummaryGraphsTitleStyleKey, m_titleStyle);
        m_titleStyle->setParent(owner);
    }
    coder.encodeInt32(VLTimelineSummaryGraphsTypeKey, m_summaryGraphType);
    coder.encodeInt32(VLTimelineSummaryGraphsSummaryUnitKey, m_summaryUnit);
    coder.encodeBool(VLTimelineSummaryGraphsLimitKey, m_limitDateRange);
    coder.encodeDouble(VLTimelineSummaryGraphsMinimumnLineHeightKey, m_minimumLineHeight);
    coder.encodeDouble(VLTimelineSummaryGraphsLineHeightKey, m_lineHeight);
    coder.encodeConditionalObject(VLTimelineSummaryGraphsTaskKey, m_summaryTask.lock());
    coder.encodeConditionalObject(VLTimelineSummaryGraphsResourceKey, m_resource.lock());
    coder.encodeObjectList(VLTimelineSummaryGraphsValuesKey, m_values);
}

void VLSummaryGraph::initWithCoder(VLArchiveDecoder &coder)
{
    using namespace VLArchiveReading;
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder);
    m_document = unarchiver ? VLProject::fromPlan(unarchiver->plan()) : nullptr;
    m_title = string(coder, VLTimelineSummaryGraphsTitleKey).value_or(QString());
    if (m_title.isEmpty())
        m_title = QString();
    m_titleStyle = object<VLCellStyle>(coder, VLTimelineSummaryGraphsTitleStyleKey);
    if (m_titleStyle) {
        m_titleStyle->setDocument(m_document);
        m_titleStyle->setParent(nullptr);
    }
    m_summaryGraphType = int32(coder, VLTimelineSummaryGraphsTypeKey).value_or(TaskGraph);
    if (m_summaryGraphType != ResourceGraph && m_summaryGraphType != ResourceUsageGraph
        && m_summaryGraphType != AutoResourceUsageGraph)
        m_summaryGraphType = TaskGraph;
    // Unknown units would lay out no tiles; such a graph shows days.
    const qint32 unit = int32(coder, VLTimelineSummaryGraphsSummaryUnitKey).value_or(qint32(VLTimeUnitDay));
    m_summaryUnit = VLIsTimeUnit(unit) ? unit : qint32(VLTimeUnitDay);
    m_limitDateRange = boolean(coder, VLTimelineSummaryGraphsLimitKey).value_or(false);
    const double minimum = number(coder, VLTimelineSummaryGraphsMinimumnLineHeightKey).value_or(0.0);
    m_minimumLineHeight = minimum > 0 ? minimum : defaultLineHeight;
    const double height = number(coder, VLTimelineSummaryGraphsLineHeightKey).value_or(0.0);
    m_lineHeight = height > 0 ? height : defaultLineHeight;
    m_summaryTask = object<VLTask>(coder, VLTimelineSummaryGraphsTaskKey);
    m_resource = object<VLResource>(coder, VLTimelineSummaryGraphsResourceKey);
    if (m_summaryGraphType == TaskGraph && m_summaryTask.expired() && m_document)
        m_summaryTask = weakOf(m_document->projectTask());
    m_values.clear();
    for (const ValuePtr &value : objectList<VLSummaryGraphValue>(coder, VLTimelineSummaryGraphsValuesKey)) {
        // A series belongs to one graph only.
        if (m_values.contains(value))
            continue;
        value->setParent(this);
        m_values.append(value);
    }
    m_startDate = lastDate;
    m_finishDate = nullDate;
    m_detailValuesCount = 0;
    numberOfValuesDidChange();
}
