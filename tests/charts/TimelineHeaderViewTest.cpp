// The timeline header on the Gantt view of the tests' own plan, under a
// chart in a scroll view as the Gantt chart holds it: the virtual canvas
// scrolled to the end of a timeline of more than a billion points, the
// timescale menu (zooming along the ladder, tier counts, units) with undo,
// the column-edge drag, the custom range toggle and the labels it draws.

#include "FixturePlan.h"
#include "TimelineTestPlanChart.h"
#include "VLCommons.h"
#include "VLCustomRangePopover.h"
#include "VLDatePicker.h"
#include "VLError.h"
#include "VLPlanDocument.h"
#include "VLPointPaintDevice.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLTask.h"
#include "VLTextAttributes.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineHeaderView.h"
#include "VLTimescaleFormatPopover.h"
#include "VLUndoManager.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEngine>
#include <QtGui/QTextItem>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

VLDateTime headerTestDate(int year, int month, int day)
{
    return makeDate(year, month, day);
}

// A paint device that keeps the texts drawn on it and where (device
// coordinates): what the header labelled, without reading pixels.
class HeaderTestTextRecorder : public QPaintDevice
{
public:
    struct Text {
        QString text;
        QPointF at;
    };
    explicit HeaderTestTextRecorder(const QSize &size)
        : m_size(size)
        , m_engine(this)
    {
    }
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }
    QList<Text> texts;
    QStringList strings() const
    {
        QStringList all;
        for (const Text &text : texts)
            all << text.text;
        return all;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(HeaderTestTextRecorder *device)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , m_device(device)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & QPaintEngine::DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            m_device->texts.append({ item.text(), m_transform.map(p) });
        }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        Type type() const override { return QPaintEngine::User; }

    private:
        HeaderTestTextRecorder *m_device;
        QTransform m_transform;
    };
    QSize m_size;
    Engine m_engine;
};

class TimelineHeaderViewTest : public ::testing::Test, protected TimelineTestPlanChart
{
protected:
    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(openChart(&failure)) << failure.toStdString();
    }

    void TearDown() override
    {
        VLCustomTimelineRangeViewController::sharedController()->close();
        closeChart();
    }

    void sendMouse(QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, header->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(header, &event);
    }

    // A press at `from` in the header, one move and the release at `to`.
    void drag(const QPointF &from, const QPointF &to)
    {
        sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, to, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        endEvent();
    }

    // A point in the bottom row of the header, at canvas x.
    QPointF bottomRowPoint(double canvasX) const
    {
        return QPointF(canvasX - header->canvasOrigin().x(),
                       header->scaledHeaderHeight() - header->rowHeight() / 2);
    }
};

TEST_F(TimelineHeaderViewTest, BillionPointCanvasScrollsToItsEndAndDrawsTheDatesThere)
{
    trigger(QStringLiteral("VLLongMinutesDesc"));
    config->setTimelineRangeFromDate(headerTestDate(2000, 1, 1), headerTestDate(2060, 1, 1));
    config->setDetailColumnWidth(80);
    endEvent();
    const VLTimelineGeometry &geometry = header->geometry();
    ASSERT_EQ(geometry.bottomUnit(), qint32(VLTimeUnitMinute));
    ASSERT_EQ(geometry.columnWidth(), std::floor(80 * header->scaleFactor()));
    const double width = header->canvasSize().width();
    // Sixty years of minutes at 80 points or more: far beyond any widget or
    // image, and beyond the range of int.
    EXPECT_GT(width, 2.5e9);
    EXPECT_EQ(chartView->chart->canvasWidth, width);
    // The widgets stay the size of what shows.
    VLClipView *content = chartView->scrollView.contentClipView();
    EXPECT_EQ(chartView->chart->size(), content->size());
    EXPECT_EQ(header->width(), chartView->scrollView.headerClipView()->width());

    QScrollBar *bar = chartView->scrollView.horizontalScroller();
    ASSERT_NE(bar, nullptr);
    bar->setValue(bar->maximum());
    const double end = std::floor(width - content->width());
    EXPECT_EQ(content->scrollOrigin().x(), end);
    EXPECT_EQ(chartView->chart->canvasOrigin().x(), end);
    EXPECT_EQ(header->canvasOrigin().x(), end);

    // The last columns show the last minutes of 2059 and the day they are in.
    const double right = end + header->width() - 1;
    const quint64 lastColumn = geometry.columnAtPoint(right);
    EXPECT_EQ(lastColumn, geometry.columnCount() - 1);
    const VLDateTime lastMinute = geometry.dateForColumn(lastColumn);
    EXPECT_EQ(lastMinute, headerTestDate(2060, 1, 1) - 1);

    HeaderTestTextRecorder recorder(header->size());
    header->render(&recorder);
    const QStringList drawn = recorder.strings();
    const auto &formats = config->timelineDisplayFormat();
    ASSERT_FALSE(config->timelineNeedColumnIndex()[2]);
    const QString lastMinuteLabel = config->formatTimelineValue(lastMinute, 0, formats[2]);
    const QString lastDayLabel
        = config->formatTimelineValue(headerTestDate(2059, 12, 31), 0, formats[0]);
    EXPECT_TRUE(drawn.contains(lastMinuteLabel)) << drawn.join(u'|').toStdString();
    EXPECT_TRUE(drawn.contains(lastDayLabel)) << drawn.join(u'|').toStdString();
    // The last minute's label sits in the last column, at the right edge.
    const double lastLeft = geometry.rectForColumn(lastColumn).x() - end;
    const bool inLastColumn = std::any_of(recorder.texts.cbegin(), recorder.texts.cend(), [&](const auto &text) {
        return text.text == lastMinuteLabel && text.at.x() >= lastLeft && text.at.x() < header->width();
    });
    EXPECT_TRUE(inLastColumn);

    // Back to the start: the first minute of 2000.
    bar->setValue(0);
    EXPECT_EQ(header->canvasOrigin().x(), 0);
    EXPECT_EQ(geometry.dateAtPos(0), headerTestDate(2000, 1, 1));
}

TEST_F(TimelineHeaderViewTest, ZoomFromTheMenuFollowsTheTierTableAndUndoes)
{
    trigger(QStringLiteral("VLLongWeeksDesc"));
    struct Step {
        const char *item;
        qint32 bottom;
        quint64 tile;
        std::array<qint32, 3> tiers;
    };
    // From weeks in and out along the zoom ladder, each tier set the preset
    // of its bottom unit and count.
    const Step steps[] = {
        { "ZoomIn", VLTimeUnitDay, 1, { VLTimeUnitMonth, VLTimeUnitWeek, VLTimeUnitDay } },
        { "ZoomIn", VLTimeUnitHour, 6, { VLTimeUnitWeek, VLTimeUnitDay, VLTimeUnitHour } },
        { "ZoomOut", VLTimeUnitDay, 1, { VLTimeUnitMonth, VLTimeUnitWeek, VLTimeUnitDay } },
        { "ZoomOut", VLTimeUnitDay, 3, { VLTimeUnitQuarter, VLTimeUnitMonth, VLTimeUnitDay } },
        { "ZoomOut", VLTimeUnitDay, 7, { VLTimeUnitQuarter, VLTimeUnitMonth, VLTimeUnitDay } },
        { "ZoomOut", VLTimeUnitWeek, 1, { VLTimeUnitQuarter, VLTimeUnitMonth, VLTimeUnitWeek } },
    };
    std::vector<VLTimelineUndoData> before;
    std::vector<double> widths;
    for (const Step &step : steps) {
        before.push_back(config->getTimelineUndoData());
        widths.push_back(header->canvasSize().width());
        trigger(QString::fromLatin1(step.item));
        SCOPED_TRACE(testing::Message() << step.item << " to unit " << step.bottom << " x" << step.tile);
        EXPECT_EQ(config->timelineUnitType(), step.tiers);
        EXPECT_EQ(config->timelineTileFactor(), step.tile);
        // The header laid its columns out again, the chart took the width.
        EXPECT_EQ(header->geometry().bottomUnit(), step.bottom);
        EXPECT_EQ(header->geometry().tileFactor(), step.tile);
        EXPECT_EQ(chartView->chart->canvasWidth, header->canvasSize().width());
    }
    // Each zoom is one undo step.
    for (size_t i = before.size(); i-- > 0;) {
        undoManager.undo();
        EXPECT_EQ(config->getTimelineUndoData(), before[i]) << "undo " << i;
        EXPECT_EQ(header->canvasSize().width(), widths[i]) << "undo " << i;
    }
}

TEST_F(TimelineHeaderViewTest, TierCountFromTheMenuSetsTheHeightTheScrollViewGivesIt)
{
    const double row = header->rowHeight();
    const struct {
        const char *item;
        int tiers;
    } cases[] = { { "OneLine", 1 }, { "TwoLines", 2 }, { "ThreeLines", 3 }, { "OneLine", 1 } };
    for (const auto &tierCase : cases) {
        trigger(QString::fromLatin1(tierCase.item));
        EXPECT_EQ(config->timelineDisplayType(), tierCase.tiers) << tierCase.item;
        EXPECT_EQ(header->scaledHeaderHeight(), row * tierCase.tiers) << tierCase.item;
        EXPECT_EQ(chartView->scrollView.headerClipView()->height(), int(row * tierCase.tiers)) << tierCase.item;
        EXPECT_EQ(header->height(), int(row * tierCase.tiers)) << tierCase.item;
    }
    undoManager.undo();
    EXPECT_EQ(config->timelineDisplayType(), 3);
    EXPECT_EQ(chartView->scrollView.headerClipView()->height(), int(row * 3));
}

TEST_F(TimelineHeaderViewTest, ColumnEdgeDragStoresTheWidthInOneUndoStep)
{
    trigger(QStringLiteral("VLLongDaysDesc"));
    const VLTimelineGeometry &geometry = header->geometry();
    const double minimum = geometry.minimumColumnWidth();
    ASSERT_EQ(geometry.columnWidth(), minimum);
    ASSERT_EQ(config->detailColumnWidth(), 0);

    // The view's zoom: the configuration stores unscaled widths.
    const double scale = header->scaleFactor();
    VLClipView *content = chartView->scrollView.contentClipView();
    const auto rightEdgeOf = [&](quint64 column) { return bottomRowPoint(geometry.rectForColumn(column).right() - 1); };

    // The right edge of the third column, dragged 30 points right: the
    // drag starts from the width shown, though the width is automatic.
    QPointF edge = rightEdgeOf(2);
    drag(edge, edge + QPointF(30, 0));
    EXPECT_FALSE(header->isInColumnSizing());
    EXPECT_EQ(config->detailColumnWidth(), qint64(std::floor((minimum + 30) / scale)));
    EXPECT_EQ(geometry.columnWidth(), minimum + 30);
    EXPECT_EQ(chartView->chart->canvasWidth, header->canvasSize().width());
    undoManager.undo();
    EXPECT_EQ(config->detailColumnWidth(), 0);
    EXPECT_EQ(geometry.columnWidth(), minimum);

    // Far right: ten times the minimum at most; the column's left edge kept
    // its place on screen.
    chartView->scrollView.scrollClipView(content, QPoint(0, 0));
    edge = rightEdgeOf(2);
    const double columnLeft = geometry.rectForColumn(2).x() - header->canvasOrigin().x();
    drag(edge, edge + QPointF(100000, 0));
    EXPECT_EQ(geometry.columnWidth(), 10 * minimum);
    EXPECT_EQ(config->detailColumnWidth(), qint64(std::floor(10 * minimum / scale)));
    EXPECT_EQ(geometry.rectForColumn(2).x() - header->canvasOrigin().x(), columnLeft);

    // A drag that ends where it started stores nothing and adds no step.
    const int steps = undoManager.undoCount();
    chartView->scrollView.scrollClipView(content, QPoint(0, 0));
    const QPointF wideEdge = rightEdgeOf(0);
    drag(wideEdge, wideEdge + QPointF(40, 0) - QPointF(40, 0));
    EXPECT_EQ(undoManager.undoCount(), steps);
    // Dragged down to the minimum, the width is automatic again.
    drag(wideEdge, wideEdge - QPointF(100000, 0));
    EXPECT_EQ(config->detailColumnWidth(), 0);
    EXPECT_EQ(geometry.columnWidth(), minimum);

    // The start of the timeline has no edge to drag; the middle of a column neither.
    for (const double x : { 1.0, geometry.rectForColumn(1).center().x() }) {
        sendMouse(QEvent::MouseButtonPress, bottomRowPoint(x), Qt::LeftButton);
        EXPECT_FALSE(header->isInColumnSizing()) << x;
        sendMouse(QEvent::MouseButtonRelease, bottomRowPoint(x), Qt::NoButton);
    }
}

TEST_F(TimelineHeaderViewTest, EscapeDuringAColumnDragPutsTheWidthBack)
{
    trigger(QStringLiteral("VLLongDaysDesc"));
    const double minimum = header->geometry().minimumColumnWidth();
    const QPointF edge = bottomRowPoint(header->geometry().rectForColumn(1).right() - 1);
    const int steps = undoManager.undoCount();
    sendMouse(QEvent::MouseButtonPress, edge, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, edge + QPointF(25, 0), Qt::LeftButton);
    EXPECT_EQ(header->columnWidth(), minimum + 25);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(header, &escape);
    EXPECT_FALSE(header->isInColumnSizing());
    EXPECT_EQ(header->columnWidth(), minimum);
    sendMouse(QEvent::MouseButtonRelease, edge + QPointF(25, 0), Qt::NoButton);
    endEvent();
    EXPECT_EQ(undoManager.undoCount(), steps);
    EXPECT_EQ(config->detailColumnWidth(), 0);
}

TEST_F(TimelineHeaderViewTest, CustomRangeToggleTakesTheProjectsDaysAndOpensItsPopover)
{
    trigger(QStringLiteral("VLLongDaysDesc"));
    header->toggleCustomTimeRange();
    endEvent();
    const VLDateTime start = stripTime(project.effectivStartDate());
    const VLDateTime finish = stripTime(project.effectivFinishDate()) + VLMinutesPerDay;
    EXPECT_EQ(config->customTimelineStartDate(), start);
    EXPECT_EQ(config->customTimelineFinishDate(), finish);
    // The header lays out the custom range, its last day included.
    EXPECT_EQ(header->geometry().rangeBegin(), start);
    EXPECT_EQ(header->geometry().customRangeColumnCount(), quint64((finish - start) / VLMinutesPerDay + 1));
    auto *popover = VLCustomTimelineRangeViewController::sharedController();
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->displayConfig(), config);
    EXPECT_TRUE(popover->fromPicker()->isEnabled());

    // Outside the range the columns are shaded: no tooltip there.
    const double outside = header->geometry().posForDate(finish) + 3 * header->columnWidth();
    if (outside < header->canvasSize().width()) {
        QMouseEvent move(QEvent::MouseMove, bottomRowPoint(outside), header->mapToGlobal(bottomRowPoint(outside)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header, &move);
        EXPECT_EQ(header->currentColumnUnderMouse(), VLTimelineHeaderView::noColumn);
    }
    const QPointF inside = bottomRowPoint(header->geometry().rectForColumn(1).center().x());
    QMouseEvent move(QEvent::MouseMove, inside, header->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(header, &move);
    EXPECT_EQ(header->currentColumnUnderMouse(), 1u);
    EXPECT_FALSE(header->currentTooltipString().isEmpty());

    header->toggleCustomTimeRange();
    endEvent();
    EXPECT_FALSE(isDate(config->customTimelineStartDate()));
    undoManager.undo();
    EXPECT_EQ(config->customTimelineStartDate(), start);
    undoManager.undo();
    EXPECT_FALSE(isDate(config->customTimelineStartDate()));
}

TEST_F(TimelineHeaderViewTest, TiersShowTheirLabelsAndOneTierOnlyTheBottomRow)
{
    trigger(QStringLiteral("VLLongDaysDesc"));
    const auto &formats = config->timelineDisplayFormat();
    const VLTimelineGeometry &geometry = header->geometry();
    const auto labelOf = [&](int row, VLDateTime date) {
        return config->formatTimelineValue(date, 0, formats[size_t(row)]);
    };
    const VLDateTime firstDay = geometry.dateForColumn(0);
    HeaderTestTextRecorder threeTiers(header->size());
    header->render(&threeTiers);
    ASSERT_FALSE(config->timelineNeedColumnIndex()[2]);
    EXPECT_TRUE(threeTiers.strings().contains(labelOf(2, firstDay)));
    const double bottomRowTop = header->scaledHeaderHeight() - header->rowHeight();
    int upperLabels = 0;
    for (const auto &text : std::as_const(threeTiers.texts))
        upperLabels += text.at.y() < bottomRowTop ? 1 : 0;
    EXPECT_GT(upperLabels, 0);

    trigger(QStringLiteral("OneLine"));
    HeaderTestTextRecorder oneTier(header->size());
    header->render(&oneTier);
    EXPECT_FALSE(oneTier.texts.isEmpty());
    for (const auto &text : std::as_const(oneTier.texts))
        EXPECT_GE(text.at.y(), 0) << text.text.toStdString();
    EXPECT_EQ(header->height(), int(header->rowHeight()));
    EXPECT_TRUE(oneTier.strings().contains(labelOf(2, firstDay)));
}

TEST_F(TimelineHeaderViewTest, UpperTierLabelSticksToTheLeftEdgeUntilItsUnitLeaves)
{
    trigger(QStringLiteral("VLLongDaysDesc"));
    ASSERT_EQ(config->timelineUnitType()[0], qint32(VLTimeUnitMonth));
    ASSERT_EQ(config->timelineTextAlignment()[0], 0u);
    const VLTimelineGeometry &geometry = header->geometry();
    VLClipView *content = chartView->scrollView.contentClipView();
    const VLDateTime january = headerTestDate(2003, 1, 1);
    const QString label = config->formatTimelineValue(january, 0, config->timelineDisplayFormat()[0]);
    const auto labelX = [&]() -> std::optional<double> {
        HeaderTestTextRecorder recorder(header->size());
        header->render(&recorder);
        for (const auto &text : std::as_const(recorder.texts)) {
            if (text.text == label && text.at.y() < header->rowHeight())
                return text.at.x();
        }
        return std::nullopt;
    };
    // The middle of January: the month's label waits at the left edge.
    const double middle = geometry.posForDate(january + 15 * VLMinutesPerDay);
    chartView->scrollView.scrollClipView(content, QPoint(int(middle), 0));
    ASSERT_EQ(content->scrollOrigin().x(), int(middle));
    const std::optional<double> sticking = labelX();
    ASSERT_TRUE(sticking.has_value());
    EXPECT_NEAR(*sticking, 4, 1);
    // On its last day the label leaves with its month, still whole.
    const double monthEnd = geometry.posForDate(headerTestDate(2003, 2, 1));
    chartView->scrollView.scrollClipView(content, QPoint(int(monthEnd - 10), 0));
    ASSERT_EQ(content->scrollOrigin().x(), int(monthEnd - 10));
    const std::optional<double> leaving = labelX();
    ASSERT_TRUE(leaving.has_value());
    EXPECT_LT(*leaving, 0);
}

TEST_F(TimelineHeaderViewTest, HourLabelsTooWideForTheirColumnTakeAShorterFormOrNone)
{
    // From days in to the one-hour columns, whose automatic width is too
    // narrow for a label such as "11 AM".
    trigger(QStringLiteral("VLLongDaysDesc"));
    for (int step = 0; step < 3; ++step)
        trigger(QStringLiteral("ZoomIn"));
    const VLTimelineGeometry &geometry = header->geometry();
    ASSERT_EQ(geometry.bottomUnit(), qint32(VLTimeUnitHour));
    ASSERT_EQ(geometry.tileFactor(), 1u);
    const quint64 format = config->timelineDisplayFormat()[2];
    const QFontMetricsF metrics(fontAttribute(geometry.textAttributes()).value_or(QFont()), &VLPointPaintDevice());
    const double bottomRowTop = header->scaledHeaderHeight() - header->rowHeight();
    const auto bottomLabels = [&] {
        HeaderTestTextRecorder recorder(header->size());
        header->render(&recorder);
        QStringList labels;
        for (const auto &text : std::as_const(recorder.texts)) {
            if (text.at.y() >= bottomRowTop)
                labels << text.text;
        }
        return labels;
    };
    // An hour of the plan in the full form and the forms that shorten it:
    // each one fits the space it was chosen for.
    const VLDateTime eleven = geometry.dateForColumn(4);
    const QString full = config->formatTimelineValue(eleven, 0, format);
    const double fullWidth = std::ceil(metrics.horizontalAdvance(full));
    // The hour's digits lead every shorter form.
    qsizetype digits = 0;
    while (digits < full.size() && full.at(digits).isDigit())
        ++digits;
    const QString hour = full.left(digits);
    ASSERT_FALSE(hour.isEmpty()) << full.toStdString();
    const double twoDigits = std::ceil(metrics.horizontalAdvance(hour));
    const struct {
        const char *name;
        double width;
    } spaces[] = { { "room for the full label", fullWidth }, { "a bit narrower", fullWidth - 1 },
                   { "the hour alone", twoDigits }, { "nothing fits", 1 } };
    QString previous;
    for (const auto &space : spaces) {
        SCOPED_TRACE(space.name);
        const QString label = config->formatTimelineValueFitting(eleven, 0, format, metrics, space.width);
        EXPECT_LE(std::ceil(metrics.horizontalAdvance(label)), space.width) << label.toStdString();
        if (space.width >= fullWidth)
            EXPECT_EQ(label, full);
        else if (space.width >= twoDigits)
            EXPECT_TRUE(label.startsWith(hour)) << label.toStdString();
        else
            EXPECT_TRUE(label.isEmpty()) << label.toStdString();
        if (!previous.isEmpty())
            EXPECT_LE(label.size(), previous.size());
        previous = label;
    }

    // In the header: every hour label drawn fits inside its column's insets.
    const QStringList narrow = bottomLabels();
    ASSERT_FALSE(narrow.isEmpty());
    for (const QString &label : narrow)
        EXPECT_LE(std::ceil(metrics.horizontalAdvance(label)), geometry.columnWidth() - 7) << label.toStdString();
    // Wide columns show the full labels again.
    header->setScaledCustomColumnWidth(fullWidth + 20);
    ASSERT_GE(geometry.columnWidth(), fullWidth + 7);
    const QStringList wide = bottomLabels();
    EXPECT_TRUE(wide.contains(config->formatTimelineValue(geometry.dateForColumn(1), 1, format)))
        << wide.join(QLatin1Char(',')).toStdString();
}

TEST_F(TimelineHeaderViewTest, DoubleClickOpensTheFormatOrMakesTheWidthAutomatic)
{
    trigger(QStringLiteral("VLLongDaysDesc"));
    config->setDetailColumnWidth(40);
    endEvent();
    const VLTimelineGeometry &geometry = header->geometry();
    const QPointF edge = bottomRowPoint(geometry.rectForColumn(1).right() - 1);
    QMouseEvent onEdge(QEvent::MouseButtonDblClick, edge, header->mapToGlobal(edge), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(header, &onEdge);
    endEvent();
    EXPECT_EQ(config->detailColumnWidth(), 0);
    EXPECT_EQ(geometry.columnWidth(), geometry.minimumColumnWidth());

    const QPointF middle = bottomRowPoint(geometry.rectForColumn(1).center().x());
    QMouseEvent inColumn(QEvent::MouseButtonDblClick, middle, header->mapToGlobal(middle), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header, &inColumn);
    auto *format = VLFormatTimescaleViewController::sharedController();
    EXPECT_TRUE(format->isShown());
    EXPECT_EQ(format->displayConfig(), config);
    format->close();
}

TEST_F(TimelineHeaderViewTest, FollowsTheProjectsDatesWhenThePlanIsRecalculated)
{
    trigger(QStringLiteral("VLLongWeeksDesc"));
    const VLDateTime rangeEnd = header->geometry().rangeEnd();
    const double width = header->canvasSize().width();
    VLTask *longest = nullptr;
    for (const auto &task : project.tasks()) {
        if (task->name() == QLatin1String("Second Task"))
            longest = task.get();
    }
    ASSERT_NE(longest, nullptr);
    // Two years of work: the plan ends far later.
    longest->setDuration(2 * 260 * 480);
    longest->durationDidChange();
    project.recalcProjectWithRootTask(nullptr, true);
    EXPECT_GT(project.effectivFinishDate(), rangeEnd);
    EXPECT_GE(header->geometry().rangeEnd(), project.effectivFinishDate());
    EXPECT_GT(header->canvasSize().width(), width);
    EXPECT_EQ(chartView->chart->canvasWidth, header->canvasSize().width());
}

TEST_F(TimelineHeaderViewTest, CanvasKeepsItsOriginInsideWhenTheViewOrTheTimelineChanges)
{
    trigger(QStringLiteral("VLLongHoursDesc"));
    VLScrollView &scrollView = chartView->scrollView;
    VLClipView *content = scrollView.contentClipView();
    const double width = header->canvasSize().width();
    ASSERT_GT(width, 2 * content->width());

    // To the end, then a wider window: the origin moves back so that the
    // canvas still fills the view, and the header follows.
    scrollView.horizontalScroller()->setValue(scrollView.horizontalScroller()->maximum());
    scrollView.resize(scrollView.width() + 200, scrollView.height());
    EXPECT_EQ(content->scrollOrigin().x(), std::floor(width - content->width()));
    EXPECT_EQ(header->canvasOrigin().x(), content->scrollOrigin().x());
    EXPECT_EQ(chartView->chart->size(), content->size());

    // A coarser scale makes the canvas narrower than where it was scrolled.
    trigger(QStringLiteral("VLLongMonthsDesc"));
    const double narrower = header->canvasSize().width();
    ASSERT_LT(narrower, width);
    EXPECT_LE(content->scrollOrigin().x(), std::max(0.0, narrower - content->width()));
    EXPECT_EQ(header->canvasOrigin().x(), content->scrollOrigin().x());

    // The vertical axis is a canvas axis too: End goes to the last row.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&scrollView, &end);
    EXPECT_EQ(content->scrollOrigin().y(), std::max(0.0, TimelineTestChart::canvasHeight - content->height()));
    EXPECT_EQ(header->canvasOrigin().y(), 0);
}

} // namespace

// A bar dragged past the right end of the chart lengthens the timeline a
// column at a time; the chart takes the new width, and the next update from
// the plan lays the range out anew.
TEST_F(TimelineHeaderViewTest, ExtendingTheRangeByColumnsWidensTheCanvasAndTheChart)
{
    const VLTimelineGeometry &geometry = header->geometry();
    const VLDateTime begin = geometry.rangeBegin();
    const VLDateTime end = geometry.rangeEnd();
    const double width = header->canvasSize().width();

    header->extendRangeByColumns(0);
    EXPECT_EQ(geometry.rangeEnd(), end) << "no columns, no change";

    header->extendRangeByColumns(3);
    EXPECT_EQ(geometry.rangeBegin(), begin);
    EXPECT_EQ(geometry.rangeEnd(),
              addTimeUnits(end, qint64(3 * geometry.tileFactor()), quint64(geometry.bottomUnit())));
    EXPECT_GT(header->canvasSize().width(), width);
    EXPECT_EQ(chartView->chart->canvasWidth, header->canvasSize().width());

    header->updateTimelineRange();
    EXPECT_EQ(geometry.rangeEnd(), end);
    EXPECT_EQ(header->canvasSize().width(), width);
}
