// The page of the entry inspector for tasks: the selected tasks' name,
// duration, dates, constraint, scheduling options, cost, display switches and
// progress. One task shows its values; several show each value they share
// and mark the others as mixed (an empty field with the "Multiple"
// placeholder, a "Multiple" first pop-up item, a check box's mixed state, a
// date field's multiple mode). Every control commits its value to all the
// selected tasks at once (VLInspectorCommit); typed text is checked when the
// user leaves the field, and a refusal keeps the field with the message
// beside it.
// Below them stand three read-only tables of the one task shown (none while
// several are selected): its assignments, predecessor and successor links,
// each with add and remove buttons; resources dragged from a resource table
// onto the assignments become new assignments.
#pragma once

#include "VLInspectorController.h"

#include <QtCore/QMetaObject>
#include <QtCore/QVariant>

#include <memory>
#include <set>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QTableView;
class VLFooterView;
class VLInspectorTableModel;
class VLMiniToolbarButton;
class VLResource;
class VLDatePicker;
class VLEntry;
class VLProject;
class VLStepper;
class VLTask;

class VLTaskInspectorController : public VLInspectorController
{
public:
    // The bits of the change flags, set by typing and cleared by every
    // display of the selection.
    enum ChangeFlag {
        TaskName = 1,
        TaskDuration = 2,
        TaskStart = 4,
        TaskFinish = 8,
        TaskDeadline = 16,
        TaskConstraintDate = 32,
        TaskFixedCost = 64,
        TaskPercentComplete = 128,
    };
    // Tags of the pop-ups' extra items.
    static constexpr int MultipleTag = -1;
    static constexpr int MultipleCalendarTag = -3;
    static constexpr int SeparatorTag = -10;

    explicit VLTaskInspectorController(QObject *parent = nullptr);
    ~VLTaskInspectorController() override;

    void setDocument(VLPlanDocument *document) override;
    void updateData() override;
    void clearData() override;
    void reloadData() override;
    bool isValidValue(const QVariant &value, QWidget *control) override;
    bool areEntriesValid() override;
    void viewDidShow() override;
    void viewWillHide() override;
    bool viewShouldHide() override { return areEntriesValid(); }
    void updateCalendars();

    // Commits the value of the column to every selected task.
    void setValue(const QVariant &value, const QString &column);

    // The pop-up index of a duration format: minutes 0 ... months 4, the
    // percent and null codes give NotFound, others -1 (no item either way).
    static constexpr int NotFound = std::numeric_limits<int>::max();
    static int indexForDurationFormat(qint32 format);
    // The format code of a pop-up index for a task's own estimated and
    // elapsed states; days for an index out of range.
    static qint32 durationFormatForIndex(int index, bool estimated, bool enumerated);

    VLTask *currentTask() const { return m_currentTask; }
    quint32 changeFlags() const { return m_didChangeFlags; }

    // The controls, by the names the tests and the accessibility walk use.
    QLineEdit *nameField() const { return m_edtTaskName; }
    QLineEdit *durationField() const { return m_edtDuration; }
    VLStepper *durationStepper() const { return m_stDuration; }
    QComboBox *durationFormatPopUp() const { return m_pbDurationFormat; }
    QCheckBox *estimatedCheckBox() const { return m_cbEstimated; }
    VLDatePicker *startPicker() const { return m_dpStart; }
    VLDatePicker *finishPicker() const { return m_dpFinish; }
    VLDatePicker *deadlinePicker() const { return m_dpDeadline; }
    QComboBox *constraintTypePopUp() const { return m_pbConstraintType; }
    VLDatePicker *constraintDatePicker() const { return m_dpConstraintDate; }
    QComboBox *taskTypePopUp() const { return m_pbTaskType; }
    QCheckBox *effortDrivenCheckBox() const { return m_cbEffortDriven; }
    QCheckBox *inactiveCheckBox() const { return m_cbInactive; }
    QComboBox *calendarPopUp() const { return m_pbCalendar; }
    QCheckBox *ignoreResourceCalendarCheckBox() const { return m_cbIgnoreResourceCalendar; }
    QLineEdit *fixedCostField() const { return m_edtFixedCost; }
    VLStepper *fixedCostStepper() const { return m_stFixedCost; }
    QComboBox *fixedCostAccrualPopUp() const { return m_pbFixedCostAccrual; }
    QCheckBox *milestoneCheckBox() const { return m_cbShowAsMilestone; }
    QCheckBox *hideBarCheckBox() const { return m_cbHideBar; }
    QCheckBox *rollupCheckBox() const { return m_cbShowRollup; }
    QCheckBox *completeCheckBox() const { return m_cbComplete; }
    QLineEdit *percentCompleteField() const { return m_edtPercentComplete; }
    VLStepper *percentCompleteStepper() const { return m_stPercentComplete; }
    QPushButton *notesButton() const { return m_btnNotes; }

    // ---- The links and assignments tables ----
    enum class Table { Predecessors, Successors, Assignments };
    QTableView *table(Table which) const { return m_tables[int(which)].view; }
    VLFooterView *tableFooter(Table which) const { return m_tables[int(which)].footer; }
    VLMiniToolbarButton *addButton(Table which) const { return m_tables[int(which)].add; }
    VLMiniToolbarButton *removeButton(Table which) const { return m_tables[int(which)].remove; }
    // Replaces the resource of an assignment; the link tables have none.
    VLMiniToolbarButton *replaceResourceButton() const { return m_tables[int(Table::Assignments)].gear; }
    // The outline row of a table; none before the tree is built.
    VLInspectorTreeNode *tableNode(Table which) const;
    // The rows of a table and a cell by column identifier ("taskId",
    // "taskName", "linkLag"; "ResourceName"): nothing without a current task.
    int numberOfRows(Table which) const;
    QVariant objectValue(Table which, const QString &identifier, int row) const;
    // Whether the current task takes a drop of the data: resources it does
    // not have, of the kind it may take. resourcesToAdd gets them.
    bool validateResourceDrop(const QMimeData *data, QList<std::shared_ptr<VLResource>> *resourcesToAdd) const;
    bool acceptResourceDrop(const QMimeData *data);
    void onAddLinkClicked(Table which);
    void onRemoveClicked(Table which);
    void onLinksTableDblClick(Table which);
    void onResourcesBtnAddClicked();
    void onResourcesBtnGearClicked();
    // The row the user double-clicked (-1: none under the pointer).
    void onAssignmentsTableDblClick(int clickedRow);
    void onButtonEditNotesClicked();
    // The drops on the outline's resources rows.
    bool outlineValidateDrop(const QMimeData *data, VLInspectorTreeNode *node) override;
    bool outlineAcceptDrop(const QMimeData *data, VLInspectorTreeNode *node) override;

protected:
    void initView() override;
    void prepareTreeWithRoot(VLInspectorTreeNode *root) override;

private:
    void buildControls();
    void connectControls();
    VLProject *project() const;
    QList<VLEntry *> selectedTasks() const;
    // The pop-up's index as the commit sees it: without the "Multiple" item.
    static int popUpIndex(const QComboBox *popUp);
    static void removeMultipleItem(QComboBox *popUp, int tag);
    static void showMultipleItem(QComboBox *popUp, int tag);
    void commitText(QLineEdit *field, ChangeFlag flag);
    void commitDate(VLDatePicker *picker, ChangeFlag flag);
    void commitCheckBox(QCheckBox *box, const QString &column);
    QString columnForControl(const QWidget *control) const;
    QVariant valueForControl(QWidget *control, const QVariant &given) const;
    void showRefusal(QWidget *control, const QString &message);
    void setEnabledStates(int selectedCount, VLTask *first, bool calendarMixed);
    void observeDocument();
    void stopObserving();
    void buildTables();
    // Reload the tables, fit their rows to them and set the footers'
    // buttons.
    void initLinks();
    void numberOfAssignmentsDidChange();
    void fitTable(Table which);
    void updateTableButtons();
    std::set<qint64> selectedRows(Table which) const;

    VLTask *m_currentTask = nullptr;
    quint32 m_didChangeFlags = 0;
    bool m_showingData = false;
    QList<QMetaObject::Connection> m_observations;

    Panel m_general, m_progress, m_notes, m_constraint, m_calculation, m_cost, m_display;
    struct TablePanel {
        VLInspectorDataView *data = nullptr;
        QTableView *view = nullptr;
        VLInspectorTableModel *model = nullptr;
        VLFooterView *footer = nullptr;
        VLMiniToolbarButton *add = nullptr;
        VLMiniToolbarButton *remove = nullptr;
        VLMiniToolbarButton *gear = nullptr;
    };
    TablePanel m_tables[3];
    QPushButton *m_btnNotes = nullptr;

    QLineEdit *m_edtTaskName = nullptr;
    QLineEdit *m_edtDuration = nullptr;
    VLStepper *m_stDuration = nullptr;
    QComboBox *m_pbDurationFormat = nullptr;
    QCheckBox *m_cbEstimated = nullptr;
    VLDatePicker *m_dpStart = nullptr;
    VLDatePicker *m_dpFinish = nullptr;
    VLDatePicker *m_dpDeadline = nullptr;
    QComboBox *m_pbConstraintType = nullptr;
    VLDatePicker *m_dpConstraintDate = nullptr;
    QComboBox *m_pbTaskType = nullptr;
    QCheckBox *m_cbEffortDriven = nullptr;
    QCheckBox *m_cbInactive = nullptr;
    QComboBox *m_pbCalendar = nullptr;
    QCheckBox *m_cbIgnoreResourceCalendar = nullptr;
    QLineEdit *m_edtFixedCost = nullptr;
    VLStepper *m_stFixedCost = nullptr;
    QComboBox *m_pbFixedCostAccrual = nullptr;
    QCheckBox *m_cbShowAsMilestone = nullptr;
    QCheckBox *m_cbHideBar = nullptr;
    QCheckBox *m_cbShowRollup = nullptr;
    QCheckBox *m_cbComplete = nullptr;
    QLineEdit *m_edtPercentComplete = nullptr;
    VLStepper *m_stPercentComplete = nullptr;
};
