// The one drop-down list window shared by the grid's combo cells and by the
// combo box and pop-up button controls (through VLComboBoxPopUpCell). A cell
// hands itself over with popUpForComboBoxCell(); the window sizes itself to
// the cell's items, opens under the cell's text (above it when there is no
// room below), runs a tracking loop until an item is chosen or the list is
// dismissed, and gives the keyboard focus back: to the cell's editor, or to
// the grid when the grid's window moved, resized or closed.
//
// Keys while open: Return, Enter and Tab take the selected row; Escape
// closes without choosing; Up and Down move the selection; any other key
// reaches the cell's editor, which keeps the focus. A cell may also give the
// list Home, End, Page Up and Page Down, and let typing select an item.
//
// The window is frameless, its outline rounded; where the window system
// shows no translucency it is cut to that outline.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QFontMetricsF;
class QKeyEvent;
class QPainterPath;
class VLComboBoxCell;
class VLComboBoxTableView;
class VLComboWindowOutline;
class VLTrackingLoop;

inline const QString VLComboBoxSelectionDidChangeNotification = QStringLiteral("VLComboBoxSelectionDidChange");

class VLComboWindow : public QWidget
{
public:
    VLComboWindow();
    ~VLComboWindow() override;

    // The shared window, made on first use; it lives as long as the process.
    static VLComboWindow *defaultPopUp();

    // The list's size for a cell: rows = min(visible, items), widened to the
    // widest item + 10 (plus the scroller when the cell has one).
    static QSize listSizeForCell(const VLComboBoxCell &cell, const QFontMetricsF &metrics, int scrollerWidth,
                                 int defaultRowHeight);
    // Top-left of a list of `size` for a text rectangle in global
    // coordinates: 1 point below it, or 1 point above it when the list would
    // leave the bottom of the screen and fits above; moved in from the sides
    // of the screen.
    static QPoint positionForListSize(const QSize &size, const QRect &textRect, const QRect &screen);

    void popUpForComboBoxCell(VLComboBoxCell *cell);
    void runModalPopUpWithComboBoxCell(VLComboBoxCell *cell);
    void runLoopWithComboBoxCell(VLComboBoxCell *cell);
    void layoutWithComboBoxCell(VLComboBoxCell *cell);
    void positionWithComboBoxCell(VLComboBoxCell *cell);
    // Ends the list without reopening the editor.
    void closePopup();
    bool isPoppedUp() const;

    // Forwarded by the cell while the list is open.
    void reloadData();
    void noteNumberOfItemsChanged() { reloadData(); }
    void scrollItemAtIndexToTop(int index);
    void scrollItemAtIndexToVisible(int index);
    void selectItemAtIndex(int index);
    void deselectItemAtIndex(int index);
    void deselectAll();

    void moveUpSelection();
    void moveDownSelection();
    // Moves the selection by `rows` (negative: up), stopping at the ends; from
    // no selection it starts on the first row.
    void moveSelectionBy(int rows);
    void validateSelection();
    void clickItem(int row);

    VLComboBoxCell *cell() const { return m_cell; }
    void setCell(VLComboBoxCell *cell) { m_cell = cell; }
    VLComboBoxTableView *list() const { return m_list; }

    // The rounded outline, in the window's coordinates.
    QPainterPath outline() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Keys the cell gives the list beyond Up and Down (page keys, typing).
    bool listTakesKey(const QKeyEvent &key) const;
    void handleListKey(const QKeyEvent &key);
    void listSelectionChanged();
    int selectedRow() const;

    VLComboBoxTableView *m_list;
    VLComboWindowOutline *m_outline = nullptr;
    VLComboBoxCell *m_cell = nullptr;
    VLTrackingLoop *m_loop = nullptr;
    bool m_showEditor = true;
    bool m_reloading = false;
};
