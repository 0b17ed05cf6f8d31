// The sheet that assigns resources to one task. Above, the task and its
// current work assignments as they would be afterwards; below, three lists of
// new rows (work, material and cost resources) whose empty cells show the
// values the sheet computes for them. Every change (a cell edit, a row added
// or removed, the task type or the effort-driven choice) computes them
// again. OK hands every row, with the new values of the task's existing
// assignments, to the plan in one call and so one undo step; Cancel leaves
// the plan as it was (only a resource made from the menu stays, as its own
// step).
#pragma once

#include "VLAssignment.h"
#include "VLNewAssignmentDefaults.h"
#include "VLSheetController.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class VLAssignmentTableView;
class VLDocument;
class VLMenu;
class VLProject;
class VLResource;
class VLResourceAssignmentsDisplayConfig;
class VLTask;
enum class VLResourceKind : qint32;

class VLNewAssignmentsController : public VLSheetController, public VLAssignmentEditingDelegate
{
public:
    // Opens the sheet for the task on the window with a row for each of the
    // resources, and returns at once. Nothing without a window, a document or
    // a task of a plan.
    static VLNewAssignmentsController *showForTask(QWidget *window, VLDocument *document, VLTask *task,
        const QList<std::shared_ptr<VLResource>> &resourcesToAdd = {});
    ~VLNewAssignmentsController() override;

    VLTask *task() const { return m_task.get(); }
    VLAssignmentTableView *assignmentsTable() const { return m_tables[0]; }
    VLAssignmentTableView *workAssignmentsTable() const { return m_tables[1]; }
    VLAssignmentTableView *materialAssignmentsTable() const { return m_tables[2]; }
    VLAssignmentTableView *costAssignmentsTable() const { return m_tables[3]; }
    QComboBox *taskTypeButton() const { return m_pbTaskType; }
    QCheckBox *effortDrivenBox() const { return m_cbEffortDriven; }
    QLineEdit *completeThroughField() const { return m_edtCompleteThrought; }
    VLTaskKind taskType() const { return m_taskType; }
    bool effortDriven() const { return m_effortDriven; }
    const VLNewAssignmentTotals &totals() const { return m_totals; }
    // The start, finish and work the task would have.
    QLabel *taskTotalsLabel() const { return m_lblTaskTotals; }

    // The resource menu of an add button, filled for the type and search
    // text; the add buttons pop it up.
    VLMenu *resourceMenu() const { return m_menu.get(); }
    void buildResourcesMenu(VLResourceKind type, const QString &searchString);
    // Whether the task or a new row has the resource already.
    bool resourceInUse(const VLResource *resource) const;
    // A new row for the resource in the table of its type (the menu's
    // choice); false for a resource of no known type.
    bool addResource(const std::shared_ptr<VLResource> &resource);
    // A new resource of the type in the plan (its own undo step) and a row
    // for it.
    void newResource(VLResourceKind type);
    // Removes the selected rows of the type's table.
    void removeSelectedRows(VLResourceKind type);

    void assignmentDidChangeValue(VLAssignment *assignment, const QString &column) override;
    void updateDefaultAssignmentValues();

private:
    VLNewAssignmentsController(QWidget *window, VLDocument *document, VLTask *task);
    VLProject *plan() const;
    void buildTables();
    QWidget *buildSection(int index);
    VLAssignmentTableView *tableForType(VLResourceKind type) const;
    void popUpResourceMenu(VLResourceKind type, QWidget *button);
    void taskTypeChanged(int index);
    void effortDrivenChanged(bool checked);
    // The rows' cell edits went through the plan's undo: they go with the
    // rows, which are not in the plan.
    void forgetRowEdits();
    void finishRows(QList<std::shared_ptr<VLAssignment>> *made) const;

    bool validateSheet() override;
    void applySheet() override;
    void sheetDidEnd(int code) override;

    VLDocument *m_document;
    std::shared_ptr<VLTask> m_task;
    VLTaskKind m_taskType;
    bool m_effortDriven;
    VLNewAssignmentTotals m_totals;
    VLAssignmentTableView *m_tables[4] = {};
    QWidget *m_tableFrames[4] = {};
    std::unique_ptr<VLResourceAssignmentsDisplayConfig> m_configs[4];
    QComboBox *m_pbTaskType = nullptr;
    QCheckBox *m_cbEffortDriven = nullptr;
    QLineEdit *m_edtCompleteThrought = nullptr;
    QLabel *m_lblTaskTotals = nullptr;
    QToolButton *m_addButtons[3] = {};
    QToolButton *m_removeButtons[3] = {};
    std::unique_ptr<VLMenu> m_menu;
    QLineEdit *m_menuSearchField = nullptr;
    VLResourceKind m_menuType;
};
