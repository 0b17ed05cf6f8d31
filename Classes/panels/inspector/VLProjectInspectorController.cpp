#include "VLProjectInspectorController.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLContainerChildView.h"
#include "VLDatePicker.h"
#include "VLDateTexts.h"
#include "VLDateTime.h"
#include "VLDocumentSignals.h"
#include "VLErrorPopover.h"
#include "VLFooterView.h"
#include "VLICUNumberFormat.h"
#include "VLInspectorHost.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarView.h"
#include "VLNotificationCenter.h"
#include "VLPlanDocument.h"
#include "VLPlanFormatters.h"
#include "VLProject.h"
#include "VLProjectInfo.h"
#include "VLProjectStatsController.h"
#include "VLSheetDateText.h"
#include "VLTabBarItem.h"
#include "VLTask.h"

#include <QtCore/QLocale>
#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

QString projectPageCurrency(const VLProject *project, double amount)
{
    const VLICUNumberFormat *currency = project ? project->formatters().sharedCurrencyFormatter() : nullptr;
    return currency ? currency->format(amount) : QLocale().toString(amount, 'f', 2);
}

void projectPageShowText(QLineEdit *field, const QString &text)
{
    // A field being typed into keeps what the user typed.
    if (!field->hasFocus() || !field->isModified())
        field->setText(text);
    field->setModified(false);
}

} // namespace

VLProjectInspectorController::VLProjectInspectorController(QObject *parent)
    : VLInspectorController(parent)
{
}

// The window drops the observation of a page that went (it may be going
// itself when its pages go).
VLProjectInspectorController::~VLProjectInspectorController()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

VLProject *VLProjectInspectorController::project() const
{
    return document() ? &document()->plan() : nullptr;
}

void VLProjectInspectorController::initView()
{
    VLInspectorController::initView();
    const QIcon image = VLMiniToolbarView::drawnButtonImage([](QPainter &painter) {
        // A sheet of paper with three lines.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (int line = 0; line < 3; ++line)
            painter.drawRect(QRectF(4.5, 4.5 + line * 3, 7, 1.2));
    });
    const QString tip = VLInspectorText("ProjectInfoTooltip");
    childView()->setTabBarItem(VLTabBarItem(image, tip));
    childView()->setAccessibleName(tip);
    if (footerView())
        footerView()->setDrawBorderLine(true);
    buildControls();
    connectControls();
}

void VLProjectInspectorController::buildControls()
{
    m_dpStart = VLInspectorMakeDatePicker("VLProjectInspectorStart");
    m_dpFinish = VLInspectorMakeDatePicker("VLProjectInspectorFinish");
    m_dpCurrentDate = VLInspectorMakeDatePicker("VLProjectInspectorCurrentDate");
    m_dpStatusDate = VLInspectorMakeDatePicker("VLProjectInspectorStatusDate");
    m_pupCalendar = VLInspectorMakePopUp("VLProjectInspectorCalendar", {});
    m_pbCurrentBaseline = VLInspectorMakePopUp("VLProjectInspectorBaseline", {});
    m_edtCurrencySymbol = VLInspectorMakeField("VLProjectInspectorCurrencySymbol");
    m_edtBudgetCost = VLInspectorMakeField("VLProjectInspectorCostBudget");
    m_edtBudgetWork = VLInspectorMakeField("VLProjectInspectorWorkBudget");
    m_edtTitle = VLInspectorMakeField("VLProjectInspectorTitle");
    m_edtSubject = VLInspectorMakeField("VLProjectInspectorSubject");
    m_edtAuthor = VLInspectorMakeField("VLProjectInspectorAuthor");
    m_edtManager = VLInspectorMakeField("VLProjectInspectorManager");
    m_edtCompany = VLInspectorMakeField("VLProjectInspectorCompany");
    m_btnStatistics = new QPushButton(VLInspectorText("Show"));
    m_btnStatistics->setObjectName(QStringLiteral("VLProjectInspectorStatistics"));
    m_btnStatistics->setAccessibleName(VLInspectorText("Statistics"));
    // The finish follows from the schedule.
    m_dpFinish->setEnabled(false);

    m_appointments = buildPanel({ { VLInspectorText("Start"), { m_dpStart } },
        { VLInspectorText("Finish"), { m_dpFinish } }, { VLInspectorText("CurrentDate"), { m_dpCurrentDate } },
        { VLInspectorText("StatusDate"), { m_dpStatusDate } }, { VLInspectorText("Calendar"), { m_pupCalendar } },
        { VLInspectorText("Baseline"), { m_pbCurrentBaseline } },
        { VLInspectorText("CurrencySymbol"), { m_edtCurrencySymbol } } });
    m_budget = buildPanel({ { VLInspectorText("CostBudget"), { m_edtBudgetCost } },
        { VLInspectorText("WorkBudget"), { m_edtBudgetWork } } });
    m_statistics = buildPanel({ { VLInspectorText("Statistics"), { m_btnStatistics } } });
    m_documentInfo = buildPanel({ { VLInspectorText("Title"), { m_edtTitle } },
        { VLInspectorText("Subject"), { m_edtSubject } }, { VLInspectorText("Author"), { m_edtAuthor } },
        { VLInspectorText("Manager"), { m_edtManager } }, { VLInspectorText("Company"), { m_edtCompany } } });
}

void VLProjectInspectorController::connectControls()
{
    for (const auto &[picker, key] : { std::pair { m_dpStart, &VLProjectStartDateKey },
             std::pair { m_dpCurrentDate, &VLProjectCurrentDateKey }, std::pair { m_dpStatusDate, &VLProjectStatusDateKey } }) {
        picker->setValueChangedHandler([this, picker = picker, key = key] { commitDate(picker, *key); });
    }
    QObject::connect(m_pupCalendar, &QComboBox::activated, this, [this] { onCalendarChanged(); });
    QObject::connect(m_pbCurrentBaseline, &QComboBox::activated, this, [this] {
        if (!m_showingData)
            store(m_pbCurrentBaseline->currentData().toLongLong(), VLProjectCurrentBaselineKey);
    });
    for (const auto &[field, key] : { std::pair { m_edtCurrencySymbol, &VLProjectCurrencySymbolKey },
             std::pair { m_edtTitle, &VLProjectTitleKey }, std::pair { m_edtSubject, &VLProjectSubjectKey },
             std::pair { m_edtAuthor, &VLProjectAuthorKey }, std::pair { m_edtManager, &VLProjectManagerKey },
             std::pair { m_edtCompany, &VLProjectCompanyKey } }) {
        QObject::connect(field, &QLineEdit::editingFinished, this, [this, field = field, key = key] { commitText(field, *key); });
    }
    QObject::connect(m_edtBudgetCost, &QLineEdit::editingFinished, this, [this] { commitCostBudget(); });
    QObject::connect(m_edtBudgetWork, &QLineEdit::editingFinished, this, [this] { commitWorkBudget(); });
    QObject::connect(m_btnStatistics, &QPushButton::clicked, this, [this] { onShowStatsClicked(); });
}

void VLProjectInspectorController::prepareTreeWithRoot(VLInspectorTreeNode *root)
{
    appendPanelGroups(root,
        { { "VLGroupCellProjectInfo", "VLProjectInfoExpanded", "GroupProject", true,
              { PanelRow("Project", "Project", m_appointments), PanelRow("Budget", "Budget", m_budget),
                  PanelRow("StatisticsInfo", "StatisticsInfo", m_statistics) } },
            { "VLGroupCellDocumentInfo", "VLDocumentInfoExpanded", "GroupDocumentInfo", true,
                { PanelRow("DocumentInfo", "DocumentInfo", m_documentInfo) } } });
}

// ---- Showing ----

void VLProjectInspectorController::viewDidShow()
{
    VLInspectorController::viewDidShow();
    observeDocument();
    updateData();
}

void VLProjectInspectorController::viewWillHide()
{
    stopObserving();
    VLInspectorController::viewWillHide();
}

void VLProjectInspectorController::observeDocument()
{
    stopObserving();
    if (!document())
        return;
    VLDocumentSignals &signals_ = document()->documentSignals();
    const auto refill = [this] { updateData(); };
    m_observations = {
        QObject::connect(&signals_, &VLDocumentSignals::projectInfoChanged, this, refill),
        QObject::connect(&signals_, &VLDocumentSignals::projectOptionsChanged, this, refill),
        QObject::connect(&signals_, &VLDocumentSignals::calendarsChanged, this, refill),
        QObject::connect(&signals_, &VLDocumentSignals::calendarListChanged, this, refill),
        // The finish follows a recalculation, which moves the plan's range
        // (one signal a recalculation, not one a task).
        QObject::connect(&signals_, &VLDocumentSignals::taskListChanged, this, refill),
        QObject::connect(&signals_, &VLDocumentSignals::timelineRangeChanged, this, refill),
    };
    if (host())
        host()->addInspectorSelectionObserver(this, [this] { validateNavigationButtons(); });
    // Another locale writes the budgets and dates in its own way.
    VLNotificationCenter::defaultCenter().addObserver(
        VLCurrentLocaleDidChangedNotification, nullptr, [this](const VLNotification &) { updateData(); }, this);
}

void VLProjectInspectorController::stopObserving()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_observations))
        QObject::disconnect(connection);
    m_observations.clear();
    if (host())
        host()->removeInspectorSelectionObserver(this);
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

void VLProjectInspectorController::updateData()
{
    VLProject *plan = project();
    if (!plan || !m_dpStart) {
        VLInspectorController::updateData();
        return;
    }
    m_showingData = true;
    buildBaselineMenu();
    buildCalendarMenu();
    const VLProjectInfo &info = plan->info();
    const auto showDate = [](VLDatePicker *picker, VLDateTime date) {
        if (!picker->isEditing())
            picker->setObjectValue(date == nullDate ? QVariant() : QVariant(dateFromVLDateTime(date)));
    };
    showDate(m_dpStart, plan->startDate());
    showDate(m_dpFinish, plan->finishDate());
    showDate(m_dpCurrentDate, plan->currentDate());
    showDate(m_dpStatusDate, info.statusDate());
    // An empty status date starts from the end of the current date's work.
    VLDateTime statusDefault = plan->currentDate();
    if (statusDefault != nullDate && plan->projectCalendar())
        statusDefault = plan->projectCalendar()->finishForStartDate(stripTime(statusDefault));
    if (statusDefault != nullDate)
        m_dpStatusDate->setDefaultDate(dateFromVLDateTime(statusDefault));
    m_pbCurrentBaseline->setCurrentIndex(m_pbCurrentBaseline->findData(qint64(info.currentBaselineIndex())));
    projectPageShowText(m_edtCurrencySymbol, plan->options().currencySymbol());
    projectPageShowText(m_edtBudgetCost, projectPageCurrency(plan, info.costBudget()));
    projectPageShowText(m_edtBudgetWork, VLTask::workStringValue(info.workBudget(), plan));
    projectPageShowText(m_edtTitle, info.title());
    projectPageShowText(m_edtSubject, info.subject());
    projectPageShowText(m_edtAuthor, info.author());
    projectPageShowText(m_edtManager, info.manager());
    projectPageShowText(m_edtCompany, info.company());
    m_showingData = false;
    VLInspectorController::updateData();
}

QString VLProjectInspectorController::baselineTitle(const VLProject *project, quint64 index)
{
    const QString name = VLInspectorText(QStringLiteral("Baseline%1").arg(index).toLatin1().constData());
    const VLDateTime saved = project->info().baselineSaveDate(index);
    if (saved != nullDate)
        return QStringLiteral("%1 (%2)").arg(name, VLSheetDateText(project, saved));
    if (project->isEmptyBaseline(index))
        return QStringLiteral("%1 (%2)").arg(name, VLInspectorText("Empty"));
    return name;
}

namespace {

// One item of a pop-up: its title and data.
using ProjectPagePopUpItems = QList<QPair<QString, qint64>>;

// Refills the pop-up only when its items changed: a pop-up filled anew on
// every refresh would lose an open menu and its accessible rows.
void projectPageFillPopUp(QComboBox *popUp, const ProjectPagePopUpItems &items)
{
    ProjectPagePopUpItems shown;
    for (int index = 0; index < popUp->count(); ++index)
        shown.append({ popUp->itemText(index), popUp->itemData(index).toLongLong() });
    if (shown == items)
        return;
    const QSignalBlocker blocker(popUp);
    popUp->clear();
    for (const auto &[title, data] : items)
        popUp->addItem(title, data);
}

} // namespace

void VLProjectInspectorController::buildBaselineMenu()
{
    const VLProject *plan = project();
    if (!plan)
        return;
    ProjectPagePopUpItems items;
    for (quint64 index = 0; index < VLProjectInfo::BaselineCount; ++index) {
        items.append({ baselineTitle(plan, index), qint64(index) });
    }
    projectPageFillPopUp(m_pbCurrentBaseline, items);
}

void VLProjectInspectorController::buildCalendarMenu()
{
    const VLProject *plan = project();
    if (!plan)
        return;
    m_lastSelectedCalendarIndex = -1;
    const VLCalendar *projectCalendar = plan->projectCalendar();
    const auto &calendars = plan->calendars();
    ProjectPagePopUpItems items;
    for (qsizetype index = 0; index < calendars.size(); ++index) {
        QString title = calendars.at(index)->name();
        if (calendars.at(index).get() == projectCalendar) {
            title += VLInspectorStandardText("VLProjectStandartCalendarSuffix");
            m_lastSelectedCalendarIndex = index;
        }
        items.append({ title, qint64(index) });
    }
    items.append({ VLInspectorText("Edit"), EditCalendarsTag });
    projectPageFillPopUp(m_pupCalendar, items);
    const QSignalBlocker blocker(m_pupCalendar);
    m_pupCalendar->setCurrentIndex(int(m_lastSelectedCalendarIndex));
}

void VLProjectInspectorController::onCalendarChanged()
{
    if (m_showingData)
        return;
    const qint64 tag = m_pupCalendar->currentData().toLongLong();
    if (tag == EditCalendarsTag) {
        // The entry opens the calendars; the chosen calendar stays.
        m_pupCalendar->setCurrentIndex(int(m_lastSelectedCalendarIndex));
        if (m_editCalendars)
            m_editCalendars();
        return;
    }
    m_lastSelectedCalendarIndex = tag;
    store(tag, VLProjectCalendarUIDKey);
}

bool VLProjectInspectorController::store(const QVariant &value, const QString &key)
{
    VLProject *plan = project();
    return plan && plan->setValue(value, key, VLChange::RegisterUndo | VLChange::Notify);
}

void VLProjectInspectorController::commitDate(VLDatePicker *picker, const QString &key)
{
    if (m_showingData)
        return;
    const QVariant value = picker->objectValue();
    // The status date may be emptied; the others need a date.
    if (picker != m_dpStatusDate) {
        QString refusal;
        if (value.isNull() || !value.toDateTime().isValid())
            refusal = VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotEmpty"));
        else if (const VLDateTime date = VLDateTimeFromDate(value.toDateTime()); date == nullDate || date == lastDate)
            refusal = VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotDate"));
        if (!refusal.isEmpty()) {
            VLInspectorShowRefusal(picker, refusal);
            return;
        }
    }
    VLErrorPopover::closePopover();
    store(value, key);
}

void VLProjectInspectorController::commitText(QLineEdit *field, const QString &key)
{
    if (m_showingData || !field->isModified())
        return;
    field->setModified(false);
    store(field->text(), key);
}

void VLProjectInspectorController::commitCostBudget()
{
    VLProject *plan = project();
    if (m_showingData || !plan || !m_edtBudgetCost->isModified())
        return;
    const QString text = m_edtBudgetCost->text().trimmed();
    double amount = 0;
    // An emptied budget is none.
    if (!text.isEmpty()) {
        const VLICUNumberFormat *currency = plan->formatters().sharedCurrencyFormatter();
        const std::optional<double> parsed = currency ? currency->parse(text) : std::nullopt;
        bool readable = parsed.has_value();
        amount = parsed.value_or(0.0);
        if (!readable)
            amount = QLocale().toDouble(text, &readable);
        if (!readable || amount < 0) {
            VLInspectorShowRefusal(m_edtBudgetCost, VLLocalizedString(VLErrorStringTable,
                readable ? QStringLiteral("ValueGreaterOrEqualThanZero") : QStringLiteral("ValueNotNumber")));
            return;
        }
    }
    m_edtBudgetCost->setModified(false);
    VLErrorPopover::closePopover();
    if (!store(amount, VLProjectBudgetKey))
        updateData();
}

void VLProjectInspectorController::commitWorkBudget()
{
    VLProject *plan = project();
    if (m_showingData || !plan || !m_edtBudgetWork->isModified())
        return;
    const QString text = m_edtBudgetWork->text().trimmed();
    const double work = text.isEmpty() ? 0.0 : VLTask::workFromStringValue(text, plan);
    if (work < 0) {
        VLInspectorShowRefusal(m_edtBudgetWork, VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotNumber")));
        return;
    }
    m_edtBudgetWork->setModified(false);
    VLErrorPopover::closePopover();
    if (!store(work, VLProjectWorkBudgetKey))
        updateData();
}

void VLProjectInspectorController::onShowStatsClicked()
{
    VLProject *plan = project();
    if (!plan)
        return;
    VLProjectStatsController::sharedController()->showRelativeToRect(
        m_btnStatistics->geometry(), m_btnStatistics->parentWidget(), plan);
}
