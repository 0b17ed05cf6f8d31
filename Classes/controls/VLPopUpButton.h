// A pop-up button for inspector rows and forms; the colour, font and shadow
// pickers build on it. Its list is the program's own drop-down list
// (VLComboBoxPopUpCell).
#pragma once

#include "VLComboBoxCell.h"
#include "VLOutlineFocusControl.h"

#include <QComboBox>

class VLPopUpButton : public VLOutlineFocusControl<QComboBox>
{
public:
    explicit VLPopUpButton(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;
    bool isPopupVisible() const { return m_popUp.isPoppedUp(); }

private:
    VLComboBoxPopUpCell m_popUp {this};
};
