#include "VLDatePicker.h"

#include "VLDatePartFormatter.h"
#include "VLDatePickerCell.h"
#include "VLDateTexts.h"
#include "VLErrorPopover.h"
#include "VLMiniCalendar.h"
#include "VLPopupPlacement.h"

#include <QFrame>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace
{

// The popover of all date fields: one calendar in a borderless window that
// never takes the focus, so the field goes on being edited while it shows.
struct DatePickerPopover {
    QPointer<QFrame> window;
    VLMiniCalendar *calendar = nullptr;
    QPointer<VLDatePicker> owner;
};

DatePickerPopover &datePickerPopoverState()
{
    static DatePickerPopover popover;
    return popover;
}

DatePickerPopover &datePickerPopover()
{
    DatePickerPopover &popover = datePickerPopoverState();
    if (!popover.window) {
        auto *window = new QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->setFrameShape(QFrame::StyledPanel);
        window->setAutoFillBackground(true);
        window->setBackgroundRole(QPalette::Base);
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(4, 4, 4, 4);
        popover.calendar = new VLMiniCalendar(window);
        popover.calendar->setDrawBackground(false);
        popover.calendar->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(popover.calendar);
        window->adjustSize();
        popover.window = window;
    }
    return popover;
}

// Refusals go to the program's shared error popover.
void showRefusalInErrorPopover(QWidget *view, const QRect &rect, const QString &message)
{
    if (message.isEmpty()) {
        VLErrorPopover::closePopover();
        return;
    }
    VLErrorPopover::showRelativeToRect(rect, view, message);
}

VLDatePicker::RefusalPresenter &datePickerRefusalPresenter()
{
    static VLDatePicker::RefusalPresenter presenter = showRefusalInErrorPopover;
    return presenter;
}

} // namespace

void VLDatePicker::setRefusalPresenter(RefusalPresenter presenter)
{
    datePickerRefusalPresenter() = presenter ? std::move(presenter) : RefusalPresenter(showRefusalInErrorPopover);
}

VLDatePicker::VLDatePicker(QWidget *parent)
    : VLPickerFieldEditor(parent)
    , m_dateCell(std::make_unique<VLDatePickerCell>(this))
{
    // The button takes the last 18 pixels, the frame's and the line edit's
    // own margin among them: the text may reach the button's edge (its
    // image is inset) and keeps the rest of the field for the date.
    setTextMargins(0, 0, 15, 0);
    setMouseTracking(true);
    setCell(m_dateCell.get());
}

VLDatePicker::~VLDatePicker()
{
    closePopover();
    endEditing();
}

QDateTime VLDatePicker::defaultDate() const
{
    return m_dateCell->defaultDate();
}

void VLDatePicker::setDefaultDate(const QDateTime &date)
{
    m_dateCell->setDefaultDate(date);
}

bool VLDatePicker::showsTime() const
{
    return m_dateCell->showsTime();
}

void VLDatePicker::setShowsTime(bool showsTime)
{
    const bool wasEditing = isEditing();
    endEditing();
    m_dateCell->setShowsTime(showsTime);
    refreshDisplay();
    if (wasEditing)
        startEditing();
}

bool VLDatePicker::drawsImage() const
{
    return m_dateCell->drawsImage();
}

void VLDatePicker::setDrawsImage(bool draws)
{
    m_dateCell->setDrawsImage(draws);
    update();
}

QRect VLDatePicker::buttonRect() const
{
    return VLDatePickerCell::buttonRectForFrame(rect());
}

QSize VLDatePicker::sizeHint() const
{
    // Room for the longest text of the pattern plus the button.
    const QString sample = m_dateCell->formatter().placeHolderString() + QStringLiteral("00");
    const QSize base = VLPickerFieldEditor::sizeHint();
    return { std::max({ base.width(), fontMetrics().horizontalAdvance(sample) + 20 + 12, minimumSizeHint().width() }),
        base.height() };
}

QSize VLDatePicker::minimumSizeHint() const
{
    const QSize base = VLPickerFieldEditor::minimumSizeHint();
    // Measured in fractions: a scaled screen draws the text a little wider
    // than whole pixels would say.
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString &sample : m_dateCell->widestDisplayStrings())
        widest = std::max(widest, metrics.horizontalAdvance(sample));
    // The line edit's own side margins beside the text margins, which keep
    // the button's room.
    constexpr int lineEditSideMargins = 2 * 2;
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize inner(int(std::ceil(widest)) + 1 + lineEditSideMargins + text.left() + text.right() + contents.left()
            + contents.right(),
        base.height());
    const int width = style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, this).width();
    return { std::max(base.width(), width), base.height() };
}

VLMiniCalendar *VLDatePicker::sharedCalendar()
{
    return datePickerPopover().calendar;
}

bool VLDatePicker::isPopoverShown() const
{
    const DatePickerPopover &popover = datePickerPopoverState();
    return popover.owner == this && popover.window && popover.window->isVisible();
}

void VLDatePicker::showPopover()
{
    DatePickerPopover &popover = datePickerPopover();
    if (popover.owner && popover.owner != this)
        popover.owner->closePopover();
    m_popoverWillShow = true;
    const QVariantMap formats = dateTimeFormats();
    const QVariant value = objectValue();
    VLMiniCalendar *calendar = popover.calendar;
    calendar->setWeekStartDay(formats.value(VLWeekStartDayKey).toInt());
    calendar->setFirstWeekStarts(formats.value(VLFirstWeekStartKey).toInt());
    calendar->setShowsTime(showsTime());
    calendar->setSelectedDay(value.isValid() ? VLDateTimeFromDate(value.toDateTime()) : nullDate);
    calendar->setDelegate(this);
    popover.owner = this;

    placePopover();
    popover.window->show();
    // The popover moves with the field's window and goes when it hides.
    window()->installEventFilter(this);
    m_popoverWillShow = false;
}

void VLDatePicker::placePopover()
{
    const QRect anchor(mapToGlobal(QPoint(0, 0)), size());
    const QScreen *screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    QWidget *popoverWindow = datePickerPopover().window;
    popoverWindow->setGeometry(VLPopupFrameBelowOrAbove(anchor, popoverWindow->sizeHint(), available, 1));
}

bool VLDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && isPopoverShown()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            placePopover();
            break;
        case QEvent::Hide:
        case QEvent::Close:
            closePopover();
            break;
        default:
            break;
        }
    }
    return VLPickerFieldEditor::eventFilter(watched, event);
}

void VLDatePicker::hideEvent(QHideEvent *event)
{
    closePopover();
    VLPickerFieldEditor::hideEvent(event);
}

void VLDatePicker::closePopover()
{
    DatePickerPopover &popover = datePickerPopoverState();
    if (popover.owner != this || !popover.window)
        return;
    popover.window->hide();
    window()->removeEventFilter(this);
    popover.calendar->setDelegate(nullptr);
    popover.owner = nullptr;
    update();
}

void VLDatePicker::didClickWithinButton()
{
    if (isPopoverShown()) {
        if (isEditing())
            setSelectedRange(VLPickerCell::partRangeOfIndex(text(), 0));
        closePopover();
        return;
    }
    showPopover();
}

void VLDatePicker::cancelOperation()
{
    closePopover();
    VLPickerFieldEditor::cancelOperation();
    datePickerRefusalPresenter()(this, rect(), QString());
}

void VLDatePicker::calendarSelects(const QVariant &date)
{
    if (!isPopoverShown())
        return;
    VLDateTime day = nullDate;
    if (date.isValid()) {
        day = VLDateTimeFromDate(date.toDateTime());
        if (!showsTime())
            day = stripTime(day) + m_dateCell->minutes();
    }
    sharedCalendar()->setSelectedDay(day);
}

void VLDatePicker::calendarFollowsText()
{
    if (!isPopoverShown())
        return;
    QVariant date;
    if (!m_dateCell->valueForText(text(), &date, nullptr))
        date = QVariant();
    calendarSelects(date);
}

void VLDatePicker::calendarFollowsDate(const QDateTime &date)
{
    calendarSelects(QVariant(date));
}

void VLDatePicker::showRefusal(const QString &message)
{
    datePickerRefusalPresenter()(this, rect(), message);
}

void VLDatePicker::reportRefusal(const QString &error)
{
    showRefusal(error);
}

bool VLDatePicker::keepsEditOnFocusLoss() const
{
    return m_popoverWillShow;
}

void VLDatePicker::editingWillEnd()
{
    closePopover();
}

void VLDatePicker::miniCaledarDidChangeYear(VLMiniCalendar *, qint64, qint64)
{
}

void VLDatePicker::miniCaledarDidGoToToday(VLMiniCalendar *, VLDateTime)
{
}

void VLDatePicker::miniCaledarCurDateDidChange(VLMiniCalendar *, VLDateTime date)
{
    if (isEditing()) {
        replaceAllText(m_dateCell->formatter().editingStringForObjectValue(QVariant(dateFromVLDateTime(date))));
        setPlaceholderLook(false);
        setSelectedRange(VLPickerCell::partRangeOfIndex(text(), 0));
        m_dateCell->textDidChange();
    }
    closePopover();
}

void VLDatePicker::paintEvent(QPaintEvent *event)
{
    VLPickerFieldEditor::paintEvent(event);
    if (!drawsImage())
        return;
    // A small calendar sheet: a frame, a header band and two rows of days.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = palette().color(QPalette::Active, QPalette::Text);
    if (m_buttonDown)
        ink.setAlphaF(1.0);
    else if (!isEnabled())
        ink.setAlphaF(0.34);
    else
        ink.setAlphaF(0.7);
    const QRectF sheet = QRectF(buttonRect()).adjusted(2.5, 3.5, -2.5, -2.5);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(m_buttonDown ? QBrush(QColor(0, 0, 0, 40)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(sheet, 1.5, 1.5);
    painter.fillRect(QRectF(sheet.left(), sheet.top(), sheet.width(), 3), ink);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column)
            painter.drawRect(QRectF(sheet.left() + 2 + column * 3.5, sheet.top() + 5 + row * 3, 2, 2));
    }
}

void VLDatePicker::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    if (drawsImage() && event->button() == Qt::LeftButton && buttonRect().contains(event->position().toPoint())) {
        setFocus(Qt::MouseFocusReason);
        startEditing();
        m_buttonDown = true;
        update();
        return;
    }
    VLPickerFieldEditor::mousePressEvent(event);
}

void VLDatePicker::mouseMoveEvent(QMouseEvent *event)
{
    const bool overButton = drawsImage() && buttonRect().contains(event->position().toPoint());
    setCursor(overButton ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (m_buttonDown)
        return;
    VLPickerFieldEditor::mouseMoveEvent(event);
}

void VLDatePicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_buttonDown) {
        VLPickerFieldEditor::mouseReleaseEvent(event);
        return;
    }
    m_buttonDown = false;
    update();
    if (buttonRect().contains(event->position().toPoint()) && isEnabled())
        didClickWithinButton();
}
