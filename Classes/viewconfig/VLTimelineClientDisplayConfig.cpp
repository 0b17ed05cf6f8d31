#include "VLTimelineClientDisplayConfig.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h" // VLTimelineRangeDidChangedNotification
#include "VLSummaryGraph.h"
#include "VLTimescaleLabelFormat.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <optional>

namespace
{

// A year of minutes: the span shown when the project gives no finish.
constexpr VLDateTime defaultTimelineSpan = 525600;
constexpr qint64 timelineClassVersion = 2;

const QString allValues = QStringLiteral("VLTimelineAllValues");

bool isUnsetDate(VLDateTime date)
{
    return !isDate(date);
}


// A number under the key, or none when the key is missing or holds
// something else than a number or flag (a damaged file).
std::optional<qint64> decodeNumber(VLArchiveDecoder &coder, const QString &key)
{
    if (!coder.containsValueForKey(key))
        return std::nullopt;
    const QVariant value = coder.decodeVariant(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!(number >= -9.0e18 && number <= 9.0e18))
            return std::nullopt;
        return qint64(number);
    }
    default:
        return std::nullopt;
    }
}

qint64 decodeNumber(VLArchiveDecoder &coder, const QString &key, qint64 fallback)
{
    return decodeNumber(coder, key).value_or(fallback);
}

bool decodeFlag(VLArchiveDecoder &coder, const QString &key)
{
    return decodeNumber(coder, key, 0) != 0;
}

// A count where 0 (and anything missing or damaged) stands for the default
// and a huge count is held to the maximum.
quint64 decodeCount(VLArchiveDecoder &coder, const QString &key, quint64 fallback)
{
    const qint64 count = decodeNumber(coder, key, 0);
    if (count <= 0)
        return fallback;
    return qMin(quint64(count), VLTimelineClientDisplayConfig::maximumColumnCount);
}

// A date a plan can compute with; none for anything else.
VLDateTime decodeDate(VLArchiveDecoder &coder, const QString &key)
{
    const std::optional<qint64> date = decodeNumber(coder, key);
    return date && isDate(*date) && isSupportedDate(*date) ? *date : nullDate;
}

QString tierKey(const QString &prefix, std::size_t row)
{
    return prefix + QString::number(row + 1);
}

// The tiers of a file: units outside the scale read as years, format ids
// of an older numbering are renumbered, and ids that name no format take
// the standard format of the tier's unit.
void decodeTiers(VLArchiveDecoder &coder, bool oldNumbering, const QString &unitsPrefix,
    const QString &formatsPrefix, const QString &alignmentsPrefix, VLTimelineUndoData &data)
{
    for (std::size_t row = 0; row < 3; ++row) {
        const qint64 unit = decodeNumber(coder, tierKey(unitsPrefix, row), 0);
        data.timelineUnitType[row] = VLIsTimeUnit(unit) ? qint32(unit) : qint32(VLTimeUnitYear);
        const qint64 format = decodeNumber(coder, tierKey(formatsPrefix, row), 0);
        quint64 id = format >= 0 ? quint64(format) : quint64(VLTimescaleLabelFormatCount);
        if (oldNumbering && id < quint64(VLTimescaleLabelFormatCount))
            id = VLTimelineClientDisplayConfig::displayTypeForOldDisplayType(id);
        if (id >= quint64(VLTimescaleLabelFormatCount))
            id = VLTimelineClientDisplayConfig::standardFormatForTimelineUnitType(data.timelineUnitType[row]);
        data.timelineDisplayFormat[row] = id;
        const qint64 alignment = decodeNumber(coder, tierKey(alignmentsPrefix, row), 0);
        data.timelineTextAlignment[row] = alignment >= 0 && alignment <= 2 ? quint64(alignment) : 0;
    }
}

qint32 decodeDisplayType(VLArchiveDecoder &coder, const QString &key)
{
    const qint64 type = decodeNumber(coder, key, 0);
    return type >= 1 && type <= 3 ? qint32(type) : 3;
}

qint64 decodeZoomLevel(VLArchiveDecoder &coder, const QString &key)
{
    const qint64 level = decodeNumber(coder, key, 0);
    return qBound(-qint64(VLTimelineClientDisplayConfig::maximumColumnCount), level,
        qint64(VLTimelineClientDisplayConfig::maximumColumnCount));
}

quint64 decodeScaleFactor(VLArchiveDecoder &coder, const QString &key)
{
    const qint64 factor = decodeNumber(coder, key, 0);
    return factor > 0 ? quint64(factor) : 0;
}

// The keys of one snapshot: the live settings or the stored defaults.
struct SnapshotKeys {
    const QString &displayType;
    const QString &tileFactor;
    const QString &prefix;
    const QString &suffix;
    const QString &zoomLevel;
    const QString &scaleFactor;
    const QString &start;
    const QString &finish;
    const QString &units;
    const QString &formats;
    const QString &alignments;
};

const SnapshotKeys liveKeys { VLTimelineDisplayTypeKey, VLTimelineTileFactorKey, VLTimelinePrefixKey,
    VLTimelineSuffixKey, VLTimelineZoomLevelKey, VLTimelineScaleFactorKey, VLTimelineStartDateKey,
    VLTimelineFinishDateKey, VLTimelineUnitsKeyPrefix, VLTimelineFormatsKeyPrefix, VLTimelineAlignmentsKeyPrefix };
const SnapshotKeys defaultKeys { VLTimelineDefaultDisplayTypeKey, VLTimelineDefaultTileFactorKey,
    VLTimelineDefaultPrefixKey, VLTimelineDefaultSuffixKey, VLTimelineDefaultZoomLevelKey,
    VLTimelineDefaultScaleFactorKey, VLTimelineDefaultStartDateKey, VLTimelineDefaultFinishDateKey,
    VLTimelineDefaultUnitsKeyPrefix, VLTimelineDefaultFormatsKeyPrefix, VLTimelineDefaultAlignmentsKeyPrefix };

void encodeSnapshot(VLArchiveEncoder &coder, const SnapshotKeys &keys, const VLTimelineUndoData &data)
{
    coder.encodeInteger(keys.displayType, data.timelineDisplayType);
    coder.encodeInteger(keys.tileFactor, qint64(data.timelineTileFactor));
    coder.encodeInteger(keys.prefix, qint64(data.timelinePrefix));
    coder.encodeInteger(keys.suffix, qint64(data.timelineSuffix));
    coder.encodeInteger(keys.zoomLevel, data.timelineZoomLevel);
    coder.encodeInteger(keys.scaleFactor, qint64(data.timelineScaleFactor));
    coder.encodeInt64(keys.start, data.customRangeStart);
    coder.encodeInt64(keys.finish, data.customRangeEnd);
    for (std::size_t row = 0; row < 3; ++row) {
        coder.encodeInteger(tierKey(keys.units, row), data.timelineUnitType[row]);
        coder.encodeInteger(tierKey(keys.formats, row), qint64(data.timelineDisplayFormat[row]));
        coder.encodeInteger(tierKey(keys.alignments, row), qint64(data.timelineTextAlignment[row]));
    }
}

// A snapshot as stored, with the repairs of every value. A template keeps
// no range: a project made from it starts on today's plan.
VLTimelineUndoData decodeSnapshot(
    VLArchiveDecoder &coder, const SnapshotKeys &keys, bool readRange, bool oldNumbering)
{
    VLTimelineUndoData data;
    data.timelineDisplayType = decodeDisplayType(coder, keys.displayType);
    data.timelineTileFactor = decodeCount(coder, keys.tileFactor, 1);
    data.timelinePrefix = decodeCount(coder, keys.prefix, 1);
    data.timelineSuffix = decodeCount(coder, keys.suffix, 7);
    data.timelineZoomLevel = decodeZoomLevel(coder, keys.zoomLevel);
    data.timelineScaleFactor = decodeScaleFactor(coder, keys.scaleFactor);
    if (readRange) {
        data.customRangeStart = decodeDate(coder, keys.start);
        data.customRangeEnd = decodeDate(coder, keys.finish);
    }
    // A range is both dates or none.
    if (data.customRangeStart == nullDate || data.customRangeEnd == nullDate)
        data.customRangeStart = data.customRangeEnd = nullDate;
    decodeTiers(coder, oldNumbering, keys.units, keys.formats, keys.alignments, data);
    return data;
}

} // namespace

VLTimelineClientDisplayConfig::VLTimelineClientDisplayConfig(const QString &name, VLProject *project)
    : VLGridViewDisplayConfig(name, project)
    , m_timelineFormats(VLTimescaleLabelFormatCount)
{
    const VLDateTime today = project ? stripTime(project->currentDate()) : 0;
    m_timelineStartDate = today;
    m_timelineFinishDate = today + defaultTimelineSpan;
    for (std::size_t row = 0; row < 3; ++row)
        m_timelineDisplayFormat[row] = standardFormatForTimelineUnitType(m_timelineUnitType[row]);
    initLocales();
    updateTimelineRange();
    m_defaultData = getTimelineUndoData();
}

VLTimelineClientDisplayConfig::~VLTimelineClientDisplayConfig() = default;

void VLTimelineClientDisplayConfig::setProject(VLProject *project)
{
    VLGridViewDisplayConfig::setProject(project);
    if (!project)
        return;
    initLocales();
    updateTimelineRange();
}

void VLTimelineClientDisplayConfig::updateTimelineRange()
{
    if (!m_project)
        return;
    const qint32 unit = m_timelineUnitType[2];
    const bool automatic = m_customTimelineStartDate == nullDate;
    VLDateTime start = m_project->effectivStartDate();
    VLDateTime finish = m_project->effectivFinishDate();
    if (!automatic) {
        // Down to the day, a custom range runs from midnight to midnight.
        if (unit >= qint32(VLTimeUnitYear) && unit <= qint32(VLTimeUnitDay)) {
            m_customTimelineStartDate = stripTime(m_customTimelineStartDate);
            m_customTimelineFinishDate = stripTime(m_customTimelineFinishDate);
        }
        start = m_customTimelineStartDate;
        finish = m_customTimelineFinishDate;
    }
    if (isUnsetDate(start))
        start = m_project->startDate();
    if (isUnsetDate(start))
        start = stripTime(m_project->currentDate());
    if (isUnsetDate(finish))
        finish = m_project->finishDate();
    if (isUnsetDate(finish))
        finish = start + defaultTimelineSpan;

    // The fiscal start month leaves the range as it is: the timeline starts
    // and ends on calendar units.
    const qint64 weekStart = m_project->weekStartDay();
    const qint64 tile = qint64(m_timelineTileFactor);
    const qint64 prefix = automatic ? qint64(m_timelinePrefix) : 0;
    const qint64 suffix = automatic ? qint64(m_timelineSuffix) : 0;
    m_timelineStartDate = timelineStartForDate(start, quint64(unit), weekStart, tile, prefix);
    m_timelineFinishDate = timelineFinishForDate(finish, quint64(unit), weekStart, tile, suffix);
    // Summary graphs cover the plan even while a custom range is shown.
    m_summariesStartDate = timelineStartForDate(
        m_project->effectivStartDate(), quint64(unit), weekStart, tile, qint64(m_timelinePrefix));
    m_summariesFinishDate = timelineFinishForDate(
        m_project->effectivFinishDate(), quint64(unit), weekStart, tile, qint64(m_timelineSuffix));
}

void VLTimelineClientDisplayConfig::timelineRangeDidChange()
{
    updateTimelineRange();
    // The project's summary graphs are laid out over the summaries range;
    // they are recomputed by the project once it computes graph values.
}

void VLTimelineClientDisplayConfig::setTimelineRangeFromDate(VLDateTime start, VLDateTime finish)
{
    if (start == m_customTimelineStartDate && finish == m_customTimelineFinishDate)
        return;
    const VLDateTime oldStart = m_customTimelineStartDate;
    const VLDateTime oldFinish = m_customTimelineFinishDate;
    registerUndoStep([this, oldStart, oldFinish] { setTimelineRangeFromDate(oldStart, oldFinish); },
        QStringLiteral("VLUndoActionChangeTimelineRange"));
    if (start == nullDate || finish == nullDate) {
        m_customTimelineStartDate = nullDate;
        m_customTimelineFinishDate = nullDate;
    } else {
        m_customTimelineStartDate = start;
        m_customTimelineFinishDate = finish;
    }
    timelineRangeDidChange();
    if (m_notify)
        VLNotificationCenter::defaultCenter().postNotification(VLTimelineRangeDidChangedNotification, document());
}

// ---------------------------------------------------------------------------
// Plain setters

void VLTimelineClientDisplayConfig::postTimelineFormatChange(const QString &changedValue) const
{
    if (m_notify)
        VLNotificationCenter::defaultCenter().postNotification(
            VLTimelineFormatDidChangedNotification, document(), { { VLChangedValueKey, changedValue } });
}

void VLTimelineClientDisplayConfig::postDisplayConfigChange()
{
    if (m_notify)
        VLNotificationCenter::defaultCenter().postNotification(VLDisplayConfigDidChangedNotification, document(),
            { { VLDisplayConfigKey, QVariant::fromValue(static_cast<VLContentViewDisplayConfig *>(this)) } });
}

void VLTimelineClientDisplayConfig::setToggle(
    bool VLTimelineClientDisplayConfig::*field, bool value, const QString &actionKey)
{
    if (this->*field == value)
        return;
    registerUndoStep([this, field, value, actionKey] { setToggle(field, !value, actionKey); }, actionKey);
    this->*field = value;
    postDisplayConfigChange();
}

void VLTimelineClientDisplayConfig::setDrawsHorizontalGridLines(bool draws)
{
    setToggle(&VLTimelineClientDisplayConfig::m_drawsHorizontalGridLines, draws,
        QStringLiteral("VLUndoActionSetRightDrawHorizontalGridLines"));
}

void VLTimelineClientDisplayConfig::setDrawsVerticalGridLines(bool draws)
{
    setToggle(&VLTimelineClientDisplayConfig::m_drawsVerticalGridLines, draws,
        QStringLiteral("VLUndoActionSetRightViewDrawVerticalGridLines"));
}

void VLTimelineClientDisplayConfig::setDrawsWorkfreeIndicator(bool draws)
{
    setToggle(&VLTimelineClientDisplayConfig::m_drawsWorkfreeIndicator, draws,
        QStringLiteral("VLUndoActionSetDrawWorkfreeIndicator"));
}

void VLTimelineClientDisplayConfig::setDrawsTodayIndicator(bool draws)
{
    setToggle(&VLTimelineClientDisplayConfig::m_drawsTodayIndicator, draws,
        QStringLiteral("VLUndoActionSetDrawTodayIndicator"));
}

void VLTimelineClientDisplayConfig::setTimelineTileFactor(quint64 factor)
{
    if (factor == m_timelineTileFactor || factor == 0 || factor > maximumColumnCount)
        return;
    registerUndoStep([this, old = m_timelineTileFactor] { setTimelineTileFactor(old); },
        QStringLiteral("VLUndoActionSetTimelineTileFactor"));
    m_timelineTileFactor = factor;
    timelineRangeDidChange();
    postTimelineFormatChange(QStringLiteral("TimelineTileFactor"));
}

void VLTimelineClientDisplayConfig::setTimelinePrefix(quint64 prefix)
{
    if (prefix == m_timelinePrefix || prefix > maximumColumnCount)
        return;
    registerUndoStep(
        [this, old = m_timelinePrefix] { setTimelinePrefix(old); }, QStringLiteral("VLUndoActionChangeTimeline"));
    m_timelinePrefix = prefix;
    timelineRangeDidChange();
    postTimelineFormatChange(QStringLiteral("TimelinePrefix"));
}

void VLTimelineClientDisplayConfig::setTimelineSuffix(quint64 suffix)
{
    if (suffix == m_timelineSuffix || suffix > maximumColumnCount)
        return;
    registerUndoStep(
        [this, old = m_timelineSuffix] { setTimelineSuffix(old); }, QStringLiteral("VLUndoActionChangeTimeline"));
    m_timelineSuffix = suffix;
    timelineRangeDidChange();
    postTimelineFormatChange(QStringLiteral("TimelineSuffix"));
}

void VLTimelineClientDisplayConfig::setTimelineDisplayType(qint32 type)
{
    if (type == m_timelineDisplayType || type < 1 || type > 3)
        return;
    registerUndoStep([this, old = m_timelineDisplayType] { setTimelineDisplayType(old); },
        QStringLiteral("VLUndoActionSetTimelineDisplayType"));
    m_timelineDisplayType = type;
    postTimelineFormatChange(QStringLiteral("TimelineDisplayType"));
}

void VLTimelineClientDisplayConfig::setTimelineDisplayFormat(quint64 format, quint64 row)
{
    if (row > 2 || format >= quint64(VLTimescaleLabelFormatCount) || format == m_timelineDisplayFormat[row])
        return;
    registerUndoStep([this, row, old = m_timelineDisplayFormat[row]] { setTimelineDisplayFormat(old, row); },
        QStringLiteral("VLUndoActionSetTimelineFormat"));
    m_timelineDisplayFormat[row] = format;
    updateDerivedFlags(row);
    postTimelineFormatChange(QStringLiteral("TimelineFormats1"));
}

void VLTimelineClientDisplayConfig::setTimelineTextAlignment(quint64 alignment, quint64 row)
{
    if (row > 2 || alignment > 2 || alignment == m_timelineTextAlignment[row])
        return;
    registerUndoStep([this, row, old = m_timelineTextAlignment[row]] { setTimelineTextAlignment(old, row); },
        QStringLiteral("VLUndoActionSetTimelineTextAlignment"));
    m_timelineTextAlignment[row] = alignment;
    postTimelineFormatChange(QStringLiteral("TimelineAlignments1"));
}

void VLTimelineClientDisplayConfig::setDetailColumnWidth(qint64 width)
{
    if (width == m_detailColumnWidth)
        return;
    registerUndoStep([this, old = m_detailColumnWidth] { setDetailColumnWidth(old); },
        QStringLiteral("VLUndoActionSetTimelineColumnWidth"));
    m_detailColumnWidth = width;
    postTimelineFormatChange(QStringLiteral("VLTimelineColumnWidth"));
}

void VLTimelineClientDisplayConfig::updateDerivedFlags(quint64 row)
{
    m_timelineNeedFiscalYear[row] = haveToUseFiscalYearForFormat(m_timelineDisplayFormat[row]);
    m_timelineNeedColumnIndex[row] = haveToUseColumnIndexForFormat(m_timelineDisplayFormat[row]);
}

// ---------------------------------------------------------------------------
// Snapshots and stored defaults

VLTimelineUndoData VLTimelineClientDisplayConfig::getTimelineUndoData() const
{
    VLTimelineUndoData data;
    data.timelineZoomLevel = m_timelineZoomLevel;
    data.timelineScaleFactor = m_timelineScaleFactor;
    data.timelineTileFactor = m_timelineTileFactor;
    data.timelinePrefix = m_timelinePrefix;
    data.timelineSuffix = m_timelineSuffix;
    data.timelineDisplayFormat = m_timelineDisplayFormat;
    data.customRangeStart = m_customTimelineStartDate;
    data.customRangeEnd = m_customTimelineFinishDate;
    data.timelineDisplayType = m_timelineDisplayType;
    data.timelineUnitType = m_timelineUnitType;
    data.timelineTextAlignment = m_timelineTextAlignment;
    return data;
}

void VLTimelineClientDisplayConfig::setTimelineUndoData(const VLTimelineUndoData &data)
{
    m_timelineZoomLevel = data.timelineZoomLevel;
    m_timelineScaleFactor = data.timelineScaleFactor;
    m_timelineTileFactor = data.timelineTileFactor;
    m_timelinePrefix = data.timelinePrefix;
    m_timelineSuffix = data.timelineSuffix;
    m_timelineDisplayFormat = data.timelineDisplayFormat;
    m_customTimelineStartDate = data.customRangeStart;
    m_customTimelineFinishDate = data.customRangeEnd;
    m_timelineDisplayType = data.timelineDisplayType;
    m_timelineUnitType = data.timelineUnitType;
    m_timelineTextAlignment = data.timelineTextAlignment;
    for (quint64 row = 0; row < 3; ++row)
        updateDerivedFlags(row);
}

void VLTimelineClientDisplayConfig::_undoTimelineChange(const VLTimelineUndoData &data)
{
    // The step it undoes named the action; the inverse is always kept so
    // that redo works.
    if (VLUndoManager *undoManager = m_project ? m_project->documentUndoManager() : nullptr) {
        const VLTimelineUndoData current = getTimelineUndoData();
        undoManager->registerUndo(this, guardedUndoStep([this, current] { _undoTimelineChange(current); }));
    }
    setTimelineUndoData(data);
    timelineRangeDidChange();
    postTimelineFormatChange(allValues);
}

void VLTimelineClientDisplayConfig::registerTimelineUndo(const QString &actionKey)
{
    registerUndoStep(
        [this, snapshot = getTimelineUndoData()] { _undoTimelineChange(snapshot); }, actionKey);
}

void VLTimelineClientDisplayConfig::saveDefaults()
{
    m_defaultData = getTimelineUndoData();
}

void VLTimelineClientDisplayConfig::restoreDefaults()
{
    registerTimelineUndo(QStringLiteral("VLUndoActionChangeTimeline"));
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    setTimelineUndoData(m_defaultData);
    timelineRangeDidChange();
}

void VLTimelineClientDisplayConfig::resetTimeline()
{
    restoreDefaults();
    postTimelineFormatChange(QStringLiteral("ResetAll"));
}

// ---------------------------------------------------------------------------
// Archive

void VLTimelineClientDisplayConfig::encodeWithCoder(VLArchiveEncoder &coder) const
{
    VLGridViewDisplayConfig::encodeWithCoder(coder);
    encodeTimelineClientKeys(coder);
    encodeSummaryGraphs(coder);
}

void VLTimelineClientDisplayConfig::initWithCoder(VLArchiveDecoder &coder)
{
    VLGridViewDisplayConfig::initWithCoder(coder);
    initTimelineClientKeys(coder);
    initSummaryGraphs(coder);
}

void VLTimelineClientDisplayConfig::encodeTimelineClientKeys(VLArchiveEncoder &coder) const
{
    coder.encodeInteger(VLTimelineDisplayConfigClassVersionKey, timelineClassVersion);
    coder.encodeBool(VLDisplayConfigDrawsHorizontalGridLinesKey, m_drawsHorizontalGridLines);
    coder.encodeBool(VLDisplayConfigDrawsVerticalGridLinesKey, m_drawsVerticalGridLines);
    coder.encodeBool(VLDisplayConfigDrawsWorkfreeIndicatorKey, m_drawsWorkfreeIndicator);
    coder.encodeBool(VLDisplayConfigDrawsTodayIndicatorKey, m_drawsTodayIndicator);
    coder.encodeInteger(VLTimelineColumnWidthKey, m_detailColumnWidth);
    encodeSnapshot(coder, liveKeys, getTimelineUndoData());
    coder.encodeBool(VLTimelineDefaultUseFiscalYearKey, m_defaultData.useFiscalYear);
    encodeSnapshot(coder, defaultKeys, m_defaultData);
    coder.encodeInteger(VLTimelineSummaryGraphsCountKey, qint64(m_summaryGraphCount));
    coder.encodeBool(VLTimelineSummaryGraphsAreaVisibleKey, m_summaryGraphAreaVisible);
}

void VLTimelineClientDisplayConfig::initTimelineClientKeys(VLArchiveDecoder &coder)
{
    const auto *unarchiver = dynamic_cast<const VLKeyedUnarchiver *>(&coder);
    // A project made from a template starts on today's plan: a range stored
    // in the template, live or as a default, would show the template's dates.
    const bool isTemplate = unarchiver && unarchiver->isTemplate();
    const bool oldNumbering = decodeNumber(coder, VLTimelineDisplayConfigClassVersionKey, 0) < timelineClassVersion;

    m_drawsHorizontalGridLines = decodeFlag(coder, VLDisplayConfigDrawsHorizontalGridLinesKey);
    m_drawsVerticalGridLines = decodeFlag(coder, VLDisplayConfigDrawsVerticalGridLinesKey);
    m_drawsWorkfreeIndicator = decodeFlag(coder, VLDisplayConfigDrawsWorkfreeIndicatorKey);
    m_drawsTodayIndicator = decodeFlag(coder, VLDisplayConfigDrawsTodayIndicatorKey);
    m_detailColumnWidth = decodeNumber(coder, VLTimelineColumnWidthKey, 0);

    const VLTimelineUndoData data = decodeSnapshot(coder, liveKeys, !isTemplate, oldNumbering);
    m_summaryGraphCount = quint64(qMax<qint64>(0, decodeNumber(coder, VLTimelineSummaryGraphsCountKey, 0)));
    m_summaryGraphAreaVisible = decodeFlag(coder, VLTimelineSummaryGraphsAreaVisibleKey);

    // The table is built from the locale when a label is first needed.
    m_localeDictionary = nullptr;
    m_timelineFormats = QStringList(VLTimescaleLabelFormatCount);
    m_dateFormatter.reset();

    setTimelineUndoData(data);
    updateTimelineRange();

    if (coder.containsValueForKey(VLTimelineDefaultUseFiscalYearKey)) {
        // Stored defaults get the repairs of the live settings: a tile factor
        // of 0 or a default range on 1 January 2000 would come back with
        // every reset.
        VLTimelineUndoData defaults = decodeSnapshot(coder, defaultKeys, !isTemplate, oldNumbering);
        defaults.useFiscalYear = decodeFlag(coder, VLTimelineDefaultUseFiscalYearKey);
        m_defaultData = defaults;
    } else {
        m_defaultData = getTimelineUndoData();
    }
    // The range follows the stripped custom dates.
    updateTimelineRange();
}
