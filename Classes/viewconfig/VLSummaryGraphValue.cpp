#include "VLSummaryGraphValue.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveReading.h"
#include "VLCellStyle.h"
#include "VLColumnDescription.h"
#include "VLGridColumn.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLStyleKeys.h"
#include "VLSummaryGraph.h"
#include "VLTextAttributes.h"
#include "VLUndoManager.h"
#include "VLUsageDetailValue.h"

namespace
{

const VLStartupAction summaryGraphValueArchiveClasses(
    [] { VLArchiveClassRegistry::shared().registerClass<VLSummaryGraphValue>(QStringLiteral("VLSummaryGraphValue")); });

const QString summaryGraphPropsTable = QStringLiteral("VLSummaryGraphProps");

// The usage-detail descriptions of a process without a document; nobody
// edits them.
const VLColumnDictionary &sharedDetailUsageColumns()
{
    static const VLColumnDictionary columns = VLGridAssignmentColumns::makeDetailUsageColumns();
    return columns;
}

bool isKnownSummaryType(qint32 type)
{
    return type >= VLSummaryGraphValue::Summary && type <= VLSummaryGraphValue::StandardDeviation;
}

bool isKnownDisplayType(qint32 type)
{
    return type >= VLSummaryGraphValue::Bar && type <= VLSummaryGraphValue::Numeric;
}

} // namespace

VLSummaryGraphValue::VLSummaryGraphValue(VLSummaryGraph *parent)
    : m_parent(parent)
{
    m_columnDescription = usageDetailColumn(document(), VLUsageDetailWork);
    m_color = defaultColor();
    rebuildGradient();
    m_linePath.lineWidth = m_strokeLineWidth;
    m_printLinePath.lineWidth = m_strokeLineWidth;
}

VLSummaryGraphValue::~VLSummaryGraphValue() = default;

VLProject *VLSummaryGraphValue::document() const
{
    return m_parent ? m_parent->document() : nullptr;
}

VLUndoManager *VLSummaryGraphValue::undoManager() const
{
    return m_parent ? m_parent->undoManager() : nullptr;
}

QString VLSummaryGraphValue::columnIdentifier() const
{
    return m_columnDescription ? m_columnDescription->identifier() : QString();
}

std::shared_ptr<VLColumnDescription> VLSummaryGraphValue::usageDetailColumn(
    VLProject *document, const QString &identifier)
{
    const VLPresentation *presentation = VLPresentation::ofPlan(document);
    const VLColumnDictionary &columns
        = presentation ? presentation->assignmentsColumns().detailUsageColumns() : sharedDetailUsageColumns();
    return columns.value(identifier);
}

std::shared_ptr<VLCellStyle> VLSummaryGraphValue::labelStyle() const
{
    return m_parent ? m_parent->labelStyle() : VLCellStyle::defaultStyleForEntryType(VLSummaryLabelStyleTypeKey);
}

QString VLSummaryGraphValue::localizedSummaryType(qint32 summaryType)
{
    static const char *const keys[] = { "VLSummaryTypeSummary", "VLSummaryTypeCummulativeSummary",
        "VLSummaryTypeMinimum", "VLSummaryTypeMaximum", "VLSummaryTypeAverage", "VLSummaryTypeStandardDeviation" };
    if (!isKnownSummaryType(summaryType))
        return QString();
    return VLLocalizedString(summaryGraphPropsTable, QString::fromLatin1(keys[summaryType]));
}

QString VLSummaryGraphValue::localizedSummaryType() const
{
    return localizedSummaryType(m_summaryType);
}

QColor VLSummaryGraphValue::defaultColor() const
{
    if (!m_parent || m_parent->summaryGraphType() == VLSummaryGraph::TaskGraph)
        return QColor::fromRgbF(0.0f, 80.0f / 255.0f, 210.0f / 255.0f, 1.0f);
    return QColor::fromRgbF(0.0f, 204.0f / 255.0f, 0.0f, 1.0f);
}

void VLSummaryGraphValue::rebuildGradient()
{
    QColor end = m_color;
    end.setAlphaF(0.7f);
    m_gradient = { m_color, end };
}

// ---------------------------------------------------------------------------
// Undoable setters

void VLSummaryGraphValue::registerInverse(std::function<void()> inverse, const char *actionKey)
{
    if (!m_parent || !m_parent->registerUndo())
        return;
    VLUndoManager *manager = undoManager();
    if (!manager)
        return;
    // The undo record keeps the series alive after its graph dropped it.
    std::shared_ptr<VLSummaryGraphValue> keeper = weak_from_this().lock();
    manager->registerUndo(this, [keeper, inverse = std::move(inverse)]() { inverse(); });
    manager->setActionName(VLLocalizedString(VLUndoActionStringTable, QString::fromLatin1(actionKey)));
}

void VLSummaryGraphValue::postConfigChange()
{
    VLProject *project = document();
    if (!m_parent || !m_parent->notify() || !project)
        return;
    VLNotificationCenter::defaultCenter().postNotification(VLSummaryGraphConfigDidChangeNotifictaion,
        project->notificationObject(),
        { { VLSummaryGraphValueUserInfoKey, QVariant::fromValue(static_cast<const void *>(this)) } });
}

void VLSummaryGraphValue::recomputeGraphs()
{
    if (VLPresentation *presentation = VLPresentation::ofPlan(document()))
        presentation->updateSummaryGraphs();
}

void VLSummaryGraphValue::setColumnDescription(const std::shared_ptr<VLColumnDescription> &column)
{
    if (column == m_columnDescription)
        return;
    const std::shared_ptr<VLColumnDescription> old = m_columnDescription;
    registerInverse([this, old] { setColumnDescription(old); }, "VLUndoActionSetSummaryGraphValueColumn");
    m_columnDescription = column;
    if (m_parent)
        m_parent->numberOfValuesDidChange();
    recomputeGraphs();
    postConfigChange();
}

void VLSummaryGraphValue::setSummaryType(qint32 type)
{
    if (type == m_summaryType)
        return;
    const qint32 old = m_summaryType;
    registerInverse([this, old] { setSummaryType(old); }, "VLUndoActionSetSummaryGraphValueType");
    m_summaryType = type;
    recomputeGraphs();
    postConfigChange();
}

void VLSummaryGraphValue::setLimitValues(bool limit)
{
    if (limit == m_limitValues)
        return;
    registerInverse([this, limit] { setLimitValues(!limit); }, "VLUndoActionSetSummaryGraphValueLimitValues");
    m_limitValues = limit;
    recomputeGraphs();
    postConfigChange();
}

void VLSummaryGraphValue::setDisplayType(qint32 type)
{
    if (type == m_displayType)
        return;
    const qint32 old = m_displayType;
    registerInverse([this, old] { setDisplayType(old); }, "VLUndoActionSetSummaryGraphValueDisplayType");
    m_displayType = type;
    if (m_parent)
        m_parent->diplayTypeOfValueDidChange(this);
    // The row height that followed is part of this step, under its name.
    if (m_parent && m_parent->registerUndo() && undoManager())
        undoManager()->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionSetSummaryGraphValueDisplayType")));
    postConfigChange();
}

void VLSummaryGraphValue::setShowLabel(bool show)
{
    if (show == m_showLabel)
        return;
    registerInverse([this, show] { setShowLabel(!show); }, "VLUndoActionSetSummaryGraphValueShowLabel");
    m_showLabel = show;
    postConfigChange();
}

void VLSummaryGraphValue::setStrokeLineWidth(double width)
{
    if (width == m_strokeLineWidth)
        return;
    const double old = m_strokeLineWidth;
    registerInverse([this, old] { setStrokeLineWidth(old); }, "VLUndoActionSetSummaryGraphValueStrokeLineWidth");
    m_strokeLineWidth = width;
    // The print path keeps the width it was made with.
    m_linePath.lineWidth = width;
    postConfigChange();
}

void VLSummaryGraphValue::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    const QColor old = m_color;
    registerInverse([this, old] { setColor(old); }, "VLUndoActionSetSummaryGraphValueColor");
    m_color = color;
    rebuildGradient();
    postConfigChange();
}

// ---------------------------------------------------------------------------
// Tile buffer

void VLSummaryGraphValue::clearDetailValues()
{
    m_startDate = nullDate;
    m_finishDate = lastDate;
    m_values.clear();
    m_values.shrink_to_fit();
    m_lastDetailIndex = 0;
    m_lastDate = lastDate;
    m_valuesArray.clear();
}

void VLSummaryGraphValue::initDetailValuesWithStart(VLDateTime start, VLDateTime finish, quint64 count)
{
    clearDetailValues();
    m_startDate = start;
    m_finishDate = finish;
    m_lastSummaryValue = 0.0;
    if (count == 0 && start < finish)
        count = 1;
    count = std::min<quint64>(count, VLSummaryGraph::maximumTileCount);
    VLSummaryGraphTileValue fresh;
    fresh.minimum = VLSummaryGraphTileValue::initialMinimum;
    fresh.maximum = VLSummaryGraphTileValue::initialMaximum;
    m_values.assign(count, fresh);
}

VLSummaryGraphTileValue VLSummaryGraphValue::usageDetailForDate(VLDateTime date)
{
    if (date < m_lastDate)
        m_lastDetailIndex = 0;
    m_lastDate = date;
    for (quint64 i = m_lastDetailIndex; i < m_values.size(); ++i) {
        const VLSummaryGraphTileValue &tile = m_values[i];
        // The to date is the tile's last day: any time of it belongs.
        if (tile.fromDate <= date && date < tile.toDate + VLMinutesPerDay) {
            m_lastDetailIndex = i;
            return tile;
        }
    }
    return emptyTile();
}

VLSummaryGraphTileValue VLSummaryGraphValue::usageDetailAtIndex(quint64 index) const
{
    return index < m_values.size() ? m_values[index] : emptyTile();
}

void VLSummaryGraphValue::updateUsageDetail(const VLSummaryGraphTileValue &value, quint64 index)
{
    if (index < m_values.size())
        m_values[index] = value;
}

// ---------------------------------------------------------------------------
// Archive

void VLSummaryGraphValue::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeConditionalObject(
        VLTimelineSummaryGraphsValueParentKey, m_parent ? m_parent->weak_from_this().lock() : nullptr);
    coder.encodeString(VLTimelineSummaryGraphsValueColumnKey, columnIdentifier());
    coder.encodeInt32(VLTimelineSummaryGraphsValueTypeKey, m_summaryType);
    coder.encodeInt32(VLTimelineSummaryGraphsValueDisplayTypeKey, m_displayType);
    coder.encodeBool(VLTimelineSummaryGraphsValueShowLabelKey, m_showLabel);
    coder.encodeBool(VLTimelineSummaryGraphsValueLimitKey, m_limitValues);
    if (m_lableStyle) {
        // Written without its owner, as every adopted style component is.
        VLStyle *owner = m_lableStyle->parent();
        m_lableStyle->setParent(nullptr);
        coder.encodeObject(VLTimelineSummaryGraphsValueLabelStyleKey, m_lableStyle);
        m_lableStyle->setParent(owner);
    }
    coder.encodeFloat(VLTimelineSummaryGraphsValueStrokeLineWidthKey, float(m_strokeLineWidth));
    encodeColor(coder, VLTimelineSummaryGraphsValueColorKey, m_color);
}

void VLSummaryGraphValue::initWithCoder(VLArchiveDecoder &coder)
{
    using namespace VLArchiveReading;
    if (auto parent = object<VLSummaryGraph>(coder, VLTimelineSummaryGraphsValueParentKey))
        m_parent = parent.get();
    auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder);
    VLProject *project = document() ? document() : (unarchiver ? VLProject::fromPlan(unarchiver->plan()) : nullptr);
    m_columnDescription
        = usageDetailColumn(project, string(coder, VLTimelineSummaryGraphsValueColumnKey).value_or(QString()));
    const qint32 summaryType = int32(coder, VLTimelineSummaryGraphsValueTypeKey).value_or(Summary);
    m_summaryType = isKnownSummaryType(summaryType) ? summaryType : Summary;
    const qint32 displayType = int32(coder, VLTimelineSummaryGraphsValueDisplayTypeKey).value_or(Bar);
    m_displayType = isKnownDisplayType(displayType) ? displayType : Bar;
    m_showLabel = boolean(coder, VLTimelineSummaryGraphsValueShowLabelKey).value_or(true);
    m_limitValues = boolean(coder, VLTimelineSummaryGraphsValueLimitKey).value_or(false);
    m_lableStyle = object<VLCellStyle>(coder, VLTimelineSummaryGraphsValueLabelStyleKey);
    if (m_lableStyle) {
        m_lableStyle->setDocument(project);
        m_lableStyle->setParent(nullptr);
    }
    const double width = number(coder, VLTimelineSummaryGraphsValueStrokeLineWidthKey).value_or(1.0);
    m_strokeLineWidth = width > 0 ? width : 1.0;
    const QColor color = coder.containsValueForKey(VLTimelineSummaryGraphsValueColorKey)
        ? decodeColor(coder, VLTimelineSummaryGraphsValueColorKey)
        : QColor();
    m_color = color.isValid() ? color : defaultColor();
    rebuildGradient();
    m_linePath = { QPainterPath(), m_strokeLineWidth };
    m_printLinePath = { QPainterPath(), m_strokeLineWidth };
    clearDetailValues();
}
