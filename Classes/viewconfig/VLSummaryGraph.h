// One graph of the summary-graph area below a view's timeline: what it
// summarises (the tasks below a summary task, the assignments of a resource
// or a resource's usage), the period unit of its tiles, whether it follows
// the timeline's custom range, its row height and title, its value series
// and the extremes its drawing scales to.
//
// The timeline display configuration owns its graphs; the project fills
// their tiles (VLPresentation::updateSummaryGraphs) after every recalculation and
// whenever a graph setting changes.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <functional>
#include <limits>
#include <memory>

class VLCellStyle;
class VLContentViewDisplayConfig;
class VLProject;
class VLResource;
class VLSummaryGraphValue;
class VLTask;
class VLUndoManager;

inline const QString VLSummaryGraphHeightDidChangeNotifictaion = QStringLiteral("VLSummaryGraphHeightDidChange");
inline const QString VLNumberOfSummaryGraphValuesDidChangeNotifictaion
    = QStringLiteral("VLNumberOfSummaryGraphValuesDidChange");
inline const QString VLSummaryGraphUserInfoKey = QStringLiteral("VLSummaryGraph");

inline const QString VLTimelineSummaryGraphsDocumentKey = QStringLiteral("VLTimelineSummaryGraphsDocument");
inline const QString VLTimelineSummaryGraphsTitleKey = QStringLiteral("VLTimelineSummaryGraphsTitle");
inline const QString VLTimelineSummaryGraphsTitleStyleKey = QStringLiteral("VLTimelineSummaryGraphsTitleStyle");
inline const QString VLTimelineSummaryGraphsTypeKey = QStringLiteral("VLTimelineSummaryGraphsType");
inline const QString VLTimelineSummaryGraphsSummaryUnitKey = QStringLiteral("VLTimelineSummaryGraphsSummaryUnit");
inline const QString VLTimelineSummaryGraphsLimitKey = QStringLiteral("VLTimelineSummaryGraphsLimit");
inline const QString VLTimelineSummaryGraphsMinimumnLineHeightKey
    = QStringLiteral("VLTimelineSummaryGraphsMinimumnLineHeight");
inline const QString VLTimelineSummaryGraphsLineHeightKey = QStringLiteral("VLTimelineSummaryGraphsLineHeight");
inline const QString VLTimelineSummaryGraphsTaskKey = QStringLiteral("VLTimelineSummaryGraphsTask");
inline const QString VLTimelineSummaryGraphsResourceKey = QStringLiteral("VLTimelineSummaryGraphsResource");
inline const QString VLTimelineSummaryGraphsValuesKey = QStringLiteral("VLTimelineSummaryGraphsValues");

// The six per-graph extremes over all tiles and series, by summary type.
struct VLSummaryGraphExtremes {
    double summary = 0.0;
    double cummulativeSummary = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double average = 0.0;
    double standardDeviation = 0.0;

    static VLSummaryGraphExtremes filled(double value) { return { value, value, value, value, value, value }; }
    bool operator==(const VLSummaryGraphExtremes &) const = default;
};

class VLSummaryGraph : public VLCoding, public std::enable_shared_from_this<VLSummaryGraph>
{
public:
    enum Type : qint32 {
        TaskGraph = 0,
        ResourceGraph = 1,
        ResourceUsageGraph = 2,
        AutoResourceUsageGraph = 100,
    };
    using ValuePtr = std::shared_ptr<VLSummaryGraphValue>;

    static constexpr double defaultLineHeight = 50.0;
    // More tiles than this (two hundred years of days) get no buffer: a
    // minute tier over a long plan must not allocate gigabytes.
    static constexpr quint64 maximumTileCount = 366 * 200;
    // The index answered when no tile matches.
    static constexpr quint64 notFound = std::numeric_limits<quint64>::max();

    // A new graph of the type: unit day, line height 50, the project summary
    // task for a task graph and one default series. Undo and notifications
    // are on once it stands.
    explicit VLSummaryGraph(VLProject *document = nullptr, qint32 type = TaskGraph);
    ~VLSummaryGraph() override;
    VLSummaryGraph(const VLSummaryGraph &) = delete;
    VLSummaryGraph &operator=(const VLSummaryGraph &) = delete;

    QString archiveClassName() const override { return QStringLiteral("VLSummaryGraph"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

    VLProject *document() const { return m_document; }
    void setDocument(VLProject *document) { m_document = document; }
    VLUndoManager *undoManager() const;
    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

    qint32 summaryGraphType() const { return m_summaryGraphType; }
    qint32 summaryUnit() const { return m_summaryUnit; }
    bool limitDateRange() const { return m_limitDateRange; }
    double lineHeight() const { return m_lineHeight; }
    double minimumLineHeight() const { return m_minimumLineHeight; }
    // None (an empty text) unless the user gave one.
    const QString &title() const { return m_title; }
    // Not owned: the project removes the graph before it lets the entry go,
    // and an entry gone all the same reads as none.
    VLTask *summaryTask() const;
    VLResource *resource() const;
    VLResource *autoResource() const { return resource(); }

    // Undoable setters: nothing for the current value; the inverse while
    // registerUndo, the follow-up (a recomputation of the graphs where the
    // values change) and the notification while notify.
    void setLineHeight(double height);
    void setTitle(const QString &title);
    // Refuses the usage types; clears task and resource, a task graph takes
    // the project summary task.
    void setSummaryGraphType(qint32 type);
    void setSummaryUnit(qint32 unit);
    void setLimitDateRange(bool limit);
    void setSummaryTask(VLTask *task);
    void setResource(VLResource *resource);
    // The resource of the automatic graph: no undo, no notification.
    void setAutoResource(VLResource *resource);

    // The user's title, or for usage graphs and graphs without one the
    // default title.
    QString caption() const;
    QString defaultTitle() const;
    // The document's summary title and label styles (defaults without one).
    std::shared_ptr<VLCellStyle> titleStyle() const;
    std::shared_ptr<VLCellStyle> labelStyle() const;
    // The title style kept for the archive.
    const std::shared_ptr<VLCellStyle> &archivedTitleStyle() const { return m_titleStyle; }
    void setArchivedTitleStyle(const std::shared_ptr<VLCellStyle> &style) { m_titleStyle = style; }

    // ---- Series ----
    const QList<ValuePtr> &values() const { return m_values; }
    ValuePtr valueAtIndex(qsizetype index) const;
    ValuePtr addNewValue();
    void addValue(const ValuePtr &value);
    void removeValue(const ValuePtr &value);
    void removeValueAtIndex(qsizetype index);

    // ---- Layout reactions ----
    bool drawsGroundline() const;
    double groundLinePos() const { return m_groundLinePos; }
    void setGroundLinePos(double position) { m_groundLinePos = position; }
    void numberOfValuesDidChange();
    void diplayTypeOfValueDidChange(VLSummaryGraphValue *value);
    void titleOrLabelFontDidChange();

    // ---- Tiles ----
    void clearDetailValues();
    // Lays out the tiles of the range in the timescale unit (0 year to
    // 6 minute), tileFactor units a tile, resets every series and the
    // extremes; answers the number of tiles. With the start of the first
    // tile (the unit holding the start, perhaps a fiscal one), there are
    // enough tiles from it to reach the last day of the range.
    quint64 initDetailValuesWithStart(VLDateTime start, VLDateTime finish, qint32 unitType, quint64 tileFactor,
        VLDateTime firstTileStart = nullDate);
    quint64 indexOfDetailValueWithFromDate(VLDateTime fromDate, VLDateTime toDate) const;
    // The from date of the task graph's tile under the horizontal position.
    VLDateTime dateAtPos(double position) const;
    quint64 detailValuesCount() const { return m_detailValuesCount; }
    VLDateTime startDate() const { return m_startDate; }
    VLDateTime finishDate() const { return m_finishDate; }

    // ---- Extremes, written by the project's update ----
    double peakUnits() const { return m_peakUnits; }
    void setPeakUnits(double units) { m_peakUnits = units; }
    double maxCost() const { return m_maxCost; }
    void setMaxCost(double cost) { m_maxCost = cost; }
    double maxWork() const { return m_maxWork; }
    void setMaxWork(double work) { m_maxWork = work; }
    const VLSummaryGraphExtremes &maxValues() const { return m_maxValues; }
    VLSummaryGraphExtremes &maxValues() { return m_maxValues; }
    const VLSummaryGraphExtremes &minValues() const { return m_minValues; }
    VLSummaryGraphExtremes &minValues() { return m_minValues; }

    // ---- Drawing state of the graph view ----
    double maxFloatValue = 0.0;
    double minFloatValue = 0.0;
    double maxBarHeight = 0.0;
    bool haveNegatives = false;
    bool haveLabels = false;
    quint64 barCount = 0;
    quint64 lineCount = 0;
    quint64 numCount = 0;
    QRectF legendRect;
    QRectF graphRect;
    QRectF legendTrackingRect;
    QRectF graphTrackingRect;

private:
    void registerInverse(std::function<void()> inverse, const QString &actionKey);
    void post(const QString &name, bool always = false) const;
    void recomputeGraphs() const;
    double fontBasedMinimumLineHeight() const;
    void insertValue(const ValuePtr &value, qsizetype index, bool always);
    void takeValue(const ValuePtr &value, bool always);
    void restoreTypeTaskAndResource(
        qint32 type, const std::weak_ptr<VLTask> &task, const std::weak_ptr<VLResource> &resource);

    VLProject *m_document = nullptr; // not owned
    QString m_title;
    std::shared_ptr<VLCellStyle> m_titleStyle;
    qint32 m_summaryGraphType = TaskGraph;
    qint32 m_summaryUnit = 4;
    double m_minimumLineHeight = defaultLineHeight;
    double m_lineHeight = defaultLineHeight;
    bool m_limitDateRange = false;
    bool m_drawsGroundline = false;
    double m_groundLinePos = 0.0;
    std::weak_ptr<VLTask> m_summaryTask;
    std::weak_ptr<VLResource> m_resource;
    VLDateTime m_startDate = lastDate;
    VLDateTime m_finishDate = nullDate;
    quint64 m_detailValuesCount = 0;
    QList<ValuePtr> m_values;
    double m_peakUnits = 0.0;
    double m_maxCost = 0.0;
    double m_maxWork = 0.0;
    VLSummaryGraphExtremes m_maxValues;
    VLSummaryGraphExtremes m_minValues;
    bool m_registerUndo = true;
    bool m_notify = true;
};

// A change the program makes on the graph by itself, not the user: no undo
// step, and no notification unless kept; both switches as they were after.
class VLSummaryGraphQuietChange
{
public:
    VLSummaryGraphQuietChange(VLSummaryGraph &graph, bool keepNotifying)
        : m_graph(graph)
        , m_undo(graph.registerUndo())
        , m_notify(graph.notify())
    {
        graph.setRegisterUndo(false);
        if (!keepNotifying)
            graph.setNotify(false);
    }
    ~VLSummaryGraphQuietChange()
    {
        m_graph.setRegisterUndo(m_undo);
        m_graph.setNotify(m_notify);
    }
    VLSummaryGraphQuietChange(const VLSummaryGraphQuietChange &) = delete;
    VLSummaryGraphQuietChange &operator=(const VLSummaryGraphQuietChange &) = delete;

private:
    VLSummaryGraph &m_graph;
    bool m_undo;
    bool m_notify;
};

