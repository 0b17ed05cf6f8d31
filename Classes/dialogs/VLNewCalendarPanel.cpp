#include "VLNewCalendarPanel.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLDayMatrix.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLTimePicker.h"
#include "VLWorkingTimeWeekdayPage.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString newCalendarText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLManageCalendars"), QString::fromLatin1(key));
}

} // namespace

QString VLNewCalendarPanel::uniqueName(const VLProject &project, const QString &base)
{
    QString name = base;
    for (qint64 number = 2; project.calendarList().calendarWithName(name); ++number)
        name = base + QStringLiteral(" %1").arg(number);
    return name;
}

VLNewCalendarPanel::VLNewCalendarPanel(
    QWidget *sheet, VLProject *project, std::function<void(std::shared_ptr<VLCalendar>)> created)
    : QDialog(sheet)
    , m_project(project)
    , m_created(std::move(created))
{
    setObjectName(QStringLiteral("VLNewCalendarPanel"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(newCalendarText("VLNewCalendarTitle"));
    setAccessibleName(windowTitle());
    auto *title = new QLabel(windowTitle(), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    const QString proposed = uniqueName(*project, newCalendarText("VLNewCalendarName"));
    m_nameLabel = new QLabel(newCalendarText("VLNewCalendarNameLabel"), this);
    m_name = new QLineEdit(proposed, this);
    m_name->setObjectName(QStringLiteral("newCalendarPanelNameEdit"));
    m_name->setAccessibleName(m_nameLabel->text());
    m_nameLabel->setBuddy(m_name);
    connect(m_name, &QLineEdit::textEdited, this, [] { VLErrorPopover::closePopover(); });

    m_copyOption = new QRadioButton(newCalendarText("VLMakeACopyOf"), this);
    m_copyOption->setObjectName(QStringLiteral("newCalendarPanelMakeCopyOf"));
    m_newOption = new QRadioButton(newCalendarText("VLNewBaseCalendar"), this);
    m_newOption->setObjectName(QStringLiteral("newCalendarPanelNewBaseCal"));
    m_copyPopUp = new QComboBox(this);
    m_copyPopUp->setObjectName(QStringLiteral("newCalendarPanelBaseCalPopup"));
    m_copyPopUp->setAccessibleName(m_copyOption->text());
    const QString suffix = VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLProjectStandartCalendarSuffix"));
    for (const auto &calendar : project->calendars()) {
        const bool isProjectCalendar = calendar.get() == project->projectCalendar();
        m_copyPopUp->addItem(isProjectCalendar ? calendar->name() + suffix : calendar->name(),
            QVariant::fromValue(quintptr(calendar.get())));
    }
    m_copyPopUp->setEnabled(false);

    // The seven weekdays of a calendar with the standard week, edited in
    // place and handed to the new calendar as its own.
    m_scratch = std::make_shared<VLCalendar>(project, proposed);
    m_box = new QFrame(this);
    m_box->setObjectName(QStringLiteral("newCalendarPanelBox"));
    auto *boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(18, 4, 0, 0);
    auto *description = new QLabel(newCalendarText("VLNewBaseCalendarDescription"), m_box);
    description->setWordWrap(true);
    m_weekdays = new VLWorkingTimeWeekdayPage(m_box);
    m_weekdays->setShowsEditedMarks(false);
    m_weekdays->setPrecondition([this] { return checkName(); });
    m_weekdays->setCalendar(m_scratch.get());
    boxLayout->addWidget(description);
    boxLayout->addWidget(m_weekdays);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setText(newCalendarText("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(newCalendarText("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &VLNewCalendarPanel::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QRadioButton *option : { m_copyOption, m_newOption })
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optionsChanged();
        });

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    form->addWidget(m_nameLabel, 0, 0, Qt::AlignRight);
    form->addWidget(m_name, 0, 1);
    form->addWidget(m_copyOption, 1, 0, 1, 1);
    form->addWidget(m_copyPopUp, 1, 1);
    form->addWidget(m_newOption, 2, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(m_box);
    layout->addWidget(buttons);
    setTabOrder(m_name, m_copyOption);
    setTabOrder(m_copyOption, m_copyPopUp);
    setTabOrder(m_copyPopUp, m_newOption);
    setTabOrder(m_newOption, m_weekdays->weekdayMatrix());

    m_newOption->setChecked(true);
    m_name->setFocus(Qt::OtherFocusReason);
    m_name->selectAll();
}

VLNewCalendarPanel::~VLNewCalendarPanel() = default;

void VLNewCalendarPanel::optionsChanged()
{
    const bool copy = m_copyOption->isChecked();
    m_copyPopUp->setEnabled(copy);
    m_box->setEnabled(!copy);
    if (copy) {
        // The copy takes every day of its calendar: the weekdays show none.
        m_weekdays->setCalendar(nullptr);
        return;
    }
    m_weekdays->setCalendar(m_scratch.get());
    if (m_weekdays->fromPicker(0)->isEnabled())
        m_weekdays->fromPicker(0)->setFocus(Qt::OtherFocusReason);
}

bool VLNewCalendarPanel::checkName()
{
    if (!m_name->text().trimmed().isEmpty())
        return true;
    m_name->setFocus(Qt::OtherFocusReason);
    VLErrorPopover::showRelativeToRect(m_name->rect(), m_name,
        VLLocalizedString(QStringLiteral("VLErrorStrings"), QStringLiteral("VLCalendarNameEmpty")));
    QApplication::beep();
    return false;
}

bool VLNewCalendarPanel::validateWorkingTimes()
{
    if (m_copyOption->isChecked())
        return checkName();
    return m_weekdays->validateWorkingTimes();
}

void VLNewCalendarPanel::accept()
{
    if (!validateWorkingTimes())
        return;
    VLErrorPopover::closePopover();
    const QString name = uniqueName(*m_project, m_name->text());
    std::shared_ptr<VLCalendar> calendar;
    if (m_copyOption->isChecked()) {
        const auto *source = reinterpret_cast<const VLCalendar *>(m_copyPopUp->currentData().value<quintptr>());
        for (const auto &held : m_project->calendars()) {
            if (held.get() == source)
                calendar = VLCalendar::withCalendar(*held, name);
        }
    } else {
        VLCalendarWeekdayList days;
        // These days are the new calendar's standard: none differs from it.
        for (const auto &day : m_scratch->weekDays()) {
            days.append(std::make_shared<VLCalendarWeekday>(*day, nullptr));
            days.constLast()->setIsEdited(false);
        }
        calendar = std::make_shared<VLCalendar>(m_project, name, days);
    }
    QDialog::accept();
    if (calendar && m_created)
        m_created(calendar);
}
