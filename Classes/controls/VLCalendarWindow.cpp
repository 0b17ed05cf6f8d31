#include "VLCalendarWindow.h"

#include "VLCalendarDropDownCell.h"
#include "VLDateTexts.h"
#include "VLMiniCalendar.h"
#include "VLPopupPlacement.h"
#include "VLTrackingLoop.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

VLCalendarWindow *VLCalendarWindow::defaultPopUp()
{
    static QPointer<VLCalendarWindow> shared;
    if (!shared)
        shared = new VLCalendarWindow();
    return shared;
}

VLCalendarWindow::VLCalendarWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    // The drop-down never becomes the active window: typing goes on reaching
    // the cell's editor in the document window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_calendar = new VLMiniCalendar(this);
    m_calendar->setFocusPolicy(Qt::NoFocus);
    // The keys reach it through the drop-down's loop while it is shown.
    m_calendar->setKeyboardTarget(true);
    m_calendar->setDelegate(this);
    layout->addWidget(m_calendar);
    setFixedSize(m_calendar->size());
}

void VLCalendarWindow::popUpForCell(VLCalendarDropDownCell *cell)
{
    if (!cell || m_cell)
        return;
    m_cell = cell;
    // The locale may have changed since the last time.
    const QVariantMap formats = dateTimeFormats();
    m_calendar->setWeekStartDay(formats.value(VLWeekStartDayKey).toInt());
    m_calendar->setFirstWeekStarts(formats.value(VLFirstWeekStartKey).toInt());
    positionWithCell(cell);
    selectDate(cell->currentDate());
    runModalPopUpWithCell(cell);
    m_cell = nullptr;
}

void VLCalendarWindow::cellWillGoAway(VLCalendarDropDownCell *cell)
{
    if (!cell || m_cell != cell)
        return;
    m_cell = nullptr;
    closePopup();
}

void VLCalendarWindow::closePopup()
{
    m_stopped = true;
    if (m_tracking)
        m_tracking->stop();
}

QRect VLCalendarWindow::frameForCell(const QRect &cellGlobalRect, const QSize &contentSize, const QRect &screen)
{
    return VLPopupFrameBelowOrAbove(cellGlobalRect, contentSize, screen, 1);
}

void VLCalendarWindow::positionWithCell(VLCalendarDropDownCell *cell)
{
    if (width() == 0 || height() == 0)
        return;
    QWidget *view = cell->controlView();
    const QRect local = cell->textCellRect();
    const QRect global(view->mapToGlobal(local.topLeft()), local.size());
    const QScreen *screen = view->screen();
    setGeometry(frameForCell(global, size(), screen ? screen->availableGeometry() : QRect()));
}

void VLCalendarWindow::runModalPopUpWithCell(VLCalendarDropDownCell *cell)
{
    const QPointer<QWidget> view = cell->controlView();
    show();
    raise();
    runLoopWithCell(cell);
    hide();
    // A grid that went away while the drop-down was open took its cell with it.
    if (!view || m_cell != cell)
        return;
    cell->showEditor();
    VLTrackingLoop::returnFocusTo(cell->fieldEditor());
}

void VLCalendarWindow::runLoopWithCell(VLCalendarDropDownCell *cell)
{
    // Escape, a press outside the cell and the drop-down, and a change of the
    // cell's window end the loop; the keys below act on the cell.
    VLTrackingLoop tracking(cell->controlView());
    tracking.setOwnWindows({ this });
    tracking.setClickClaim(
        [this](QWidget *, QMouseEvent *event) { return m_cell && m_cell->isWantedEvent(event->globalPosition().toPoint()); });
    tracking.setHandler([this](QWidget *receiver, QEvent *event) {
        return dropsLoopEvent(receiver, event) ? VLTrackingLoop::Verdict::Drop : VLTrackingLoop::Verdict::Deliver;
    });
    m_tracking = &tracking;
    if (!m_stopped)
        tracking.exec();
    m_tracking = nullptr;
    m_stopped = false;
}

bool VLCalendarWindow::dropsLoopEvent(QWidget *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel: {
        // Pointer events belong to the drop-down and the cell; elsewhere they are dropped.
        if (m_tracking->isOwnWindow(receiver))
            return false;
        auto *pointer = static_cast<QSinglePointEvent *>(event);
        return !m_cell || !m_cell->isWantedEvent(pointer->globalPosition().toPoint());
    }
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }

    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Tab:
        validateSelection();
        return true;
    case Qt::Key_Up:
        moveUpSelection();
        return true;
    case Qt::Key_Down:
        moveDownSelection();
        return true;
    case Qt::Key_Left:
        prevDatePart();
        return true;
    case Qt::Key_Right:
        nextDatePart();
        return true;
    default:
        // Typing goes on to the cell's editor.
        return false;
    }
}

void VLCalendarWindow::moveUpSelection()
{
    if (!m_cell)
        return;
    m_cell->incDatePart();
    selectDate(m_cell->currentDate());
}

void VLCalendarWindow::moveDownSelection()
{
    if (!m_cell)
        return;
    m_cell->decDatePart();
    selectDate(m_cell->currentDate());
}

void VLCalendarWindow::nextDatePart()
{
    if (m_cell)
        m_cell->selectNextDatePart();
}

void VLCalendarWindow::prevDatePart()
{
    if (m_cell)
        m_cell->selectPriorDatePart();
}

void VLCalendarWindow::validateSelection()
{
    onDateSelected(m_calendar);
}

void VLCalendarWindow::selectDate(VLDateTime date)
{
    m_curDate = date;
    if (!isDate(m_curDate) && m_cell)
        m_curDate = m_cell->defaultDate();
    m_calendar->setSelectedDay(m_curDate);
}

void VLCalendarWindow::onDateSelected(VLMiniCalendar *calendar)
{
    if (!m_cell)
        return;
    // With nothing selected there is no day to take.
    if (isDate(calendar->selectedDay())) {
        m_cell->setObjectValue(dateFromVLDateTime(calendar->selectedDay()));
        if (m_cell->fieldEditor())
            m_cell->updateFieldEditor();
        else
            m_cell->drawNow();
    }
    closePopup();
}

void VLCalendarWindow::miniCaledarDidChangeYear(VLMiniCalendar *, qint64, qint64)
{
}

void VLCalendarWindow::miniCaledarDidGoToToday(VLMiniCalendar *, VLDateTime)
{
}

void VLCalendarWindow::miniCaledarCurDateDidChange(VLMiniCalendar *calendar, VLDateTime)
{
    onDateSelected(calendar);
}
