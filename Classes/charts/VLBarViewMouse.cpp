// The Gantt bar view's mouse and keyboard: the widget's events become canvas
// points for the chart's mouse editing (VLBarViewMouseEditing: hover,
// clicks, the four gestures), which reaches the view through the host below.
#include "VLBarView.h"

#include "VLBarViewMouseEditing.h"
#include "VLCommons.h"
#include "VLContentViewHost.h"
#include "VLGridView.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTaskPropsViewController.h"
#include "VLTimelineHeaderView.h"
#include "VLTimelineClientDisplayConfig.h"

#include <QtGui/QCursor>
#include <QtGui/QEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace
{

// A resize cursor that points one way only (a move or resize held at the
// earliest date it may take): an arrow from a bar, black with a white edge.
QCursor barViewMouseOneSidedCursor(bool right)
{
    static const auto make = [](bool pointsRight) {
        QPixmap pixmap(QSize(18, 16) * 2);
        pixmap.setDevicePixelRatio(2);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Drawn pointing right; mirrored for left.
        path.addRect(2, 3, 2, 10);
        path.moveTo(6, 6.5);
        path.lineTo(11, 6.5);
        path.lineTo(11, 3.5);
        path.lineTo(16, 8);
        path.lineTo(11, 12.5);
        path.lineTo(11, 9.5);
        path.lineTo(6, 9.5);
        path.closeSubpath();
        if (!pointsRight)
            painter.setTransform(QTransform(-1, 0, 0, 1, 18, 0));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(Qt::black);
        painter.drawPath(path);
        painter.end();
        return QCursor(pixmap, 9, 8);
    };
    static const QCursor rightCursor = make(true);
    static const QCursor leftCursor = make(false);
    return right ? rightCursor : leftCursor;
}

} // namespace

class VLBarViewMouseEditing::BarViewHost final : public VLBarMouseHost
{
public:
    explicit BarViewHost(VLBarView *view)
        : m_view(view)
    {
    }

    // ---- Popovers ----
    QWidget *infoPopoverWidget() const override { return m_view; }
    QRectF infoVisibleRect() const override { return m_view->visibleCanvasRect(); }
    const VLTaskBarRects &infoBarRects(const VLTask &task) const override { return m_view->barRectsOf(&task); }
    QRect infoWidgetRect(const QRectF &viewRect) const override
    {
        return m_view->mapRectFromCanvas(viewRect).toAlignedRect();
    }

    // ---- Gestures ----
    VLProject *gestureProject() const override { return m_view->project(); }
    VLDateTime dateTimeForPos(double x) const override { return m_view->dateTimeForPos(x); }
    qint32 bottomTimescaleUnit() const override { return m_view->timelineGeometry().bottomUnit(); }
    double timelineColumnWidth() const override { return m_view->timelineGeometry().columnWidth(); }
    void updateRectsForTask(VLTask &task) override
    {
        const qint64 row = m_view->rowOfTask(&task);
        if (row < 0 || row == VLGridNotFound)
            return;
        m_view->updateRectsForTask(&task, m_view->barStyleForRow(row));
    }
    QObject *gestureContext() const override { return m_view; }
    QRectF gestureBounds() const override { return QRectF(QPointF(0, 0), m_view->canvasSize()); }
    void scrollVisibleAreaBy(const QPointF &offset) override
    {
        const QSizeF canvas = m_view->canvasSize();
        const QRectF visible = m_view->visibleCanvasRect();
        QPointF origin = m_view->canvasOrigin() + offset;
        origin.setX(std::clamp(origin.x(), 0.0, std::max(0.0, canvas.width() - visible.width())));
        origin.setY(std::clamp(origin.y(), 0.0, std::max(0.0, canvas.height() - visible.height())));
        m_view->scrollToCanvasPoint(origin);
    }
    void growChartByOneColumn() override
    {
        // The timescale header owns the range: it lengthens it, and the
        // chart follows its new width.
        if (VLTimelineHeaderView *timeline = m_view->timelineView())
            timeline->extendRangeByColumns(1);
    }
    void redisplayRect(const QRectF &rect) override
    {
        if (rect.isEmpty())
            m_view->update();
        else
            m_view->updateCanvasRect(rect);
    }
    void setGestureCursor(VLBarCursor cursor) override
    {
        switch (cursor) {
        case VLBarCursor::Arrow:
            m_view->unsetCursor();
            break;
        case VLBarCursor::Link:
            m_view->setCursor(VLBarView::linkCursor());
            break;
        case VLBarCursor::Move:
            m_view->setCursor(VLBarView::moveCursor());
            break;
        case VLBarCursor::TrackLeft:
            m_view->setCursor(VLBarView::trackLeftCursor());
            break;
        case VLBarCursor::TrackRight:
            m_view->setCursor(VLBarView::trackRightCursor());
            break;
        case VLBarCursor::TrackLeftRight:
            m_view->setCursor(VLBarView::trackLeftRightCursor());
            break;
        case VLBarCursor::ResizeLeftRight:
            m_view->setCursor(Qt::SizeHorCursor);
            break;
        case VLBarCursor::ResizeLeft:
            m_view->setCursor(barViewMouseOneSidedCursor(false));
            break;
        case VLBarCursor::ResizeRight:
            m_view->setCursor(barViewMouseOneSidedCursor(true));
            break;
        case VLBarCursor::ResizeUpDown:
            m_view->setCursor(Qt::SizeVerCursor);
            break;
        }
    }
    qint64 rowIndexAtPoint(const QPointF &point) const override
    {
        const qint64 row = m_view->rowIndexAtPoint(point);
        if (row < 0 || row == VLGridNotFound || !m_view->tableView() || row >= m_view->tableView()->rowCount())
            return -1;
        // Rows are laid out when first painted or asked for.
        m_view->ensureRectsForRow(row);
        return row;
    }
    VLRowInfo *rowInfoForRow(qint64 row) const override
    {
        if (row < 0)
            return nullptr;
        m_view->ensureRectsForRow(row);
        return m_view->rowInfoForRow(row);
    }
    const void *notificationSender() const override { return m_view; }
    void setLinkBand(bool linking, const QPointF &start, const QPointF &current) override
    {
        m_view->m_isLinking = linking;
        m_view->m_linkStartLocation = start;
        m_view->m_linkCurrentLocation = current;
    }
    void setRectForPopover(const QRectF &rect) override { m_view->setRectForPopover(rect); }
    void setDragSectionIndex(quint64 index) override { m_view->m_dragSectionIndex = index; }
    void gestureWillCreateLink() override
    {
        // The chart becomes the view the window's commands address.
        if (VLContentViewHost *content = m_view->contentView())
            content->setActiveView(m_view);
    }

    // ---- Hover ----
    VLRowInfo *hoveredRow() const override { return m_view->m_currentRowInfoUnderMouse; }
    QRectF hoverRect() const override { return m_view->m_currentTrackingRect; }
    void setHover(VLRowInfo *rowInfo, const QRectF &rect) override
    {
        if (rowInfo)
            m_view->setHover(rowInfo, rect);
        else
            m_view->clearHover();
    }
    QRectF contextButtonRectForTask(const VLTask &task) const override
    {
        return m_view->contextButtonRectForTask(&task);
    }
    void setContextButtonPressed(bool) override
    {
        // The button looks the same pressed; the ring around it is redrawn.
        m_view->updateCanvasRect(m_view->m_currentTrackingRect.adjusted(-4, -8, 24, 8));
    }
    void popUpBarContextMenu(const QPointF &point) override
    {
        if (QMenu *menu = m_view->menuForPoint(point))
            menu->popup(m_view->mapToGlobal(m_view->mapFromCanvas(point).toPoint()));
    }
    void showTaskProperties(VLTask *task) override
    {
        VLTaskPropsViewController::sharedController().showForTask(
            task, m_view, task ? m_view->mapRectFromCanvas(m_view->m_currentTrackingRect).toAlignedRect() : QRect());
    }
    bool isInMainWindow() const override { return m_view->window() && m_view->window()->isActiveWindow(); }
    bool isInsideCustomRange(double x) const override
    {
        const VLTimelineGeometry &geometry = m_view->timelineGeometry();
        if (!geometry.isCustomRangeActive())
            return true;
        const QRectF range = geometry.customRangeRectForRect(QRectF(x, 0, 1, 1));
        return x >= range.left() && x <= range.right();
    }
    // The plan has neither a versions browser nor a viewing mode yet: every
    // chart may be edited.
    bool isEditingLocked() const override { return false; }

    // ---- The table ----
    bool makeTableFirstResponder() override
    {
        VLTableView *table = m_view->tableView();
        if (!table || table->focusPolicy() == Qt::NoFocus)
            return false;
        table->setFocus(Qt::MouseFocusReason);
        return true;
    }
    qint64 focusedRow() const override
    {
        return m_view->tableView() ? m_view->tableView()->focusedCell().y : -1;
    }
    qint64 focusedColumn() const override
    {
        return m_view->tableView() ? m_view->tableView()->focusedCell().x : -1;
    }
    void focusCell(qint64 row, qint64 column) override
    {
        if (VLTableView *table = m_view->tableView())
            table->moveFocusedCellToRow(row, column, false);
    }
    QList<qint64> selectedRows() const override
    {
        QList<qint64> rows;
        if (const VLTableView *table = m_view->tableView())
            for (qint64 row : table->selectedRows())
                rows.append(row);
        return rows;
    }
    bool hasSelectedCells() const override
    {
        return m_view->tableView() && !m_view->tableView()->selectedCells().empty();
    }
    void selectRow(qint64 row, bool extendSelection) override
    {
        if (VLTableView *table = m_view->tableView())
            table->selectRow(row, extendSelection);
    }
    void unselectRow(qint64 row) override
    {
        if (VLTableView *table = m_view->tableView())
            table->unselectRow(row);
    }
    void unselectAll() override
    {
        if (VLTableView *table = m_view->tableView())
            table->unselectAll();
    }
    void showTaskInformation() override { m_view->performCommand("editItem:"); }
    bool editLinkAtPoint(const QPointF &point) override { return m_view->editLinkAtPoint(point); }

private:
    VLBarView *m_view;
};

VLBarViewMouseEditing *VLBarViewMouseEditing::makeForBarView(VLBarView *view)
{
    return new VLBarViewMouseEditing(std::make_unique<BarViewHost>(view), view, view);
}

// ---- The view's events ----

VLBarViewMouseEditing *VLBarView::mouseEditing()
{
    if (!m_mouseEditing)
        m_mouseEditing = VLBarViewMouseEditing::makeForBarView(this);
    return m_mouseEditing;
}

void VLBarView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        VLPresevingContentView::mousePressEvent(event);
        return;
    }
    event->accept();
    mouseEditing()->mousePressed(mapToCanvas(event->position()), event->modifiers(), 1);
}

void VLBarView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        VLPresevingContentView::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    mouseEditing()->mousePressed(mapToCanvas(event->position()), event->modifiers(), 2);
}

void VLBarView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    mouseEditing()->mouseMoved(mapToCanvas(event->position()), event->buttons().testFlag(Qt::LeftButton));
}

void VLBarView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        VLPresevingContentView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    mouseEditing()->mouseReleased(mapToCanvas(event->position()));
}

void VLBarView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && mouseEditing()->cancelGesture()) {
        event->accept();
        return;
    }
    VLPresevingContentView::keyPressEvent(event);
}

void VLBarView::enterEvent(QEnterEvent *event)
{
    mouseEditing()->mouseEntered();
    VLPresevingContentView::enterEvent(event);
}

void VLBarView::leaveEvent(QEvent *event)
{
    mouseEditing()->mouseExited();
    VLPresevingContentView::leaveEvent(event);
}
