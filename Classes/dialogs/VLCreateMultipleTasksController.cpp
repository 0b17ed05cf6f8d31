#include "VLCreateMultipleTasksController.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLDateTexts.h"
#include "VLDateTime.h"
#include "VLDurationField.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLPlanOptions.h"
#include "VLProject.h"
#include "VLRecurrenceDates.h"
#include "VLRecurringTaskData.h"
#include "VLSegmentedControl.h"
#include "VLTask.h"

#include <QtCore/QLocale>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString recurringSheetStrings = QStringLiteral("VLCreateMultipleTasks");
// The largest frequency the steppers offer: a step of this many days,
// weeks or years already leaves any plan behind.
constexpr int recurringMaximumFrequency = 999;

// What a new pattern takes from its plan.
class PlanDefaults : public VLRecurringTaskProject
{
public:
    explicit PlanDefaults(const VLProject &plan)
        : m_plan(plan)
    {
    }
    VLDateTime recurringTaskStartDate() const override { return m_plan.startDate(); }
    qint64 recurringTaskMinutesPerDay() const override { return m_plan.options().minutesPerDay(); }
    qint32 recurringTaskDurationFormat() const override { return qint32(m_plan.options().durationFormat()); }
    qint64 recurringTaskWeekStartDay() const override { return m_plan.options().weekStartDay(); }

private:
    const VLProject &m_plan;
};

QString recurringErrorText(const char *key)
{
    return VLLocalizedString(VLErrorStringTable, QString::fromLatin1(key));
}

// Sunday-based weekday of position i when weeks begin on the locale's
// first weekday.
int recurringWeekdayAtPosition(int position)
{
    const int first = int(QLocale().firstDayOfWeek()) % 7;
    return (first + position) % 7;
}

QSpinBox *recurringSpinBox(const char *name, int minimum, int maximum)
{
    auto *box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setAccelerated(true);
    return box;
}

QRadioButton *recurringRadio(const QString &text, const char *name)
{
    auto *button = new QRadioButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QComboBox *recurringComboBox(const char *name)
{
    auto *box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A row of controls with the labels between them, left aligned.
QWidget *recurringRow(std::initializer_list<QWidget *> widgets)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return line;
}

void recurringSetComboByData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index);
}

} // namespace

bool VLCreateMultipleTasksController::canRun(QWidget *window)
{
    return window != nullptr;
}

VLCreateMultipleTasksController *VLCreateMultipleTasksController::runModalSheetWithProject(
    QWidget *window, VLProject *project, qint64 row)
{
    if (!project || !canRun(window))
        return nullptr;
    const PlanDefaults defaults(*project);
    auto *sheet = new VLCreateMultipleTasksController(window, project, std::make_shared<VLRecurringTaskData>(&defaults));
    sheet->m_row = std::max<qint64>(row, 0);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLCreateMultipleTasksController *VLCreateMultipleTasksController::runModalSheetWithTask(QWidget *window, VLTask *task)
{
    auto *project = task ? dynamic_cast<VLProject *>(task->project()) : nullptr;
    if (!project || !task->recurringSummary() || !canRun(window))
        return nullptr;
    // A copy, so that Cancel leaves the series as it was. A series read from
    // a file without its pattern starts from the plan's defaults, named and
    // started as the series is.
    std::shared_ptr<VLRecurringTaskData> data;
    if (task->recurringTaskData()) {
        data = task->recurringTaskData()->copy();
    } else {
        const PlanDefaults defaults(*project);
        data = std::make_shared<VLRecurringTaskData>(&defaults);
        data->setName(task->name());
        data->setStart(task->start());
        data->setFinish(task->start());
    }
    auto *sheet = new VLCreateMultipleTasksController(window, project, data);
    sheet->m_task = task;
    return beginSheet(sheet) ? sheet : nullptr;
}

VLCreateMultipleTasksController::VLCreateMultipleTasksController(
    QWidget *window, VLProject *project, std::shared_ptr<VLRecurringTaskData> data)
    : VLSheetController(window, QStringLiteral("VLCreateMultipleTasks"), recurringSheetStrings)
    , m_project(project)
    , m_data(std::move(data))
    , m_name(new QLineEdit)
    , m_duration(new VLDurationField(project))
    , m_start(new VLDatePicker)
    , m_periodical(recurringComboBox("periodical"))
    , m_finishAfter(recurringRadio(localized(QStringLiteral("after")), "finishAfter"))
    , m_occurrences(recurringSpinBox("occurrences", 0, int(VLRecurrenceMaxOccurrences)))
    , m_finishOn(recurringRadio(localized(QStringLiteral("on")), "finishOn"))
    , m_finishDate(new VLDatePicker)
    , m_calendar(recurringComboBox("calendar"))
    , m_ignoreResourceCalendar(new QCheckBox(localized(QStringLiteral("IgnoreResourceCalendar"))))
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_name->setObjectName(QStringLiteral("taskName"));
    m_duration->setObjectName(QStringLiteral("duration"));
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setShowsTime(true);
    m_finishDate->setObjectName(QStringLiteral("finishDate"));
    m_finishDate->setShowsTime(true);
    m_ignoreResourceCalendar->setObjectName(QStringLiteral("ignoreResourceCalendar"));
    for (const char *key : { "PeriodicalNo", "PeriodicalDaily", "PeriodicalWeekly", "PeriodicalMonthly", "PeriodicalYearly" })
        m_periodical->addItem(localized(QString::fromLatin1(key)));
    fillCalendars();

    QFormLayout *form = formLayout();
    form->addRow(localized(QStringLiteral("Name")), m_name);
    form->addRow(localized(QStringLiteral("Duration")), m_duration);
    form->addRow(localized(QStringLiteral("Start")), m_start);
    form->addRow(localized(QStringLiteral("Periodical")), m_periodical);
    auto *pages = new QWidget;
    pages->setObjectName(QStringLiteral("periodicalProps"));
    auto *pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    m_pages[0] = new QWidget;
    m_pages[1] = buildDailyPage();
    m_pages[2] = buildWeeklyPage();
    m_pages[3] = buildMonthlyPage();
    m_pages[4] = buildYearlyPage();
    for (QWidget *page : m_pages) {
        pagesLayout->addWidget(page);
        page->hide();
    }
    form->addRow(QString(), pages);
    auto *finishCount = new QLabel(localized(QStringLiteral("occurrences")));
    auto *range = new QButtonGroup(this);
    range->addButton(m_finishAfter);
    range->addButton(m_finishOn);
    form->addRow(localized(QStringLiteral("Finish")), recurringRow({ m_finishAfter, m_occurrences, finishCount }));
    form->addRow(QString(), recurringRow({ m_finishOn, m_finishDate }));
    form->addRow(localized(QStringLiteral("Calendar")), m_calendar);
    form->addRow(QString(), m_ignoreResourceCalendar);
    m_occurrences->setAccessibleName(localized(QStringLiteral("occurrences")));
    m_finishDate->setAccessibleName(localized(QStringLiteral("Finish")));

    // Every control writes into the pattern at once.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) { m_data->setName(text); });
    connect(m_duration, &QAbstractSpinBox::editingFinished, this, [this] {
        if (m_filling || m_duration->text().trimmed().isEmpty())
            return;
        qint64 minutes = 0;
        qint32 format = 0;
        QString refusal;
        if (!m_duration->readDuration(&minutes, &format, &refusal)) {
            refuseInput(m_duration, refusal);
            return;
        }
        edit([this, minutes, format] {
            m_data->setDuration(minutes);
            m_data->setDurationFormat(format);
        });
    });
    m_start->setValueChangedHandler([this] {
        const QDateTime date = m_start->objectValue().toDateTime();
        if (!m_filling && date.isValid())
            edit([this, date] { m_data->setStart(VLDateTimeFromDate(date)); });
    });
    m_finishDate->setValueChangedHandler([this] {
        const QDateTime date = m_finishDate->objectValue().toDateTime();
        if (!m_filling && date.isValid())
            edit([this, date] { m_data->setFinish(VLDateTimeFromDate(date)); });
    });
    connect(m_periodical, &QComboBox::currentIndexChanged, this,
        [this](int index) { edit([this, index] { m_data->setRecurrenceType(index); }); });
    connect(m_finishOn, &QRadioButton::toggled, this,
        [this](bool on) { edit([this, on] { m_data->setUseEndDate(on); }, false); });
    connect(m_occurrences, &QSpinBox::valueChanged, this,
        [this](int count) { edit([this, count] { m_data->setOccurrences(count); }); });
    connect(m_calendar, &QComboBox::currentIndexChanged, this,
        [this](int index) { edit([this, index] { m_data->setCalendarIndex(index); }); });
    connect(m_ignoreResourceCalendar, &QCheckBox::toggled, this,
        [this](bool on) { edit([this, on] { m_data->setIgnoreResourceCalendar(on); }, false); });

    m_start->setDefaultDate(dateFromVLDateTime(m_project->startDate()));
    m_finishDate->setDefaultDate(dateFromVLDateTime(m_project->startDate()));
    initSheet();
}

VLCreateMultipleTasksController::~VLCreateMultipleTasksController() = default;

QWidget *VLCreateMultipleTasksController::buildDailyPage()
{
    m_dailyEvery = recurringSpinBox("dailyEvery", 1, recurringMaximumFrequency);
    m_dailyDays = recurringRadio(localized(QStringLiteral("days")), "dailyDays");
    m_dailyWorkingDays = recurringRadio(localized(QStringLiteral("workingDays")), "dailyWorkingDays");
    auto *group = new QButtonGroup(this);
    group->addButton(m_dailyDays);
    group->addButton(m_dailyWorkingDays);
    m_dailyEvery->setAccessibleName(localized(QStringLiteral("Every")));
    connect(m_dailyEvery, &QSpinBox::valueChanged, this,
        [this](int every) { edit([this, every] { m_data->setDailyFrequency(every); }); });
    connect(m_dailyWorkingDays, &QRadioButton::toggled, this,
        [this](bool on) { edit([this, on] { m_data->setDailyWorkday(on); }); });
    auto *page = recurringRow({ new QLabel(localized(QStringLiteral("Every"))), m_dailyEvery, m_dailyDays, m_dailyWorkingDays });
    page->setObjectName(QStringLiteral("dailyPage"));
    return page;
}

QWidget *VLCreateMultipleTasksController::buildWeeklyPage()
{
    m_weeklyEvery = recurringSpinBox("weeklyEvery", 1, recurringMaximumFrequency);
    m_weeklyEvery->setAccessibleName(localized(QStringLiteral("Every")));
    m_weekdays = new VLSegmentedControl;
    m_weekdays->setObjectName(QStringLiteral("weekdays"));
    m_weekdays->setFocusPolicy(Qt::StrongFocus);
    m_weekdays->setAccessibleName(localized(QStringLiteral("weeks")));
    const QVariantMap formats = dateTimeFormats();
    const QStringList shortNames = formats.value(VLVeryShortWeekDayNameArrayKey).toStringList();
    const QStringList names = formats.value(VLWeekDayNameArrayKey).toStringList();
    VLSegmentedCell cell;
    cell.setSegmentCount(7);
    cell.setTrackingMode(VLSegmentedCell::TrackingMode::SelectAny);
    for (int segment = 0; segment < 7; ++segment) {
        const int day = recurringWeekdayAtPosition(segment);
        cell.setTag(day, segment);
        cell.setLabel(day < shortNames.size() ? shortNames.at(day) : QString::number(day), segment);
        cell.setToolTip(day < names.size() ? names.at(day) : QString(), segment);
        cell.setWidth(28, segment);
    }
    m_weekdays->setCell(cell);
    m_weekdays->setAction([this](int segment) { weekdaysChanged(segment); });
    connect(m_weeklyEvery, &QSpinBox::valueChanged, this,
        [this](int every) { edit([this, every] { m_data->setWeeklyFrequency(every); }); });
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("weeklyPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(recurringRow({ new QLabel(localized(QStringLiteral("Every"))), m_weeklyEvery,
        new QLabel(localized(QStringLiteral("weeks"))) }));
    layout->addWidget(recurringRow({ m_weekdays }));
    return page;
}

QWidget *VLCreateMultipleTasksController::buildMonthlyPage()
{
    m_monthlyEvery = recurringSpinBox("monthlyEvery", 1, int(VLRecurrenceMaxMonthStep));
    m_monthlyEvery->setAccessibleName(localized(QStringLiteral("Every")));
    m_monthlyOn = recurringRadio(localized(QStringLiteral("on")), "monthlyOn");
    m_monthlyDay = recurringSpinBox("monthlyDay", 1, 31);
    m_monthlyDay->setAccessibleName(localized(QStringLiteral("on")));
    m_monthlyOnThe = recurringRadio(localized(QStringLiteral("onthe")), "monthlyOnThe");
    m_monthlyOrdinal = recurringComboBox("monthlyWhichWeekday");
    m_monthlyWeekday = recurringComboBox("monthlyWeekday");
    for (const char *key : { "First", "Second", "Third", "Fourth", "Last" })
        m_monthlyOrdinal->addItem(localized(QString::fromLatin1(key)));
    fillWeekdayChoices(m_monthlyWeekday);
    auto *group = new QButtonGroup(this);
    group->addButton(m_monthlyOn);
    group->addButton(m_monthlyOnThe);
    // Each mode keeps its own step; the field edits the one shown.
    connect(m_monthlyEvery, &QSpinBox::valueChanged, this, [this](int every) {
        edit([this, every] {
            if (m_data->monthlyRelative())
                m_data->setMonthlyRelativeFrequency(every);
            else
                m_data->setMonthlyAbsoluteFrequency(every);
        });
    });
    connect(m_monthlyOnThe, &QRadioButton::toggled, this,
        [this](bool on) { edit([this, on] { m_data->setMonthlyRelative(on); }); });
    connect(m_monthlyDay, &QSpinBox::valueChanged, this,
        [this](int day) { edit([this, day] { m_data->setMonthlyAbsoluteDay(day); }); });
    connect(m_monthlyOrdinal, &QComboBox::currentIndexChanged, this,
        [this](int index) { edit([this, index] { m_data->setMonthlyRelativeOrdinal(index); }); });
    connect(m_monthlyWeekday, &QComboBox::currentIndexChanged, this, [this](int index) {
        edit([this, index] { m_data->setMonthlyRelativeDay(m_monthlyWeekday->itemData(index).toInt()); });
    });
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("monthlyPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(recurringRow({ new QLabel(localized(QStringLiteral("Every"))), m_monthlyEvery,
        new QLabel(localized(QStringLiteral("months"))) }));
    layout->addWidget(recurringRow({ m_monthlyOn, m_monthlyDay }));
    layout->addWidget(recurringRow({ m_monthlyOnThe, m_monthlyOrdinal, m_monthlyWeekday }));
    return page;
}

QWidget *VLCreateMultipleTasksController::buildYearlyPage()
{
    m_yearlyOn = recurringRadio(localized(QStringLiteral("on")), "yearlyOn");
    m_yearlyDay = recurringSpinBox("yearlyDay", 1, 31);
    m_yearlyDay->setAccessibleName(localized(QStringLiteral("on")));
    m_yearlyMonth = recurringComboBox("yearlyMonth");
    m_yearlyOnThe = recurringRadio(localized(QStringLiteral("onthe")), "yearlyOnThe");
    m_yearlyOrdinal = recurringComboBox("yearlyWhichWeekday");
    m_yearlyWeekday = recurringComboBox("yearlyWeekday");
    m_yearlyMonth2 = recurringComboBox("yearlyMonth2");
    for (const char *key : { "First", "Second", "Third", "Fourth", "Last" })
        m_yearlyOrdinal->addItem(localized(QString::fromLatin1(key)));
    fillWeekdayChoices(m_yearlyWeekday);
    fillMonthChoices(m_yearlyMonth);
    fillMonthChoices(m_yearlyMonth2);
    auto *group = new QButtonGroup(this);
    group->addButton(m_yearlyOn);
    group->addButton(m_yearlyOnThe);
    connect(m_yearlyOn, &QRadioButton::toggled, this,
        [this](bool on) { edit([this, on] { m_data->setYearlyAbsolute(on); }); });
    connect(m_yearlyDay, &QSpinBox::valueChanged, this, [this] { yearlyDateChanged(); });
    connect(m_yearlyMonth, &QComboBox::currentIndexChanged, this, [this] { yearlyDateChanged(); });
    connect(m_yearlyOrdinal, &QComboBox::currentIndexChanged, this,
        [this](int index) { edit([this, index] { m_data->setYearlyRelativeOrdinal(index); }); });
    connect(m_yearlyWeekday, &QComboBox::currentIndexChanged, this, [this](int index) {
        edit([this, index] { m_data->setYearlyRelativeDay(m_yearlyWeekday->itemData(index).toInt()); });
    });
    connect(m_yearlyMonth2, &QComboBox::currentIndexChanged, this,
        [this](int index) { edit([this, index] { m_data->setYearlyRelativeMonth(index + 1); }); });
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("yearlyPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(recurringRow({ m_yearlyOn, m_yearlyDay, m_yearlyMonth }));
    layout->addWidget(recurringRow({ m_yearlyOnThe, m_yearlyOrdinal, m_yearlyWeekday, m_yearlyMonth2 }));
    return page;
}

void VLCreateMultipleTasksController::fillWeekdayChoices(QComboBox *box) const
{
    const QStringList names = dateTimeFormats().value(VLWeekDayNameArrayKey).toStringList();
    for (int position = 0; position < 7; ++position) {
        const int day = recurringWeekdayAtPosition(position);
        box->addItem(day < names.size() ? names.at(day) : QString::number(day), day);
    }
}

void VLCreateMultipleTasksController::fillMonthChoices(QComboBox *box) const
{
    const QStringList names = dateTimeFormats().value(VLMonthNameArrayKey).toStringList();
    for (int month = 0; month < 12; ++month)
        box->addItem(month < names.size() ? names.at(month) : QString::number(month + 1));
}

void VLCreateMultipleTasksController::fillCalendars()
{
    m_calendar->addItem(VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLBlankCalendar")));
    const VLCalendarList &calendars = m_project->calendarList();
    const QString suffix = VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLProjectStandartCalendarSuffix"));
    for (qint64 i = 0; i < calendars.calendarCount(); ++i) {
        VLCalendar *calendar = calendars.calendarAtIndex(i);
        m_calendar->addItem(calendar->name() + (calendar == m_project->projectCalendar() ? suffix : QString()));
    }
}

VLCalendar *VLCreateMultipleTasksController::chosenCalendar() const
{
    VLCalendar *calendar = m_data->calendarIndex() < 1 ? nullptr : m_project->calendarList().calendarAtIndex(m_data->calendarIndex() - 1);
    return calendar ? calendar : m_project->projectCalendar();
}

bool VLCreateMultipleTasksController::durationIsElapsed() const
{
    return isEnumeratedDurationFormat(m_data->durationFormat());
}

void VLCreateMultipleTasksController::edit(const std::function<void()> &write, bool recalculate)
{
    if (m_filling)
        return;
    write();
    if (recalculate)
        calculateOccurences();
    else
        initSheet();
}

void VLCreateMultipleTasksController::calculateOccurences()
{
    acceptInput();
    const VLRecurrenceResult result = calculateRecurrenceDates(*m_data, chosenCalendar(), durationIsElapsed());
    initSheet();
    // The reason shows beside the field; the focus stays where it is.
    QWidget *field = nullptr;
    QString reason;
    switch (result) {
    case VLRecurrenceResult::FrequencyBelowOne:
        field = m_data->recurrenceType() == 1 ? m_dailyEvery : m_data->recurrenceType() == 2 ? m_weeklyEvery : m_monthlyEvery;
        reason = recurringErrorText("ValueGreaterThanZero");
        break;
    case VLRecurrenceResult::MonthStepTooLarge:
        field = m_monthlyEvery;
        reason = recurringErrorText("ValueSmallerThanOrEqualValue").arg(VLRecurrenceMaxMonthStep);
        break;
    default:
        if (m_data->occurrences() == 0) {
            field = m_occurrences;
            reason = recurringErrorText("ValueGreaterThanZero");
        }
        break;
    }
    if (field && isVisible())
        VLErrorPopover::showRelativeToRect(field->rect(), field, reason);
}

void VLCreateMultipleTasksController::initSheet()
{
    const bool filling = m_filling;
    m_filling = true;
    const VLRecurringTaskData &data = *m_data;
    m_name->setText(data.name());
    m_start->setObjectValue(dateFromVLDateTime(data.start()));
    m_finishDate->setObjectValue(dateFromVLDateTime(data.finish()));
    m_duration->setText(
        VLTask::durationStringValue(data.duration(), static_cast<VLDurationFormat>(data.durationFormat()), m_project));
    m_occurrences->setValue(int(std::clamp<qint64>(data.occurrences(), 0, VLRecurrenceMaxOccurrences)));
    m_periodical->setCurrentIndex(std::clamp(data.recurrenceType(), 0, 4));
    m_finishOn->setChecked(data.useEndDate());
    m_finishAfter->setChecked(!data.useEndDate());
    m_finishDate->setEnabled(data.useEndDate());
    m_occurrences->setEnabled(!data.useEndDate());
    showPage();
    m_filling = filling;
}

void VLCreateMultipleTasksController::showPage()
{
    const int type = std::clamp(m_data->recurrenceType(), 0, 4);
    for (int i = 0; i < 5; ++i)
        m_pages[i]->setVisible(i == type);
    VLRecurringTaskData &data = *m_data;
    switch (type) {
    case 1:
        m_dailyEvery->setValue(int(data.dailyFrequency()));
        m_dailyWorkingDays->setChecked(data.dailyWorkday());
        m_dailyDays->setChecked(!data.dailyWorkday());
        break;
    case 2: {
        m_weeklyEvery->setValue(int(data.weeklyFrequency()));
        bool any = false;
        for (int segment = 0; segment < 7; ++segment) {
            const bool on = data.weeklyFlagForDay(m_weekdays->cell().tag(segment));
            m_weekdays->setSelected(on, segment);
            any = any || on;
        }
        // At least one weekday is always chosen: the start's own.
        if (!any) {
            const qint64 day = dayOfWeek(data.start());
            const std::function<void(bool)> setters[] = { [&](bool on) { data.setWeeklySunday(on); },
                [&](bool on) { data.setWeeklyMonday(on); }, [&](bool on) { data.setWeeklyTuesday(on); },
                [&](bool on) { data.setWeeklyWendsday(on); }, [&](bool on) { data.setWeeklyThursday(on); },
                [&](bool on) { data.setWeeklyFriday(on); }, [&](bool on) { data.setWeeklySaturday(on); } };
            setters[day](true);
            for (int segment = 0; segment < 7; ++segment)
                m_weekdays->setSelected(m_weekdays->cell().tag(segment) == day, segment);
        }
        break;
    }
    case 3:
        m_monthlyDay->setValue(int(data.monthlyAbsoluteDay()));
        m_monthlyOrdinal->setCurrentIndex(int(std::clamp<qint64>(data.monthlyRelativeOrdinal(), 0, 4)));
        recurringSetComboByData(m_monthlyWeekday, int(data.monthlyRelativeDay()));
        m_monthlyEvery->setValue(int(data.monthlyRelative() ? data.monthlyRelativeFrequency() : data.monthlyAbsoluteFrequency()));
        m_monthlyOnThe->setChecked(data.monthlyRelative());
        m_monthlyOn->setChecked(!data.monthlyRelative());
        m_monthlyOrdinal->setEnabled(data.monthlyRelative());
        m_monthlyWeekday->setEnabled(data.monthlyRelative());
        m_monthlyDay->setEnabled(!data.monthlyRelative());
        break;
    case 4:
        m_yearlyDay->setValue(int(dayOfMonth(data.yearlyAbsoluteDate())));
        m_yearlyMonth->setCurrentIndex(int(monthOfYear(data.yearlyAbsoluteDate())) - 1);
        m_yearlyOrdinal->setCurrentIndex(int(std::clamp<qint64>(data.yearlyRelativeOrdinal(), 0, 4)));
        recurringSetComboByData(m_yearlyWeekday, int(data.yearlyRelativeDay()));
        m_yearlyMonth2->setCurrentIndex(int(std::clamp<qint64>(data.yearlyRelativeMonth(), 1, 12)) - 1);
        m_yearlyOn->setChecked(data.yearlyAbsolute());
        m_yearlyOnThe->setChecked(!data.yearlyAbsolute());
        m_yearlyDay->setEnabled(data.yearlyAbsolute());
        m_yearlyMonth->setEnabled(data.yearlyAbsolute());
        for (QComboBox *box : { m_yearlyOrdinal, m_yearlyWeekday, m_yearlyMonth2 })
            box->setEnabled(!data.yearlyAbsolute());
        break;
    default:
        break;
    }
    if (isVisible())
        adjustSize();
}

void VLCreateMultipleTasksController::weekdaysChanged(int segment)
{
    bool any = false;
    for (int i = 0; i < 7; ++i)
        any = any || m_weekdays->isSelected(i);
    // The last chosen weekday stays chosen.
    if (!any) {
        m_weekdays->setSelected(true, segment);
        return;
    }
    edit([this] {
        bool flags[7] = {};
        for (int i = 0; i < 7; ++i)
            flags[m_weekdays->cell().tag(i)] = m_weekdays->isSelected(i);
        m_data->setWeeklySunday(flags[0]);
        m_data->setWeeklyMonday(flags[1]);
        m_data->setWeeklyTuesday(flags[2]);
        m_data->setWeeklyWendsday(flags[3]);
        m_data->setWeeklyThursday(flags[4]);
        m_data->setWeeklyFriday(flags[5]);
        m_data->setWeeklySaturday(flags[6]);
    });
}

void VLCreateMultipleTasksController::yearlyDateChanged()
{
    edit([this] {
        const int year = QDate::currentDate().year();
        m_data->setYearlyAbsoluteDate(makeDate(year, m_yearlyMonth->currentIndex() + 1, m_yearlyDay->value()));
    });
}

bool VLCreateMultipleTasksController::validateSheet()
{
    if (m_workfreeAnswered)
        return true;
    acceptInput();
    VLCalendar *calendar = chosenCalendar();
    if (!durationIsElapsed() && calendar) {
        QList<qsizetype> workfree;
        const QList<VLDateTime> &dates = std::as_const(*m_data).startDates();
        for (qsizetype i = 0; i < dates.size(); ++i)
            if (!calendar->isWorkday(dates.at(i)))
                workfree.append(i);
        if (!workfree.isEmpty()) {
            askAboutWorkfreeDates(workfree);
            return false;
        }
    }
    if (m_name->text().trimmed().isEmpty())
        return refuseInput(m_name, recurringErrorText("ValueNotEmpty"));
    if (m_duration->text().trimmed().isEmpty())
        return refuseInput(m_duration, recurringErrorText("ValueNotEmpty"));
    for (VLDatePicker *picker : { m_start, m_finishDate }) {
        if ((picker->isEditing() && !picker->commitEditing()) || !picker->objectValue().toDateTime().isValid())
            return refuseInput(picker, recurringErrorText("ValueNotEmpty"));
    }
    if (m_data->occurrences() == 0) {
        VLErrorPopover::showRelativeToRect(m_occurrences->rect(), m_occurrences, recurringErrorText("ValueGreaterThanZero"));
        return false;
    }
    return true;
}

void VLCreateMultipleTasksController::askAboutWorkfreeDates(const QList<qsizetype> &positions)
{
    auto *question = new VLRecurringWorkfreeSheet(parentWidget(), positions.size(), m_data->startDates().size());
    if (!beginSheet(question))
        return;
    // The question stands above this sheet until it is answered.
    setEnabled(false);
    connect(question, &QDialog::finished, this, [this, question, positions](int code) {
        setEnabled(true);
        const VLRecurringWorkfreeSheet::Choice choice = question->choice();
        if (code != QDialog::Accepted || choice == VLRecurringWorkfreeSheet::CancelOperation)
            return;
        QList<VLDateTime> &dates = m_data->startDates();
        if (choice == VLRecurringWorkfreeSheet::MoveDates) {
            VLCalendar *calendar = chosenCalendar();
            for (qsizetype position : positions)
                dates[position] = calendar->startForDate(dates.at(position), 0, false, false);
        } else {
            for (auto it = positions.crbegin(); it != positions.crend(); ++it)
                dates.removeAt(*it);
        }
        m_workfreeAnswered = true;
        okButton()->click();
    });
}

void VLCreateMultipleTasksController::applySheet()
{
    if (m_task)
        m_project->updateRecurringTask(m_task, *m_data);
    else
        m_project->addRecurringTasks(*m_data, m_row);
}

VLRecurringWorkfreeSheet::VLRecurringWorkfreeSheet(QWidget *window, qsizetype workfreeCount, qsizetype dateCount)
    : VLSheetController(window, QStringLiteral("VLRecurringWorkfree"), recurringSheetStrings)
    , m_options(new QButtonGroup(this))
{
    setSheetTitle(localized(QStringLiteral("ErrorSheetTitle")));
    auto *message = new QLabel(localized(QStringLiteral("ErrorSheetMessageFormat")).arg(workfreeCount).arg(dateCount));
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    contentLayout()->addWidget(message);
    const char *names[] = { "cancelOperation", "continueAndMove", "continueAndIgnore" };
    for (int option = 0; option < 3; ++option) {
        auto *button = recurringRadio(localized(QStringLiteral("ErrorOption%1").arg(option + 1)), names[option]);
        m_options->addButton(button, option);
        contentLayout()->addWidget(button);
    }
    m_options->button(CancelOperation)->setChecked(true);
}

VLRecurringWorkfreeSheet::Choice VLRecurringWorkfreeSheet::choice() const
{
    return Choice(std::clamp(m_options->checkedId(), 0, 2));
}
