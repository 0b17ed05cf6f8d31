#include "VLMiniCalendar.h"

#include "VLControlsAccessibility.h"
#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLFocusRing.h"
#include "VLICUDateFormat.h"
#include "VLMiniCalendarDelegate.h"
#include "VLMiniCalendarYearPopUpCell.h"
#include "VLSharedCalendar.h"
#include "VLSharedColors.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace
{

enum class MiniCalendarButtonKind { Previous, Today, Next };

// The calendar's navigation buttons: an image only, darker while held, and
// repeating while held.
class MiniCalendarArrowButton : public QAbstractButton
{
public:
    MiniCalendarArrowButton(MiniCalendarButtonKind kind, QWidget *parent)
        : QAbstractButton(parent)
        , m_kind(kind)
    {
        setFocusPolicy(Qt::NoFocus);
        setAutoRepeat(true);
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Secondary text at rest keeps 3:1 for the arrow shapes; pressed, the text colour.
        const QColor colour = !isEnabled() ? VLDisabledTextColor() : isDown() ? VLTextColor() : VLSecondaryTextColor();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        if (m_kind == MiniCalendarButtonKind::Today) {
            painter.drawEllipse(box.center(), 3.0, 3.0);
            return;
        }
        QPainterPath arrow;
        const bool left = m_kind == MiniCalendarButtonKind::Previous;
        arrow.moveTo(left ? box.right() - 1 : box.left() + 1, box.top());
        arrow.lineTo(left ? box.left() + 1 : box.right() - 1, box.center().y());
        arrow.lineTo(left ? box.right() - 1 : box.left() + 1, box.bottom());
        arrow.closeSubpath();
        painter.drawPath(arrow);
    }

private:
    MiniCalendarButtonKind m_kind;
};

// The fonts are set in pixels: the calendar's layout is fixed in points.
QFont miniCalendarFont(bool bold)
{
    QFont font;
    font.setPixelSize(10);
    font.setBold(bold);
    return font;
}

} // namespace

VLMiniCalendar::VLMiniCalendar(QWidget *parent)
    : QWidget(parent)
    , m_monthAndYearPopUp(std::make_unique<VLMiniCalendarYearPopUpCell>([this](const QDate &) { setYear(); }))
{
    VLControlsAccessibilityInstall();
    const VLSharedCalendar calendar = VLSharedCalendar::shared();
    m_weekStartDay = calendar.firstWeekday() - 1;
    const int minimumDays = calendar.minimumDaysInFirstWeek();
    m_firstWeekStart = minimumDays == 1 ? 0 : minimumDays == 4 ? 1 : 2;
    m_monthAndYearPopUp->setFont(miniCalendarFont(true));

    struct ButtonRow {
        MiniCalendarButtonKind kind;
        int fromRight;
        void (VLMiniCalendar::*slot)();
        QAbstractButton *VLMiniCalendar::*member;
    };
    const ButtonRow buttons[] = {
        { MiniCalendarButtonKind::Previous, 53, &VLMiniCalendar::previousMonth, &VLMiniCalendar::m_prevMonthBtn },
        { MiniCalendarButtonKind::Today, 37, &VLMiniCalendar::gotoToday, &VLMiniCalendar::m_todayBtn },
        { MiniCalendarButtonKind::Next, 21, &VLMiniCalendar::nextMonth, &VLMiniCalendar::m_nextMonthBtn },
    };
    for (const ButtonRow &row : buttons) {
        auto *button = new MiniCalendarArrowButton(row.kind, this);
        button->move(kDisplayWidth - row.fromRight, 5);
        connect(button, &QAbstractButton::clicked, this, row.slot);
        this->*row.member = button;
    }

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, m_drawBackground);
    setFixedSize(kDisplayWidth, kDisplayHeight);
    rebuildWeekdayInitials();
    calculateSizes();
    m_localeObserver = VLNotificationCenter::defaultCenter().addObserver(
        VLCurrentLocaleDidChangedNotification, nullptr,
        [this](const VLNotification &) {
            m_monthAndYearPopUp->currentLocaleDidChange();
            rebuildWeekdayInitials();
            update();
        },
        this);
    gotoToday();
}

VLMiniCalendar::~VLMiniCalendar()
{
    VLNotificationCenter::defaultCenter().removeObserver(m_localeObserver);
    m_delegate = nullptr;
}

QSize VLMiniCalendar::sizeHint() const
{
    return { kDisplayWidth, kDisplayHeight };
}

void VLMiniCalendar::rebuildWeekdayInitials()
{
    const QStringList symbols
        = VLICUDateFormat(QString(), VLSharedCalendar::shared().localeId()).weekdayNames(VLICUDateFormat::NarrowNames, true);
    m_weekdayInitials.clear();
    for (int column = 0; column < 7; ++column)
        m_weekdayInitials.append(symbols.value((column + m_weekStartDay) % 7));
    m_weekHeader = VLStandardText(QStringLiteral("VLShortWeeksDesc"));
}

void VLMiniCalendar::calculateSizes()
{
    const qreal width = kDisplayWidth;
    const qreal headerHeight = std::ceil(QFontMetricsF(miniCalendarFont(true)).height() + 5);
    m_monthAndYearRect = QRectF(5, 5, width - 63, 21);
    m_weekRect = QRectF(3, 26, 27, headerHeight);
    m_headerRect = QRectF(28, 26, width - 38, headerHeight);
    m_bodyRect = QRectF(28, 26 + headerHeight, width - 38, kNumberOfWeeks * kRowHeight);
}

void VLMiniCalendar::updateDateValues()
{
    m_curYear = yearOfYear(m_firstDate);
    m_curMonth = monthOfYear(m_firstDate);
    m_monthAndYearPopUp->setObjectValue(QDate(int(m_curYear), int(m_curMonth), 1));
}

void VLMiniCalendar::showMonthOf(VLDateTime date)
{
    m_firstDate = stripTime(beginOfMonth(date));
    updateDateValues();
    update();
}

void VLMiniCalendar::setSelectedDay(VLDateTime date)
{
    if (!isDate(date)) {
        m_selectedDate = nullDate;
        gotoToday();
    } else {
        m_selectedDate = date;
        m_minutes = minutesSinceMidnight(date);
        showMonthOf(date);
    }
    VLControlsAccessibilityNotifySelection(this);
}

void VLMiniCalendar::setVisibleMonth(VLDateTime date)
{
    showMonthOf(isDate(date) ? date : now());
}

void VLMiniCalendar::setWeekStartDay(int weekday)
{
    m_weekStartDay = ((weekday % 7) + 7) % 7;
    rebuildWeekdayInitials();
    update();
}

void VLMiniCalendar::setFirstWeekStarts(int rule)
{
    m_firstWeekStart = rule;
    update();
}

void VLMiniCalendar::setDrawBackground(bool draws)
{
    m_drawBackground = draws;
    setAttribute(Qt::WA_OpaquePaintEvent, draws);
    update();
}

void VLMiniCalendar::previousMonth()
{
    showMonthOf(makeDate(m_curMonth == 1 ? m_curYear - 1 : m_curYear, m_curMonth == 1 ? 12 : m_curMonth - 1, 1));
    if (m_delegate)
        m_delegate->miniCaledarDidChangeYear(this, m_curYear, m_curMonth);
}

void VLMiniCalendar::nextMonth()
{
    showMonthOf(makeDate(m_curMonth == 12 ? m_curYear + 1 : m_curYear, m_curMonth == 12 ? 1 : m_curMonth + 1, 1));
    if (m_delegate)
        m_delegate->miniCaledarDidChangeYear(this, m_curYear, m_curMonth);
}

void VLMiniCalendar::gotoToday()
{
    showMonthOf(today());
    if (m_delegate)
        m_delegate->miniCaledarDidGoToToday(this, today());
}

void VLMiniCalendar::setYear()
{
    showMonthOf(makeDate(m_monthAndYearPopUp->currentYear(), m_curMonth, 1));
    if (m_delegate)
        m_delegate->miniCaledarDidChangeYear(this, m_curYear, m_curMonth);
}

VLDateTime VLMiniCalendar::firstShownDay(VLDateTime firstOfMonth, int weekStartDay)
{
    return beginOfWeek2(stripTime(firstOfMonth), weekStartDay);
}

VLDateTime VLMiniCalendar::hitDateWithLocation(const QPointF &point) const
{
    if (!m_bodyRect.contains(point))
        return nullDate;
    const qint64 dy = qint64(point.y() - m_bodyRect.y());
    const qint64 dx = qint64(point.x() - m_bodyRect.x());
    // The lines between the cells belong to no day.
    if (dy % qint64(kRowHeight) == 0 || dx % qint64(kColWidth) == 0)
        return nullDate;
    const qint64 days = 7 * (dy / qint64(kRowHeight)) + dx / qint64(kColWidth);
    return firstShownDay(m_firstDate, m_weekStartDay) + days * VLMinutesPerDay;
}

QRectF VLMiniCalendar::dayFrame(int row, int column) const
{
    return { m_bodyRect.x() - 1 + kColWidth * column, m_bodyRect.y() + 2 + kRowHeight * row, kColWidth, 17 };
}

QRectF VLMiniCalendar::dayFrameForDate(VLDateTime date) const
{
    if (!isDate(date))
        return {};
    const qint64 offset = (stripTime(date) - firstShownDay(m_firstDate, m_weekStartDay)) / VLMinutesPerDay;
    if (offset < 0 || offset >= 7 * kNumberOfWeeks)
        return {};
    return dayFrame(int(offset / 7), int(offset % 7));
}

QList<qint64> VLMiniCalendar::shownWeekNumbers() const
{
    QList<qint64> weeks;
    const VLDateTime first = firstShownDay(m_firstDate, m_weekStartDay);
    for (int row = 0; row < kNumberOfWeeks; ++row)
        weeks.append(weekOfYearWithOptions(first + row * VLMinutesPerWeek, m_weekStartDay, m_firstWeekStart));
    return weeks;
}

void VLMiniCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor textColour = isEnabled() ? VLTextColor() : VLDisabledTextColor();
    // Week numbers and days of the neighbouring months: secondary, yet legible.
    const QColor greyText = isEnabled() ? VLSecondaryTextColor() : VLDisabledTextColor();
    if (m_drawBackground)
        painter.fillRect(rect(), VLControlBackgroundColor());

    m_monthAndYearPopUp->setEnabled(isEnabled());
    m_monthAndYearPopUp->draw(&painter, m_monthAndYearRect, true);

    painter.setFont(miniCalendarFont(true));
    painter.setPen(greyText);
    painter.drawText(m_weekRect, Qt::AlignCenter, m_weekHeader);
    painter.setPen(textColour);
    for (int column = 0; column < 7; ++column) {
        const QRectF cell(m_headerRect.x() + column * kColWidth, m_headerRect.y(), kColWidth, m_headerRect.height());
        painter.drawText(cell, Qt::AlignCenter, m_weekdayInitials.value(column));
    }

    // Hairlines under the weekday initials and left of the days.
    painter.save();
    painter.setPen(QPen(VLSeparatorGreyColor(), 1));
    const qreal lineY = m_headerRect.bottom() - 0.5;
    const qreal lineX = m_headerRect.x() - 2 + 0.5;
    painter.drawLine(QLineF(m_headerRect.x() - 2, lineY, m_headerRect.right(), lineY));
    painter.drawLine(QLineF(lineX, lineY, lineX, m_bodyRect.bottom()));
    painter.restore();

    painter.setFont(miniCalendarFont(false));
    const QList<qint64> weeks = shownWeekNumbers();
    painter.setPen(greyText);
    for (int row = 0; row < kNumberOfWeeks; ++row) {
        const QRectF cell(m_weekRect.x(), m_bodyRect.y() + 2 + kRowHeight * row, 27, 17);
        painter.drawText(cell, Qt::AlignCenter, QString::number(weeks.at(row)));
    }

    const VLDateTime first = firstShownDay(m_firstDate, m_weekStartDay);
    const VLDateTime todayDate = today();
    const VLDateTime selectedDay = isDate(m_selectedDate) ? stripTime(m_selectedDate) : nullDate;
    const QLocale locale = VLSharedCalendar::shared().locale();
    for (int row = 0; row < kNumberOfWeeks; ++row) {
        for (int column = 0; column < 7; ++column) {
            const VLDateTime day = first + (7 * row + column) * VLMinutesPerDay;
            const QRectF frame = dayFrame(row, column);
            const QString number = locale.toString(dayOfMonth(day));
            // Numbers sit right-aligned in their cell with a little room.
            const QRectF textFrame = frame.adjusted(0, 0, -5, 0);
            if (monthOfYear(day) != m_curMonth) {
                painter.setPen(greyText);
                painter.drawText(textFrame, Qt::AlignRight | Qt::AlignVCenter, number);
                continue;
            }
            QColor numberColour = textColour;
            if (day == selectedDay || day == todayDate) {
                // The selected day is filled with the accent; today is ringed
                // with it, so both marks stand out from the white and the
                // number stays legible on either.
                QPainterPath mark;
                mark.addRoundedRect(frame.translated(0, -1).adjusted(0.75, 0.75, -0.75, -0.75), 2, 2);
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                if (day == selectedDay && isEnabled())
                    painter.fillPath(mark, VLAccentColor());
                else
                    painter.strokePath(mark, QPen(isEnabled() ? VLAccentColor() : VLDisabledTextColor(), 1.5));
                painter.restore();
                if (day == selectedDay && isEnabled())
                    numberColour = VLSelectedTextColor();
            }
            painter.setPen(numberColour);
            painter.drawText(textFrame, Qt::AlignRight | Qt::AlignVCenter, number);
        }
    }
    if (VLFocusRing::shows(this) || m_keyboardTarget)
        VLFocusRing::draw(painter, rect(), 3, m_drawBackground ? VLControlBackgroundColor() : VLWindowColor());
}

void VLMiniCalendar::setKeyboardTarget(bool target)
{
    m_keyboardTarget = target;
    update();
}

void VLMiniCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_monthAndYearRect.contains(event->position())) {
        m_monthAndYearPopUp->trackMouse(m_monthAndYearRect, this);
        return;
    }
    m_oldDate = m_selectedDate;
    m_tracking = true;
    const VLDateTime day = hitDateWithLocation(event->position());
    // Only a day of the shown month is marked at once; a grey day waits for the release.
    if (isDate(day) && monthOfYear(day) == m_curMonth) {
        m_selectedDate = day + m_minutes;
        update();
    }
}

void VLMiniCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking || event->button() != Qt::LeftButton)
        return;
    m_tracking = false;
    const VLDateTime day = hitDateWithLocation(event->position());
    if (!isDate(day)) {
        setSelectedDay(m_oldDate);
        return;
    }
    pickDay(day);
}

void VLMiniCalendar::pickDay(VLDateTime day)
{
    setSelectedDay(stripTime(day) + m_minutes);
    if (m_action)
        m_action();
    if (m_delegate)
        m_delegate->miniCaledarCurDateDidChange(this, m_selectedDate);
}

void VLMiniCalendar::keyPressEvent(QKeyEvent *event)
{
    const VLDateTime from = isDate(m_selectedDate) ? m_selectedDate : today() + m_minutes;
    qint64 days = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        days = -1;
        break;
    case Qt::Key_Right:
        days = 1;
        break;
    case Qt::Key_Up:
        days = -7;
        break;
    case Qt::Key_Down:
        days = 7;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const QDate date = dateFromVLDateTime(from).date().addMonths(event->key() == Qt::Key_PageUp ? -1 : 1);
        setSelectedDay(makeDate(date.year(), date.month(), date.day()) + m_minutes);
        return;
    }
    case Qt::Key_Home:
        setSelectedDay(today() + m_minutes);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pickDay(from);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    setSelectedDay(from + days * VLMinutesPerDay);
}

void VLMiniCalendar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        m_monthAndYearPopUp->setEnabled(isEnabled());
    QWidget::changeEvent(event);
}
