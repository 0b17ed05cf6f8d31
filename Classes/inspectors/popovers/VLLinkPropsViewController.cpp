#include "VLLinkPropsViewController.h"

#include "VLComboBox.h"
#include "VLErrorPopover.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanOptions.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLStepper.h"
#include "VLTask.h"
#include "VLTextField.h"
#include "VLUserInteraction.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace
{

const QString VLLinkPropsTable = QStringLiteral("VLLinkPropsAndInfo");

QString linkPropsText(const char *key, const char *fallback)
{
    return VLLocalizedString(VLLinkPropsTable, QString::fromLatin1(key), QString::fromLatin1(fallback));
}

// A typed task reference: the leading task number and what follows it.
struct LinkPropsTypedTask {
    bool hasNumber = false;
    qint64 number = 0;
    bool numberOnly = false;
};

LinkPropsTypedTask linkPropsReadTypedTask(const QString &text)
{
    static const QRegularExpression leadingNumber(
        QStringLiteral(R"(^\s*(\d+)(.*)$)"), QRegularExpression::DotMatchesEverythingOption);
    LinkPropsTypedTask typed;
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return typed;
    bool ok = false;
    typed.number = match.captured(1).toLongLong(&ok);
    typed.hasNumber = ok;
    typed.numberOnly = ok && match.captured(2).trimmed().isEmpty();
    return typed;
}

} // namespace

VLLinkPropsViewController *VLLinkPropsViewController::sharedController()
{
    // Lives as long as the process, as the other shared popovers do.
    static VLLinkPropsViewController *controller = new VLLinkPropsViewController;
    return controller;
}

VLLinkPropsViewController::VLLinkPropsViewController()
{
    buildView();
    m_popover = VLPropsPopoverMake(m_view, this, VLPopoverBehaviorTransient);
    VLPropsPopoverCloseOnEscape(m_popover, [this] { discardEditing(); });
}

void VLLinkPropsViewController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLLinkProps"));
    QGridLayout *layout = VLPropsPopoverFormLayout(m_view);
    m_lblTitle = VLPropsPopoverTitleLabel(linkPropsText("VLLinkPropsTitle", "Link"));
    m_lblTask = new QLabel(linkPropsText("VLLinkPropsPredecessorLabel", "Predecessor:"));
    m_lblLinkType = new QLabel(linkPropsText("VLLinkPropsLinkTypeLabel", "Type:"));
    m_lblLinkLag = new QLabel(linkPropsText("VLLinkPropsLagLabel", "Lag:"));

    m_cbTask = new VLComboBox;
    m_cbTask->setObjectName(QStringLiteral("cbTask"));
    m_cbTask->setMinimumWidth(240);
    // The field lists what matches the text; it completes nothing by itself.
    m_cbTask->setCompleter(nullptr);
    m_cbTask->lineEdit()->setPlaceholderText(linkPropsText("VLlinkPropsTaskPlaceholder", "Task number or name"));
    m_pbLinkType = new QComboBox;
    m_pbLinkType->setObjectName(QStringLiteral("pbLinkType"));
    for (const char *key : { "VLLinkPropsFinishToFinish", "VLLinkPropsFinishToStart", "VLLinkPropsStartToFinish",
             "VLLinkPropsStartToStart" })
        m_pbLinkType->addItem(linkPropsText(key, key));
    m_edtLinkLag = new VLTextField;
    m_edtLinkLag->setObjectName(QStringLiteral("edtLinkLag"));
    m_stLinkLag = new VLStepper;
    m_stLinkLag->setObjectName(QStringLiteral("stLinkLag"));
    VLPropsPopoverConnectStepper(m_stLinkLag, linkPropsText("VLLinkPropsLagLabel", "Lag:"), [this](int steps) {
        if (!m_filling)
            onStepperLinkLagClicked(steps);
    });
    m_lblTask->setBuddy(m_cbTask);
    m_lblLinkType->setBuddy(m_pbLinkType);
    m_lblLinkLag->setBuddy(m_edtLinkLag);
    m_pbLinkType->setAccessibleName(m_lblLinkType->text());
    m_edtLinkLag->setAccessibleName(m_lblLinkLag->text());

    m_btnCancel = new QPushButton(linkPropsText("Cancel", "Cancel"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->hide();
    m_btnDone = new QPushButton(linkPropsText("Done", "Done"));
    m_btnDone->setObjectName(QStringLiteral("btnDone"));
    m_btnDone->setAutoDefault(false);

    auto *lagRow = new QHBoxLayout;
    lagRow->setSpacing(4);
    lagRow->addWidget(m_edtLinkLag, 1);
    lagRow->addWidget(m_stLinkLag);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnDone);
    layout->addWidget(m_lblTitle, 0, 0, 1, 2);
    layout->addWidget(m_lblTask, 1, 0, Qt::AlignRight);
    layout->addWidget(m_cbTask, 1, 1);
    layout->addWidget(m_lblLinkType, 2, 0, Qt::AlignRight);
    layout->addWidget(m_pbLinkType, 2, 1);
    layout->addWidget(m_lblLinkLag, 3, 0, Qt::AlignRight);
    layout->addLayout(lagRow, 3, 1);
    layout->addLayout(buttons, 4, 0, 1, 2);

    VLPropsPopoverConnectField(
        m_cbTask->lineEdit(), m_view,
        [this] {
            m_taskEdited = true;
            controlTextDidChange(m_cbTask->lineEdit()->text());
        },
        [this] {
            if (m_taskEdited)
                onTaskChanged();
        });
    QObject::connect(m_cbTask, &QComboBox::activated, m_view, [this](int) {
        if (m_filling)
            return;
        m_taskEdited = true;
        onTaskChanged();
    });
    QObject::connect(m_pbLinkType, &QComboBox::activated, m_view, [this](int) { onLinkTypeChanged(); });
    VLPropsPopoverConnectField(
        m_edtLinkLag, m_view, [this] { m_lagEdited = true; },
        [this] {
            if (m_lagEdited)
                onLinkLagChanged();
        });
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { onBtnDoneClicked(); });
    m_view->adjustSize();
}

bool VLLinkPropsViewController::popoverVisible() const
{
    return m_popover->isShown();
}

VLProject *VLLinkPropsViewController::project() const
{
    return m_currentLink ? VLProject::fromPlan(m_currentLink->project()) : nullptr;
}

QString VLLinkPropsViewController::taskKey() const
{
    return m_editType == EditSuccessor ? VLLinkSuccessorKey : VLLinkPredecessorKey;
}

// ---- Opening ----

bool VLLinkPropsViewController::editLink(VLLink *link, VLTask *task, const QRect &rect, QWidget *view)
{
    if (!link || !task || !view || !prepareOpening(view))
        return false;
    const int editType = task == link->predecessor() ? EditSuccessor : EditPredecessor;
    open(link->shared_from_this(), task, editType, false, rect, view);
    return true;
}

bool VLLinkPropsViewController::newPredecessorForTask(VLTask *task, const QRect &rect, QWidget *view)
{
    if (!task || !view || !prepareOpening(view))
        return false;
    open(VLLink::linkWithProject(task->project(), nullptr, task, VLLinkType::FinishToStart), task, EditPredecessor,
        true, rect, view);
    return true;
}

bool VLLinkPropsViewController::newSuccessorForTask(VLTask *task, const QRect &rect, QWidget *view)
{
    if (!task || !view || !prepareOpening(view))
        return false;
    open(VLLink::linkWithProject(task->project(), task, nullptr, VLLinkType::FinishToStart), task, EditSuccessor, true,
        rect, view);
    return true;
}

bool VLLinkPropsViewController::prepareOpening(QWidget *view)
{
    if (!m_popover->isShown())
        return true;
    if (!endEditing()) {
        VLPropsPopoverKeepInFront(m_popover, m_currentView, view);
        return false;
    }
    stopObserving();
    return true;
}

void VLLinkPropsViewController::open(
    const std::shared_ptr<VLLink> &link, VLTask *task, int editType, bool isNew, const QRect &rect, QWidget *view)
{
    m_currentView = view;
    m_currentLink = link;
    m_currentTask = task->shared_from_this();
    m_editType = editType;
    m_isNew = isNew;
    m_lblTitle->setText(linkPropsText("VLLinkPropsTitle", "Link"));
    m_lblTask->setText(editType == EditSuccessor ? linkPropsText("VLLinkPropsSuccessorLabel", "Successor:")
                                                 : linkPropsText("VLLinkPropsPredecessorLabel", "Predecessor:"));
    m_cbTask->setAccessibleName(m_lblTask->text());
    m_btnDone->setText(linkPropsText("Done", "Done"));
    m_btnCancel->hide();
    buildTaskList();
    m_popover->showRelativeToRect(rect, view, VLPopoverEdgeLeft);
    showLink();
    m_cbTask->setFocus(Qt::PopupFocusReason);
    startObserving();
}

// ---- Task list, showing and refreshing ----

void VLLinkPropsViewController::buildTaskList()
{
    m_taskList.clear();
    m_tasks.clear();
    VLProject *plan = project();
    if (!plan)
        return;
    const VLTask *summary = plan->projectTask();
    for (const std::shared_ptr<VLTask> &task : plan->tasks()) {
        if (!task || task == m_currentTask || task.get() == summary || task->isNull())
            continue;
        m_taskList.append(task.get());
    }
    m_tasks = m_taskList;
}

void VLLinkPropsViewController::reloadTaskField(const QString &text)
{
    const bool filling = m_filling;
    m_filling = true;
    const int cursor = m_cbTask->lineEdit()->cursorPosition();
    {
        const QSignalBlocker blocker(m_cbTask);
        m_cbTask->clear();
        for (const VLTask *task : std::as_const(m_tasks))
            m_cbTask->addItem(task->description());
        m_cbTask->setCurrentIndex(-1);
        m_cbTask->setEditText(text);
    }
    m_cbTask->lineEdit()->setCursorPosition(std::min<int>(cursor, int(text.size())));
    m_filling = filling;
}

void VLLinkPropsViewController::showLink()
{
    if (!m_currentLink)
        return;
    m_filling = true;
    m_tasks = m_taskList;
    const VLTask *other = m_editType == EditSuccessor ? m_currentLink->successor() : m_currentLink->predecessor();
    reloadTaskField(other ? other->description() : QString());
    m_pbLinkType->setCurrentIndex(int(m_currentLink->type()));
    m_edtLinkLag->setText(m_currentLink->lagStringValue());
    m_stLinkLag->setValue(0);
    VLProject *plan = project();
    auto *types = qobject_cast<QStandardItemModel *>(m_pbLinkType->model());
    for (int type = 0; types && type < m_pbLinkType->count(); ++type) {
        const bool allowed = plan
            && plan->canCreateLinkFromTask(m_currentLink->predecessor(), m_currentLink->successor(),
                static_cast<VLLinkType>(type), nullptr, false);
        if (QStandardItem *item = types->item(type))
            item->setEnabled(allowed);
    }
    m_pbLinkType->setEnabled(!m_isNew);
    m_edtLinkLag->setEnabled(!m_isNew);
    m_stLinkLag->setEnabled(!m_isNew);
    m_taskEdited = false;
    m_lagEdited = false;
    m_filling = false;
}

void VLLinkPropsViewController::onLinkChanged()
{
    if (!m_currentLink)
        return;
    VLProject *plan = project();
    const bool inPlan = plan
        && std::any_of(plan->links().cbegin(), plan->links().cend(),
            [this](const std::shared_ptr<VLLink> &link) { return link == m_currentLink; });
    if (!m_isNew && !inPlan) {
        stopObserving();
        m_popover->close();
        return;
    }
    showLink();
}

void VLLinkPropsViewController::onTasksChanged()
{
    VLProject *plan = project();
    const bool taskInPlan = plan
        && std::any_of(plan->tasks().cbegin(), plan->tasks().cend(),
            [this](const std::shared_ptr<VLTask> &task) { return task == m_currentTask; });
    if (!taskInPlan) {
        // What was typed has nowhere to go.
        m_taskEdited = false;
        m_lagEdited = false;
        stopObserving();
        m_popover->close();
        return;
    }
    // The lists hold the plan's tasks as they are now; what is typed stays.
    buildTaskList();
    if (m_taskEdited)
        controlTextDidChange(m_cbTask->currentText());
    else
        showLink();
}

void VLLinkPropsViewController::startObserving()
{
    VLProject *plan = project();
    if (!plan || !plan->notificationObject())
        return;
    m_observedDocument = plan->notificationObject();
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    center.addObserver(
        VLLinksDidChangeNotification, m_observedDocument, [this](const VLNotification &) { onLinkChanged(); }, this);
    center.addObserver(
        VLNumberOfTasksDidChangeNotification, m_observedDocument, [this](const VLNotification &) { onTasksChanged(); },
        this);
    // The question must not hide behind the popover.
    center.addObserver(
        VLShedulingMessageWillShowNotification, m_observedDocument,
        [this](const VLNotification &) {
            stopObserving();
            if (m_popover->isShown())
                m_popover->close();
        },
        this);
}

void VLLinkPropsViewController::stopObserving()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    m_observedDocument = nullptr;
}

// ---- The task field ----

void VLLinkPropsViewController::controlTextDidChange(const QString &text)
{
    m_tasks.clear();
    const LinkPropsTypedTask typed = linkPropsReadTypedTask(text);
    if (text.trimmed().isEmpty()) {
        m_tasks = m_taskList;
    } else if (typed.numberOnly) {
        // Any task by its number, also one not proposed; never the project.
        VLProject *plan = project();
        VLTask *task = plan ? plan->outline().taskWithID(typed.number) : nullptr;
        if (task && task != plan->projectTask())
            m_tasks.append(task);
    } else {
        for (VLTask *task : std::as_const(m_taskList)) {
            const QString searched = typed.hasNumber ? task->description() : task->name();
            if (searched.contains(text, Qt::CaseInsensitive))
                m_tasks.append(task);
        }
    }
    reloadTaskField(text);
}

qint64 VLLinkPropsViewController::indexOfItemWithStringValue(const QString &text) const
{
    const LinkPropsTypedTask typed = linkPropsReadTypedTask(text);
    if (typed.hasNumber) {
        for (qint64 index = 0; index < m_tasks.size(); ++index) {
            const VLTask *task = m_tasks.at(index);
            if (typed.numberOnly ? task->taskId() == typed.number
                                 : task->description().contains(text, Qt::CaseInsensitive))
                return index;
        }
    }
    for (qint64 index = 0; index < m_tasks.size(); ++index) {
        if (m_tasks.at(index)->name().compare(text, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

VLTask *VLLinkPropsViewController::taskForStringValue(const QString &text) const
{
    const qint64 index = indexOfItemWithStringValue(text);
    return index < 0 ? nullptr : m_tasks.at(index);
}

// ---- Validation and changes ----

bool VLLinkPropsViewController::isValidValue(const QVariant &value, QWidget *control)
{
    if (!m_currentLink || !control)
        return false;
    QString key;
    if (control == m_cbTask)
        key = taskKey();
    else if (control == m_pbLinkType)
        key = VLLinkTypeKey;
    else if (control == m_edtLinkLag || control == m_stLinkLag)
        key = control == m_stLinkLag ? VLLinkLagKey : VLLinkLagStringKey;
    else
        return true;
    QString error("");
    if (m_currentLink->isValidValue(value, key, &error)) {
        VLErrorPopover::closePopover();
        return true;
    }
    // The stepper's refusal is told at the lag it would have changed.
    QWidget *at = control == m_stLinkLag ? static_cast<QWidget *>(m_edtLinkLag) : control;
    VLErrorPopover::showRelativeToRect(at->rect(), at, error);
    VLUserInteraction::current()->beep();
    return false;
}

bool VLLinkPropsViewController::commit(const QVariant &value, const QString &key, QWidget *control)
{
    if (!isValidValue(value, control)) {
        control->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_currentLink->setLinkValue(value, key);
    VLErrorPopover::closePopover();
    return true;
}

bool VLLinkPropsViewController::onTaskChanged()
{
    if (!m_currentLink || m_filling)
        return true;
    const QString text = m_cbTask->currentText();
    // A new link whose field was emptied again is still without its task:
    // closing drops it, as when nothing was typed.
    if (m_isNew && text.trimmed().isEmpty()) {
        m_taskEdited = false;
        VLErrorPopover::closePopover();
        return true;
    }
    VLTask *task = taskForStringValue(text);
    // Typed text that names no task is told as such; an empty field as empty.
    const QVariant value = task ? QVariant::fromValue(task) : text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    if (!isValidValue(value, m_cbTask)) {
        m_cbTask->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_taskEdited = false;
    if (!m_isNew) {
        m_currentLink->setLinkValue(value, taskKey());
        VLErrorPopover::closePopover();
        showLink();
        return true;
    }
    VLProject *plan = project();
    if (!plan)
        return false;
    m_isNew = false;
    if (m_editType == EditSuccessor)
        m_currentLink->setSuccessor(task);
    else
        m_currentLink->setPredecessor(task);
    plan->addLink(m_currentLink, VLChange::RegisterUndo | VLChange::Notify);
    VLErrorPopover::closePopover();
    showLink();
    return true;
}

bool VLLinkPropsViewController::onLinkTypeChanged()
{
    if (!m_currentLink || m_filling || m_isNew)
        return true;
    const int type = m_pbLinkType->currentIndex();
    if (type < 0 || type == int(m_currentLink->type()))
        return true;
    const bool accepted = commit(type, VLLinkTypeKey, m_pbLinkType);
    // A refused type leaves the link's own selected.
    showLink();
    return accepted;
}

bool VLLinkPropsViewController::onLinkLagChanged()
{
    if (!m_currentLink || m_filling || m_isNew)
        return true;
    if (!commit(m_edtLinkLag->text(), VLLinkLagStringKey, m_edtLinkLag))
        return false;
    m_lagEdited = false;
    showLink();
    return true;
}

qint64 VLLinkPropsViewController::lagStepMinutes(const VLLink &link)
{
    const VLPlanServices *plan = link.project();
    const qint64 minutesPerDay = plan ? plan->options().minutesPerDay() : 480;
    const qint64 minutesPerWeek = plan ? plan->options().minutesPerWeek() : 2400;
    const qint64 daysPerMonth = plan ? plan->options().daysPerMonth() : 20;
    // Minutes, hours, days, weeks and months, each in its working and its
    // elapsed form; the elapsed ones step by working-time units as well.
    const qint64 units[] = { 1, 60, minutesPerDay, minutesPerWeek, minutesPerDay * daysPerMonth };
    const qint32 code = qint32(estimatedDurationFormat(link.lagFormat(), false));
    if (code < qint32(VLDurationFormat::Minutes) || code > qint32(VLDurationFormat::ElapsedMonths))
        return 0;
    return units[(code - qint32(VLDurationFormat::Minutes)) / 2];
}

bool VLLinkPropsViewController::onStepperLinkLagClicked(int steps)
{
    if (!m_currentLink || m_isNew || steps == 0)
        return true;
    const qint64 step = lagStepMinutes(*m_currentLink);
    if (step == 0)
        return true;
    const QVariant lag = QVariant::fromValue<qint64>(m_currentLink->lag() + steps * step);
    const bool accepted = commit(lag, VLLinkLagKey, m_stLinkLag);
    showLink();
    return accepted;
}

bool VLLinkPropsViewController::endEditing()
{
    if (m_taskEdited && !onTaskChanged())
        return false;
    if (m_lagEdited && !onLinkLagChanged())
        return false;
    return true;
}

// ---- Closing ----

void VLLinkPropsViewController::discardEditing()
{
    m_cbTask->cancelOperation();
    m_edtLinkLag->cancelOperation();
    m_taskEdited = false;
    m_lagEdited = false;
    VLErrorPopover::closePopover();
}

void VLLinkPropsViewController::onBtnDoneClicked()
{
    if (!endEditing()) {
        VLUserInteraction::current()->beep();
        return;
    }
    VLErrorPopover::closePopover();
    stopObserving();
    m_popover->close();
}

bool VLLinkPropsViewController::popoverShouldClose(VLPopover *)
{
    if (endEditing())
        return true;
    VLUserInteraction::current()->beep();
    return false;
}

void VLLinkPropsViewController::popoverDidClose(VLPopover *)
{
    stopObserving();
    VLErrorPopover::closePopover();
    // A new link without its other task never reached the plan: it goes.
    m_currentLink.reset();
    m_currentTask.reset();
    m_currentView = nullptr;
    m_taskList.clear();
    m_tasks.clear();
    m_taskEdited = false;
    m_lagEdited = false;
}
