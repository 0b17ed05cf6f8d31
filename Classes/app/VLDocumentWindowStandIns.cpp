#include "VLDocumentWindowStandIns.h"

#include "VLContentViewDisplayConfig.h"
#include "VLDocument.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLSharedColors.h"
#include "VLSheetStandIn.h"
#include "VLTask.h"
#include "VLTaskColumns.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtCore/QCoreApplication>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QLabel>

#include <memory>
#include <unordered_set>

namespace {

const QString standInStrings = QStringLiteral("VLDocumentWindowStrings");

// The grid as the task and resource sheets fill it: one row per visible
// task or resource, then the empty rows; typing into an empty row makes
// entries up to it. A stand-in until the sheets exist.
class StandInSheetGrid : public VLGridView
{
public:
    bool showsResources() const { return displayConfig() && displayConfig()->filterType() == VLResourceFilterType; }

    void reloadData() override
    {
        std::vector<VLRowInfo> &rows = mutableRowInfos();
        rows.clear();
        if (VLProject *plan = project()) {
            if (showsResources()) {
                for (const auto &resource : plan->visibleResources())
                    rows.push_back(makeRowInfoForEntry(resource.get(), rows.size()));
            } else {
                for (const auto &task : plan->visibleTasks())
                    rows.push_back(makeRowInfoForEntry(task.get(), rows.size()));
            }
        }
        for (qint64 i = 0; i < emptyRowCount; ++i)
            rows.push_back(makeEmptyRowInfo(rows.size()));
        VLGridView::reloadData();
    }
    // The rows are made at the scale of their making: a new scale makes
    // them again.
    void setScaleFactor(double factor) override
    {
        const double before = scaleFactor();
        VLGridView::setScaleFactor(factor);
        if (scaleFactor() != before && project() && !m_binding)
            reloadData();
    }
    // While set, the rows wait for the reload that ends the binding to a
    // plan (made once, not again for the configuration's scale).
    bool m_binding = false;
    bool addEntries(qint64 count, qint64 row) override
    {
        VLProject *plan = project();
        if (!plan || count <= 0)
            return false;
        if (showsResources())
            return plan->createResources(quint64(count), VLResourceKind::Work, row);
        return plan->createTasks(quint64(count), row);
    }
    bool removeEntryAtRows(const VLGridIndexSet &rows) override
    {
        VLProject *plan = project();
        if (!plan)
            return false;
        if (showsResources()) {
            plan->removeResourcesAtRows(rows);
            return true;
        }
        return plan->removeTasksAtRows(rows);
    }
};

// The window zooms on a wheel turn with Ctrl held, or a pinch, anywhere over
// its content: the view's own parts hand such events to the content area
// around the view (which the window watches) instead of scrolling by them.
class StandInZoomPassOn : public QObject
{
public:
    explicit StandInZoomPassOn(QWidget *view)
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

void standInPassZoomOn(QWidget *view)
{
    auto *filter = new StandInZoomPassOn(view);
    for (QWidget *part : view->findChildren<QWidget *>())
        part->installEventFilter(filter);
}

// The new entries the view's commands make, by command name.
struct StandInNewEntryCommand {
    const char *action;
    bool resource;
    VLResourceKind kind;
    bool milestone;
};
const StandInNewEntryCommand standInNewEntryCommands[] = {
    { "createNewTask", false, VLResourceKind::Work, false },
    { "createNewMilestone", false, VLResourceKind::Work, true },
    { "createNewWorkResource", true, VLResourceKind::Work, false },
    { "createNewMaterialResource", true, VLResourceKind::Material, false },
    { "createNewCostResource", true, VLResourceKind::Cost, false },
};

} // namespace

VLContentViewStandIn::VLContentViewStandIn(VLContentViewDisplayConfig *config, QWidget *parent)
    : QWidget(parent)
    , m_config(config)
{
}

QVariantMap VLContentViewStandIn::viewState() const
{
    QVariantMap state;
    if (m_config)
        state.insert(VLViewNameKey, m_config->name());
    return state;
}

VLTableContentViewStandIn::VLTableContentViewStandIn(
    VLDocument *document, VLContentViewDisplayConfig *config, QWidget *parent)
    : VLContentViewStandIn(config, parent)
    , m_document(document)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, VLControlBackgroundColor());
    setPalette(palette);
    if (config && config->hasTables()) {
        m_scrollView = new VLScrollView(this);
        m_grid = new StandInSheetGrid;
        m_grid->createEdgeViews();
        m_scrollView->setDocumentView(m_grid);
        m_scrollView->setFocusProxy(m_grid);
        setFocusProxy(m_grid);
        standInPassZoomOn(this);
    } else {
        m_placeholder = new QLabel(this);
        m_placeholder->setAlignment(Qt::AlignCenter);
        m_placeholder->setWordWrap(true);
        m_placeholder->setText(QStringLiteral("%1\n%2").arg(config ? config->localizedName() : QString(),
            VLLocalizedString(standInStrings, QStringLiteral("VLViewNotYetAvailable"))));
        QPalette labelPalette = m_placeholder->palette();
        labelPalette.setColor(QPalette::WindowText, VLSecondaryTextColor());
        m_placeholder->setPalette(labelPalette);
        m_placeholder->setFocusPolicy(Qt::StrongFocus);
        setFocusProxy(m_placeholder);
    }
}

VLTableContentViewStandIn::~VLTableContentViewStandIn() = default;

void VLTableContentViewStandIn::documentDidFinishLoading()
{
    if (!m_grid)
        return;
    auto *grid = static_cast<StandInSheetGrid *>(m_grid);
    grid->m_binding = true;
    m_grid->setDocument(m_document);
    // Bound to this view's configuration, not to whichever is current: the
    // view may be made for a view the project switches to just after.
    m_grid->setDisplayConfig(dynamic_cast<VLGridViewDisplayConfig *>(displayConfig()));
    grid->m_binding = false;
    m_grid->reloadData();
}

void VLTableContentViewStandIn::abortEditing()
{
    if (m_grid)
        m_grid->abortEditing();
}

QWidget *VLTableContentViewStandIn::leftView() const
{
    if (m_grid)
        return m_grid;
    return m_placeholder;
}

QVariantMap VLTableContentViewStandIn::viewState() const
{
    QVariantMap state = m_grid ? m_grid->viewState() : QVariantMap();
    state.insert(VLContentViewStandIn::viewState());
    return state;
}

void VLTableContentViewStandIn::setViewState(const QVariantMap &state)
{
    if (m_grid)
        m_grid->setViewState(state);
}

void VLTableContentViewStandIn::selectEntry(const VLEntry *entry)
{
    if (m_grid && entry)
        m_grid->selectEntry(entry);
}

std::set<qint64> VLTableContentViewStandIn::selectedEntries() const
{
    std::set<qint64> rows;
    if (!m_grid)
        return rows;
    for (const qint64 row : m_grid->selectedEntries()) {
        if (m_grid->entryAtIndex(row))
            rows.insert(row);
    }
    return rows;
}

std::set<qint64> VLTableContentViewStandIn::selectedTasks() const
{
    std::set<qint64> rows;
    if (!displayConfig() || displayConfig()->filterType() != VLTaskFilterType)
        return rows;
    for (const qint64 row : selectedEntries()) {
        if (dynamic_cast<VLTask *>(m_grid->entryAtIndex(row)))
            rows.insert(row);
    }
    return rows;
}

VLEntry *VLTableContentViewStandIn::entryAtIndex(qint64 row) const
{
    return m_grid ? m_grid->entryAtIndex(row) : nullptr;
}

qint64 VLTableContentViewStandIn::numberOfEntries() const
{
    return m_grid ? m_grid->entryCount() : 0;
}

bool VLTableContentViewStandIn::inEditing() const
{
    return m_grid && m_grid->isEditing();
}

bool VLTableContentViewStandIn::tryToPerform(const QString &action, int)
{
    VLProject *plan = m_grid ? m_grid->project() : nullptr;
    if (!plan)
        return false;
    if (action == QLatin1String("createNewRecurringTask")) {
        if (displayConfig()->filterType() != VLTaskFilterType)
            return false;
        VLSheetStandIn::runModalSheet(window(),
            VLLocalizedString(QStringLiteral("VLWindowActionsStrings"), QStringLiteral("VLSheetRecurringTask")),
            VLLocalizedString(QStringLiteral("VLWindowActionsStrings"), QStringLiteral("VLSheetRecurringTaskPurpose")),
            plan, selectedTasks());
        return true;
    }
    const auto command = std::find_if(std::begin(standInNewEntryCommands), std::end(standInNewEntryCommands),
        [&action](const StandInNewEntryCommand &entry) { return action == QLatin1String(entry.action); });
    if (command == std::end(standInNewEntryCommands))
        return false;
    const bool showsResources = displayConfig()->filterType() == VLResourceFilterType;
    if (command->resource != showsResources)
        return false;
    // A running edit is committed first, as a click elsewhere would.
    if (m_grid->isEditing())
        m_grid->validateEditing();
    const std::set<qint64> selected = selectedEntries();
    const qint64 row = selected.empty() ? m_grid->entryCount() : *selected.begin();

    // The new entry is the one the visible list did not hold before.
    std::unordered_set<const VLEntry *> before;
    const auto visibleEntries = [plan, showsResources] {
        QList<const VLEntry *> entries;
        if (showsResources) {
            for (const auto &resource : plan->visibleResources())
                entries.append(resource.get());
        } else {
            for (const auto &task : plan->visibleTasks())
                entries.append(task.get());
        }
        return entries;
    };
    for (const VLEntry *entry : visibleEntries())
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
    m_grid->reloadData();
    for (const VLEntry *entry : visibleEntries()) {
        if (!before.count(entry)) {
            editNameOfEntry(entry);
            break;
        }
    }
    return true;
}

void VLTableContentViewStandIn::editNameOfEntry(const VLEntry *entry)
{
    m_grid->selectEntry(entry);
    const std::set<qint64> rows = selectedEntries();
    if (rows.empty())
        return;
    const qint64 row = *rows.begin();
    const bool showsResources = displayConfig()->filterType() == VLResourceFilterType;
    const qint64 column = m_grid->indexOfColumnWithIdentifier(showsResources ? VLResourceName : VLTaskName);
    m_grid->setFocus(Qt::OtherFocusReason);
    if (column == VLGridNotFound) {
        m_grid->startEditAtRow(row);
        return;
    }
    m_grid->scrollCellToVisible(m_grid->cellIndexForRow(row, column));
    m_grid->editColumn(column, row, nullptr, true);
}

void VLTableContentViewStandIn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_scrollView)
        m_scrollView->setGeometry(rect());
    if (m_placeholder)
        m_placeholder->setGeometry(rect().adjusted(24, 24, -24, -24));
}

namespace {

// Draws the glyph's silhouette into a 16-point square; only the coverage
// counts, the tab bar paints it in its own colour.
void drawPanelGlyph(QPainter &painter, VLPanelPageStandIn::Glyph glyph)
{
    using Glyph = VLPanelPageStandIn::Glyph;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    QPainterPath path;
    switch (glyph) {
    case Glyph::Views:
        for (int i = 0; i < 3; ++i)
            path.addRoundedRect(QRectF(1.5, 2 + i * 4.5, 13, 3), 1, 1);
        break;
    case Glyph::Messages:
        path.moveTo(8, 1.5);
        path.lineTo(15, 14.5);
        path.lineTo(1, 14.5);
        path.closeSubpath();
        path.addRect(QRectF(7.2, 5.5, 1.6, 5));
        path.addEllipse(QRectF(7.1, 11.5, 1.8, 1.8));
        break;
    case Glyph::Project:
        path.addRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        for (int i = 0; i < 3; ++i)
            path.addRect(QRectF(4.5, 4.5 + i * 3, 7, 1.2));
        break;
    case Glyph::Entry:
        path.addEllipse(QRectF(1, 1, 14, 14));
        path.addEllipse(QRectF(7, 3.5, 2, 2));
        path.addRect(QRectF(7.1, 6.8, 1.8, 6));
        break;
    case Glyph::Format:
        path.addEllipse(QRectF(1, 1, 14, 14));
        path.addEllipse(QRectF(3.5, 5, 3, 3));
        path.addEllipse(QRectF(7, 3, 3, 3));
        path.addEllipse(QRectF(9.5, 7, 3, 3));
        break;
    case Glyph::Resources:
        path.addEllipse(QRectF(5, 1, 6, 6));
        path.moveTo(1.5, 15);
        path.cubicTo(1.5, 8, 14.5, 8, 14.5, 15);
        path.closeSubpath();
        break;
    case Glyph::Styles:
        path.addRoundedRect(QRectF(1, 1, 9, 9), 1.5, 1.5);
        path.addRoundedRect(QRectF(6, 6, 9, 9), 1.5, 1.5);
        path.setFillRule(Qt::WindingFill);
        break;
    case Glyph::Columns:
        for (int i = 0; i < 3; ++i)
            path.addRoundedRect(QRectF(1.5 + i * 4.7, 1.5, 3.4, 13), 0.8, 0.8);
        break;
    }
    painter.drawPath(path);
}

} // namespace

QIcon VLPanelPageStandIn::glyphIcon(Glyph glyph)
{
    QIcon icon;
    for (const qreal ratio : { 1.0, 2.0 }) {
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawPanelGlyph(painter, glyph);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

VLPanelPageStandIn::VLPanelPageStandIn(const QString &title, Glyph glyph, QWidget *parent)
    : VLContainerChildView(parent)
    , m_title(title)
{
    setTabBarItem(VLTabBarItem(glyphIcon(glyph), title));
    setBackgroundColor(VLPanelGreyColor());
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
}

void VLPanelPageStandIn::paintEvent(QPaintEvent *event)
{
    VLContainerChildView::paintEvent(event);
    QPainter painter(this);
    const QRect area = rect().adjusted(16, 16, -16, -16);
    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(VLTextColor());
    const int titleHeight = QFontMetrics(titleFont).height();
    const QRect titleRect(area.left(), area.center().y() - titleHeight, area.width(), titleHeight);
    painter.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, m_title);
    painter.setFont(font());
    painter.setPen(VLSecondaryTextColor());
    painter.drawText(QRect(area.left(), titleRect.bottom() + 4, area.width(), area.bottom() - titleRect.bottom()),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
        VLLocalizedString(standInStrings, QStringLiteral("VLPanelPageNotYetAvailable")));
    if (hasFocus()) {
        painter.setPen(QPen(VLFocusRingColor(), 2));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
