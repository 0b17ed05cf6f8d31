// The sort sheet: the rows of the current view sorted by up to three
// columns, each ascending or descending. Without renumbering the order is
// the view's own (kept with the view, the plan's numbers stay); with it the
// plan's tasks or resources themselves take the order and their numbers.
#pragma once

#include "VLSheetController.h"

class QCheckBox;
class QComboBox;
class VLProject;

class VLSortGridSheetController : public VLSheetController
{
public:
    // Nothing without a plan, a window, or tables in the current view.
    static VLSortGridSheetController *runModalSheetWithProject(QWidget *window, VLProject *project);

    // The levels chosen, as "column|asc" or "column|desc", first level first.
    QStringList orderBy() const;
    bool renumber() const;

private:
    VLSortGridSheetController(QWidget *window, VLProject *project);
    // The item of the column; none selects item 0, an unknown one keeps the
    // selection.
    static void selectField(const QString &identifier, QComboBox *box);
    void applySheet() override;

    VLProject *m_project;
    QComboBox *m_fields[3];
    QComboBox *m_orders[3];
    QCheckBox *m_renumber;
};
