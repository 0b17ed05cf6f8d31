// What the colour, font and shadow pickers share as controls: a pop-up
// button whose arrow opens the picker's own menu below it, whose wheel
// scrolls the inspector rather than the picker, and which can refuse the
// keyboard focus. The colour and font pickers also have a panel area: the
// face left of the arrow, a click on which takes or gives up the shared
// panel and which looks pressed while the picker holds it.
#pragma once

#include "VLPopUpButton.h"

#include <functional>
#include <memory>

class QMenu;
class QPainter;

class VLPickerButton : public VLPopUpButton
{
public:
    explicit VLPickerButton(QWidget *parent = nullptr);

    // The arrow at the right end, and the face left of it.
    static QRect buttonRect(const QRect &frame);
    static QRect titleRect(const QRect &frame);

    void showPopup() override;
    void hidePopup() override;

protected:
    virtual QMenu *pickerMenu() const = 0;
    // The panel area's steps: a press toggles holding the panel; the
    // release inside takes it, outside gives it up. None by default.
    virtual bool hasPanelArea() const { return false; }
    virtual bool holdsPanel() const { return false; }
    virtual void panelAreaPressed() {}
    virtual void panelAreaReleased(bool) {}
    // The button's face without text, its panel area pressed while the
    // picker holds the panel.
    void drawBezel(QPainter &painter);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool m_trackingPanelArea = false;
};

// A picker whose cell holds its value, its menu and (for the colour and
// font pickers) the shared panel; Picker is the control itself, as its
// action receives it. The control makes its cell.
template <class Picker, class Cell>
class VLCellPicker : public VLPickerButton
{
public:
    using VLPickerButton::VLPickerButton;

    Cell *cell() const { return m_cell.get(); }
    int indexOfSelectedItem() const { return m_cell->indexOfSelectedItem(); }
    void selectItemAtIndex(int index) { m_cell->selectItemAtIndex(index); }
    void parentWindowWillClose() { m_cell->parentWindowWillClose(); }

    // Called with the picker after every choice (and every panel change).
    void setAction(std::function<void(Picker *)> action) { m_action = std::move(action); }
    void sendAction()
    {
        if (m_action)
            m_action(static_cast<Picker *>(this));
    }

protected:
    QMenu *pickerMenu() const override { return m_cell->menu(); }

    std::unique_ptr<Cell> m_cell;

private:
    std::function<void(Picker *)> m_action;
};
