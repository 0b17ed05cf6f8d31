// The manage-columns sheet: which columns the current table of a view shows
// and in which order. The columns the table does not show stand on the left,
// the shown ones in their order on the right; columns move between and
// within the lists by dragging (a shown column dragged off its list goes
// back to the left), by the Show and Remove buttons, and Reset brings back
// the table's standard columns. Add makes a new custom column at once (with
// its own undo step) and puts it at the end of the shown list. A double
// click opens the column's properties. OK hands the shown list to the view
// in one undoable call; Cancel leaves the table as it was.
#pragma once

#include "VLSheetController.h"

#include <memory>

class QLabel;
class QPushButton;
class VLColumnDescription;
class VLColumnPropsController;
class VLColumnsTableView;
class VLGridViewDisplayConfig;

class VLManageColumnsController : public VLSheetController
{
public:
    using ColumnList = QList<std::shared_ptr<VLColumnDescription>>;

    // Nothing without a configuration or a window.
    static VLManageColumnsController *runModalSheetForDisplayConfig(QWidget *window, VLGridViewDisplayConfig *config);
    ~VLManageColumnsController() override;

    const ColumnList &availableColumns() const { return m_available; }
    const ColumnList &assignedColumns() const { return m_assigned; }
    VLColumnsTableView *availableList() const { return m_tvAvailable; }
    VLColumnsTableView *assignedList() const { return m_tvAssigned; }

    // The button actions.
    void addColumn();
    void showColumns();
    void removeColumns();
    void resetColumns();
    // The properties popover of the row's column of the list.
    void showColumnProps(VLColumnsTableView *list, int row);

private:
    VLManageColumnsController(QWidget *window, VLGridViewDisplayConfig *config);
    // Standard and custom columns of the family, by their titles.
    ColumnList allColumns() const;
    // Takes every shown column out of the available list.
    void updateAvailableColumns();
    void sortAvailable();
    void reload();
    void moveAssigned(const QList<qsizetype> &rows, qsizetype toRow);
    void insertFromAvailable(const QList<qsizetype> &rows, qsizetype toRow);
    bool returnAssigned(const QList<qsizetype> &rows);
    void hideColumnProps();
    void applySheet() override;
    void sheetDidEnd(int code) override;

    VLGridViewDisplayConfig *m_config;
    QString m_tableName;
    ColumnList m_available;
    ColumnList m_assigned;
    VLColumnsTableView *m_tvAvailable;
    VLColumnsTableView *m_tvAssigned;
    QPushButton *m_btnAdd;
    QPushButton *m_btnShow;
    QPushButton *m_btnRemove;
    QPushButton *m_btnReset;
    VLColumnPropsController *m_currentController = nullptr;
};
