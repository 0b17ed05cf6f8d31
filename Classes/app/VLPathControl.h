// The toolbar control that reads like a path from the current view to its
// current table: a pop-up for the view and, for views with tables, one for
// the table (see VLPathCell). A press on a part opens its menu; from the
// keyboard, Left and Right move between the parts and Space, Return or Down
// open the focused one. The caller fills the parts from lists of names (or
// from a plan's presentation with pathItemsForPresentation) and learns the
// user's choice through the parts' actions.
#pragma once

#include "VLPathCell.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QMenu;
class VLPresentation;

// What the path control shows for a plan: its views and, when the current
// view has tables, that view's tables, each by name with its title.
struct VLPathItems {
    QStringList viewNames, viewTitles;
    int currentView = -1;
    bool hasTables = false;
    QStringList tableNames, tableTitles;
    int currentTable = -1;
};
// The standard views then the custom ones; the current view's standard then
// custom tables.
VLPathItems pathItemsForPresentation(const VLPresentation &presentation);

class VLPathControl : public QWidget
{
public:
    explicit VLPathControl(QWidget *parent = nullptr);
    ~VLPathControl() override;

    VLPathCell &pathCell() { return m_cell; }
    const VLPathCell &pathCell() const { return m_cell; }
    VLPathPopUp &viewCell() { return m_cell.viewCell(); }
    VLPathPopUp &tableCell() { return m_cell.tableCell(); }
    void setTableCellVisible(bool visible);
    bool tableCellVisible() const { return m_cell.tableCellVisible(); }

    // Fills both parts; the tables part shows when the view has tables.
    void setPathItems(const VLPathItems &items);

    // Opens the menu of a part (0 views, 1 tables) under it.
    void openPart(int part);
    // The menu open now, or none.
    QMenu *openMenu() const { return m_openMenu; }
    int focusedPart() const { return m_focusedPart; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void contentsDidChange();

    VLPathCell m_cell;
    QPointer<QMenu> m_openMenu;
    int m_focusedPart = 0;
};
