// What the combo drop-down list asks of the cell it serves: a combo cell of
// the grid, or a combo box or pop-up button control acting as one
// (VLComboBoxPopUpCell). The list window never owns the cell, and a cell
// that goes away while its list is open clears itself from the window
// (VLComboWindow::setCell(nullptr)).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QIcon>

class QComboBox;
class QMouseEvent;
class QWidget;

class VLComboBoxCell
{
public:
    virtual ~VLComboBoxCell() = default;

    virtual int numberOfItems() const = 0;
    // Rows shown without scrolling.
    virtual int numberOfVisibleItems() const = 0;
    // Row height of the list; 0 or less leaves the list's own.
    virtual qreal itemHeight() const = 0;
    virtual QSizeF intercellSpacing() const = 0;
    // Whether the list is widened for a vertical scroller.
    virtual bool hasVerticalScroller() const = 0;
    // The text part of the cell in its control view's coordinates.
    virtual QRect textCellRect() const = 0;
    virtual QWidget *controlView() const = 0;
    // The cell's editor while one is open, else null.
    virtual QWidget *fieldEditor() const = 0;

    // Selects the item matching the completion of the cell's current text.
    virtual void selectCompleted() = 0;
    virtual int indexOfSelectedItem() const = 0;
    virtual QString stringValueAtIndex(int index) const = 0;
    // Stores the selected item without redrawing or telling anyone.
    virtual void setSelectedItem(int index) = 0;
    // Takes the selected item into the editor.
    virtual void validateSelection() = 0;
    virtual void selectionDidChange() = 0;
    // Opens an editor on the cell when none is open.
    virtual void showEditor() = 0;
    // A mouse event the cell handles itself while its list is open: one in its
    // text rectangle in the control view's window.
    virtual bool isWantedEvent(QWidget *receiver, const QMouseEvent *event) const;

    // The font of the list's rows.
    virtual QFont listFont() const;
    // The image shown before an item's text (a colour or a font sample);
    // none by default.
    virtual QIcon imageAtIndex(int) const { return {}; }
    // Whether an item can be chosen; a disabled one shows greyed.
    virtual bool isItemEnabled(int) const { return true; }
    // Whether the list takes the keys of a stock combo box while it is open:
    // Home, End, Page Up and Page Down move in it, F4 and Alt+Up or Alt+Down
    // close it. A grid cell's editor keeps them for its text.
    virtual bool listTakesNavigationKeys() const { return false; }
    // Whether typed text selects the first item it begins, for a cell
    // without a text editor of its own; otherwise typing reaches the editor.
    virtual bool typingSelectsItem() const { return false; }
};

// A combo box or pop-up button control acting as the cell of the shared
// drop-down list window, so that the controls open the program's own list
// (the one the grid's combo cells open) instead of the toolkit's.
//
// The list opens under the control, at least as wide as it, on the current
// item. Moving in the list changes nothing yet (the control only announces
// the highlighted item); Return, Enter, Tab or a click on a row makes that
// item current and emits activated() and textActivated() once, and
// currentIndexChanged() when the index changed; Escape, a click outside and
// hidePopup() keep the current item, and an item the control's model
// disables is never made current. Items show their icons.
//
// On an editable combo box typing goes on in its text and selects the first
// item that text begins; on a pop-up button typing selects the item it
// begins. Both give the list Home, End, Page Up and Page Down, and close it
// on F4, Alt+Up and Alt+Down.
class VLComboBoxPopUpCell final : public VLComboBoxCell
{
public:
    explicit VLComboBoxPopUpCell(QComboBox *combo);
    ~VLComboBoxPopUpCell() override;
    VLComboBoxPopUpCell(const VLComboBoxPopUpCell &) = delete;
    VLComboBoxPopUpCell &operator=(const VLComboBoxPopUpCell &) = delete;

    // Opens the list; returns once it has closed (the control's showPopup()).
    void popUp();
    // Closes the list without choosing, when it is open for this control.
    void close();
    bool isPoppedUp() const;

    int numberOfItems() const override;
    int numberOfVisibleItems() const override;
    qreal itemHeight() const override;
    QSizeF intercellSpacing() const override { return {}; }
    bool hasVerticalScroller() const override;
    QRect textCellRect() const override;
    QWidget *controlView() const override;
    QWidget *fieldEditor() const override { return nullptr; }
    void selectCompleted() override;
    int indexOfSelectedItem() const override { return m_selected; }
    QString stringValueAtIndex(int index) const override;
    void setSelectedItem(int index) override { m_selected = index; }
    void validateSelection() override;
    void selectionDidChange() override;
    void showEditor() override {}
    // A click on the control while its list is open closes the list, as a
    // click anywhere else does.
    bool isWantedEvent(QWidget *, const QMouseEvent *) const override { return false; }
    QFont listFont() const override;
    QIcon imageAtIndex(int index) const override;
    bool isItemEnabled(int index) const override;
    bool listTakesNavigationKeys() const override { return true; }
    bool typingSelectsItem() const override;

private:
    // The edited text of an editable combo selects the first item it begins.
    void followEditedText(const QString &text);

    QPointer<QComboBox> m_combo;
    int m_selected = -1;
};
