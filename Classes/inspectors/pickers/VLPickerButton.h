// What the colour, font and shadow pickers share as controls: a pop-up
// button whose arrow opens the picker's own menu below it, whose wheel
// scrolls the inspector rather than the picker, and which can refuse the
// keyboard focus. The colour and font pickers also have a panel area: the
// face left of the arrow, a click on which takes or gives up the shared
// panel and which looks pressed while the picker holds it.
#pragma once

#include "VLPopUpButton.h"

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
