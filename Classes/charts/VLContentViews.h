// The standard content views (VLContentView):
// - single-part views, one table or diagram in one scroll view below its
//   mini toolbar: the task sheet (VLContentViewTasks), the resource sheet
//   (VLContentViewResources) and the network diagram
//   (VLContentViewNetworkView);
// - two-part views, a table in the left pane and its partner in the right
//   pane of a split view, scrolled vertically together: the Gantt chart and
//   the tracking Gantt (the bar view beside the task table), the task usage
//   and resource usage views (the usage detail grid beside the table).
#pragma once

#include "VLContentView.h"
#include "VLScrollViewDelegate.h"

class VLBarView;
class VLContentContainerView;
class VLGraphView;
class VLLegendView;
class VLMiniToolbarView;
class VLMiniToolbarButton;
class VLNetworkView;

// ---- One part in one scroll view ----

class VLContentViewSingle : public VLContentView
{
public:
    VLContentClientView *leftView() const override { return m_mainView; }
    VLScrollView *scrollView() const { return m_scrollView; }

    void setScaleFactor(double factor) override;
    void documentDidFinishLoading() override;
    void viewWillShow() override;
    void viewDidShow() override;
    void viewWillHide() override;
    void willShowPrintPreview() override;
    void abortEditing() override;
    bool inEditing() const override;
    void selectionDidChange(QWidget *view) override;
    // "VLViewName" and "VLLeftViewScrollPos", then the part's own entries.
    QVariantMap viewState() const override;
    void setViewState(const QVariantMap &state) override;

protected:
    // Puts the part's mini toolbar in the strip at the top and the part in a
    // scroll view below it, and makes the part active.
    VLContentViewSingle(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                        VLContentClientView *mainView);
    void resizeEvent(QResizeEvent *event) override;
    // Whether the part's mini-toolbar buttons follow its selection.
    virtual bool validatesToolbarOnSelection() const { return true; }

private:
    VLContentClientView *m_mainView;
    VLScrollView *m_scrollView;
};

// One entry table in one scroll view: the task sheet and the resource
// sheet.
class VLContentViewTable : public VLContentViewSingle
{
public:
    VLGridView *gridView() const override { return m_table; }
    // A table print over the sheet's grid.
    std::unique_ptr<VLPrintView> printView() override;

protected:
    VLContentViewTable(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                       VLGridView *table, QWidget *parent);

private:
    VLGridView *m_table;
};

class VLContentViewTasks : public VLContentViewTable
{
public:
    VLContentViewTasks(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                       QWidget *parent = nullptr);
    QString viewName() const override { return QStringLiteral("VLTaskSheet"); }
};

class VLContentViewResources : public VLContentViewTable
{
public:
    VLContentViewResources(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                           QWidget *parent = nullptr);
    QString viewName() const override { return QStringLiteral("VLResourceSheet"); }
};

class VLContentViewNetworkView : public VLContentViewSingle
{
public:
    VLContentViewNetworkView(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                             QWidget *parent = nullptr);
    QString viewName() const override { return QStringLiteral("VLNetworkView"); }
    VLNetworkView *networkView() const { return m_networkView; }
    // The diagram is never edited in place.
    bool inEditing() const override { return false; }
    void abortEditing() override {}
    // The diagram lays itself out and takes the keyboard.
    void documentDidFinishLoading() override;
    void setScaleFactor(double factor) override;
    // The diagram's own commands first, then the view's.
    bool tryToPerform(const QString &action, int tag) override;
    // A network print of the diagram.
    std::unique_ptr<VLPrintView> printView() override;

protected:
    // The diagram lies on the window's background, not on white.
    QColor backgroundColor() const override;

private:
    VLNetworkView *m_networkView;
};

// ---- A table and its partner in a split view ----

class VLContentViewSplit : public VLContentView, public VLScrollViewDelegate
{
public:
    ~VLContentViewSplit() override;

    VLGridView *gridView() const override { return m_tableView; }
    VLContentClientView *leftView() const override;
    VLContentClientView *rightView() const override { return m_partnerView; }
    VLSplitView *splitView() const override { return m_splitView; }
    VLScrollView *tableScrollView() const { return m_tableScrollView; }
    VLScrollView *partnerScrollView() const { return m_partnerScrollView; }
    VLMiniToolbarView *footerView() const { return m_footerView; }
    // The summary-graph area: the legend below the table, the graphs below
    // the partner (none in views without a timeline).
    VLLegendView *legendView() const { return m_legendView; }
    VLGraphView *graphView() const { return m_graphView; }

    void setScaleFactor(double factor) override;
    void documentDidFinishLoading() override;
    void viewWillShow() override;
    void viewDidShow() override;
    void viewWillHide() override;
    void willShowPrintPreview() override;
    void abortEditing() override;
    bool inEditing() const override;
    void selectionDidChange(QWidget *view) override;
    void displayConfigDidChange(const QString &changedValue) override;

    bool hasAuxView() const override { return true; }
    bool isAuxViewVisible() const override;
    void showAuxView() override;
    void hideAuxView() override;
    void scrollViewDidChangeAuxAreaVisibility(VLScrollView *scrollView, bool visible) override;
    void scrollViewDidEndAuxAreaAnimation(VLScrollView *scrollView) override;

    QVariantMap viewState() const override;
    void setViewState(const QVariantMap &state) override;

    // ---- Divider rules ----
    // Where the divider may go: never left of 220 points; at most the
    // table's width with its row indicator, and never closer than 100
    // points to the right edge.
    static constexpr int minimumTablePaneWidth = 220;
    static int maximumDividerPosition(double tableWidth, double indicatorWidth, int splitWidth);
    // The table pane's width after the split view took a new width: kept,
    // unless the chart pane would become narrower than 101 points less the
    // divider; never below 0.
    static int tablePaneWidthAfterResize(int tablePaneWidth, int splitWidth);
    // Moves the divider, within the rules above.
    void setDividerPosition(int position);
    int dividerPosition() const;

protected:
    // Makes the part beside the table, given the table.
    using PartnerMaker = VLContentClientView *(*)(VLGridView *table);
    VLContentViewSplit(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                       VLGridView *table, PartnerMaker makePartner);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The usage views keep both parts' state apart: only the active part's
    // own state is saved and restored, under "VLActiveView".
    virtual bool savesActivePart() const { return false; }

private:
    void buildFooter();
    void layOutParts();
    void applyDividerRules();
    // Carries one pane's vertical offset to the other (equal offsets end the
    // exchange).
    void followVerticalScroll(VLScrollView *from, VLScrollView *to);
    void restoreSplitterPosition();
    void placeDividerAtFirstThird();
    // Brings the summary-graph area in line with the configuration.
    void alignSummaryGraphArea(bool animate);
    // Legend and graphs re-read the configuration's graphs.
    void reloadSummaryGraphArea();
    void observeSummaryGraphs();
    // The graphs take their dates from the partner's timeline header.
    void connectGraphsToTimeline();
    // Scrolls the chart to a column before the earliest task start.
    void scrollChartToFirstTask(VLBarView *chart);

    VLSplitView *m_splitView = nullptr;
    VLContentContainerView *m_tablePane = nullptr;
    VLContentContainerView *m_partnerPane = nullptr;
    VLGridView *m_tableView;
    VLScrollView *m_tableScrollView = nullptr;
    VLContentClientView *m_partnerView;
    VLScrollView *m_partnerScrollView = nullptr;
    VLMiniToolbarView *m_footerView = nullptr;
    VLMiniToolbarButton *m_deleteGraphButton = nullptr;
    VLLegendView *m_legendView = nullptr;
    VLGraphView *m_graphView = nullptr;
    bool m_footerShown = false;
    bool m_followingScroll = false;
    // The divider stands at the initial third (no position stored, not
    // moved by the user yet): it goes there again when the view or the
    // table gets its width.
    bool m_dividerAtFirstThird = false;
    bool m_placingDivider = false;
};

class VLContentViewGantt : public VLContentViewSplit
{
public:
    VLContentViewGantt(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                       QWidget *parent = nullptr);
    QString viewName() const override { return QStringLiteral("VLTaskGantt"); }
    QWidget *timelineView() const override;
    VLBarView *barView() const override;
    // The Gantt print over the task table and the chart's configuration.
    std::unique_ptr<VLPrintView> printView() override;
};

class VLContentViewTrackingGantt : public VLContentViewGantt
{
public:
    using VLContentViewGantt::VLContentViewGantt;
    QString viewName() const override { return QStringLiteral("VLTaskGanttTracking"); }
};

// The usage views: a usage table beside the usage detail grid. Both parts
// keep their own state apart: only the active part's own state is saved and
// restored.
class VLContentViewUsage : public VLContentViewSplit
{
public:
    // The usage print over the usage table and the usage grid beside it.
    std::unique_ptr<VLPrintView> printView() override;

protected:
    using VLContentViewSplit::VLContentViewSplit;
    bool savesActivePart() const override { return true; }
};

class VLContentViewTaskUsage : public VLContentViewUsage
{
public:
    VLContentViewTaskUsage(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                           QWidget *parent = nullptr);
    QString viewName() const override { return QStringLiteral("VLTaskUsage"); }
};

class VLContentViewResourceUsage : public VLContentViewUsage
{
public:
    VLContentViewResourceUsage(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                               QWidget *parent = nullptr);
    QString viewName() const override { return QStringLiteral("VLResourceUsage"); }
};
