#include "VLContentView.h"

#include "VLPrintView.h"

#include "VLContentClientView.h"
#include "VLContentViewDisplayConfig.h"
#include "VLContentViews.h"
#include "VLDocument.h"
#include "VLDocumentSignals.h"
#include "VLGridView.h"
#include "VLImageExportView.h"
#include "VLReportViewContentView.h"
#include "VLPlanDocument.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLClipView.h"
#include "VLResourceAssignmentsView.h"
#include "VLTableView.h"
#include "VLEntryTableView.h"
#include "VLTasksAssignmentsView.h"
#include "VLTask.h"
#include "VLTimelineHeaderView.h"
#include "VLUsageDetailView.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLNetworkView.h"
#include "VLTaskColumns.h"
#include "VLAssignment.h"
#include "VLBarView.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_set>

namespace {

// The content view class of each configuration class (by its viewClass()).
using ContentViewMaker = std::function<VLContentView *(const QRect &, VLDocument *, VLContentViewDisplayConfig *)>;

template <typename View>
ContentViewMaker contentViewMaker()
{
    return [](const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config) -> VLContentView * {
        return new View(frame, document, config);
    };
}

const QHash<QString, ContentViewMaker> &contentViewClasses()
{
    static const QHash<QString, ContentViewMaker> classes = {
        { QStringLiteral("VLContentViewGantt"), contentViewMaker<VLContentViewGantt>() },
        { QStringLiteral("VLContentViewTrackingGantt"), contentViewMaker<VLContentViewTrackingGantt>() },
        { QStringLiteral("VLContentViewTasks"), contentViewMaker<VLContentViewTasks>() },
        { QStringLiteral("VLContentViewTaskUsage"), contentViewMaker<VLContentViewTaskUsage>() },
        { QStringLiteral("VLContentViewResources"), contentViewMaker<VLContentViewResources>() },
        { QStringLiteral("VLContentViewResourceUsage"), contentViewMaker<VLContentViewResourceUsage>() },
        { QStringLiteral("VLContentViewNetworkView"), contentViewMaker<VLContentViewNetworkView>() },
        { QStringLiteral("VLContentViewReportView"), contentViewMaker<VLContentViewReportView>() },
    };
    return classes;
}

// The window zooms on a wheel turn with Ctrl held, or a pinch, anywhere over
// its content: the view's parts hand such events to the content area around
// the view (which the window watches) instead of scrolling by them.
class ContentViewZoomPassOn : public QObject
{
public:
    explicit ContentViewZoomPassOn(QWidget *view)
        : QObject(view)
        , m_view(view)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool zoomWheel = event->type() == QEvent::Wheel
            && (static_cast<QWheelEvent *>(event)->modifiers() & Qt::ControlModifier);
        const bool pinch = event->type() == QEvent::NativeGesture
            && static_cast<QNativeGestureEvent *>(event)->gestureType() == Qt::ZoomNativeGesture;
        QWidget *area = m_view->parentWidget();
        if ((!zoomWheel && !pinch) || !area)
            return QObject::eventFilter(watched, event);
        const std::unique_ptr<QEvent> handedOn(event->clone());
        QCoreApplication::sendEvent(area, handedOn.get());
        // Taken here: the parts around this one must not hand it on again.
        event->accept();
        return true;
    }

private:
    QWidget *m_view;
};

// The new entries the view's commands make, by command name.
struct ContentViewNewEntryCommand {
    const char *action;
    bool resource;
    VLResourceKind kind;
    bool milestone;
};
const ContentViewNewEntryCommand contentViewNewEntryCommands[] = {
    { "createNewTask", false, VLResourceKind::Work, false },
    { "createNewMilestone", false, VLResourceKind::Work, true },
    { "createNewWorkResource", true, VLResourceKind::Work, false },
    { "createNewMaterialResource", true, VLResourceKind::Material, false },
    { "createNewCostResource", true, VLResourceKind::Cost, false },
};

// The visible entries of the kind, in row order.
QList<const VLEntry *> contentViewVisibleEntries(const VLProject &plan, bool resources)
{
    QList<const VLEntry *> entries;
    if (resources) {
        for (const auto &resource : plan.visibleResources())
            entries.append(resource.get());
    } else {
        for (const auto &task : plan.visibleTasks())
            entries.append(task.get());
    }
    return entries;
}

enum class ContentViewSelection { Rows, Cells, Cols, Entries };

// A part's selection of the kind: the grid's and the chart's own (a chart
// selects rows and entries only); none for other parts.
std::set<qint64> contentViewSelectionOf(const VLContentClientView *part, ContentViewSelection kind)
{
    if (const auto *grid = dynamic_cast<const VLGridView *>(part)) {
        switch (kind) {
        case ContentViewSelection::Rows:
            return grid->selectedRows();
        case ContentViewSelection::Cells:
            return grid->selectedCells();
        case ContentViewSelection::Cols:
            return grid->selectedCols();
        case ContentViewSelection::Entries:
            return grid->selectedEntries();
        }
    }
    if (const auto *chart = dynamic_cast<const VLBarView *>(part)) {
        if (kind == ContentViewSelection::Rows)
            return chart->selectedRows();
        if (kind == ContentViewSelection::Entries)
            return chart->selectedEntries();
    }
    if (const auto *network = dynamic_cast<const VLNetworkView *>(part)) {
        if (kind == ContentViewSelection::Rows || kind == ContentViewSelection::Entries)
            return network->selectedRows();
    }
    return {};
}

} // namespace

VLContentView::VLContentView(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                             QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_displayConfig(config)
{
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (config)
        m_scaleFactor = config->scaleFactor();
    observeDisplayConfig();
}

VLContentView::~VLContentView()
{
    // The parts go after this view: none may reach it on the way (a part
    // taking the focus from a deleted one would).
    // The client views' class has no meta-object of its own, so the
    // children are told apart by their type, not by findChildren's cast
    // (which takes every widget for one).
    for (QWidget *child : findChildren<QWidget *>()) {
        auto *part = dynamic_cast<VLContentClientView *>(child);
        if (part && part->contentView() == this)
            part->setContentView(nullptr);
    }
    if (QWidget *focused = focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    m_activeView = nullptr;
    m_document = nullptr;
}

VLContentView *VLContentView::create(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config)
{
    if (!config)
        return nullptr;
    const auto maker = contentViewClasses().constFind(config->viewClass());
    if (maker == contentViewClasses().constEnd())
        return nullptr;
    return (*maker)(frame, document, config);
}

VLProject *VLContentView::project() const
{
    return m_document ? m_document->project() : nullptr;
}

void VLContentView::observeDisplayConfig()
{
    auto *shown = dynamic_cast<VLPlanDocument *>(m_document);
    if (!shown)
        return;
    connect(&shown->documentSignals(), &VLDocumentSignals::displayConfigChanged, this,
            [this](VLContentViewDisplayConfig *config, const QString &changedValue) {
                // Another view's settings are not this view's business.
                if (!config || config == m_displayConfig)
                    displayConfigDidChange(changedValue);
            });
}

void VLContentView::setActiveView(QWidget *view)
{
    auto *client = dynamic_cast<VLContentClientView *>(view);
    if (client == m_activeView)
        return;
    if (m_activeView)
        m_activeView->willChangeActiveView(client);
    m_activeView = client;
}

void VLContentView::selectionDidChange(QWidget *)
{
    // The window state keeps the selection, so it is written anew. The plan
    // itself is unchanged: a moved selection does not make the window ask
    // to be saved.
    if (m_document)
        m_document->invalidateRestorableState();
}

QRect VLContentView::contentRect() const
{
    constexpr int strip = 30;
    QRect area = rect();
    area.setTop(area.top() + strip);
    return area;
}

// ---- Forwarding ----

VLEntry *VLContentView::entryAtIndex(qint64 row) const
{
    return m_activeView ? m_activeView->entryAtIndex(row) : nullptr;
}

void VLContentView::selectEntry(const VLEntry *entry)
{
    if (m_activeView && entry)
        m_activeView->selectEntry(entry);
}

void VLContentView::selectPriorEntry()
{
    if (m_activeView)
        m_activeView->selectPriorEntry();
}

void VLContentView::selectNextEntry()
{
    if (m_activeView)
        m_activeView->selectNextEntry();
}

std::set<qint64> VLContentView::selectedRows() const
{
    return contentViewSelectionOf(m_activeView, ContentViewSelection::Rows);
}

std::set<qint64> VLContentView::selectedCells() const
{
    return contentViewSelectionOf(m_activeView, ContentViewSelection::Cells);
}

std::set<qint64> VLContentView::selectedCols() const
{
    return contentViewSelectionOf(m_activeView, ContentViewSelection::Cols);
}

QWidget *VLContentView::viewForPopover() const
{
    return m_activeView ? m_activeView->viewForPopover() : nullptr;
}

QRectF VLContentView::rectForPopover() const
{
    return m_activeView ? m_activeView->rectForPopover() : QRectF();
}

qint64 VLContentView::numberOfEntries() const
{
    // The table counts its empty rows too; commands want the entries.
    if (const VLGridView *grid = gridView(); grid && grid == static_cast<QWidget *>(leftView()))
        return grid->entryCount();
    const VLContentClientView *left = leftView();
    return left ? left->numberOfEntries() : 0;
}

qint64 VLContentView::rowIndexForInsertTasks() const
{
    if (const auto *usage = dynamic_cast<const VLTasksAssignmentsView *>(gridView()))
        return usage->rowIndexForInsertTasks();
    if (const VLGridView *grid = gridView(); grid && grid == static_cast<QWidget *>(leftView()))
        return grid->entryCount();
    const VLContentClientView *left = leftView();
    return left ? left->rowIndexForInsertTasks() : 0;
}

std::set<qint64> VLContentView::selectedEntries() const
{
    std::set<qint64> rows;
    const VLContentClientView *left = leftView();
    if (!left)
        return rows;
    for (const qint64 row : contentViewSelectionOf(left, ContentViewSelection::Entries)) {
        if (left->entryAtIndex(row))
            rows.insert(row);
    }
    return rows;
}

std::set<qint64> VLContentView::selectedTasks() const
{
    // A usage table answers with plan rows: its rows are not the plan's.
    if (const auto *usage = dynamic_cast<const VLTasksAssignmentsView *>(gridView()))
        return usage->selectedTasks();
    std::set<qint64> rows;
    for (const qint64 row : selectedEntries()) {
        if (dynamic_cast<VLTask *>(leftView()->entryAtIndex(row)))
            rows.insert(row);
    }
    return rows;
}

std::set<qint64> VLContentView::selectedResources() const
{
    if (const auto *usage = dynamic_cast<const VLResourceAssignmentsView *>(gridView()))
        return usage->selectedResources();
    std::set<qint64> rows;
    for (const qint64 row : selectedEntries()) {
        if (dynamic_cast<VLResource *>(leftView()->entryAtIndex(row)))
            rows.insert(row);
    }
    return rows;
}

std::set<qint64> VLContentView::selectedAssignments() const
{
    std::set<qint64> rows;
    for (const qint64 row : selectedEntries()) {
        if (dynamic_cast<VLAssignment *>(leftView()->entryAtIndex(row)))
            rows.insert(row);
    }
    return rows;
}

// ---- Drawing and pictures ----

QColor VLContentView::backgroundColor() const
{
    return Qt::white;
}

void VLContentView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), backgroundColor());
}

bool VLContentView::withImageExportView(const QSizeF &maxSize, const std::function<bool(VLImageExportView &)> &work)
{
    VLGridView *table = gridView();
    if (!table) {
        // A diagram: the main part as it paints itself.
        if (!leftView())
            return false;
        // The network diagram draws any part of itself; another view is
        // taken as it paints itself.
        std::unique_ptr<VLImageExportSource> diagram;
        if (auto *network = dynamic_cast<VLNetworkView *>(leftView()))
            diagram = std::make_unique<VLNetworkImageExportSource>(network);
        else
            diagram = std::make_unique<VLWidgetImageExportSource>(leftView());
        VLImageExportView exportView(nullptr, nullptr, nullptr, diagram.get(), maxSize);
        return work(exportView);
    }
    VLGridImageExportSource tableSource(table);
    std::unique_ptr<VLImageExportSource> partner;
    VLImageExportSource *chart = nullptr;
    VLImageExportSource *usage = nullptr;
    if (VLBarView *bars = barView()) {
        partner = std::make_unique<VLBarImageExportSource>(bars);
        chart = partner.get();
    } else if (auto *grid = dynamic_cast<VLUsageDetailView *>(rightView())) {
        partner = std::make_unique<VLUsageImageExportSource>(grid);
        usage = partner.get();
    } else if (QWidget *right = rightView()) {
        partner = std::make_unique<VLWidgetImageExportSource>(right, timelineView());
        usage = partner.get();
    }
    VLImageExportView exportView(&tableSource, chart, usage, nullptr, maxSize);
    return work(exportView);
}

QImage VLContentView::imageRepresentationWithMaxSize(const QSizeF &maxSize)
{
    QImage image;
    withImageExportView(maxSize, [&image](VLImageExportView &exportView) {
        image = exportView.imageRepresentation();
        return !image.isNull();
    });
    return image;
}

QByteArray VLContentView::pdfRepresentation()
{
    QByteArray pdf;
    withImageExportView(QSizeF(), [&pdf](VLImageExportView &exportView) {
        pdf = exportView.pdfRepresentation();
        return !pdf.isEmpty();
    });
    return pdf;
}

QImage VLContentView::imageRepresentationOfVisibleArea()
{
    if (width() <= 0 || height() <= 0)
        return QImage();
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.setDevicePixelRatio(ratio);
    image.fill(backgroundColor());
    QPainter painter(&image);
    render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// ---- Scrolling ----

QPoint VLContentView::visibleOrigin(const VLScrollView *scrollView)
{
    return scrollView && scrollView->contentClipView() ? scrollView->contentClipView()->boundsOrigin() : QPoint();
}

QString VLContentView::stringFromPoint(const QPoint &point)
{
    return QStringLiteral("{%1, %2}").arg(point.x()).arg(point.y());
}

std::optional<QPoint> VLContentView::pointFromVariant(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QPointF || value.metaType().id() == QMetaType::QPoint)
        return value.toPointF().toPoint();
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    QString text = value.toString().trimmed();
    if (!text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}')))
        return std::nullopt;
    const QStringList parts = text.mid(1, text.size() - 2).split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool xOk = false;
    bool yOk = false;
    const double x = parts[0].trimmed().toDouble(&xOk);
    const double y = parts[1].trimmed().toDouble(&yOk);
    if (!xOk || !yOk || !(std::abs(x) < 1e9) || !(std::abs(y) < 1e9))
        return std::nullopt;
    return QPointF(x, y).toPoint();
}

void VLContentView::scrollToOrigin(VLScrollView *scrollView, const QVariant &point)
{
    const std::optional<QPoint> origin = pointFromVariant(point);
    if (!scrollView || !origin)
        return;
    const QPoint target = *origin;
    const auto scroll = [scrollView, target] {
        if (target == visibleOrigin(scrollView))
            return;
        scrollView->scrollClipView(scrollView->contentClipView(), target);
        scrollView->reflectScrolledClipView(scrollView->contentClipView());
    };
    scroll();
    // A view restored with its window is laid out only once the window
    // shows: the position is taken again then.
    QTimer::singleShot(0, scrollView, scroll);
}

void VLContentView::passZoomOn()
{
    auto *filter = new ContentViewZoomPassOn(this);
    for (QWidget *part : findChildren<QWidget *>())
        part->installEventFilter(filter);
}

VLMiniToolbarView *VLContentView::toolbarOfPart(VLContentClientView *part)
{
    if (const auto *table = dynamic_cast<const VLTableView *>(part)) {
        if (VLMiniToolbarView *own = table->miniToolbarView())
            return own;
    }
    return part->toolbarView();
}

void VLContentView::validateToolbarOfPart(VLContentClientView *part)
{
    if (!part)
        return;
    for (VLMiniToolbarButton *button : toolbarOfPart(part)->findChildren<VLMiniToolbarButton *>())
        button->setEnabled(part->validateUserInterfaceItem(button));
}

void VLContentView::bindGrid(VLGridView *grid, const std::function<void()> &beforeReload)
{
    if (!grid)
        return;
    // This view's own configuration, not whichever is current: the view may
    // be made for a view the plan switches to just after.
    grid->setDocument(m_document);
    grid->setDisplayConfig(dynamic_cast<VLGridViewDisplayConfig *>(m_displayConfig));
    if (beforeReload)
        beforeReload();
    grid->reloadData();
}

void VLContentView::setSheetHandler(const SheetHandler &handler)
{
    m_sheetHandler = handler;
    if (auto *table = dynamic_cast<VLEntryTableView *>(gridView()))
        table->setSheetHandler(handler);
    else if (auto *network = dynamic_cast<VLNetworkView *>(leftView())) {
        VLNetworkViewHooks hooks = network->hooks();
        hooks.runSheet = handler;
        network->setHooks(hooks);
    }
}

void VLContentView::setInspectorHandler(const InspectorHandler &handler)
{
    if (auto *table = dynamic_cast<VLEntryTableView *>(gridView()))
        table->setInspectorHandler(handler);
    else if (auto *network = dynamic_cast<VLNetworkView *>(leftView())) {
        VLNetworkViewHooks hooks = network->hooks();
        hooks.showInspector = handler;
        network->setHooks(hooks);
    }
}

// ---- Commands ----

bool VLContentView::tryToPerform(const QString &action, int tag)
{
    // The timeline commands go to the timeline header above the chart.
    if (auto *timeline = dynamic_cast<VLTimelineHeaderView *>(timelineView())) {
        using TimelineCommand = void (VLTimelineHeaderView::*)();
        static const QHash<QString, TimelineCommand> timelineCommands = {
            { QStringLiteral("zoomTimelineIn"), &VLTimelineHeaderView::zoomTimelineIn },
            { QStringLiteral("zoomTimelineOut"), &VLTimelineHeaderView::zoomTimelineOut },
            { QStringLiteral("zoomTimelineActual"), &VLTimelineHeaderView::zoomTimelineActual },
            { QStringLiteral("onTimelineDisplayOneLine"), &VLTimelineHeaderView::onTimelineDisplayOneLine },
            { QStringLiteral("onTimelineDisplayTwoLines"), &VLTimelineHeaderView::onTimelineDisplayTwoLines },
            { QStringLiteral("onTimelineDisplayThreeLines"), &VLTimelineHeaderView::onTimelineDisplayThreeLines },
            { QStringLiteral("formatTimescale"), &VLTimelineHeaderView::formatTimescale },
        };
        if (action == QLatin1String("switchTimescale")) {
            timeline->switchTimescaleToUnitType(tag);
            return true;
        }
        if (const auto command = timelineCommands.constFind(action); command != timelineCommands.constEnd()) {
            (timeline->*(*command))();
            return true;
        }
    }
    VLGridView *grid = gridView();
    VLProject *plan = project();
    if (!grid || !plan || !m_displayConfig)
        return false;
    // The entry tables run their own commands.
    if (auto *table = dynamic_cast<VLEntryTableView *>(grid))
        return table->performAction(action, tag);
    const auto command = std::find_if(std::begin(contentViewNewEntryCommands), std::end(contentViewNewEntryCommands),
        [&action](const ContentViewNewEntryCommand &entry) { return action == QLatin1String(entry.action); });
    if (command == std::end(contentViewNewEntryCommands))
        return false;
    const bool showsResources = m_displayConfig->filterType() == VLResourceFilterType;
    if (command->resource != showsResources)
        return false;
    // A running edit is committed first, as a click elsewhere would.
    if (grid->isEditing())
        grid->validateEditing();
    const std::set<qint64> selected = selectedEntries();
    const qint64 row = selected.empty() ? grid->entryCount() : *selected.begin();

    // The new entry is the one the visible list did not hold before.
    std::unordered_set<const VLEntry *> before;
    for (const VLEntry *entry : contentViewVisibleEntries(*plan, showsResources))
        before.insert(entry);
    bool created = false;
    if (command->resource)
        created = plan->createResources(1, command->kind, row);
    else if (command->milestone)
        created = plan->createMilestoneAtRow(row);
    else
        created = plan->createTaskAtRow(row);
    if (!created)
        return true;
    grid->reloadData();
    for (const VLEntry *entry : contentViewVisibleEntries(*plan, showsResources)) {
        if (!before.count(entry)) {
            editNameOfEntry(entry);
            break;
        }
    }
    return true;
}

void VLContentView::editNameOfEntry(const VLEntry *entry)
{
    VLGridView *grid = gridView();
    grid->selectEntry(entry);
    const std::set<qint64> rows = selectedEntries();
    if (rows.empty())
        return;
    const qint64 row = *rows.begin();
    const bool showsResources = m_displayConfig->filterType() == VLResourceFilterType;
    const qint64 column = grid->indexOfColumnWithIdentifier(showsResources ? VLResourceName : VLTaskName);
    grid->setFocus(Qt::OtherFocusReason);
    if (column == VLGridNotFound) {
        grid->startEditAtRow(row);
        return;
    }
    grid->scrollCellToVisible(grid->cellIndexForRow(row, column));
    grid->editColumn(column, row, nullptr, true);
}

std::unique_ptr<VLPrintView> VLContentView::printView()
{
    return nullptr;
}
