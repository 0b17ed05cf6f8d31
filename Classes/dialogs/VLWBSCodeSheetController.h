// Defines how the plan writes WBS codes: a prefix and, per outline level,
// the kind of sequence, a fixed or any length, and the separator after the
// level's part. The sheet edits a copy of the plan's mask and previews a
// code from it; OK hands the copy over in one undo step that also renumbers
// every task. A level of any length never ends up without a separator.
#pragma once

#include "VLDeleteingTableView.h"
#include "VLSheetController.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QModelIndex;
class VLProject;
class VLWBSMask;
class VLWBSCodeLevelsModel;

class VLWBSCodeSheetController : public VLSheetController, private VLDeleteingTableViewDelegate
{
public:
    // The table's columns.
    enum Column { LevelColumn, TextColumn, SequenceColumn, LengthColumn, SeparatorColumn, ColumnCount };
    // The table always offers this many rows; those below the levels are empty.
    static constexpr int RowCount = 500;

    // Opens the sheet on the window; nothing without a plan or a window.
    static VLWBSCodeSheetController *runModalSheetWithProject(QWidget *window, VLProject *project);

    VLWBSMask *currentMask() const { return m_currentMask.get(); }
    VLDeleteingTableView *levelsTable() const { return m_tvCodeDefs; }
    QLineEdit *previewField() const { return m_edtPreview; }
    // Sets a pop-up column of a row to the chosen index as the table's
    // editor does; false when refused or ignored.
    bool setLevelValue(int row, int column, int index);
    // Removes the level of the selected row.
    bool deleteRows(VLDeleteingTableView *table) override;

private:
    VLWBSCodeSheetController(QWidget *window, VLProject *project);
    ~VLWBSCodeSheetController() override;
    void initSheet();
    void updatePreview();
    void applySheet() override;

    VLProject *m_project;
    std::shared_ptr<VLWBSMask> m_currentMask;
    QLineEdit *m_edtPrefix;
    QLineEdit *m_edtPreview;
    VLDeleteingTableView *m_tvCodeDefs;
    VLWBSCodeLevelsModel *m_levels;
    QCheckBox *m_cbGenerateNewCodes;
    QCheckBox *m_cbVerifyUniqueness;
};
