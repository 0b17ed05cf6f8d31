// The popover of one dependency link: its other task, its type and its lag,
// or a new predecessor or successor link of a task. The task inspector's
// tables open it (add buttons, double clicks); a double click on a link line
// of the Gantt chart does too. Every accepted change is written to the link at
// once, one undo step each; a refused one shows the model's message beside
// the control and changes nothing. A new link reaches the plan only when its
// other task is accepted; closed before, it is dropped.
//
// While shown it follows the link: changes made anywhere refill it, the
// link's removal closes it, and so does a scheduling question that is about
// to show.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QVariant>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class VLComboBox;
class VLLink;
class VLPopover;
class VLProject;
class VLStepper;
class VLTask;
class VLTextField;

class VLLinkPropsViewController : private VLPopoverDelegate
{
public:
    // Which end of the link the task field edits.
    enum EditType { EditPredecessor = 0, EditSuccessor = 1 };

    static VLLinkPropsViewController *sharedController();

    // Shows an existing link of the task beside rect of view. False when the
    // popover already shows an edit that is refused and cannot end.
    bool editLink(VLLink *link, VLTask *task, const QRect &rect, QWidget *view);
    // A new link into (out of) the task; its other task is still to choose.
    bool newPredecessorForTask(VLTask *task, const QRect &rect, QWidget *view);
    bool newSuccessorForTask(VLTask *task, const QRect &rect, QWidget *view);

    VLPopover *popover() const { return m_popover; }
    bool popoverVisible() const;
    VLLink *currentLink() const { return m_currentLink.get(); }
    VLTask *currentTask() const { return m_currentTask.get(); }
    QWidget *currentView() const { return m_currentView; }
    int editType() const { return m_editType; }
    bool isNew() const { return m_isNew; }

    // ---- The task field ----
    // The tasks the field lists now, and every task that may be chosen.
    const QList<VLTask *> &listedTasks() const { return m_tasks; }
    const QList<VLTask *> &taskList() const { return m_taskList; }
    // Lists the tasks that match what is typed.
    void controlTextDidChange(const QString &text);
    // The listed task a text names, or none.
    VLTask *taskForStringValue(const QString &text) const;
    qint64 indexOfItemWithStringValue(const QString &text) const;

    // ---- Validation and the controls' actions ----
    // The link's judgement of a value for a control; a refusal shows the
    // message at the control and beeps.
    bool isValidValue(const QVariant &value, QWidget *control);
    // Each answers whether the value was accepted (or unchanged).
    bool onTaskChanged();
    bool onLinkTypeChanged();
    bool onLinkLagChanged();
    bool onStepperLinkLagClicked(int steps);
    void onBtnDoneClicked();
    // Commits what is typed but not yet committed; false while refused.
    bool endEditing();
    // Drops what is typed but not yet committed, refused or not.
    void discardEditing();

    // One click of the lag stepper in minutes for the link's lag format; 0
    // for a format without a unit.
    static qint64 lagStepMinutes(const VLLink &link);

    QLabel *titleLabel() const { return m_lblTitle; }
    QLabel *taskLabel() const { return m_lblTask; }
    VLComboBox *taskField() const { return m_cbTask; }
    QComboBox *linkTypePopUp() const { return m_pbLinkType; }
    VLTextField *lagField() const { return m_edtLinkLag; }
    VLStepper *lagStepper() const { return m_stLinkLag; }
    QPushButton *doneButton() const { return m_btnDone; }
    QPushButton *cancelButton() const { return m_btnCancel; }

private:
    VLLinkPropsViewController();
    void buildView();
    // Ends an edit of the popover shown for another opening; false when it
    // is refused (the popover then stays as it is).
    bool prepareOpening(QWidget *view);
    void open(
        const std::shared_ptr<VLLink> &link, VLTask *task, int editType, bool isNew, const QRect &rect, QWidget *view);
    void buildTaskList();
    void reloadTaskField(const QString &text);
    void showLink();
    void onLinkChanged();
    // Tasks came or went: the lists follow; the task's removal closes.
    void onTasksChanged();
    bool popoverShouldClose(VLPopover *popover) override;
    void popoverDidClose(VLPopover *popover) override;
    void startObserving();
    void stopObserving();
    VLProject *project() const;
    QString taskKey() const;
    // Writes a value the link accepted.
    bool commit(const QVariant &value, const QString &key, QWidget *control);

    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblTask = nullptr;
    QLabel *m_lblLinkType = nullptr;
    QLabel *m_lblLinkLag = nullptr;
    VLComboBox *m_cbTask = nullptr;
    QComboBox *m_pbLinkType = nullptr;
    VLTextField *m_edtLinkLag = nullptr;
    VLStepper *m_stLinkLag = nullptr;
    QPushButton *m_btnDone = nullptr;
    QPushButton *m_btnCancel = nullptr;

    QPointer<QWidget> m_currentView;
    std::shared_ptr<VLLink> m_currentLink;
    std::shared_ptr<VLTask> m_currentTask;
    int m_editType = EditPredecessor;
    bool m_isNew = false;
    QList<VLTask *> m_taskList;
    QList<VLTask *> m_tasks;
    // Typed into the field and not yet committed.
    bool m_taskEdited = false;
    bool m_lagEdited = false;
    bool m_filling = false;
    const void *m_observedDocument = nullptr;
};
