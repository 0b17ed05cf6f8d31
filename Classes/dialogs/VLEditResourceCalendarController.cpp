#include "VLEditResourceCalendarController.h"

#include "VLCalendar.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLUndoManager.h"
#include "VLWorkingTimeEditor.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

namespace {

const QString resourceCalendarTable = QStringLiteral("VLManageCalendars");

} // namespace

VLEditResourceCalendarController *VLEditResourceCalendarController::runModalSheetWithResource(
    QWidget *window, VLResource *resource)
{
    if (!window || !resource || !resource->calendar() || !resource->project())
        return nullptr;
    auto *sheet = new VLEditResourceCalendarController(window, resource);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLEditResourceCalendarController::VLEditResourceCalendarController(QWidget *window, VLResource *resource)
    : VLSheetController(window, QStringLiteral("VLEditResourceCalendar"), resourceCalendarTable)
    , m_resource(resource)
    , m_holder(resource->shared_from_this())
    , m_calendar(resource->calendar())
{
    setSheetTitle(localized(QStringLiteral("VLResourceCalendarTitle")) + QStringLiteral(" (%1)").arg(resource->name()));
    m_old = m_calendar->copy();
    m_calendar->saveCalendar();
    if (m_calendar->baseCalendar())
        m_calendar->mergeCalendar(m_calendar->baseCalendar());

    m_basePopUp = new QComboBox(this);
    m_basePopUp->setObjectName(QStringLiteral("baseCalendarPopUpButton"));
    const QString suffix = VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLProjectStandartCalendarSuffix"));
    const VLCalendarList &calendars = resource->project()->calendarList();
    for (const auto &calendar : calendars.calendars()) {
        const bool isProjectCalendar = calendar.get() == calendars.projectCalendar();
        m_basePopUp->addItem(isProjectCalendar ? calendar->name() + suffix : calendar->name(),
            QVariant::fromValue(quintptr(calendar.get())));
    }
    m_basePopUp->setCurrentIndex(m_basePopUp->findData(QVariant::fromValue(quintptr(m_calendar->baseCalendar()))));
    connect(m_basePopUp, &QComboBox::activated, this, [this](int index) { baseCalendarChosen(index); });
    auto *label = new QLabel(localized(QStringLiteral("VLBaseCalendarLabel")));
    m_basePopUp->setAccessibleName(label->text());
    formLayout()->addRow(label, m_basePopUp);

    m_editor = new VLWorkingTimeEditor(this);
    m_editor->setProjectStart(resource->project()->startDate());
    m_editor->setCalendar(m_calendar);
    contentLayout()->addWidget(m_editor, 1);
    setTabOrder(m_basePopUp, m_editor->tabHeader());
    setMinimumHeight(sizeHint().height() + 40);
}

void VLEditResourceCalendarController::baseCalendarChosen(int index)
{
    auto *base = reinterpret_cast<VLCalendar *>(m_basePopUp->itemData(index).value<quintptr>());
    if (!base || base == m_calendar->baseCalendar())
        return;
    m_calendar->setBaseCalendar(base);
    m_editor->refresh();
}

bool VLEditResourceCalendarController::validateSheet()
{
    return m_editor->validateWorkingTimes();
}

void VLEditResourceCalendarController::applySheet()
{
    VLPlanServices *plan = m_resource->project();
    if (VLUndoManager *undoManager = plan ? plan->documentUndoManager() : nullptr) {
        const std::shared_ptr<VLCalendar> old = m_old;
        VLResource *resource = m_resource;
        undoManager->registerUndo(resource, [resource, holder = m_holder, old] { resource->restoreCalendar(*old); });
        undoManager->setActionName(
            VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionResourceCalendar")));
    }
    m_resource->calendarDidChange(true);
    if (plan) {
        plan->resourceDidChange(m_resource, true);
        plan->postDocumentNotification(VLCalendarsDidChangeNotification);
    }
}

void VLEditResourceCalendarController::sheetDidEnd(int code)
{
    m_editor->setCalendar(nullptr);
    if (code != Accepted)
        m_calendar->restoreCalendar();
}
