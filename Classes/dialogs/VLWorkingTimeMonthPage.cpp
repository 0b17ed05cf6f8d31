#include "VLWorkingTimeMonthPage.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLDateTexts.h"
#include "VLError.h"
#include "VLErrorPopover.h"
#include "VLICalHolidayParser.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLSharedCalendar.h"
#include "VLSharedColors.h"
#include "VLTimePicker.h"
#include "VLUserDefaults.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

QString monthPageText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLManageCalendars"), QString::fromLatin1(key));
}


// A holiday file larger than this is no list of holidays.
constexpr qint64 monthPageMaxHolidayFileBytes = 16 * 1024 * 1024;

enum MonthPageColumn { MonthPageName = 0, MonthPageFrom = 1, MonthPageTo = 2 };

QDate monthPageQDate(VLDateTime date)
{
    qint64 year = 0, month = 0, day = 0;
    ymdFromDate(date, &year, &month, &day);
    return QDate(int(year), int(month), int(day));
}

VLDateTime monthPageDate(const QDate &date)
{
    return makeDate(date.year(), date.month(), date.day());
}

// Monday 0 ... Sunday 6 of a day, as the calendar counts.
int monthPageMondayIndex(VLDateTime date)
{
    return int(VLCalendar::weekdayIndexOfDayNumber(VLCalendar::dayNumberOfDate(date)));
}

// The ranges of a list, to tell whether an import changed anything.
QList<std::pair<VLDateTime, VLDateTime>> monthPageRanges(const VLCalendarWeekdayList &list)
{
    QList<std::pair<VLDateTime, VLDateTime>> ranges;
    for (const auto &day : list)
        ranges.append({ day->fromDate(), day->toDate() });
    return ranges;
}

} // namespace

const QString &VLWorkingTimeMonthPage::startsEditorKey()
{
    static const QString key = QStringLiteral("VLDefaultsShowAdvancedCalendarPropsView");
    return key;
}

VLWorkingTimeMonthPage::VLWorkingTimeMonthPage(QWidget *parent)
    : QWidget(parent)
    , m_fields(this, QStringLiteral("advProps"))
{
    setObjectName(QStringLiteral("VLWorkingTimeMonthPage"));
    const auto navButton = [this](const QString &name, const QString &text, const QString &accessible, int segment) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setAccessibleName(accessible);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QToolButton::clicked, this, [this, segment] { onDateNavClicked(segment); });
        return button;
    };
    m_previous = navButton(QStringLiteral("advPropsPreviousMonth"), QStringLiteral("‹"), monthPageText("VLPreviousMonth"), 0);
    m_today = navButton(QStringLiteral("advPropsToday"), monthPageText("Today"), monthPageText("Today"), 1);
    m_next = navButton(QStringLiteral("advPropsNextMonth"), QStringLiteral("›"), monthPageText("VLNextMonth"), 2);
    m_monthYear = new QToolButton(this);
    m_monthYear->setObjectName(QStringLiteral("advPropsMonthYearLabel"));
    m_monthYear->setPopupMode(QToolButton::InstantPopup);
    m_monthYear->setMenu(new QMenu(m_monthYear));
    m_monthYear->setFocusPolicy(Qt::StrongFocus);
    m_monthYear->setMinimumWidth(110);

    m_weekdays = new VLWeekdayMatrix(this);
    m_weekdays->setObjectName(QStringLiteral("advPropsWeekdaysMatrix"));
    m_weekdays->setAccessibleName(monthPageText("VLWeekdays"));
    m_days = new VLDayOfMonthMatrix(this);
    m_days->setObjectName(QStringLiteral("advPropsDaysOfMonthMatrix"));
    m_days->setAccessibleName(monthPageText("VLDaysOfMonth"));
    for (VLDayMatrix *matrix : { static_cast<VLDayMatrix *>(m_weekdays), static_cast<VLDayMatrix *>(m_days) }) {
        matrix->setAllowsMultipleSelection(true);
        matrix->setDelegate(this);
        matrix->setFocusPolicy(Qt::StrongFocus);
        // The grid keeps its seven columns whatever room the times take.
        matrix->setFixedSize(matrix->sizeHint());
    }
    // A choice in one grid ends the choice in the other and in the list.
    m_weekdays->setAction([this](VLMatrix *) {
        m_days->deselectAllCells();
        m_exceptionsTable->clearSelection();
        initAdvancedProps();
    });
    m_days->setAction([this](VLMatrix *) {
        m_weekdays->deselectAllCells();
        m_rebuilding = true;
        m_exceptionsTable->clearSelection();
        m_rebuilding = false;
        m_removeException->setEnabled(false);
        initAdvancedProps();
    });
    m_fields.setWorkfreeHandler([this] { onWorkfreeClicked(); });
    m_fields.setTimeHandler([this](int period, bool to) { onTimeChanged(period, to); });
    m_fields.setResetHandler([this] { onResetClicked(); });

    m_exceptionsLabel = new QLabel(monthPageText("VLExceptionsLabel"), this);
    m_exceptionsTable = new QTableWidget(0, 3, this);
    m_exceptionsTable->setObjectName(QStringLiteral("advPropsExeptionsTable"));
    m_exceptionsTable->setAccessibleName(monthPageText("VLExceptionsLabel"));
    m_exceptionsTable->setHorizontalHeaderLabels(
        { monthPageText("ExceptionName"), monthPageText("ExceptionFrom"), monthPageText("ExceptionTo") });
    m_exceptionsTable->horizontalHeader()->setSectionResizeMode(MonthPageName, QHeaderView::Stretch);
    m_exceptionsTable->horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("00 Mmm 0000")) + 16);
    m_exceptionsTable->verticalHeader()->hide();
    m_exceptionsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_exceptionsTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_exceptionsTable->setMinimumHeight(110);
    m_exceptionsLabel->setBuddy(m_exceptionsTable);
    connect(m_exceptionsTable, &QTableWidget::itemSelectionChanged, this, [this] { exceptionSelectionChanged(); });
    connect(m_exceptionsTable, &QTableWidget::cellChanged, this, [this](int row, int column) {
        exceptionItemChanged(row, column);
    });

    m_addException = new QToolButton(this);
    m_addException->setObjectName(QStringLiteral("advPropsExeptionsBtnAdd"));
    m_addException->setText(QStringLiteral("+"));
    m_addException->setToolTip(monthPageText("VLAddExceptionTooltip"));
    m_addException->setAccessibleName(monthPageText("VLAddExceptionTooltip"));
    m_addException->setFocusPolicy(Qt::StrongFocus);
    auto *exceptionMenu = new QMenu(m_addException);
    exceptionMenu->setObjectName(QStringLiteral("AddException"));
    QAction *loadFile = exceptionMenu->addAction(monthPageText("VLLoadIcsFile"));
    loadFile->setObjectName(QStringLiteral("VLLoadIcsFile"));
    connect(loadFile, &QAction::triggered, this, [this] { loadICalFile(); });
    connect(m_addException, &QToolButton::clicked, this, [this, exceptionMenu] {
        if (validateWorkingTimes())
            exceptionMenu->popup(m_addException->mapToGlobal(QPoint(0, m_addException->height())));
    });
    m_removeException = new QToolButton(this);
    m_removeException->setObjectName(QStringLiteral("advPropsExeptionsBtnRemove"));
    m_removeException->setText(QStringLiteral("−"));
    m_removeException->setToolTip(monthPageText("VLRemoveExceptionTooltip"));
    m_removeException->setAccessibleName(monthPageText("VLRemoveExceptionTooltip"));
    m_removeException->setFocusPolicy(Qt::StrongFocus);
    m_removeException->setEnabled(false);
    connect(m_removeException, &QToolButton::clicked, this, [this] { onRemoveExceptionsClicked(); });

    m_alwaysStartWith = new QCheckBox(monthPageText("VLAlwaysStartWithAdvancedProps"), this);
    m_alwaysStartWith->setObjectName(QStringLiteral("advPropsAlwaysStartWith"));
    m_alwaysStartWith->setChecked(VLUserDefaults::standardUserDefaults().boolForKey(startsEditorKey()));
    connect(m_alwaysStartWith, &QCheckBox::toggled, this,
        [](bool on) { VLUserDefaults::standardUserDefaults().setBool(on, startsEditorKey()); });

    auto *nav = new QHBoxLayout;
    nav->setSpacing(4);
    nav->addWidget(m_previous);
    nav->addWidget(m_today);
    nav->addWidget(m_next);
    nav->addStretch(1);
    nav->addWidget(m_monthYear);
    auto *grid = new QVBoxLayout;
    grid->setSpacing(2);
    grid->addLayout(nav);
    grid->addWidget(m_weekdays, 0, Qt::AlignHCenter);
    grid->addWidget(m_days, 0, Qt::AlignHCenter);
    grid->addStretch(1);
    auto *times = new QVBoxLayout;
    times->addWidget(m_fields.workfreeCheckBox());
    times->addLayout(m_fields.timesLayout());
    auto *resetRow = new QHBoxLayout;
    resetRow->addStretch(1);
    resetRow->addWidget(m_fields.resetButton());
    times->addLayout(resetRow);
    times->addStretch(1);
    auto *top = new QHBoxLayout;
    top->setSpacing(18);
    top->addLayout(grid);
    top->addLayout(times);
    auto *exceptionButtons = new QHBoxLayout;
    exceptionButtons->setSpacing(2);
    exceptionButtons->addWidget(m_addException);
    exceptionButtons->addWidget(m_removeException);
    exceptionButtons->addStretch(1);
    exceptionButtons->addWidget(m_alwaysStartWith);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(m_exceptionsLabel);
    layout->addWidget(m_exceptionsTable, 1);
    layout->addLayout(exceptionButtons);

    QList<QWidget *> chain { m_previous, m_today, m_next, m_monthYear, m_weekdays, m_days };
    chain << m_fields.focusChain();
    chain << m_exceptionsTable << m_addException << m_removeException << m_alwaysStartWith;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));

    m_weekStartDay = VLSharedCalendar::shared().firstWeekday() - 1;
    initWeekMatrix();
    showMonth(today());
    m_localeObserver = VLNotificationCenter::defaultCenter().addObserver(VLCurrentLocaleDidChangedNotification,
        nullptr, [this](const VLNotification &) { localeDidChange(); }, this);
}

VLWorkingTimeMonthPage::~VLWorkingTimeMonthPage()
{
    VLNotificationCenter::defaultCenter().removeObserver(m_localeObserver);
}

void VLWorkingTimeMonthPage::localeDidChange()
{
    m_weekStartDay = VLSharedCalendar::shared().firstWeekday() - 1;
    deselectAll();
    initWeekMatrix();
    updateMonthState();
    refresh();
}

void VLWorkingTimeMonthPage::setCalendar(VLCalendar *calendar)
{
    m_calendar = calendar;
    deselectAll();
    refresh();
}

void VLWorkingTimeMonthPage::refresh()
{
    setupDaysMatrix();
    initAdvancedProps();
    rebuildExceptions();
}

void VLWorkingTimeMonthPage::deselectAll()
{
    m_weekdays->deselectAllCells();
    m_days->deselectAllCells();
    m_rebuilding = true;
    m_exceptionsTable->clearSelection();
    m_rebuilding = false;
    m_selectedRows.clear();
    m_removeException->setEnabled(false);
}

void VLWorkingTimeMonthPage::updateMonthState()
{
    const qint64 mondayIndex = monthPageMondayIndex(m_beginOfCurrentMonth);
    const int sundayBased = int((mondayIndex + 1) % 7);
    const int offset = (sundayBased - m_weekStartDay + 7) % 7;
    m_firstDay = m_beginOfCurrentMonth - offset * VLMinutesPerDay;
    m_weeksInMonth = (offset + numberOfDaysInMonth(m_beginOfCurrentMonth) + 6) / 7;
    m_lastDay = m_firstDay + m_weeksInMonth * VLMinutesPerWeek - VLMinutesPerDay;
}

void VLWorkingTimeMonthPage::showMonth(VLDateTime date)
{
    m_beginOfCurrentMonth = stripTime(beginOfMonth(date));
    updateMonthState();
    buildYearMenu();
    setupDaysMatrix();
}

void VLWorkingTimeMonthPage::buildYearMenu()
{
    QMenu *menu = m_monthYear->menu();
    menu->clear();
    const int year = int(yearOfYear(m_beginOfCurrentMonth));
    for (int y = year - 5; y <= year + 4; ++y) {
        QAction *item = menu->addAction(QString::number(y));
        item->setCheckable(true);
        item->setChecked(y == year);
        connect(item, &QAction::triggered, this, [this, y] { onYearChosen(y); });
    }
    const QDate shown = monthPageQDate(m_beginOfCurrentMonth);
    m_monthYear->setText(QLocale().toString(shown, QStringLiteral("MMM yyyy")));
    m_monthYear->setAccessibleName(QLocale().toString(shown, QStringLiteral("MMMM yyyy")));
}

qint32 VLWorkingTimeMonthPage::dayTypeOfColumn(int column) const
{
    const int sundayBased = (m_weekStartDay + column) % 7;
    return sundayBased == 0 ? 7 : sundayBased;
}

void VLWorkingTimeMonthPage::initWeekMatrix()
{
    const QStringList names = dateTimeFormats().value(VLVeryShortWeekDayNameArrayKey).toStringList();
    for (int column = 0; column < 7; ++column) {
        const int sundayBased = (m_weekStartDay + column) % 7;
        VLDayCell *cell = m_weekdays->cellAt(0, column);
        cell->setTitle(sundayBased < names.size() ? names.at(sundayBased) : QString::number(sundayBased));
        cell->setTag(dayTypeOfColumn(column) - 1);
    }
}

VLCalendarWeekday *VLWorkingTimeMonthPage::editedWeekday(qint32 dayType) const
{
    return m_calendar ? VLWorkingTimesFields::ownWeekday(*m_calendar, dayType) : nullptr;
}

VLCalendarWeekday *VLWorkingTimeMonthPage::ownDay(VLDateTime date) const
{
    if (!m_calendar)
        return nullptr;
    return m_calendar->isBaseCalendar() ? m_calendar->calendarWeekDayForDate(date)
                                        : m_calendar->resourceCalendarWeekDayForDate(date);
}

void VLWorkingTimeMonthPage::setupDaysMatrix()
{
    buildYearMenu();
    for (int column = 0; column < 7; ++column) {
        VLDayCell *cell = m_weekdays->cellAt(0, column);
        VLCalendarWeekday *day = editedWeekday(dayTypeOfColumn(column));
        const bool edited = day && day->isEdited();
        cell->setEdited(edited);
        cell->setToolTip(edited ? monthPageText("VLWeekdayChanged") : QString());
        cell->setTextColor(day && day->isWorkfree() ? VLWorkfreeDayTextColor() : VLTextColor());
    }
    const VLDateTime monthEnd = m_beginOfCurrentMonth + (numberOfDaysInMonth(m_beginOfCurrentMonth) - 1) * VLMinutesPerDay;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            VLDayCell *cell = m_days->cellAt(row, column);
            const VLDateTime date = m_firstDay + (7 * row + column) * VLMinutesPerDay;
            cell->setDate(date);
            cell->setTitle(QString::number(dayOfMonth(date)));
            cell->setToolTip(QString());
            cell->setTextColor(VLTextColor());
            cell->setEdited(false);
            const bool inMonth = date >= m_beginOfCurrentMonth && date <= monthEnd;
            cell->setEnabled(inMonth && m_calendar);
            cell->setTag(inMonth ? dayOfMonth(date) : -1);
            if (!inMonth || !m_calendar)
                continue;
            if (const VLCalendarWeekday *own = ownDay(date); own && own->dayType() == VLCalendarWeekday::VLExceptionDayType) {
                cell->setEdited(true);
                cell->setToolTip(own->exceptionName());
            }
            if (m_calendar->calendarWeekDayForDate(date)->isWorkfree())
                cell->setTextColor(VLWorkfreeDayTextColor());
        }
    }
    m_weekdays->update();
    m_days->update();
}

QList<qint32> VLWorkingTimeMonthPage::selectedDayTypes() const
{
    QList<qint32> types;
    for (int index : m_weekdays->selectedIndexes())
        types.append(dayTypeOfColumn(index));
    return types;
}

QList<VLDateTime> VLWorkingTimeMonthPage::selectedDays() const
{
    QList<VLDateTime> days;
    for (int index : m_days->selectedIndexes())
        days.append(m_firstDay + index * VLMinutesPerDay);
    return days;
}

void VLWorkingTimeMonthPage::selectDays(const QList<VLDateTime> &days)
{
    if (!days.isEmpty() && (days.constFirst() < m_firstDay || days.constFirst() > m_lastDay
                               || monthOfYear(days.constFirst()) != monthOfYear(m_beginOfCurrentMonth)))
        showMonth(days.constFirst());
    deselectAll();
    for (VLDateTime day : days) {
        const qint64 index = (stripTime(day) - m_firstDay) / VLMinutesPerDay;
        if (index >= 0 && index < 42 && m_days->cellAt(int(index / 7), int(index % 7))->isEnabled())
            m_days->setCellSelected(int(index / 7), int(index % 7), true);
    }
    initAdvancedProps();
}

void VLWorkingTimeMonthPage::initAdvancedProps()
{
    if (!m_calendar) {
        m_weekdays->deselectAllCells();
        m_days->deselectAllCells();
        m_fields.showNothing();
        return;
    }
    if (m_weekdays->selectedIndexes().empty() && m_days->selectedIndexes().empty())
        m_weekdays->setCellSelected(0, 0, true);
    QList<const VLCalendarWeekday *> shown;
    bool edited = false;
    if (!m_weekdays->selectedIndexes().empty()) {
        for (qint32 type : selectedDayTypes()) {
            shown.append(m_calendar->weekDayWithDayType(type));
            const VLCalendarWeekday *own = editedWeekday(type);
            edited = edited || (own && own->isEdited());
        }
    } else {
        for (VLDateTime date : selectedDays()) {
            shown.append(m_calendar->calendarWeekDayForDate(date));
            const VLCalendarWeekday *own = ownDay(date);
            edited = edited || (own && own->dayType() == VLCalendarWeekday::VLExceptionDayType);
        }
    }
    shown.removeAll(nullptr);
    m_fields.showDays(shown, edited);
}

void VLWorkingTimeMonthPage::finishWeekdayEdits()
{
    VLWorkingTimesFields::settleCalendar(*m_calendar);
    setupDaysMatrix();
    initAdvancedProps();
}

void VLWorkingTimeMonthPage::finishDayEdits()
{
    finishWeekdayEdits();
    rebuildExceptions();
}

bool VLWorkingTimeMonthPage::editDays(const std::function<bool(VLCalendarWeekday &day)> &change)
{
    bool changed = false;
    for (VLDateTime date : selectedDays()) {
        VLCalendarWeekday *effective = m_calendar->calendarWeekDayForDate(date);
        if (!effective)
            continue;
        // A day inside an exception goes back to its weekday of the
        // standard week; a plain day compares with the calendar's weekday.
        const VLCalendarWeekday *reference = effective->dayType() != VLCalendarWeekday::VLExceptionDayType
            ? m_calendar->weekDayWithDayType(effective->dayType())
            : m_calendar->standartWeekDayForDate(date);
        auto day = std::make_shared<VLCalendarWeekday>(*effective, m_calendar);
        const QString name = effective->exceptionName();
        if (!change(*day))
            continue;
        changed = true;
        day->setDayType(VLCalendarWeekday::VLExceptionDayType);
        day->setFromDate(date);
        day->setToDate(date);
        day->setExceptionName(name);
        if (reference && day->areWorkingTimesEqual(*reference)) {
            if (m_calendar->isBaseCalendar())
                m_calendar->resetExceptionFromDate(date, date);
            else
                m_calendar->resetResourceExceptionFromDate(date, date);
        } else if (m_calendar->isBaseCalendar()) {
            m_calendar->addException(*day);
        } else {
            m_calendar->addResourceException(*day, false);
        }
    }
    return changed;
}

void VLWorkingTimeMonthPage::onWorkfreeClicked()
{
    if (!m_calendar)
        return;
    if (m_fields.isWorkfreeMixed()) {
        m_fields.workfreeCheckBox()->setCheckState(Qt::PartiallyChecked);
        return;
    }
    const bool workfree = m_fields.isWorkfreeChecked();
    const auto change = [workfree](VLCalendarWeekday &day) {
        day.setIsWorkfree(workfree);
        return true;
    };
    if (!m_weekdays->selectedIndexes().empty()) {
        VLWorkingTimesFields::editWeekdays(*m_calendar, selectedDayTypes(), change);
        finishWeekdayEdits();
        return;
    }
    editDays(change);
    finishDayEdits();
}

void VLWorkingTimeMonthPage::onTimeChanged(int period, bool to)
{
    if (!m_calendar)
        return;
    const int value = m_fields.storedValue(period, to);
    if (!m_weekdays->selectedIndexes().empty()) {
        if (VLWorkingTimesFields::editWeekdays(*m_calendar, selectedDayTypes(), [period, to, value](VLCalendarWeekday &day) {
                return VLWorkingTimesFields::applyTime(day, period, to, value);
            }))
            finishWeekdayEdits();
        return;
    }
    const bool changed = editDays([period, to, value](VLCalendarWeekday &day) {
        const bool wasWorking = day.isWorkingDay();
        if (wasWorking && (to ? day.toTimeAtIndex(period) : day.fromTimeAtIndex(period)) == value)
            return false;
        day.setIsWorkfree(false);
        VLWorkingTimesFields::applyTime(day, period, to, value);
        return true;
    });
    if (changed)
        finishDayEdits();
}

void VLWorkingTimeMonthPage::onResetClicked()
{
    if (!m_calendar)
        return;
    if (!m_weekdays->selectedIndexes().empty()) {
        VLWorkingTimesFields::editWeekdays(*m_calendar, selectedDayTypes(), [](VLCalendarWeekday &day) {
            day.reset();
            return true;
        });
        finishWeekdayEdits();
    } else if (!m_days->selectedIndexes().empty()) {
        for (VLDateTime date : selectedDays()) {
            if (m_calendar->isBaseCalendar())
                m_calendar->resetExceptionFromDate(date, date);
            else
                m_calendar->resetResourceExceptionFromDate(date, date);
        }
        finishDayEdits();
    }
    if (fromPicker(0)->isEnabled())
        fromPicker(0)->setFocus(Qt::OtherFocusReason);
    else
        workfreeCheckBox()->setFocus(Qt::OtherFocusReason);
}

void VLWorkingTimeMonthPage::onDateNavClicked(int segment)
{
    if (!validateWorkingTimes())
        return;
    VLDateTime month = m_beginOfCurrentMonth;
    if (segment == 0)
        month = beginOfMonth(m_beginOfCurrentMonth - VLMinutesPerDay);
    else if (segment == 1)
        month = today();
    else
        month = m_beginOfCurrentMonth + numberOfDaysInMonth(m_beginOfCurrentMonth) * VLMinutesPerDay;
    deselectAll();
    showMonth(month);
    initAdvancedProps();
}

void VLWorkingTimeMonthPage::onYearChosen(int year)
{
    if (!validateWorkingTimes()) {
        buildYearMenu();
        return;
    }
    deselectAll();
    showMonth(makeDate(year, monthOfYear(m_beginOfCurrentMonth), 1));
    initAdvancedProps();
}

QList<VLCalendarWeekday *> VLWorkingTimeMonthPage::listedExceptions() const
{
    return m_exceptions;
}

void VLWorkingTimeMonthPage::rebuildExceptions()
{
    m_rebuilding = true;
    m_exceptions.clear();
    if (m_calendar) {
        const VLCalendarWeekdayList &list
            = m_calendar->isBaseCalendar() ? m_calendar->exceptions() : m_calendar->resourceExceptions();
        for (const auto &day : list)
            m_exceptions.append(day.get());
    }
    m_exceptionsTable->clearContents();
    m_exceptionsTable->setRowCount(int(m_exceptions.size()));
    for (int row = 0; row < m_exceptions.size(); ++row) {
        const VLCalendarWeekday *day = m_exceptions.at(row);
        m_exceptionsTable->setItem(row, MonthPageName, new QTableWidgetItem(day->exceptionName()));
        for (const int column : { int(MonthPageFrom), int(MonthPageTo) }) {
            auto *item = new QTableWidgetItem;
            item->setData(Qt::EditRole, monthPageQDate(column == MonthPageFrom ? day->fromDate() : day->toDate()));
            m_exceptionsTable->setItem(row, column, item);
        }
    }
    m_exceptionsTable->resizeColumnToContents(MonthPageFrom);
    m_exceptionsTable->resizeColumnToContents(MonthPageTo);
    m_exceptionsTable->resizeRowsToContents();
    m_removeException->setEnabled(false);
    m_selectedRows.clear();
    m_rebuilding = false;
}

void VLWorkingTimeMonthPage::selectExceptionRows(const QList<int> &rows)
{
    m_rebuilding = true;
    m_exceptionsTable->clearSelection();
    m_rebuilding = false;
    for (int row : rows)
        m_exceptionsTable->selectRow(row);
    if (rows.isEmpty())
        exceptionSelectionChanged();
}

void VLWorkingTimeMonthPage::exceptionSelectionChanged()
{
    if (m_rebuilding || !m_calendar)
        return;
    QList<int> rows;
    for (const QModelIndex &index : m_exceptionsTable->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    // Other ranges only while the times shown pass: the rows chosen stay.
    if (rows != m_selectedRows && !validateWorkingTimes()) {
        m_rebuilding = true;
        m_exceptionsTable->clearSelection();
        for (int row : std::as_const(m_selectedRows))
            m_exceptionsTable->selectRow(row);
        m_rebuilding = false;
        return;
    }
    m_selectedRows = rows;
    m_removeException->setEnabled(!rows.isEmpty());
    m_weekdays->deselectAllCells();
    m_days->deselectAllCells();
    if (rows.isEmpty() || rows.constFirst() >= m_exceptions.size()) {
        initAdvancedProps();
        return;
    }
    showMonth(m_exceptions.at(rows.constFirst())->fromDate());
    const VLDateTime monthEnd = m_beginOfCurrentMonth + (numberOfDaysInMonth(m_beginOfCurrentMonth) - 1) * VLMinutesPerDay;
    for (int row : rows) {
        if (row >= m_exceptions.size())
            continue;
        const VLCalendarWeekday *day = m_exceptions.at(row);
        for (VLDateTime date = std::max(day->fromDate(), m_beginOfCurrentMonth);
             date <= std::min(day->toDate(), monthEnd); date += VLMinutesPerDay) {
            const qint64 index = (date - m_firstDay) / VLMinutesPerDay;
            m_days->setCellSelected(int(index / 7), int(index % 7), true);
        }
    }
    if (m_days->selectedIndexes().empty())
        m_weekdays->setCellSelected(0, 0, true);
    initAdvancedProps();
}

void VLWorkingTimeMonthPage::exceptionItemChanged(int row, int column)
{
    if (m_rebuilding || !m_calendar || row < 0 || row >= m_exceptions.size())
        return;
    VLCalendarWeekday *exception = m_exceptions.at(row);
    QTableWidgetItem *item = m_exceptionsTable->item(row, column);
    if (column == MonthPageName) {
        const QString name = item->text().trimmed();
        if (name.isEmpty()) {
            // A range keeps a name: the old one comes back.
            m_rebuilding = true;
            item->setText(exception->exceptionName());
            m_rebuilding = false;
            VLErrorPopover::showRelativeToRect(m_exceptionsTable->visualItemRect(item), m_exceptionsTable->viewport(),
                VLLocalizedString(QStringLiteral("VLErrorStrings"), QStringLiteral("ValueNotEmpty")));
            QApplication::beep();
            return;
        }
        exception->setExceptionName(item->text());
        setupDaysMatrix();
        return;
    }
    const QDate typed = item->data(Qt::EditRole).toDate();
    if (!typed.isValid())
        return;
    const VLDateTime date = monthPageDate(typed);
    const VLDateTime oldFrom = exception->fromDate();
    const VLDateTime oldTo = exception->toDate();
    if ((column == MonthPageFrom ? oldFrom : oldTo) == date)
        return;
    auto moved = std::make_shared<VLCalendarWeekday>(*exception, m_calendar);
    if (column == MonthPageFrom) {
        moved->setFromDate(date);
        if (moved->toDate() < date)
            moved->setToDate(date);
    } else {
        moved->setToDate(date);
        if (moved->fromDate() > date)
            moved->setFromDate(date);
    }
    if (m_calendar->isBaseCalendar()) {
        m_calendar->resetExceptionFromDate(oldFrom, oldTo);
        m_calendar->addException(*moved);
    } else {
        m_calendar->resetResourceExceptionFromDate(oldFrom, oldTo);
        m_calendar->addResourceException(*moved, true);
    }
    finishDayEdits();
    selectExceptionRows({ int(std::min<qsizetype>(row, m_exceptions.size() - 1)) });
    m_exceptionsTable->setFocus(Qt::OtherFocusReason);
}

void VLWorkingTimeMonthPage::onRemoveExceptionsClicked()
{
    if (!m_calendar || !validateWorkingTimes())
        return;
    QList<int> rows;
    for (const QModelIndex &index : m_exceptionsTable->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end(), std::greater<>());
    QList<std::pair<VLDateTime, VLDateTime>> ranges;
    for (int row : rows) {
        if (row < m_exceptions.size())
            ranges.append({ m_exceptions.at(row)->fromDate(), m_exceptions.at(row)->toDate() });
    }
    for (const auto &[from, to] : ranges) {
        if (m_calendar->isBaseCalendar())
            m_calendar->resetExceptionFromDate(from, to);
        else
            m_calendar->resetResourceExceptionFromDate(from, to);
    }
    deselectAll();
    finishDayEdits();
}

void VLWorkingTimeMonthPage::loadICalFile()
{
    if (!m_calendar)
        return;
    auto *dialog = new QFileDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("VLLoadIcsFilePanel"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(monthPageText("VLICalFilesFilter"));
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QFileDialog::finished, this, [this, dialog](int result) {
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            importHolidayFiles(dialog->selectedFiles());
    });
    dialog->open();
}

bool VLWorkingTimeMonthPage::importHolidayFiles(const QStringList &paths)
{
    m_lastImportProblem.clear();
    if (!m_calendar || paths.isEmpty())
        return false;
    QStringList problems;
    QList<QByteArray> files;
    for (const QString &path : paths) {
        QFile file(path);
        if (file.size() > monthPageMaxHolidayFileBytes) {
            problems << monthPageText("VLHolidayFileTooLarge").arg(QFileInfo(path).fileName());
            continue;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            problems << monthPageText("VLHolidayFileUnreadable").arg(QFileInfo(path).fileName(), file.errorString());
            continue;
        }
        files.append(file.readAll());
    }
    const auto ownList = [this]() -> const VLCalendarWeekdayList & {
        return m_calendar->isBaseCalendar() ? m_calendar->exceptions() : m_calendar->resourceExceptions();
    };
    const auto before = monthPageRanges(ownList());
    if (!files.isEmpty()) {
        VLError error;
        const VLDateTime start = isDate(m_projectStart) ? m_projectStart : today();
        if (!VLICalHolidayParser::addHolidaysToCalendar(*m_calendar, start, files, &error))
            problems << error.failureReason();
        if (m_calendar->isBaseCalendar())
            m_calendar->updateSummaries();
    }
    if (problems.isEmpty() && monthPageRanges(ownList()) == before)
        problems << monthPageText("VLHolidayFileEmpty");
    deselectAll();
    finishDayEdits();
    if (problems.isEmpty())
        return true;
    m_lastImportProblem = problems.join(QLatin1Char('\n'));
    auto *box = new QMessageBox(QMessageBox::Warning, monthPageText("VLHolidayImportTitle"),
        monthPageText("VLHolidayImportProblem"), QMessageBox::Ok, window());
    box->setObjectName(QStringLiteral("VLHolidayImportProblem"));
    box->setInformativeText(m_lastImportProblem);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
    return false;
}

bool VLWorkingTimeMonthPage::validateWorkingTimes()
{
    m_fields.commitEditing();
    bool allWorkfree = m_calendar != nullptr;
    for (qint32 type = 1; type <= 7 && m_calendar; ++type) {
        const VLCalendarWeekday *day = m_calendar->weekDayWithDayType(type);
        if (!day || day->isWorkingDay())
            allWorkfree = false;
    }
    const bool anySelected = !m_weekdays->selectedIndexes().empty() || !m_days->selectedIndexes().empty();
    const std::optional<VLWorkingTimeRefusal> refusal = m_fields.refusal(allWorkfree, m_calendar && anySelected);
    return VLWorkingTimesFields::showRefusal(refusal, refusal ? m_fields.controlFor(*refusal, m_weekdays) : nullptr);
}

std::optional<bool> VLWorkingTimeMonthPage::matrixShouldChangeSelection(VLDayMatrix *, QMouseEvent *)
{
    return validateWorkingTimes();
}
