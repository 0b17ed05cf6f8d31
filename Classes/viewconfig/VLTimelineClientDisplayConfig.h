// The display configuration of every view that draws a timescale beside its
// table (Gantt, tracking Gantt, task and resource usage): the visible date
// range, automatic or custom; three stacked tiers, each with a time unit, a
// label format and a text alignment; how many bottom-tier units one column
// spans; extra columns around the plan; the zoom step counter and the stored
// timescale defaults; the chart toggles; the width of usage-detail columns;
// and the summary graphs shown below the chart.
//
// Label formats are rendered in VLTimescaleLabelFormat.cpp, the tier presets,
// the tier cascade and zooming live in VLTimescaleTiers.cpp.
#pragma once

#include "VLDateTime.h"
#include "VLGridViewDisplayConfig.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <array>
#include <functional>
#include <memory>

class QFontMetricsF;
class VLArchiveDecoder;
class VLArchiveEncoder;
class VLICUDateFormat;
class VLResource;
class VLSummaryGraph;

inline const QString VLNumberOfSummaryGraphsDidChangeNotifictaion = QStringLiteral("VLNumberOfSummaryGraphsDidChange");
inline const QString VLTimelineFormatDidChangedNotification = QStringLiteral("VLTimelineFormatDidChanged");

// Archive keys of the timescale settings.
inline const QString VLTimelineDisplayConfigClassVersionKey = QStringLiteral("VLTimelineDisplayConfigClassVersion");
inline const QString VLDisplayConfigDrawsHorizontalGridLinesKey = QStringLiteral("VLDisplayConfigDrawsHorizontalGridLines");
inline const QString VLDisplayConfigDrawsVerticalGridLinesKey = QStringLiteral("VLDisplayConfigDrawsVerticalGridLines");
inline const QString VLDisplayConfigDrawsWorkfreeIndicatorKey = QStringLiteral("VLDisplayConfigDrawsWorkfreeIndicator");
inline const QString VLDisplayConfigDrawsTodayIndicatorKey = QStringLiteral("VLDisplayConfigDrawsTodayIndicator");
inline const QString VLTimelineDisplayTypeKey = QStringLiteral("TimelineDisplayType");
inline const QString VLTimelineTileFactorKey = QStringLiteral("TimelineTileFactor");
inline const QString VLTimelinePrefixKey = QStringLiteral("TimelinePrefix");
inline const QString VLTimelineSuffixKey = QStringLiteral("TimelineSuffix");
inline const QString VLTimelineZoomLevelKey = QStringLiteral("VLTimelineZoomLevel");
inline const QString VLTimelineScaleFactorKey = QStringLiteral("TimelineScaleFactor");
inline const QString VLTimelineColumnWidthKey = QStringLiteral("VLTimelineColumnWidth");
inline const QString VLTimelineStartDateKey = QStringLiteral("VLTimelineStartDate");
inline const QString VLTimelineFinishDateKey = QStringLiteral("VLTimelineFinishDate");
// Tier keys end in the tier's number, 1 the top tier.
inline const QString VLTimelineUnitsKeyPrefix = QStringLiteral("TimelineUnits");
inline const QString VLTimelineFormatsKeyPrefix = QStringLiteral("TimelineFormats");
inline const QString VLTimelineAlignmentsKeyPrefix = QStringLiteral("TimelineAlignments");
inline const QString VLTimelineDefaultUseFiscalYearKey = QStringLiteral("VLTimelineDefaultUseFiscalYear");
inline const QString VLTimelineDefaultDisplayTypeKey = QStringLiteral("TimelineDefaultDisplayType");
inline const QString VLTimelineDefaultTileFactorKey = QStringLiteral("TimelineDefaultTileFactor");
inline const QString VLTimelineDefaultPrefixKey = QStringLiteral("TimelineDefaultPrefix");
inline const QString VLTimelineDefaultSuffixKey = QStringLiteral("TimelineDefaultSuffix");
inline const QString VLTimelineDefaultZoomLevelKey = QStringLiteral("VLTimelineDefaultZoomLevel");
inline const QString VLTimelineDefaultScaleFactorKey = QStringLiteral("TimelineDefaultScaleFactor");
inline const QString VLTimelineDefaultStartDateKey = QStringLiteral("VLTimelineDefaultStartDate");
inline const QString VLTimelineDefaultFinishDateKey = QStringLiteral("VLTimelineDefaultFinishDate");
inline const QString VLTimelineDefaultUnitsKeyPrefix = QStringLiteral("TimelineDefaultUnits");
inline const QString VLTimelineDefaultFormatsKeyPrefix = QStringLiteral("TimelineDefaultFormats");
inline const QString VLTimelineDefaultAlignmentsKeyPrefix = QStringLiteral("TimelineDefaultAlignments");
inline const QString VLTimelineSummaryGraphsCountKey = QStringLiteral("VLTimelineSummaryGraphsCount");
inline const QString VLTimelineSummaryGraphsAreaVisibleKey = QStringLiteral("VLTimelineSummaryGraphsAreaVisible");

// The timescale settings as one value: undo steps of the timescale and the
// stored defaults hold one.
struct VLTimelineUndoData {
    bool useFiscalYear = false; // marks stored defaults in the archive; never set here
    qint64 timelineZoomLevel = 0;
    quint64 timelineScaleFactor = 100;
    quint64 timelineTileFactor = 1;
    quint64 timelinePrefix = 1;
    quint64 timelineSuffix = 7;
    std::array<quint64, 3> timelineDisplayFormat { 60, 44, 9 };
    VLDateTime customRangeStart = nullDate;
    VLDateTime customRangeEnd = nullDate;
    qint32 timelineDisplayType = 3;
    std::array<qint32, 3> timelineUnitType { 2, 3, 4 };
    std::array<quint64, 3> timelineTextAlignment { 0, 0, 2 };

    bool operator==(const VLTimelineUndoData &) const = default;
};

// A range of label-format ids: the first and how many.
struct VLTimelineFormatRange {
    quint64 location = 0;
    quint64 length = 0;
    bool operator==(const VLTimelineFormatRange &) const = default;
};

class VLTimelineClientDisplayConfig : public VLGridViewDisplayConfig
{
public:
    // Tier counts, tile factors, prefixes and suffixes beyond this are no
    // timescale anyone reads; files and callers are held to it.
    static constexpr quint64 maximumColumnCount = 1000;

    VLTimelineClientDisplayConfig(const QString &name, VLProject *project);
    ~VLTimelineClientDisplayConfig() override;

    bool hasTimeline() const override { return true; }
    // Takes the project's locale and recomputes the range.
    void setProject(VLProject *project) override;

    // Recomputes the timeline and summaries ranges from the project's
    // effective range, or from the custom range when one is set.
    virtual void updateTimelineRange();
    // Sets the custom range, or makes the range automatic when either date is
    // nullDate; one undo step.
    void setTimelineRangeFromDate(VLDateTime start, VLDateTime finish);

    VLDateTime timelineStartDate() const { return m_timelineStartDate; }
    VLDateTime timelineFinishDate() const { return m_timelineFinishDate; }
    VLDateTime customTimelineStartDate() const { return m_customTimelineStartDate; }
    VLDateTime customTimelineFinishDate() const { return m_customTimelineFinishDate; }
    VLDateTime summariesStartDate() const { return m_summariesStartDate; }
    VLDateTime summariesFinishDate() const { return m_summariesFinishDate; }

    // Chart toggles and the usage-detail column width; each setter is one
    // undo step unless the value is unchanged.
    bool drawsHorizontalGridLines() const { return m_drawsHorizontalGridLines; }
    void setDrawsHorizontalGridLines(bool draws);
    bool drawsVerticalGridLines() const { return m_drawsVerticalGridLines; }
    void setDrawsVerticalGridLines(bool draws);
    bool drawsWorkfreeIndicator() const { return m_drawsWorkfreeIndicator; }
    void setDrawsWorkfreeIndicator(bool draws);
    bool drawsTodayIndicator() const { return m_drawsTodayIndicator; }
    void setDrawsTodayIndicator(bool draws);
    qint64 detailColumnWidth() const { return m_detailColumnWidth; }
    void setDetailColumnWidth(qint64 width);

    // The tiers, index 0 the top tier. Units: 0 year, 1 quarter, 2 month,
    // 3 week, 4 day, 5 hour, 6 minute. Alignments: 0 left, 1 right, 2 centred.
    const std::array<qint32, 3> &timelineUnitType() const { return m_timelineUnitType; }
    const std::array<quint64, 3> &timelineDisplayFormat() const { return m_timelineDisplayFormat; }
    const std::array<quint64, 3> &timelineTextAlignment() const { return m_timelineTextAlignment; }
    const std::array<bool, 3> &timelineNeedFiscalYear() const { return m_timelineNeedFiscalYear; }
    const std::array<bool, 3> &timelineNeedColumnIndex() const { return m_timelineNeedColumnIndex; }
    // How many tiers are shown, 1 to 3.
    qint32 timelineDisplayType() const { return m_timelineDisplayType; }
    qint64 timelineZoomLevel() const { return m_timelineZoomLevel; }
    quint64 timelineScaleFactor() const { return m_timelineScaleFactor; }
    quint64 timelineTileFactor() const { return m_timelineTileFactor; }
    quint64 timelinePrefix() const { return m_timelinePrefix; }
    quint64 timelineSuffix() const { return m_timelineSuffix; }

    // One undo step each unless unchanged; values outside their range (a
    // tile factor of 0, a row beyond 2, an unknown format) are refused.
    void setTimelineTileFactor(quint64 factor);
    void setTimelinePrefix(quint64 prefix);
    void setTimelineSuffix(quint64 suffix);
    void setTimelineDisplayType(qint32 type);
    void setTimelineDisplayFormat(quint64 format, quint64 row);
    void setTimelineTextAlignment(quint64 alignment, quint64 row);
    // The zoom counter and scale factor change only by zooming, snapshots and
    // the archive: these do nothing.
    void setTimelineZoomLevel(quint64) { }
    void setTimelineScaleFactor(quint64) { }

    // The timescale as one value. Applying one stores every field (not the
    // fiscal marker) and the derived tier flags; nothing else.
    VLTimelineUndoData getTimelineUndoData() const;
    void setTimelineUndoData(const VLTimelineUndoData &data);
    // The undo step of every change made through snapshots.
    void _undoTimelineChange(const VLTimelineUndoData &data);

    // The stored defaults: saving takes the current settings, resetting puts
    // them back as one undo step.
    const VLTimelineUndoData &defaultData() const { return m_defaultData; }
    void saveDefaults();
    void resetTimeline();

    // Label formats (VLTimescaleLabelFormat.cpp).
    static quint64 standardFormatForTimelineUnitType(qint32 unit);
    static VLTimelineFormatRange formatRangeForTimelineUnitType(qint32 unit);
    static bool haveToUseFiscalYearForFormat(quint64 format);
    static bool haveToUseColumnIndexForFormat(quint64 format);
    static quint64 displayTypeForOldDisplayType(quint64 format);
    static QString localizedUnitDescForFormat(quint64 format);
    static QString localizedEnumerationWithValues(const QList<qint64> &values, const QString &prefix = QString());
    // Whether the bottom tier counts fiscal years.
    bool needFiscalYear() const { return m_timelineNeedFiscalYear[2]; }
    // Takes the project's locale and rebuilds the table of patterns.
    void initLocales();
    void initTimelineFormats();
    // The patterns and templates by format id; empty until the locale is taken.
    const QStringList &timelineFormats() const { return m_timelineFormats; }
    const QString &dateTimeOrdering() const { return m_dateTimeOrdering; }
    // The label of a column: the date of its first unit, its index from 0
    // (negative indexes are shown as they are).
    QString formatTimelineValue(VLDateTime date, qint64 index, quint64 format);
    // The label of a column that is at most `width` wide in `metrics`: the
    // format's own label, else the first shorter form of the same unit that
    // fits (longest first); empty when not even the shortest fits.
    QString formatTimelineValueFitting(VLDateTime date, qint64 index, quint64 format, const QFontMetricsF &metrics,
                                       double width);
    // The sample of a format in the format menus, for today; empty for the
    // ids that are not offered.
    QString displayValueForTimelineFormat(quint64 format);
    // The same for a given day (its labels are shown for 13:45 of it).
    QString displayValueForTimelineFormatOnDay(quint64 format, VLDateTime day);
    QString tooltipStringForDate(VLDateTime date, qint32 unit, qint64 tileFactor, bool useFiscalYear);

    // Tier presets, the tier cascade and zooming (VLTimescaleTiers.cpp); each
    // is one undo step.
    void formatTimelineForUnitType(qint32 unit);
    void formatTimelineYear();
    void formatTimelineQuarter();
    void formatTimelineMonth();
    void formatTimelineWeek();
    void formatTimelineDay();
    void formatTimelineHour();
    void formatTimelineMinute();
    void setTimelineUnitType(qint32 unit, quint64 row);
    void zoomIn();
    void zoomOut();
    void zoomActual();

    // The archive keys of the timescale settings, the chart toggles and the
    // summary-graph count and area flag. Reading repairs missing and damaged
    // values and never fails on them.
    void encodeTimelineClientKeys(VLArchiveEncoder &coder) const;
    void initTimelineClientKeys(VLArchiveDecoder &coder);
    // The grid's keys, then the timescale's, then the summary graphs.
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

    // Summary graphs, top to bottom (VLTimelineClientSummaryGraphs.cpp).
    // Adding, removing and moving graphs registers undo while registerUndo
    // is on, has the project recompute the current view's graphs and posts
    // VLNumberOfSummaryGraphsDidChangeNotifictaion while notify is on.
    QList<std::shared_ptr<VLSummaryGraph>> &summaryGraphs() { return m_summaryGraphs; }
    const QList<std::shared_ptr<VLSummaryGraph>> &summaryGraphs() const { return m_summaryGraphs; }
    std::shared_ptr<VLSummaryGraph> summaryGraphAtIndex(qsizetype index) const;
    bool summaryGraphAreaVisible() const { return m_summaryGraphAreaVisible; }
    // Undoable.
    void setSummaryGraphAreaVisible(bool visible);
    // The line heights of all graphs; 50 for an empty area.
    double summaryGraphAreaHeight() const;
    double minimumSummaryGraphAreaHeight() const;
    // The number of task graphs in the list.
    quint64 numberOfSummaryGraphs() const { return m_summaryGraphCount; }
    void numberOfSummaryGraphsDidChange();
    std::shared_ptr<VLSummaryGraph> addSummaryGraphOfType(qint32 type, qsizetype index);
    void addSummaryGraph(const std::shared_ptr<VLSummaryGraph> &graph);
    // The automatic graph is hidden instead.
    void removeSummaryGraph(const std::shared_ptr<VLSummaryGraph> &graph);
    void removeSummaryGraphAtIndex(qsizetype index);
    void moveSummaryGraphAtIndex(qsizetype from, qsizetype to);
    // The automatic resource-usage graph: at most one in the list, which
    // follows the resource selected in the resource library.
    bool autoResourceUsageGraphVisible() const { return m_autoResourceUsageGraphVisible; }
    void setAutoResourceUsageGraphVisible(bool visible) { m_autoResourceUsageGraphVisible = visible; }
    std::shared_ptr<VLSummaryGraph> autoResourceUsageGraph() const;
    // Appends one for the resource (and shows a hidden area) unless the list
    // has one already.
    void showAutoResourceUsageGraph(VLResource *resource);
    // Takes it out; an area left empty is hidden.
    void hideAutoResourceUsageGraph();
    void setCurrentAutoResource(VLResource *resource);
    VLResource *currentAutoResource() const;
    // The undo and redo steps.
    void _addSummaryGraphForUndo(const std::shared_ptr<VLSummaryGraph> &graph, qsizetype index);
    void _removeSummaryGraphForUndo(const std::shared_ptr<VLSummaryGraph> &graph);
    void _moveSummaryGraphAtIndex(qsizetype from, qsizetype to);
    void _addAutoResourceUsageGraph(const std::shared_ptr<VLSummaryGraph> &graph, qsizetype index);
    void _removeAutoResourceUsageGraph(const std::shared_ptr<VLSummaryGraph> &graph);
    // The graph list, the task-graph count and the area flag in the
    // configuration's archive. Reading recounts and repairs: one automatic
    // graph at most, graphs of the configuration's document.
    void encodeSummaryGraphs(VLArchiveEncoder &coder) const;
    void initSummaryGraphs(VLArchiveDecoder &coder);
    friend class VLTimelineSummaryGraphSupport;

protected:
    QList<std::shared_ptr<VLSummaryGraph>> m_summaryGraphs;
    bool m_summaryGraphAreaVisible = false;
    quint64 m_summaryGraphCount = 0;

    // After a change of the range or tiers, the project's summary graphs
    // follow.
    void timelineRangeDidChange();

    bool m_autoResourceUsageGraphVisible = false;
    VLDateTime m_timelineStartDate = 0;
    VLDateTime m_timelineFinishDate = 0;
    VLDateTime m_customTimelineStartDate = nullDate;
    VLDateTime m_customTimelineFinishDate = nullDate;
    VLDateTime m_summariesStartDate = 0;
    VLDateTime m_summariesFinishDate = 0;

private:
    // Registers the snapshot of now as the undo step of a timescale change.
    void registerTimelineUndo(const QString &actionKey);
    void postTimelineFormatChange(const QString &changedValue) const;
    void postDisplayConfigChange();
    void setToggle(bool VLTimelineClientDisplayConfig::*field, bool value, const QString &actionKey);
    void updateDerivedFlags(quint64 row);
    void writeTier(quint64 row, qint32 unit, quint64 format);
    // Applies the stored defaults as one step (reset, zoom to actual).
    void restoreDefaults();
    void zoom(bool in);
    // The formatter of pattern labels, following the project's week rules.
    VLICUDateFormat &labelFormatter();

    bool m_drawsHorizontalGridLines = false;
    bool m_drawsVerticalGridLines = false;
    bool m_drawsWorkfreeIndicator = true;
    bool m_drawsTodayIndicator = true;
    qint64 m_detailColumnWidth = 0;
    QString m_dateTimeOrdering;
    // The project's locale; none until taken.
    const QVariantMap *m_localeDictionary = nullptr;
    QStringList m_timelineFormats;
    std::unique_ptr<VLICUDateFormat> m_dateFormatter;
    VLTimelineUndoData m_defaultData;
    qint64 m_timelineZoomLevel = 0;
    quint64 m_timelineScaleFactor = 100;
    quint64 m_timelineTileFactor = 1;
    quint64 m_timelinePrefix = 1;
    quint64 m_timelineSuffix = 7;
    std::array<quint64, 3> m_timelineDisplayFormat { 60, 44, 9 };
    qint32 m_timelineDisplayType = 3;
    std::array<qint32, 3> m_timelineUnitType { 2, 3, 4 };
    std::array<quint64, 3> m_timelineTextAlignment { 0, 0, 2 };
    std::array<bool, 3> m_timelineNeedFiscalYear {};
    std::array<bool, 3> m_timelineNeedColumnIndex {};
};
