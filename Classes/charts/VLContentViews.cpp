#include "VLContentViews.h"

#include "VLBarView.h"
#include "VLClipView.h"
#include "VLContentContainerView.h"
#include "VLContentViewDisplayConfig.h"
#include "VLCurrentLibraryResource.h"
#include "VLAssignment.h"
#include "VLDocument.h"
#include "VLEntry.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLGraphView.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLNetworkView.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLPrintNetworkView.h"
#include "VLPrintGanttView.h"
#include "VLPrintUsageView.h"
#include "VLPrintTableView.h"
#include "VLProject.h"
#include "VLScrollView.h"
#include "VLSharedColors.h"
#include "VLSplitView.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphLegendView.h"
#include "VLSummaryGraphValue.h"
#include "VLNotificationCenter.h"
#include "VLResourcesView.h"
#include "VLResourceAssignmentsView.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTasksView.h"
#include "VLTasksAssignmentsView.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineGeometry.h"
#include "VLTimelineHeaderView.h"
#include "VLScrollViewDocumentView.h"
#include "VLUsageDetailView.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString contentViewStrings = QStringLiteral("VLContentViewStrings");
constexpr int contentViewsFooterHeight = 29;

// The split view of a two-part view: tells its holder after it took a new
// size, so that the holder can apply its own resize rule to the panes.
class ContentSplitView : public VLSplitView
{
public:
    ContentSplitView(QWidget *parent, std::function<void()> didResize)
        : VLSplitView(Qt::Horizontal, parent)
        , m_didResize(std::move(didResize))
    {
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        VLSplitView::resizeEvent(event);
        m_didResize();
    }

private:
    std::function<void()> m_didResize;
};

// A pane of a split view: its part's mini toolbar in the strip at the top,
// the part's scroll view below.
VLContentContainerView *contentViewsMakePane(QWidget *toolbar, VLScrollView *scrollView)
{
    auto *pane = new VLContentContainerView;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar->setFixedHeight(VLMiniToolbarView::barHeight());
    layout->addWidget(toolbar);
    layout->addWidget(scrollView, 1);
    return pane;
}

// The footer's button images, drawn as silhouettes the button tints.
QIcon contentViewsFooterIcon(int kind)
{
    return VLMiniToolbarView::drawnButtonImage([kind](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(VLTextColor());
        QPainterPath path;
        switch (kind) {
        case 0: // add
            path.addRect(QRectF(7.25, 3, 1.5, 10));
            path.addRect(QRectF(3, 7.25, 10, 1.5));
            path.setFillRule(Qt::WindingFill);
            break;
        case 1: // delete
            path.addRect(QRectF(3, 7.25, 10, 1.5));
            break;
        default: // action
            for (int i = 0; i < 8; ++i) {
                QTransform turn;
                turn.translate(8, 8);
                turn.rotate(i * 45);
                QPainterPath tooth;
                tooth.addRect(QRectF(-1.2, -7, 2.4, 3));
                path.addPath(turn.map(tooth));
            }
            path.addEllipse(QPointF(8, 8), 5, 5);
            path.addEllipse(QPointF(8, 8), 2, 2);
            path.setFillRule(Qt::OddEvenFill);
            break;
        }
        painter.drawPath(path);
    });
}

// An entry table (task, resource and usage tables) with its buttons in its
// mini toolbar.
template<class Table> Table *contentViewsMakeTable()
{
    auto *table = new Table;
    table->fillToolbar(table->toolbarView());
    return table;
}

VLTimelineClientDisplayConfig *contentViewsTimelineConfig(VLContentViewDisplayConfig *config)
{
    return dynamic_cast<VLTimelineClientDisplayConfig *>(config);
}

} // namespace

// ---- VLContentViewSingle ----

VLContentViewSingle::VLContentViewSingle(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                                         VLContentClientView *mainView)
    : VLContentView(frame, document, config)
    , m_mainView(mainView)
    , m_scrollView(new VLScrollView(this))
{
    m_mainView->setContentView(this);
    VLMiniToolbarView *toolbar = toolbarOfPart(m_mainView);
    toolbar->setParent(this);
    toolbar->setGeometry(0, 0, width(), VLMiniToolbarView::barHeight());
    m_scrollView->setGeometry(contentRect());
    m_scrollView->setHasVerticalScroller(true);
    m_scrollView->setHasHorizontalScroller(true);
    m_scrollView->setDocumentView(m_mainView);
    m_scrollView->setFocusProxy(m_mainView);
    setFocusProxy(m_mainView);
    setActiveView(m_mainView);
}

void VLContentViewSingle::resizeEvent(QResizeEvent *event)
{
    VLContentView::resizeEvent(event);
    toolbarOfPart(m_mainView)->setGeometry(0, 0, width(), VLMiniToolbarView::barHeight());
    m_scrollView->setGeometry(contentRect());
}

void VLContentViewSingle::setScaleFactor(double factor)
{
    VLContentView::setScaleFactor(factor);
    if (VLGridView *grid = gridView())
        grid->setScaleFactor(factor);
}

void VLContentViewSingle::documentDidFinishLoading()
{
    bindGrid(gridView());
    if (isVisible())
        m_mainView->setFocus(Qt::OtherFocusReason);
}

void VLContentViewSingle::viewWillShow()
{
    m_mainView->viewWillShow();
}

void VLContentViewSingle::viewDidShow()
{
    m_mainView->viewDidShow();
    if (isVisible())
        m_mainView->setFocus(Qt::OtherFocusReason);
}

void VLContentViewSingle::viewWillHide()
{
    m_mainView->viewWillHide();
}

void VLContentViewSingle::willShowPrintPreview()
{
    m_mainView->willShowPrintPreview();
}

void VLContentViewSingle::abortEditing()
{
    if (VLGridView *grid = gridView())
        grid->abortEditing();
}

bool VLContentViewSingle::inEditing() const
{
    const VLGridView *grid = gridView();
    return grid && grid->isEditing();
}

void VLContentViewSingle::selectionDidChange(QWidget *view)
{
    // Every view follows its selection with its toolbar buttons, so that
    // none keeps a stale enabled state.
    if (validatesToolbarOnSelection())
        validateToolbarOfPart(m_mainView);
    VLContentView::selectionDidChange(view);
}

QVariantMap VLContentViewSingle::viewState() const
{
    QVariantMap state;
    if (displayConfig())
        state.insert(VLViewNameKey, displayConfig()->name());
    state.insert(QLatin1String(VLLeftViewScrollPosKey), stringFromPoint(visibleOrigin(m_scrollView)));
    state.insert(m_mainView->viewState());
    return state;
}

void VLContentViewSingle::setViewState(const QVariantMap &state)
{
    if (state.isEmpty())
        return;
    scrollToOrigin(m_scrollView, state.value(QLatin1String(VLLeftViewScrollPosKey)));
    m_mainView->setViewState(state);
}

// ---- Task sheet, resource sheet, network diagram ----

VLContentViewTable::VLContentViewTable(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                                       VLGridView *table, QWidget *parent)
    : VLContentViewSingle(frame, document, config, table)
    , m_table(table)
{
    setParent(parent);
    passZoomOn();
}

std::unique_ptr<VLPrintView> VLContentViewTable::printView()
{
    return std::make_unique<VLPrintTableView>(m_table);
}

VLContentViewTasks::VLContentViewTasks(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                                       QWidget *parent)
    : VLContentViewTable(frame, document, config, contentViewsMakeTable<VLTasksView>(), parent)
{
}

VLContentViewResources::VLContentViewResources(const QRect &frame, VLDocument *document,
                                               VLContentViewDisplayConfig *config, QWidget *parent)
    : VLContentViewTable(frame, document, config, contentViewsMakeTable<VLResourcesView>(), parent)
{
}

VLContentViewNetworkView::VLContentViewNetworkView(const QRect &frame, VLDocument *document,
                                                   VLContentViewDisplayConfig *config, QWidget *parent)
    : VLContentViewSingle(frame, document, config, new VLNetworkView(QRect(QPoint(0, 0), frame.size())))
{
    m_networkView = static_cast<VLNetworkView *>(leftView());
    m_networkView->setAccessibleName(config ? config->localizedName() : QString());
    m_networkView->setDocument(document);
    if (auto *network = dynamic_cast<VLNetworkViewDisplayConfig *>(config))
        m_networkView->setDisplayConfig(network);
    setParent(parent);
    passZoomOn();
}

void VLContentViewNetworkView::documentDidFinishLoading()
{
    m_networkView->documentDidFinishLoading();
    if (isVisible())
        m_networkView->setFocus(Qt::OtherFocusReason);
}

void VLContentViewNetworkView::setScaleFactor(double factor)
{
    VLContentViewSingle::setScaleFactor(factor);
    m_networkView->setScaleFactor(factor);
}

bool VLContentViewNetworkView::tryToPerform(const QString &action, int tag)
{
    if (m_networkView->performAction(action, tag))
        return true;
    return VLContentViewSingle::tryToPerform(action, tag);
}

std::unique_ptr<VLPrintView> VLContentViewNetworkView::printView()
{
    return std::make_unique<VLPrintNetworkView>(m_networkView->printSource());
}

QColor VLContentViewNetworkView::backgroundColor() const
{
    return VLWindowColor();
}

// ---- VLContentViewSplit ----

VLContentViewSplit::VLContentViewSplit(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                                       VLGridView *table, PartnerMaker makePartner)
    : VLContentView(frame, document, config)
    , m_tableView(table)
    , m_partnerView(makePartner(table))
{
    const QRect bounds = rect();
    // 1. The split view over the whole view.
    m_splitView = new ContentSplitView(this, [this] { applyDividerRules(); });
    m_splitView->setShouldDrawToolbarSplitter(false);
    m_splitView->setDividerStyle(VLSplitView::DividerStyleThin);
    m_splitView->setChildrenCollapsible(false);
    m_splitView->setGeometry(bounds);

    // 3. The left pane: the table's toolbar and its scroll view, which has
    // no vertical scroll bar of its own (the chart's moves both).
    m_tableView->setContentView(this);
    m_tableScrollView = new VLScrollView;
    m_tableScrollView->setHasVerticalScroller(false);
    m_tableScrollView->setHasHorizontalScroller(true);
    m_tableScrollView->setScrollViewDelegate(this);
    m_tablePane = contentViewsMakePane(toolbarOfPart(m_tableView), m_tableScrollView);
    // 4. The summary-graph area below the table, set before the table goes
    // into its scroll view, which reads it then.
    VLTimelineClientDisplayConfig *graphsConfig = contentViewsTimelineConfig(config);
    if (graphsConfig) {
        m_legendView = new VLLegendView(QRectF(0, 0, m_tableView->width(), graphsConfig->summaryGraphAreaHeight()),
                                        document, graphsConfig);
        m_legendView->setContentView(this);
        m_tableView->setAuxView(m_legendView);
    }
    m_tableScrollView->setDocumentView(m_tableView);

    // 5. The right pane: the partner's toolbar and its scroll view.
    m_partnerView->setContentView(this);
    m_partnerScrollView = new VLScrollView;
    m_partnerScrollView->setHasVerticalScroller(true);
    m_partnerScrollView->setHasHorizontalScroller(true);
    m_partnerScrollView->setScrollViewDelegate(this);
    m_partnerPane = contentViewsMakePane(toolbarOfPart(m_partnerView), m_partnerScrollView);
    // 6. The graphs' area below the partner; beside a usage grid without
    // the project's range.
    if (graphsConfig) {
        auto *graphs = new VLGraphView(QRectF(0, 0, m_partnerView->width(), graphsConfig->summaryGraphAreaHeight()),
                                       document, graphsConfig);
        graphs->setContentView(this);
        graphs->setDrawProjectRange(dynamic_cast<VLBarView *>(m_partnerView) != nullptr);
        m_graphView = graphs;
        // The chart keeps its own auxiliary view.
        if (auto *chart = dynamic_cast<VLBarView *>(m_partnerView))
            chart->setAuxView(graphs);
        else
            m_partnerView->setAuxView(graphs);
    }
    m_partnerScrollView->setDocumentView(m_partnerView);

    m_splitView->addWidget(m_tablePane);
    m_splitView->addWidget(m_partnerPane);
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    m_tablePane->setMinimumWidth(minimumTablePaneWidth);
    m_partnerPane->setMinimumWidth(std::max(0, 100 - m_splitView->dividerThickness()));
    // 2. The table takes the left third.
    const int left = bounds.width() / 3;
    m_splitView->setSizes({ left, std::max(0, bounds.width() - left - m_splitView->dividerThickness()) });
    // A divider the user moves stays where it is put.
    connect(m_splitView, &QSplitter::splitterMoved, this, [this] {
        if (!m_placingDivider)
            m_dividerAtFirstThird = false;
    });

    // 9. Legend and graphs know each other; the graphs take their dates
    // from the partner's timeline.
    if (m_legendView && m_graphView) {
        m_legendView->setGraphView(m_graphView);
        m_graphView->setLegendView(m_legendView);
        connectGraphsToTimeline();
    }

    // 7. The two share the height of the summary-graph area.
    m_tableScrollView->setSynchedScrollView(m_partnerScrollView);
    m_partnerScrollView->setSynchedScrollView(m_tableScrollView);

    // 10. The footer below both while the summary-graph area shows.
    buildFooter();
    observeSummaryGraphs();

    // 11. The table is the active part.
    m_tableScrollView->setFocusProxy(m_tableView);
    m_partnerScrollView->setFocusProxy(m_partnerView);
    setFocusProxy(m_tableView);
    setActiveView(m_tableView);

    // 12. Both areas keep the configuration's minimum height.
    if (VLTimelineClientDisplayConfig *timeline = contentViewsTimelineConfig(config)) {
        m_tableScrollView->setMinimumAuxAreaHeight(timeline->minimumSummaryGraphAreaHeight());
        m_partnerScrollView->setMinimumAuxAreaHeight(timeline->minimumSummaryGraphAreaHeight());
    }

    // 14. The panes scroll vertically together; the partner follows the
    // table's size.
    m_tableScrollView->contentClipView()->setScrollOriginObserver(
        [this] { followVerticalScroll(m_tableScrollView, m_partnerScrollView); });
    m_partnerScrollView->contentClipView()->setScrollOriginObserver(
        [this] { followVerticalScroll(m_partnerScrollView, m_tableScrollView); });
    m_tableView->installEventFilter(this);
}

VLContentViewSplit::~VLContentViewSplit()
{
    if (m_tableView)
        m_tableView->removeEventFilter(this);
    m_tableScrollView->contentClipView()->setScrollOriginObserver({});
    m_partnerScrollView->contentClipView()->setScrollOriginObserver({});
    if (!m_footerShown)
        delete m_footerView;
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

VLContentClientView *VLContentViewSplit::leftView() const
{
    return m_tableView;
}

void VLContentViewSplit::buildFooter()
{
    m_footerView = new VLMiniToolbarView(QRect(0, height() - contentViewsFooterHeight, width(), contentViewsFooterHeight));
    m_footerView->setFixedHeight(contentViewsFooterHeight);
    m_footerView->setDrawBottomBorder(false);
    if (displayConfig()) {
        m_footerView->setBackgroundColor(displayConfig()->backgroundColor());
        m_footerView->setInactiveBackgroundColor(displayConfig()->backgroundColor());
    }
    // The graphs are added, removed and arranged by the legend.
    auto *addMenu = new QMenu(m_footerView);
    QFont small = addMenu->font();
    small.setPointSizeF(small.pointSizeF() - 2);
    addMenu->setFont(small);
    const auto addItem = [this, addMenu](const char *key, const char *selector, void (VLLegendView::*command)()) {
        QAction *item = addMenu->addAction(VLLocalizedString(contentViewStrings, QString::fromLatin1(key)));
        item->setProperty(VLContentClientView::selectorProperty, QString::fromLatin1(selector));
        item->setEnabled(m_legendView != nullptr);
        if (m_legendView)
            connect(item, &QAction::triggered, m_legendView, [legend = m_legendView, command] { (legend->*command)(); });
    };
    addItem("VLAddSummaryGraph", "addTaskSummaryGraph", &VLLegendView::addTaskSummaryGraph);
    addItem("VLAddResourceUsageGraph", "addResourceSummaryGraph", &VLLegendView::addResourceSummaryGraph);
    VLMiniToolbarButton *addButton = m_footerView->addButtonWithImage(contentViewsFooterIcon(0),
        VLLocalizedString(contentViewStrings, QStringLiteral("VLAddGraphTootip")), addMenu);
    addButton->setObjectName(QStringLiteral("VLAddGraphButton"));
    // Beside a usage grid a click adds a task summary graph at once; held,
    // the button opens the menu with both kinds.
    if (m_legendView && !dynamic_cast<VLBarView *>(m_partnerView))
        connect(addButton, &QAbstractButton::clicked, m_legendView, [legend = m_legendView] { legend->addTaskSummaryGraph(); });
    m_deleteGraphButton = m_footerView->addButtonWithImage(contentViewsFooterIcon(1),
        VLLocalizedString(contentViewStrings, QStringLiteral("VLDeleteGraphTooltip")), nullptr);
    m_deleteGraphButton->setObjectName(QStringLiteral("VLDeleteGraphButton"));
    m_deleteGraphButton->setProperty(VLContentClientView::selectorProperty, QStringLiteral("deleteGraph"));
    m_deleteGraphButton->setEnabled(false);
    if (m_legendView)
        connect(m_deleteGraphButton, &QAbstractButton::clicked, m_legendView, [legend = m_legendView] { legend->deleteGraph(); });
    VLMiniToolbarButton *actionButton = m_footerView->addButtonWithImage(contentViewsFooterIcon(2), QString(),
        m_legendView ? m_legendView->popupMenu() : nullptr);
    actionButton->setObjectName(QStringLiteral("VLGraphActionButton"));
    m_footerView->hide();
}

void VLContentViewSplit::resizeEvent(QResizeEvent *event)
{
    VLContentView::resizeEvent(event);
    layOutParts();
    // A view made before the window gave it its width keeps the table in
    // its third until the user places the divider.
    if (m_dividerAtFirstThird)
        placeDividerAtFirstThird();
}

void VLContentViewSplit::layOutParts()
{
    const int footer = m_footerShown ? contentViewsFooterHeight : 0;
    m_splitView->setGeometry(0, 0, width(), height() - footer);
    // The footer follows the bottom also while it is not shown.
    m_footerView->setGeometry(0, height() - contentViewsFooterHeight, width(), contentViewsFooterHeight);
}

int VLContentViewSplit::maximumDividerPosition(double tableWidth, double indicatorWidth, int splitWidth)
{
    const int widest = int(std::floor(tableWidth + indicatorWidth));
    return std::max(minimumTablePaneWidth, std::min(widest, splitWidth - 100));
}

int VLContentViewSplit::tablePaneWidthAfterResize(int tablePaneWidth, int splitWidth)
{
    if (tablePaneWidth > splitWidth - 101)
        return std::max(0, splitWidth - 101);
    return tablePaneWidth;
}

void VLContentViewSplit::applyDividerRules()
{
    if (!m_tableView)
        return;
    const int splitWidth = m_splitView->width();
    const int divider = m_splitView->dividerThickness();
    m_tablePane->setMaximumWidth(maximumDividerPosition(m_tableView->minimumViewSize().width(),
                                                        m_tableView->indikatorWidth(), splitWidth));
    const QList<int> sizes = m_splitView->sizes();
    if (sizes.size() != 2)
        return;
    const int left = tablePaneWidthAfterResize(sizes[0], splitWidth);
    const int right = std::max(0, splitWidth - divider - left);
    if (left != sizes[0] || right != sizes[1])
        m_splitView->setSizes({ left, right });
}

void VLContentViewSplit::setDividerPosition(int position)
{
    m_dividerAtFirstThird = false;
    m_placingDivider = true;
    applyDividerRules();
    m_splitView->setPosition(position, 0);
    m_placingDivider = false;
}

int VLContentViewSplit::dividerPosition() const
{
    const QList<int> sizes = m_splitView->sizes();
    return sizes.isEmpty() ? 0 : sizes.first();
}

bool VLContentViewSplit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_tableView) {
        if (auto *usage = dynamic_cast<VLUsageDetailView *>(m_partnerView))
            usage->tableDidResize();
        applyDividerRules();
        // The table's width bounds the third: now that it is known, the
        // divider that was never placed goes to the third again.
        if (m_dividerAtFirstThird)
            placeDividerAtFirstThird();
    }
    return VLContentView::eventFilter(watched, event);
}

void VLContentViewSplit::followVerticalScroll(VLScrollView *from, VLScrollView *to)
{
    if (m_followingScroll || !from || !to)
        return;
    const QPointF source = from->contentClipView()->scrollOrigin();
    const QPointF target = to->contentClipView()->scrollOrigin();
    if (source.y() == target.y())
        return;
    m_followingScroll = true;
    to->scrollClipViewToPoint(to->contentClipView(), QPointF(target.x(), source.y()));
    to->reflectScrolledClipView(to->contentClipView());
    // A pane that cannot scroll as far (the chart ends with the last task,
    // the table goes on with its empty rows) holds the other one back, so
    // that the rows stay in line.
    const double reached = to->contentClipView()->scrollOrigin().y();
    if (reached != source.y()) {
        from->scrollClipViewToPoint(from->contentClipView(), QPointF(source.x(), reached));
        from->reflectScrolledClipView(from->contentClipView());
    }
    m_followingScroll = false;
}

void VLContentViewSplit::restoreSplitterPosition()
{
    if (displayConfig() && displayConfig()->splitterPos() != 0)
        setDividerPosition(int(displayConfig()->splitterPos()));
    else if (m_tableView->entryCount() > 0)
        // No stored position: the table's third, now that its columns give
        // the divider its room.
        placeDividerAtFirstThird();
}

void VLContentViewSplit::placeDividerAtFirstThird()
{
    setDividerPosition(width() / 3);
    m_dividerAtFirstThird = true;
}

void VLContentViewSplit::setScaleFactor(double factor)
{
    VLContentView::setScaleFactor(factor);
    m_tableView->setScaleFactor(factor);
}

void VLContentViewSplit::documentDidFinishLoading()
{
    auto *table = dynamic_cast<VLTableView *>(m_tableView);
    auto *chart = dynamic_cast<VLBarView *>(m_partnerView);
    if (table && chart) {
        // As the chart needs it: the table's document and view, the table's
        // partner, the chart's document and view, then its table; the
        // table's reload then lays out both.
        bindGrid(m_tableView, [this, table, chart] {
            table->setPartnerView(chart);
            chart->setDocument(document());
            chart->setDisplayConfig(dynamic_cast<VLGanttViewDisplayConfig *>(displayConfig()));
            chart->setTableView(table);
        });
    } else if (auto *usage = dynamic_cast<VLUsageDetailView *>(m_partnerView); table && usage) {
        // The usage grid binds its document and the view's configuration
        // before the table's reload lays out the rows of both.
        bindGrid(m_tableView, [this, table, usage] {
            table->setPartnerView(usage);
            usage->setDocument(document());
            usage->setDisplayConfig(dynamic_cast<VLGridViewDisplayConfig *>(displayConfig()));
            usage->usageDetailsDidChange();
            usage->setTableView(table);
        });
    } else {
        bindGrid(m_tableView);
    }
    restoreSplitterPosition();
    connectGraphsToTimeline();
    if (chart)
        scrollChartToFirstTask(chart);
    // A view opened with its summary-graph area shows it at once.
    alignSummaryGraphArea(false);
    if (isVisible())
        m_tableView->setFocus(Qt::OtherFocusReason);
}

void VLContentViewSplit::scrollChartToFirstTask(VLBarView *chart)
{
    // The timeline begins at the plan's start date, which may lie long
    // before its first task: the chart opens where the work begins, a
    // column before the earliest start, so that bars show at once. A view
    // state the user left replaces this position afterwards.
    const VLProject *plan = project();
    if (!plan)
        return;
    VLDateTime first = nullDate;
    for (const std::shared_ptr<VLTask> &task : plan->visibleTasks()) {
        const VLDateTime start = task ? task->start() : nullDate;
        if (start != nullDate && (first == nullDate || start < first))
            first = start;
    }
    if (first == nullDate)
        return;
    const VLTimelineGeometry &geometry = chart->timelineGeometry();
    const double x = std::max(0.0, geometry.posForDate(first) - geometry.columnWidth());
    scrollToOrigin(m_partnerScrollView, QPointF(x, visibleOrigin(m_partnerScrollView).y()));
}

void VLContentViewSplit::viewWillShow()
{
    m_tableView->viewWillShow();
    m_partnerView->viewWillShow();
    restoreSplitterPosition();
}

void VLContentViewSplit::viewDidShow()
{
    m_tableView->viewDidShow();
    m_partnerView->viewDidShow();
    if (isVisible())
        m_tableView->setFocus(Qt::OtherFocusReason);
}

void VLContentViewSplit::viewWillHide()
{
    m_dividerAtFirstThird = false;
    m_tableView->viewWillHide();
    m_partnerView->viewWillHide();
    if (displayConfig() && m_tableScrollView->width() > 0 && displayConfig()->splitterPos() != quint64(m_tableScrollView->width()))
        displayConfig()->setSplitterPos(quint64(m_tableScrollView->width()));
}

void VLContentViewSplit::willShowPrintPreview()
{
    m_tableView->willShowPrintPreview();
    m_partnerView->willShowPrintPreview();
}

void VLContentViewSplit::abortEditing()
{
    m_tableView->abortEditing();
}

bool VLContentViewSplit::inEditing() const
{
    return m_tableView->isEditing();
}

void VLContentViewSplit::selectionDidChange(QWidget *view)
{
    validateToolbarOfPart(m_tableView);
    validateToolbarOfPart(m_partnerView);
    m_deleteGraphButton->setEnabled(m_legendView && !m_legendView->selectedRows().empty());
    // The resource of the resource table's first selected row or cell (or
    // of its assignment row) is the one the automatic resource usage graph
    // shows.
    if (view == m_tableView && dynamic_cast<VLResourcesView *>(m_tableView)) {
        VLResource *resource = nullptr;
        if (!m_tableView->selectedEntries().empty()) {
            VLEntry *entry = m_tableView->entryAtIndex(*m_tableView->selectedEntries().begin());
            resource = dynamic_cast<VLResource *>(entry);
            if (auto *assignment = dynamic_cast<VLAssignment *>(entry))
                resource = assignment->resource();
        }
        VLPostCurrentLibraryResourceDidChange(document(), resource);
    }
    VLContentView::selectionDidChange(view);
}

void VLContentViewSplit::displayConfigDidChange(const QString &)
{
    if (!displayConfig())
        return;
    if (isAuxViewVisible()) {
        m_footerView->setBackgroundColor(displayConfig()->backgroundColor());
        m_footerView->setInactiveBackgroundColor(displayConfig()->backgroundColor());
        m_footerView->update();
    }
    alignSummaryGraphArea(true);
    m_tableScrollView->update();
    m_partnerScrollView->update();
}

bool VLContentViewSplit::isAuxViewVisible() const
{
    return m_tableScrollView->isAuxViewVisible();
}

void VLContentViewSplit::showAuxView()
{
    VLTimelineClientDisplayConfig *timeline = contentViewsTimelineConfig(displayConfig());
    if (!timeline || isAuxViewVisible())
        return;
    m_tableScrollView->showAuxViewWithNewHeight(timeline->summaryGraphAreaHeight(), true);
}

void VLContentViewSplit::hideAuxView()
{
    m_tableScrollView->hideAuxView(true);
}

void VLContentViewSplit::alignSummaryGraphArea(bool animate)
{
    VLTimelineClientDisplayConfig *timeline = contentViewsTimelineConfig(displayConfig());
    if (!timeline || !m_tableView->hasAuxView())
        return;
    const bool wanted = timeline->summaryGraphAreaVisible();
    const bool shown = isAuxViewVisible();
    if (wanted && !shown) {
        reloadSummaryGraphArea();
        m_tableScrollView->showAuxViewWithNewHeight(timeline->summaryGraphAreaHeight(), animate);
    } else if (!wanted && shown) {
        hideAuxView();
    } else if (wanted && shown) {
        reloadSummaryGraphArea();
        m_tableScrollView->setMinimumAuxAreaHeight(timeline->minimumSummaryGraphAreaHeight());
        m_partnerScrollView->setMinimumAuxAreaHeight(timeline->minimumSummaryGraphAreaHeight());
        m_tableScrollView->showAuxViewWithNewHeight(timeline->summaryGraphAreaHeight(), true);
    }
}

void VLContentViewSplit::scrollViewDidChangeAuxAreaVisibility(VLScrollView *, bool visible)
{
    if (visible == m_footerShown)
        return;
    m_footerShown = visible;
    if (visible) {
        m_footerView->setParent(this);
        if (displayConfig()) {
            m_footerView->setBackgroundColor(displayConfig()->backgroundColor());
            m_footerView->setInactiveBackgroundColor(displayConfig()->backgroundColor());
        }
        m_footerView->setDrawTopBorder(true);
        m_footerView->show();
        if (m_graphView)
            m_graphView->viewDidShow();
        reloadSummaryGraphArea();
    } else {
        m_footerView->hide();
        m_footerView->setParent(nullptr);
        if (m_graphView)
            m_graphView->viewDidHide();
    }
    layOutParts();
}

void VLContentViewSplit::scrollViewDidEndAuxAreaAnimation(VLScrollView *scrollView)
{
    // Both scroll views report the end; the table's one speaks for the area.
    if (scrollView != m_tableScrollView)
        return;
    if (m_legendView)
        m_legendView->animationDidEnd();
    if (m_graphView)
        m_graphView->animationDidEnd();
}

void VLContentViewSplit::reloadSummaryGraphArea()
{
    if (m_legendView)
        m_legendView->reloadData();
    if (m_graphView)
        m_graphView->reloadData();
}

void VLContentViewSplit::connectGraphsToTimeline()
{
    if (!m_graphView)
        return;
    VLTimelineHeaderView *header = nullptr;
    if (auto *chart = dynamic_cast<VLBarView *>(m_partnerView))
        header = chart->timelineView();
    else if (auto *partner = dynamic_cast<VLScrollViewDocumentView *>(m_partnerView))
        header = dynamic_cast<VLTimelineHeaderView *>(partner->vlHeaderView());
    if (header && header != m_graphView->timelineView())
        m_graphView->setTimelineView(header);
}

void VLContentViewSplit::observeSummaryGraphs()
{
    const VLProject *plan = project();
    if (!plan || !m_legendView)
        return;
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    const void *sender = plan->notificationObject();
    // Graphs came, went or moved: the area follows (another view's graphs
    // are not this view's business).
    center.addObserver(VLNumberOfSummaryGraphsDidChangeNotifictaion, sender, [this](const VLNotification &notification) {
        const QVariant config = notification.userInfo.value(VLDisplayConfigKey);
        if (config.isValid() && config.value<VLContentViewDisplayConfig *>() != displayConfig())
            return;
        reloadSummaryGraphArea();
        alignSummaryGraphArea(true);
        selectionDidChange(m_legendView);
    }, this);
    for (const QString &name : { VLNumberOfSummaryGraphValuesDidChangeNotifictaion, VLSummaryGraphConfigDidChangeNotifictaion })
        center.addObserver(name, sender, [this](const VLNotification &) { reloadSummaryGraphArea(); }, this);
}

QVariantMap VLContentViewSplit::viewState() const
{
    QVariantMap state;
    if (displayConfig())
        state.insert(VLViewNameKey, displayConfig()->name());
    state.insert(QLatin1String(VLSplitterPosKey), qulonglong(std::max(0, m_tableScrollView->width())));
    state.insert(QLatin1String(VLLeftViewScrollPosKey), stringFromPoint(visibleOrigin(m_tableScrollView)));
    state.insert(QLatin1String(VLRightViewScrollPosKey), stringFromPoint(visibleOrigin(m_partnerScrollView)));
    if (savesActivePart()) {
        const bool left = activeView() != m_partnerView;
        state.insert(QLatin1String(VLActiveViewKey), left ? QStringLiteral("LeftView") : QStringLiteral("RightView"));
        state.insert((left ? static_cast<VLContentClientView *>(m_tableView) : m_partnerView)->viewState());
        return state;
    }
    state.insert(m_tableView->viewState());
    state.insert(m_partnerView->viewState());
    return state;
}

void VLContentViewSplit::setViewState(const QVariantMap &state)
{
    if (state.isEmpty())
        return;
    const QVariant splitter = state.value(QLatin1String(VLSplitterPosKey));
    if (splitter.isValid())
        setDividerPosition(splitter.toInt());
    scrollToOrigin(m_tableScrollView, state.value(QLatin1String(VLLeftViewScrollPosKey)));
    scrollToOrigin(m_partnerScrollView, state.value(QLatin1String(VLRightViewScrollPosKey)));
    if (savesActivePart()) {
        const QVariant active = state.value(QLatin1String(VLActiveViewKey));
        if (!active.isValid())
            return;
        VLContentClientView *part = active.toString() == QLatin1String("LeftView")
            ? static_cast<VLContentClientView *>(m_tableView) : m_partnerView;
        if (isVisible())
            part->setFocus(Qt::OtherFocusReason);
        setActiveView(part);
        part->setViewState(state);
        return;
    }
    m_tableView->setViewState(state);
    m_partnerView->setViewState(state);
}

// ---- The four two-part views ----

namespace {

VLContentClientView *contentViewsMakeBarView(VLGridView *)
{
    return new VLBarView;
}

VLContentClientView *contentViewsMakeUsageView(VLGridView *)
{
    return new VLUsageDetailView;
}

} // namespace

VLContentViewGantt::VLContentViewGantt(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                                       QWidget *parent)
    : VLContentViewSplit(frame, document, config, contentViewsMakeTable<VLTasksView>(), contentViewsMakeBarView)
{
    setParent(parent);
    passZoomOn();
}

std::unique_ptr<VLPrintView> VLContentViewGantt::printView()
{
    return std::make_unique<VLPrintGanttView>(gridView(), dynamic_cast<VLGanttViewDisplayConfig *>(displayConfig()));
}

QWidget *VLContentViewGantt::timelineView() const
{
    const auto *chart = dynamic_cast<const VLBarView *>(rightView());
    return chart ? chart->vlHeaderView() : nullptr;
}

VLBarView *VLContentViewGantt::barView() const
{
    return dynamic_cast<VLBarView *>(rightView());
}

std::unique_ptr<VLPrintView> VLContentViewUsage::printView()
{
    return std::make_unique<VLPrintUsageView>(gridView(), dynamic_cast<VLUsageDetailView *>(rightView()));
}

VLContentViewTaskUsage::VLContentViewTaskUsage(const QRect &frame, VLDocument *document,
                                               VLContentViewDisplayConfig *config, QWidget *parent)
    : VLContentViewUsage(frame, document, config, contentViewsMakeTable<VLTasksAssignmentsView>(), contentViewsMakeUsageView)
{
    setParent(parent);
    passZoomOn();
}

VLContentViewResourceUsage::VLContentViewResourceUsage(const QRect &frame, VLDocument *document,
                                                       VLContentViewDisplayConfig *config, QWidget *parent)
    : VLContentViewUsage(frame, document, config, contentViewsMakeTable<VLResourceAssignmentsView>(), contentViewsMakeUsageView)
{
    setParent(parent);
    passZoomOn();
}
