// The network diagram's selection: boxes chosen with the mouse (plain,
// Ctrl to toggle, Shift for the rectangle of cells up to the clicked box),
// the arrow keys (Shift extends), previous and next item in placement
// order, the summary marks that expand and collapse, the view state, and
// when the box magnifier shows.
#include "VLNetworkView.h"

#include "VLBoxMagnifier.h"
#include "VLChartAccessibility.h"
#include "VLClipView.h"
#include "VLContentViewHost.h"
#include "VLDocument.h"
#include "VLGridView.h"
#include "VLNetworkLayout.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLScrollView.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"

#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace
{

const QString networkSelectedBoxesKey = QStringLiteral("VLSelectedBoxes");

// Press and hold: the magnifier shows after this long on a box.
constexpr int networkHoldMilliseconds = 200;

} // namespace

// ---- Selection state ----

QRectF VLNetworkView::selectedRect() const
{
    QRectF rect;
    for (const qint64 id : m_selectedBoxes) {
        const QRectF box = shownRectForTask(taskWithId(id));
        if (!box.isNull())
            rect = rect.isNull() ? box : rect.united(box);
    }
    return rect;
}

void VLNetworkView::updateSelectedRows()
{
    m_selectedRows.clear();
    for (const qint64 id : m_selectedBoxes) {
        const auto found = m_visibleRows.find(taskWithId(id));
        if (found != m_visibleRows.end())
            m_selectedRows.insert(found->second);
    }
}

void VLNetworkView::selectionMoved(const QRectF &oldRect)
{
    const QRectF now = selectedRect();
    const QRectF dirty = oldRect.isNull() ? now : (now.isNull() ? oldRect : oldRect.united(now));
    updateCanvasRect(dirty.adjusted(-3, -3, 3, 3));
    updateSelectedRows();
    if (contentView())
        contentView()->selectionDidChange(this);
    VLChartAccessibilityNotifySelection(this);
    VLNotificationCenter::defaultCenter().postNotification(VLGridSelectionDidChangedNotification, m_document);
}

void VLNetworkView::deselectAllBoxes()
{
    m_selectedBoxes.clear();
    m_selectedRows.clear();
    update();
    if (contentView())
        contentView()->selectionDidChange(this);
    VLChartAccessibilityNotifySelection(this);
    hideMagnifier();
    VLNotificationCenter::defaultCenter().postNotification(VLGridSelectionDidChangedNotification, m_document);
}

void VLNetworkView::selectBox(VLTask *task, bool extend)
{
    if (m_layout->numberOfBoxes() == 0) {
        QApplication::beep();
        return;
    }
    if (!task || !m_layout->hasBox(task))
        return;
    const QRectF old = selectedRect();
    if (!extend)
        m_selectedBoxes.clear();
    m_selectedBoxes.insert(task->taskId());
    scrollBoxInView(task);
    selectionMoved(old);
}

void VLNetworkView::selectEntry(const VLEntry *entry)
{
    const auto *task = dynamic_cast<const VLTask *>(entry);
    if (task && m_layout->hasBox(task))
        selectBox(const_cast<VLTask *>(task), false);
}

void VLNetworkView::selectCell(qint64 row, qint64 column, bool extend)
{
    // The hidden project summary's cell is never selected: the next box of
    // its row is.
    if (m_startIndex > 0 && column == 0)
        column = m_layout->nextValidColumnIndexForIndex(row, 0);
    if (m_startIndex > 0 && column == 0)
        return;
    if (VLTask *task = m_layout->taskAt(row, column))
        selectBox(task, extend);
}

void VLNetworkView::selectFirstBox(bool extend)
{
    if (m_layout->numberOfBoxes() == 0) {
        QApplication::beep();
        return;
    }
    const qint64 column = m_startIndex == 0 ? 0 : m_layout->nextValidColumnIndexForIndex(0, 0);
    selectCell(0, column, extend);
}

VLEntry *VLNetworkView::entryAtIndex(qint64 row) const
{
    const VLProject *plan = project();
    if (!plan || row < 0 || row >= plan->visibleTasks().size())
        return nullptr;
    return plan->visibleTasks().at(row).get();
}

qint64 VLNetworkView::numberOfEntries() const
{
    const VLProject *plan = project();
    return plan ? plan->visibleTasks().size() : 0;
}

// ---- Arrow keys ----

void VLNetworkView::selectPriorVerticalBox(bool extend)
{
    selectVerticalBox(-1, extend);
}

void VLNetworkView::selectNextVerticalBox(bool extend)
{
    selectVerticalBox(1, extend);
}

void VLNetworkView::selectVerticalBox(int direction, bool extend)
{
    if (m_layout->numberOfBoxes() == 0) {
        QApplication::beep();
        return;
    }
    if (m_layout->rowCount() <= 1 || m_selectedBoxes.empty()) {
        if (m_selectedBoxes.empty())
            selectFirstBox(false);
        else
            QApplication::beep();
        return;
    }
    // Up moves from the lowest selected ID, down from the highest.
    const qint64 id = direction < 0 ? *m_selectedBoxes.begin() : *m_selectedBoxes.rbegin();
    const VLNetworkCell cell = m_layout->cellOfTask(taskWithId(id));
    if (!cell.isValid())
        return;
    const qint64 row = cell.row + direction;
    if (row < 0 || row >= m_layout->rowCount()) {
        QApplication::beep();
        return;
    }
    selectCell(row, m_layout->validColumnIndexForIndex(row, cell.column), extend);
}

bool VLNetworkView::horizontalMoveStart(VLNetworkCell *cell)
{
    if (m_layout->numberOfBoxes() == 0) {
        QApplication::beep();
        return false;
    }
    if (m_selectedBoxes.empty()) {
        selectFirstBox(false);
        return false;
    }
    *cell = m_layout->cellOfTask(taskWithId(*m_selectedBoxes.rbegin()));
    return cell->isValid();
}

void VLNetworkView::selectPriorHorizontalBox(bool extend)
{
    VLNetworkCell cell;
    if (!horizontalMoveStart(&cell))
        return;
    // The first cell a row offers: with the project summary hidden, never
    // its column 0.
    const auto firstOf = [this](qint64 row) {
        qint64 first = m_layout->firstValidColumnIndex(row);
        if (first == 0 && m_startIndex > 0)
            first = m_layout->nextValidColumnIndexForIndex(row, 0);
        return first;
    };
    if (cell.column > firstOf(cell.row)) {
        selectCell(cell.row, m_layout->priorValidColumnIndexForIndex(cell.row, cell.column), extend);
        return;
    }
    // At the row's start: the nearest row above with a box left of here.
    for (qint64 row = cell.row - 1; row >= 0; --row) {
        const qint64 prior = m_layout->priorValidColumnIndexForIndex(row, cell.column);
        if (prior < cell.column && prior >= firstOf(row) && m_layout->taskAt(row, prior)) {
            selectCell(row, prior, extend);
            return;
        }
    }
    QApplication::beep();
}

void VLNetworkView::selectNextHorizontalBox(bool extend)
{
    VLNetworkCell cell;
    if (!horizontalMoveStart(&cell))
        return;
    if (cell.column < m_layout->lastValidColumnIndex(cell.row)) {
        selectCell(cell.row, m_layout->nextValidColumnIndexForIndex(cell.row, cell.column), extend);
        return;
    }
    // At the row's end: the nearest row below with a box right of here.
    for (qint64 row = cell.row + 1; row < m_layout->rowCount(); ++row) {
        const qint64 next = m_layout->nextValidColumnIndexForIndex(row, cell.column);
        if (next > cell.column && m_layout->taskAt(row, next)) {
            selectCell(row, next, extend);
            return;
        }
    }
    QApplication::beep();
}

bool VLNetworkView::performArrowKey(int key, bool extend)
{
    switch (key) {
    case Qt::Key_Up:
        selectPriorVerticalBox(extend);
        return true;
    case Qt::Key_Down:
        selectNextVerticalBox(extend);
        return true;
    case Qt::Key_Left:
        selectPriorHorizontalBox(extend);
        return true;
    case Qt::Key_Right:
        selectNextHorizontalBox(extend);
        return true;
    default:
        return false;
    }
}

// ---- Previous and next item ----

bool VLNetworkView::canGoToPreviousItem() const
{
    if (m_layout->numberOfBoxes() == 0 || m_selectedBoxes.empty())
        return false;
    const VLTask *task = taskWithId(*m_selectedBoxes.begin());
    const QList<VLTask *> &boxes = m_layout->boxes();
    const qsizetype index = task ? boxes.indexOf(const_cast<VLTask *>(task)) : -1;
    // The box before must be one that shows (not the hidden project summary).
    return index > m_startIndex;
}

bool VLNetworkView::canGoToNextItem() const
{
    if (m_layout->numberOfBoxes() == 0 || m_selectedBoxes.empty())
        return false;
    const VLTask *task = taskWithId(*m_selectedBoxes.begin());
    const QList<VLTask *> &boxes = m_layout->boxes();
    const qsizetype index = task ? boxes.indexOf(const_cast<VLTask *>(task)) : -1;
    return index >= 0 && index + 1 < boxes.size();
}

void VLNetworkView::goToPreviousItem()
{
    if (!canGoToPreviousItem())
        return;
    const QList<VLTask *> &boxes = m_layout->boxes();
    const qsizetype index = boxes.indexOf(taskWithId(*m_selectedBoxes.begin()));
    selectBox(boxes.at(index - 1), false);
}

void VLNetworkView::goToNextItem()
{
    if (!canGoToNextItem())
        return;
    const QList<VLTask *> &boxes = m_layout->boxes();
    const qsizetype index = boxes.indexOf(taskWithId(*m_selectedBoxes.begin()));
    selectBox(boxes.at(index + 1), false);
}

// ---- Scrolling ----

QRectF VLNetworkView::visibleRectInView() const
{
    if (const VLScrollView *scrollView = enclosingScrollView()) {
        if (const VLClipView *clip = scrollView->contentClipView(); clip && clip->documentView() == this)
            return clip->visibleCanvasRect();
    }
    return visibleCanvasRect();
}

void VLNetworkView::scrollBoxInView(const VLTask *task)
{
    const QRectF box = shownRectForTask(task);
    const QRectF visible = visibleRectInView();
    if (box.isNull() || visible.isEmpty() || visible.contains(box))
        return;
    VLScrollView *scrollView = enclosingScrollView();
    VLClipView *clip = scrollView ? scrollView->contentClipView() : nullptr;
    if (!clip)
        return;
    const double spacing = cellSpacing();
    QPointF origin = clip->scrollOrigin();
    if (box.top() < visible.top())
        origin.ry() -= spacing + (visible.top() - box.top());
    else if (box.bottom() > visible.bottom())
        origin.ry() += spacing + (box.bottom() - visible.bottom());
    if (box.left() < visible.left())
        origin.rx() -= spacing + (visible.left() - box.left());
    else if (box.right() > visible.right())
        origin.rx() += spacing + (box.right() - visible.right());
    const QSizeF limit = canvasSize() - visible.size();
    origin.setX(std::clamp(origin.x(), 0.0, std::max(0.0, limit.width())));
    origin.setY(std::clamp(origin.y(), 0.0, std::max(0.0, limit.height())));
    scrollView->scrollClipViewToPoint(clip, origin);
}

// ---- Summary marks ----

void VLNetworkView::toggleSummary(VLTask *summary)
{
    VLProject *plan = project();
    if (!plan || !summary || !summary->summary())
        return;
    const auto found = m_visibleRows.find(summary);
    if (found == m_visibleRows.end())
        return;
    if (summary->isExpanded())
        plan->collapseTasksAtRows({ found->second });
    else
        plan->expandTasksAtRows({ found->second });
}

// ---- View state ----

QVariantMap VLNetworkView::viewState() const
{
    QVariantList ids;
    for (const qint64 id : m_selectedBoxes)
        ids.append(id);
    return { { networkSelectedBoxesKey, ids } };
}

void VLNetworkView::setViewState(const std::optional<QVariantMap> &state)
{
    if (!state || !state->contains(networkSelectedBoxesKey))
        return;
    std::set<qint64> ids;
    for (const QVariant &value : state->value(networkSelectedBoxesKey).toList()) {
        bool ok = false;
        const qint64 id = value.toLongLong(&ok);
        if (ok && id >= 0)
            ids.insert(id);
    }
    if (ids == m_selectedBoxes)
        return;
    const QRectF old = selectedRect();
    m_selectedBoxes = ids;
    selectionMoved(old);
}

// ---- Mouse ----

void VLNetworkView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        VLPresevingContentView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF point = mapToCanvas(event->position());
    VLTask *task = boxAtPoint(point);
    if (!task) {
        if (!m_selectedBoxes.empty())
            deselectAllBoxes();
        return;
    }
    const QRectF box = shownRectForTask(task);
    const double c = summaryClosureSize();
    const QRectF mark(box.x(), box.y(), c, c);
    if (task->summary() && mark.contains(point)) {
        // The mark acts on release, when the pointer is still on it.
        m_trackedSummary = task;
        m_trackedMark = mark;
        return;
    }
    const QRectF old = selectedRect();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const qint64 id = task->taskId();
    if (modifiers & Qt::ControlModifier) {
        if (!m_selectedBoxes.erase(id))
            m_selectedBoxes.insert(id);
        selectionMoved(old);
    } else if (modifiers & Qt::ShiftModifier) {
        const VLNetworkCell clicked = m_layout->cellOfTask(task);
        VLNetworkCell anchor { 0, m_startIndex };
        if (!m_selectedBoxes.empty())
            anchor = m_layout->cellOfTask(taskWithId(*m_selectedBoxes.rbegin()));
        if (!anchor.isValid())
            anchor = { 0, m_startIndex };
        bool added = false;
        for (qint64 row = std::min(anchor.row, clicked.row); row <= std::max(anchor.row, clicked.row); ++row) {
            for (qint64 column = std::min(anchor.column, clicked.column);
                 column <= std::max(anchor.column, clicked.column); ++column) {
                if (const VLTask *swept = m_layout->taskAt(row, column))
                    added |= m_selectedBoxes.insert(swept->taskId()).second;
            }
        }
        if (added)
            selectionMoved(old);
    } else if (!(m_selectedBoxes.size() == 1 && *m_selectedBoxes.begin() == id)) {
        m_selectedBoxes = { id };
        selectionMoved(old);
    }
    if (m_selectedBoxes.size() != 1) {
        hideMagnifier();
        return;
    }
    if (m_scaleFactor < 1.25) {
        if (modifiers & Qt::AltModifier)
            showMagnifierForSelection();
        else
            m_heldTimer = startTimer(networkHoldMilliseconds);
    }
}

void VLNetworkView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_heldTimer) {
        killTimer(m_heldTimer);
        m_heldTimer = 0;
    }
    if (event->button() == Qt::LeftButton && m_trackedSummary) {
        VLTask *summary = m_trackedSummary;
        const bool inside = m_trackedMark.contains(mapToCanvas(event->position()));
        m_trackedSummary = nullptr;
        if (inside)
            toggleSummary(summary);
        return;
    }
    // A press-and-hold magnifier shows only while the button is down.
    if (!(event->modifiers() & Qt::AltModifier))
        hideMagnifier();
    VLPresevingContentView::mouseReleaseEvent(event);
}

void VLNetworkView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = mapToCanvas(event->position());
    VLTask *task = boxAtPoint(point);
    if (!task)
        return;
    const QRectF box = shownRectForTask(task);
    const double c = summaryClosureSize();
    if (task->summary() && QRectF(box.x(), box.y(), c, c).contains(point)) {
        // A quick second click on the mark toggles again.
        m_trackedSummary = task;
        m_trackedMark = QRectF(box.x(), box.y(), c, c);
        return;
    }
    if (!m_selectedBoxes.count(task->taskId()))
        selectBox(task, false);
    if (m_hooks.showInspector)
        m_hooks.showInspector(QStringLiteral("VLTask"));
}

void VLNetworkView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_heldTimer) {
        VLPresevingContentView::timerEvent(event);
        return;
    }
    killTimer(m_heldTimer);
    m_heldTimer = 0;
    if (QApplication::mouseButtons() & Qt::LeftButton)
        showMagnifierForSelection(true);
}

// ---- Keyboard ----

void VLNetworkView::keyPressEvent(QKeyEvent *event)
{
    QString action;
    int tag = 0;
    if (VLEntryTables::commandForKey(event, &action, &tag) && performAction(action, tag)) {
        event->accept();
        return;
    }
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left
        || event->key() == Qt::Key_Right;
    if (!arrow) {
        if (event->key() == Qt::Key_Alt && m_scaleFactor <= 1.0)
            showMagnifierForSelection();
        VLPresevingContentView::keyPressEvent(event);
        return;
    }
    // Holding the key repeats the move at the system's repeat rate.
    performArrowKey(event->key(), event->modifiers() & Qt::ShiftModifier);
    event->accept();
    if ((event->modifiers() & Qt::AltModifier) && m_scaleFactor <= 1.0)
        showMagnifierForSelection();
}

void VLNetworkView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Alt && !event->isAutoRepeat())
        hideMagnifier();
    VLPresevingContentView::keyReleaseEvent(event);
}

// ---- Magnifier ----

void VLNetworkView::showMagnifierForSelection(bool atPointer)
{
    if (m_selectedBoxes.size() != 1)
        return;
    VLTask *task = taskWithId(*m_selectedBoxes.begin());
    if (!task || !m_layout->hasBox(task))
        return;
    if (atPointer)
        VLBoxMagnifierWindow::showPanelForMouseDownWithBox(task, boxStyleForTask(task), this, QCursor::pos());
    else
        VLBoxMagnifierWindow::showPanelForKeyDownWithBox(
            task, boxStyleForTask(task), this, mapRectFromCanvas(shownRectForTask(task)), 0);
}

void VLNetworkView::hideMagnifier()
{
    if (VLBoxMagnifierWindow::isPanelVisible())
        VLBoxMagnifierWindow::hidePanel();
}

void VLNetworkView::focusOutEvent(QFocusEvent *event)
{
    hideMagnifier();
    VLPresevingContentView::focusOutEvent(event);
}
