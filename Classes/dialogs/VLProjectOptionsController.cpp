#include "VLProjectOptionsController.h"

#include "VLCommons.h"
#include "VLEntry.h"
#include "VLLocalizedString.h"
#include "VLPlanOptions.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStepper.h"

#include <QtCore/QLocale>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

#include <cmath>

namespace {

const QString projectOptionsTable = QStringLiteral("VLProjectOptions");

QString projectOptionsText(const char *key)
{
    return VLLocalizedString(projectOptionsTable, QString::fromLatin1(key));
}

QString projectOptionsStandardText(const char *key)
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key));
}

QComboBox *projectOptionsPopUp(const char *name, const QStringList &items)
{
    auto *popUp = new QComboBox;
    popUp->setObjectName(QString::fromLatin1(name));
    popUp->addItems(items);
    return popUp;
}

QCheckBox *projectOptionsCheckBox(const char *name, const char *titleKey)
{
    auto *box = new QCheckBox(projectOptionsText(titleKey));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The five units of durations and work, in the pop-ups' order.
QStringList projectOptionsUnitNames()
{
    return { projectOptionsStandardText("VLLongMinutesDesc"), projectOptionsStandardText("VLLongHoursDesc"),
        projectOptionsStandardText("VLLongDaysDesc"), projectOptionsStandardText("VLLongWeeksDesc"),
        projectOptionsStandardText("VLLongMonthsDesc") };
}

QWidget *projectOptionsPage(QFormLayout **form)
{
    auto *page = new QWidget;
    *form = new QFormLayout(page);
    (*form)->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*form)->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    (*form)->setHorizontalSpacing(10);
    (*form)->setVerticalSpacing(8);
    (*form)->setContentsMargins(0, 4, 0, 0);
    return page;
}

QWidget *projectOptionsRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

void projectOptionsSelect(QComboBox *popUp, qint64 index)
{
    popUp->setCurrentIndex(index >= 0 && index < popUp->count() ? int(index) : 0);
}

} // namespace

VLProjectOptionsController *VLProjectOptionsController::runModalSheetWithProject(QWidget *window, VLProject *project)
{
    if (!project || !window)
        return nullptr;
    auto *sheet = new VLProjectOptionsController(window, project);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLProjectOptionsController::VLProjectOptionsController(QWidget *window, VLProject *project)
    : VLSheetController(window, QStringLiteral("VLProjectOptions"), projectOptionsTable)
    , m_project(project)
{
    setSheetTitle(localized(QStringLiteral("VLSheetTitle")));
    buildPages();
    setMinimumWidth(520);
    initSheet();
}

void VLProjectOptionsController::buildPages()
{
    m_tabs = new VLSimpleTabHeaderView(this);
    m_tabs->setObjectName(QStringLiteral("tabView"));
    m_tabs->setAccessibleName(localized(QStringLiteral("VLSheetTitle")));
    for (const char *key : { "VLSchedule", "VLCalculation", "VLCalendar" })
        m_tabs->addButtonWithTitle(projectOptionsText(key));
    m_tabs->setDrawSeparatorAsGradient(false);
    m_tabs->setDelegate(this);
    m_pages = new QStackedWidget(this);
    contentLayout()->addWidget(m_tabs);
    contentLayout()->addWidget(m_pages);

    QFormLayout *form = nullptr;
    // Schedule.
    QWidget *schedule = projectOptionsPage(&form);
    m_pubNewTasksStart = projectOptionsPopUp("newTasksStart",
        { projectOptionsText("VLTaskStartProjectStart"), projectOptionsText("VLTaskStartCurrentDate") });
    m_pubDefaultTaskType = projectOptionsPopUp("defaultTaskType",
        { projectOptionsStandardText("VLFixedUnits"), projectOptionsStandardText("VLFixedDuration"),
            projectOptionsStandardText("VLFixedWork") });
    m_pubDurationFormat = projectOptionsPopUp("durationFormat", projectOptionsUnitNames());
    m_pubWorkFormat = projectOptionsPopUp("workFormat", projectOptionsUnitNames());
    m_cbNewTasksAreEffortDriven = projectOptionsCheckBox("newTasksEffortDriven", "VLNewTasksEffortDriven");
    m_cbHonorConstraints = projectOptionsCheckBox("honorConstraints", "VLHonorConstraints");
    m_cbNewTaskAreEstimated = projectOptionsCheckBox("newTasksEstimated", "VLNewTasksEstimated");
    m_cbIndicateEstimated = projectOptionsCheckBox("indicateEstimated", "VLIndicateEstimated");
    form->addRow(projectOptionsText("VLNewTasks"), m_pubNewTasksStart);
    form->addRow(projectOptionsText("VLDefaultTaskType"), m_pubDefaultTaskType);
    form->addRow(projectOptionsText("VLDurationFormat"), m_pubDurationFormat);
    form->addRow(projectOptionsText("VLWorkFormat"), m_pubWorkFormat);
    for (QCheckBox *box : { m_cbNewTasksAreEffortDriven, m_cbHonorConstraints, m_cbNewTaskAreEstimated, m_cbIndicateEstimated })
        form->addRow(QString(), box);
    m_pages->addWidget(schedule);

    // Calculation.
    QWidget *calculation = projectOptionsPage(&form);
    m_pubCostAccrual = projectOptionsPopUp("costAccrual",
        { projectOptionsStandardText("VLCostAccrualStart"), projectOptionsStandardText("VLCostAccrualProrated"),
            projectOptionsStandardText("VLCostAccrualEnd") });
    const auto rateField = [](const char *name, const char *stepperName, const QString &title, QLineEdit **field,
                               VLStepper **stepper) {
        *field = new QLineEdit;
        (*field)->setObjectName(QString::fromLatin1(name));
        (*field)->setAccessibleName(title);
        (*field)->setMinimumWidth(140);
        *stepper = new VLStepper;
        (*stepper)->setObjectName(QString::fromLatin1(stepperName));
        (*stepper)->setAccessibleName(title);
        (*stepper)->setRange(0, 1'000'000'000);
        // The arrows alone: the rate stands in the field beside them.
        (*stepper)->findChild<QLineEdit *>()->hide();
        (*stepper)->setFixedWidth(20);
    };
    rateField("standardRate", "standardRateStepper", projectOptionsText("VLStandardRate"), &m_edtDefaultStandardRate,
        &m_stDefaultStandardRate);
    rateField("overtimeRate", "overtimeRateStepper", projectOptionsText("VLOvertimeRate"), &m_edtDefaultOvertimeRate,
        &m_stDefaultOvertimeRate);
    m_edtCriticalSlackLimit = new QSpinBox;
    m_edtCriticalSlackLimit->setObjectName(QStringLiteral("criticalSlackLimit"));
    m_edtCriticalSlackLimit->setRange(-10'000, 10'000);
    m_edtCriticalSlackLimit->setAccessibleName(projectOptionsText("VLCriticalSlackLimit"));
    auto *days = new QLabel(projectOptionsText("VLDaysUnit"));
    form->addRow(projectOptionsText("VLFixedCostAccrual"), m_pubCostAccrual);
    form->addRow(projectOptionsText("VLStandardRate"), projectOptionsRow({ m_edtDefaultStandardRate, m_stDefaultStandardRate }));
    form->addRow(projectOptionsText("VLOvertimeRate"), projectOptionsRow({ m_edtDefaultOvertimeRate, m_stDefaultOvertimeRate }));
    form->addRow(projectOptionsText("VLCriticalSlackLimit"), projectOptionsRow({ m_edtCriticalSlackLimit, days }));
    m_pages->addWidget(calculation);
    connect(m_edtDefaultStandardRate, &QLineEdit::textEdited, this,
        [this] { rateTextChanged(m_edtDefaultStandardRate, m_stDefaultStandardRate); });
    connect(m_stDefaultStandardRate, &QSpinBox::valueChanged, this,
        [this] { rateStepped(m_edtDefaultStandardRate, m_stDefaultStandardRate); });
    connect(m_edtDefaultOvertimeRate, &QLineEdit::textEdited, this,
        [this] { rateTextChanged(m_edtDefaultOvertimeRate, m_stDefaultOvertimeRate); });
    connect(m_stDefaultOvertimeRate, &QSpinBox::valueChanged, this,
        [this] { rateStepped(m_edtDefaultOvertimeRate, m_stDefaultOvertimeRate); });

    // Calendar. Zero is typeable so that it can be refused with its reason.
    QWidget *calendar = projectOptionsPage(&form);
    const auto hoursField = [](const char *name, const QString &title, double maximum) {
        auto *field = new QDoubleSpinBox;
        field->setObjectName(QString::fromLatin1(name));
        field->setAccessibleName(title);
        field->setDecimals(2);
        field->setRange(0, maximum);
        field->setGroupSeparatorShown(true);
        return field;
    };
    m_edtHoursPerDay = hoursField("hoursPerDay", projectOptionsText("VLHoursPerDay"), 24);
    m_edtHoursPerWeek = hoursField("hoursPerWeek", projectOptionsText("VLHoursPerWeek"), 168);
    m_edtDaysPerMonth = new QSpinBox;
    m_edtDaysPerMonth->setObjectName(QStringLiteral("daysPerMonth"));
    m_edtDaysPerMonth->setAccessibleName(projectOptionsText("VLDaysPerMonth"));
    m_edtDaysPerMonth->setRange(0, 31);
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << QLocale().standaloneMonthName(month);
    m_pubFiscalYearStart = projectOptionsPopUp("fiscalYearStart", months);
    form->addRow(projectOptionsText("VLHoursPerDay"), m_edtHoursPerDay);
    form->addRow(projectOptionsText("VLHoursPerWeek"), m_edtHoursPerWeek);
    form->addRow(projectOptionsText("VLDaysPerMonth"), m_edtDaysPerMonth);
    form->addRow(projectOptionsText("VLFiscalYearStartMonth"), m_pubFiscalYearStart);
    m_pages->addWidget(calendar);

    setTabOrder(m_tabs, m_pubNewTasksStart);
}

void VLProjectOptionsController::initSheet()
{
    m_tabs->setSelectedButton(0);
    m_pages->setCurrentIndex(0);
    const VLPlanOptions &options = m_project->options();
    projectOptionsSelect(m_pubNewTasksStart, qint64(options.newTasksStartDate()));
    projectOptionsSelect(m_pubDefaultTaskType, qint64(options.newTaskType()));
    projectOptionsSelect(m_pubDurationFormat, options.optionsDurationFormat());
    projectOptionsSelect(m_pubWorkFormat, qint64(options.workFormat()) - 1);
    m_cbNewTasksAreEffortDriven->setChecked(options.newTaskEffortDriven());
    m_cbHonorConstraints->setChecked(options.honorConstraints());
    m_cbNewTaskAreEstimated->setChecked(options.newTasksEstimated());
    m_cbIndicateEstimated->setChecked(options.indicateEstimated());
    projectOptionsSelect(m_pubCostAccrual, qint64(options.defaultFixedCostAccrual()) - 1);
    const auto showRate = [this](QLineEdit *field, VLStepper *stepper, double rate, VLUnitFormat format) {
        const QSignalBlocker blocker(stepper);
        field->setText(VLResource::rateStringValueWithRate(rate, format, VLResourceKind::Work, m_project));
        stepper->setValue(int(std::lround(VLResource::rateValueWithRate(rate, format, m_project))));
    };
    showRate(m_edtDefaultStandardRate, m_stDefaultStandardRate, options.defaultStandartRate(), options.standardRateFormat());
    showRate(m_edtDefaultOvertimeRate, m_stDefaultOvertimeRate, options.defaultOvertimeRate(), options.overtimeRateFormat());
    m_edtCriticalSlackLimit->setValue(int(options.criticalSlackLimit()));
    m_edtHoursPerDay->setValue(double(options.minutesPerDay()) / 60.0);
    m_edtHoursPerWeek->setValue(double(options.minutesPerWeek()) / 60.0);
    m_edtDaysPerMonth->setValue(int(options.daysPerMonth()));
    projectOptionsSelect(m_pubFiscalYearStart, options.fiscalYearStartMonth() - 1);
}

void VLProjectOptionsController::tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *, int index)
{
    m_pages->setCurrentIndex(index);
}

void VLProjectOptionsController::rateTextChanged(QLineEdit *field, VLStepper *stepper)
{
    const QSignalBlocker blocker(stepper);
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        stepper->setValue(0);
        return;
    }
    VLUnitFormat format = VLUnitFormat::Hours;
    bool readable = false;
    const double rate = VLResource::rateFromStringValue(text, &format, VLResourceKind::Work, m_project, &readable);
    if (readable)
        stepper->setValue(int(std::lround(VLResource::rateValueWithRate(rate, format, m_project))));
}

void VLProjectOptionsController::rateStepped(QLineEdit *field, VLStepper *stepper)
{
    VLUnitFormat format = VLUnitFormat::Hours;
    if (!field->text().trimmed().isEmpty())
        VLResource::rateFromStringValue(field->text(), &format, VLResourceKind::Work, m_project);
    const double rate = VLResource::convertRate(stepper->value(), format, m_project);
    field->setText(VLResource::rateStringValueWithRate(rate, format, VLResourceKind::Work, m_project));
}

QVariantMap VLProjectOptionsController::optionsDictionary(QWidget **refusedField, QString *refusal) const
{
    const auto refuse = [refusedField, refusal](QWidget *field, const char *key) {
        if (refusedField)
            *refusedField = field;
        if (refusal)
            *refusal = VLLocalizedString(VLErrorStringTable, QString::fromLatin1(key));
        return QVariantMap();
    };
    QVariantMap options;
    // A rate that does not read would silently become nothing an hour.
    for (const auto &[field, rateKey, formatKey] :
        { std::tuple { m_edtDefaultStandardRate, VLProjectDefaultStandardRateKey, VLProjectStandardRateFormatKey },
            std::tuple { m_edtDefaultOvertimeRate, VLProjectDefaultOvertimeRateKey, VLProjectOvertimeRateFormatKey } }) {
        if (field->text().trimmed().isEmpty())
            return refuse(field, "ValueNotEmpty");
        VLUnitFormat format = VLUnitFormat::Hours;
        bool readable = false;
        const double rate = VLResource::rateFromStringValue(field->text(), &format, VLResourceKind::Work, m_project, &readable);
        if (!readable)
            return refuse(field, "ValueNotNumber");
        if (rate < 0)
            return refuse(field, "ValueGreaterOrEqualThanZero");
        options.insert(rateKey, rate);
        options.insert(formatKey, qint32(format));
    }
    const qint64 minutesPerDay = std::llround(m_edtHoursPerDay->value() * 60.0);
    const qint64 minutesPerWeek = std::llround(m_edtHoursPerWeek->value() * 60.0);
    // The plan divides by these three.
    if (minutesPerDay <= 0)
        return refuse(m_edtHoursPerDay, "ValueGreaterThanZero");
    if (minutesPerWeek <= 0)
        return refuse(m_edtHoursPerWeek, "ValueGreaterThanZero");
    if (m_edtDaysPerMonth->value() <= 0)
        return refuse(m_edtDaysPerMonth, "ValueGreaterThanZero");
    options.insert(VLProjectNewTaskStartDateKey, m_pubNewTasksStart->currentIndex());
    options.insert(VLProjectDefaultTaskTypeKey, m_pubDefaultTaskType->currentIndex());
    options.insert(VLProjectDurationFormatKey, m_pubDurationFormat->currentIndex());
    options.insert(VLProjectWorkFormatKey, m_pubWorkFormat->currentIndex() + 1);
    options.insert(VLProjectNewTasksEffortDrivenKey, m_cbNewTasksAreEffortDriven->isChecked());
    options.insert(VLProjectHonorConstraintsKey, m_cbHonorConstraints->isChecked());
    options.insert(VLProjectNewTaskEstimatedKey, m_cbNewTaskAreEstimated->isChecked());
    options.insert(VLProjectIndicateEstimatedKey, m_cbIndicateEstimated->isChecked());
    options.insert(VLProjectDefaultFixedCostAccrualKey, m_pubCostAccrual->currentIndex() + 1);
    options.insert(VLProjectCriticalSlackLimitKey, m_edtCriticalSlackLimit->value());
    options.insert(VLProjectMinutesPerDayKey, minutesPerDay);
    options.insert(VLProjectMinutesPerWeekKey, minutesPerWeek);
    options.insert(VLProjectDaysPerMonthKey, m_edtDaysPerMonth->value());
    options.insert(VLProjectFiscalYearStartMonthKey, m_pubFiscalYearStart->currentIndex() + 1);
    return options;
}

bool VLProjectOptionsController::validateSheet()
{
    QWidget *field = nullptr;
    QString refusal;
    if (!optionsDictionary(&field, &refusal).isEmpty())
        return true;
    // The refused field's page comes to the front first.
    for (int page = 0; page < m_pages->count(); ++page) {
        if (m_pages->widget(page)->isAncestorOf(field)) {
            m_tabs->setSelectedButton(page);
            m_pages->setCurrentIndex(page);
        }
    }
    return refuseInput(field, refusal);
}

void VLProjectOptionsController::applySheet()
{
    m_project->setProjectOptionsDictionary(optionsDictionary());
}
