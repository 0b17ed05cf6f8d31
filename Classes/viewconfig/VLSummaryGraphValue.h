// One value series of a summary graph: which usage-detail quantity it shows,
// how the contributions of a period combine (sum, running sum, minimum,
// maximum, average, standard deviation), how it is drawn, and the buffer of
// per-tile records the project's graph update fills and the graph views draw.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class VLCellStyle;
class VLColumnDescription;
class VLProject;
class VLSummaryGraph;
class VLUndoManager;

inline const QString VLSummaryGraphConfigDidChangeNotifictaion = QStringLiteral("VLSummaryGraphConfigDidChange");
inline const QString VLSummaryGraphValueUserInfoKey = QStringLiteral("VLSummaryGraphValue");

inline const QString VLTimelineSummaryGraphsValueParentKey = QStringLiteral("VLTimelineSummaryGraphsValueParent");
inline const QString VLTimelineSummaryGraphsValueColumnKey = QStringLiteral("VLTimelineSummaryGraphsValueColumn");
inline const QString VLTimelineSummaryGraphsValueTypeKey = QStringLiteral("VLTimelineSummaryGraphsValueType");
inline const QString VLTimelineSummaryGraphsValueDisplayTypeKey
    = QStringLiteral("VLTimelineSummaryGraphsValueDisplayType");
inline const QString VLTimelineSummaryGraphsValueShowLabelKey = QStringLiteral("VLTimelineSummaryGraphsValueShowLabel");
inline const QString VLTimelineSummaryGraphsValueLimitKey = QStringLiteral("VLTimelineSummaryGraphsValueLimit");
inline const QString VLTimelineSummaryGraphsValueLabelStyleKey
    = QStringLiteral("VLTimelineSummaryGraphsValueLabelStyle");
inline const QString VLTimelineSummaryGraphsValueStrokeLineWidthKey
    = QStringLiteral("VLTimelineSummaryGraphsValueStrokeLineWidth");
inline const QString VLTimelineSummaryGraphsValueColorKey = QStringLiteral("VLTimelineSummaryGraphsValueColor");

// The values of one series in one tile (one timescale period of the graph).
struct VLSummaryGraphTileValue {
    // What an untouched tile of a fresh buffer holds: the extremes start
    // where any contribution moves them. The maximum starts at the lowest
    // double, so that a tile of only negative contributions (a variance)
    // keeps its true maximum.
    static constexpr double initialMinimum = std::numeric_limits<double>::max();
    static constexpr double initialMaximum = std::numeric_limits<double>::lowest();

    bool hasValue = false;
    // Horizontal extent of the tile in the graph view (x and width find the
    // tile at a position) and five drawing rectangles of the graph and print
    // views.
    QRectF tileRect;
    std::array<QRectF, 5> drawingRects {};
    VLDateTime fromDate = nullDate; // midnight of the tile's first day
    VLDateTime toDate = nullDate; // the tile's last day (its end minus a day)
    quint64 count = 0; // contributions collected
    // Resource-usage graphs keep the tile's work in summary, its working
    // minutes in maximum and its units (work / working minutes) in average.
    double summary = 0.0;
    double cumulative = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double average = 0.0;
    double standardDeviation = 0.0;

    bool operator==(const VLSummaryGraphTileValue &) const = default;
};

// A gradient of two stops, from the series colour to the colour at 0.7 alpha.
struct VLSummaryGraphGradient {
    QColor startColor;
    QColor endColor;
};

// A line path of the graph view or the print view with the width it is
// stroked with.
struct VLSummaryGraphLinePath {
    QPainterPath path;
    double lineWidth = 1.0;
};

class VLSummaryGraphValue : public VLCoding, public std::enable_shared_from_this<VLSummaryGraphValue>
{
public:
    enum SummaryType : qint32 {
        Summary = 0,
        CummulativeSummary = 1,
        Minimum = 2,
        Maximum = 3,
        Average = 4,
        StandardDeviation = 5,
    };
    enum DisplayType : qint32 {
        Bar = 0,
        Line = 1,
        Numeric = 2,
    };

    explicit VLSummaryGraphValue(VLSummaryGraph *parent = nullptr);
    ~VLSummaryGraphValue() override;
    VLSummaryGraphValue(const VLSummaryGraphValue &) = delete;
    VLSummaryGraphValue &operator=(const VLSummaryGraphValue &) = delete;

    QString archiveClassName() const override { return QStringLiteral("VLSummaryGraphValue"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

    VLSummaryGraph *parent() const { return m_parent; }
    // The graph adopts its series; the colour follows the graph's type.
    void setParent(VLSummaryGraph *parent) { m_parent = parent; }
    VLProject *document() const;
    VLUndoManager *undoManager() const;

    // The shown usage detail, from the document's usage-detail columns (a
    // shared catalogue without a document); none for an identifier no
    // catalogue knows.
    const std::shared_ptr<VLColumnDescription> &columnDescription() const { return m_columnDescription; }
    QString columnIdentifier() const;
    static std::shared_ptr<VLColumnDescription> usageDetailColumn(VLProject *document, const QString &identifier);
    qint32 summaryType() const { return m_summaryType; }
    qint32 displayType() const { return m_displayType; }
    bool limitValues() const { return m_limitValues; }
    bool showLabel() const { return m_showLabel; }
    double strokeLineWidth() const { return m_strokeLineWidth; }
    const QColor &color() const { return m_color; }
    const VLSummaryGraphGradient &gradient() const { return m_gradient; }
    VLSummaryGraphLinePath &linePath() { return m_linePath; }
    VLSummaryGraphLinePath &printLinePath() { return m_printLinePath; }
    // The label style kept for the archive; drawing uses labelStyle().
    const std::shared_ptr<VLCellStyle> &lableStyle() const { return m_lableStyle; }
    void setLableStyle(const std::shared_ptr<VLCellStyle> &style) { m_lableStyle = style; }
    std::shared_ptr<VLCellStyle> labelStyle() const;
    QString localizedSummaryType() const;
    static QString localizedSummaryType(qint32 summaryType);
    // Blue for a task graph, green for the others.
    QColor defaultColor() const;

    // Each does nothing for the current value; otherwise it registers its
    // inverse while the graph registers undo, stores, follows up and posts
    // VLSummaryGraphConfigDidChangeNotifictaion while the graph notifies.
    void setColumnDescription(const std::shared_ptr<VLColumnDescription> &column);
    void setSummaryType(qint32 type);
    void setLimitValues(bool limit);
    void setDisplayType(qint32 type);
    void setShowLabel(bool show);
    void setStrokeLineWidth(double width);
    void setColor(const QColor &color);

    // ---- Tile buffer ----
    void clearDetailValues();
    // count tiles for start to finish (one when count is 0 and start lies
    // before finish), all untouched.
    void initDetailValuesWithStart(VLDateTime start, VLDateTime finish, quint64 count);
    // The tile holding the date (from date to to date, both days included),
    // scanning forward from the tile found last unless the date is earlier;
    // the empty tile when none holds it.
    VLSummaryGraphTileValue usageDetailForDate(VLDateTime date);
    VLSummaryGraphTileValue usageDetailAtIndex(quint64 index) const;
    // Copies into the buffer; an index outside it changes nothing.
    void updateUsageDetail(const VLSummaryGraphTileValue &value, quint64 index);
    static VLSummaryGraphTileValue emptyTile() { return {}; }
    const std::vector<VLSummaryGraphTileValue> &values() const { return m_values; }
    // The update writes the tiles in place.
    std::vector<VLSummaryGraphTileValue> &values() { return m_values; }
    quint64 numberOfValues() const { return quint64(m_values.size()); }
    VLDateTime startDate() const { return m_startDate; }
    VLDateTime finishDate() const { return m_finishDate; }
    // The single contributions of the tile being computed (kept for the
    // standard deviation only) and the running total of the cumulative sum.
    std::vector<double> &valuesArray() { return m_valuesArray; }
    double lastSummaryValue() const { return m_lastSummaryValue; }
    void setLastSummaryValue(double value) { m_lastSummaryValue = value; }
    quint64 lastPrintedValueIndex() const { return m_lastPrintedValueIndex; }
    void setLastPrintedValueIndex(quint64 index) { m_lastPrintedValueIndex = index; }

private:
    void registerInverse(std::function<void()> inverse, const char *actionKey);
    void postConfigChange();
    void rebuildGradient();
    void recomputeGraphs();

    VLSummaryGraph *m_parent = nullptr; // not owned
    std::shared_ptr<VLColumnDescription> m_columnDescription;
    qint32 m_summaryType = Summary;
    qint32 m_displayType = Bar;
    bool m_limitValues = false;
    bool m_showLabel = true;
    std::shared_ptr<VLCellStyle> m_lableStyle;
    double m_strokeLineWidth = 1.0;
    QColor m_color;
    VLSummaryGraphGradient m_gradient;
    VLSummaryGraphLinePath m_linePath;
    VLSummaryGraphLinePath m_printLinePath;
    VLDateTime m_startDate = nullDate;
    VLDateTime m_finishDate = lastDate;
    std::vector<VLSummaryGraphTileValue> m_values;
    VLDateTime m_lastDate = lastDate;
    quint64 m_lastDetailIndex = 0;
    std::vector<double> m_valuesArray;
    double m_lastSummaryValue = 0.0;
    quint64 m_lastPrintedValueIndex = 0;
};
