// The editor of a resource's five cost rate tables (A to E), opened from the
// resource inspector. It works on copies: the user switches tables, adds and
// deletes periods and types their start dates, rates and costs per use; OK
// gives all five tables back to the resource in one undoable step, Cancel
// drops the copies. The first period of a table is its base: it has no start
// date of its own and cannot be deleted; every later period starts after the
// one before it, and ends where the next one starts.
// A window-modal sheet on the document window: the window takes no input
// while it is open.
#pragma once

#include "VLSheetController.h"

#include "VLResourceCostRateTableItem.h"

#include <QtCore/QList>

class QLineEdit;
class QTableWidget;
class QPushButton;
class VLProject;
class VLResource;
class VLSegmentedControl;

class VLCostRateTablesEditor : public VLSheetController
{
public:
    // The columns of a table, as the cells' tags name them.
    enum Column { StartDate, StandardRate, OvertimeRate, PerUseCost, ColumnCount };

    // Opens the editor on the window for the resource; false when the window
    // shows one already (that one comes to the front).
    static bool runForResource(QWidget *window, VLProject *project, VLResource *resource);
    static VLCostRateTablesEditor *visibleEditor(QWidget *window);

    VLResource *resource() const { return m_resource; }
    int currentTableIndex() const { return m_current; }
    const VLResourceCostRateTable &workingTable(int index) const { return m_rateTables[index]; }
    void selectTable(int index);

    // The working copy of the current table, as the user's actions change it.
    // Adds a period after the last one (one day after its start, or today
    // when the last has no start) and opens its date for editing.
    void addPeriod();
    // Deletes the period of the row; the base period stays, with a message.
    bool deletePeriod(int row);
    // Why the text is refused for the cell (an error key), or none.
    QString refusalForCell(int row, Column column, const QString &text) const;
    // Takes an accepted text into the period of the row.
    void takeCellText(int row, Column column, const QString &text);
    // The text a cell shows.
    QString cellText(int row, Column column) const;

    QTableWidget *table() const { return m_table; }
    QLineEdit *cellField(int row, Column column) const;
    VLSegmentedControl *tableSelector() const { return m_selector; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

protected:
    // Return in a cell ends that cell's edit; the sheet stays open.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool validateSheet() override;
    void applySheet() override;

private:
    VLCostRateTablesEditor(QWidget *window, VLProject *project, VLResource *resource);
    void reloadTable();
    // Ends the edit in the cell with the focus; false while it is refused.
    bool endCellEditing();
    bool commitCell(QLineEdit *field);
    VLResourceCostRateTable &current() { return m_rateTables[m_current]; }
    const VLResourceCostRateTable &current() const { return m_rateTables[m_current]; }

    VLProject *m_project;
    VLResource *m_resource;
    // Held while the editor is open: a resource removed meanwhile stays
    // readable, and OK gives its tables back to it as the undo step needs.
    std::shared_ptr<VLResource> m_holder;
    QList<VLResourceCostRateTable> m_rateTables;
    int m_current = 0;
    VLSegmentedControl *m_selector = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
};
