// An editable combo box for inspector rows: Escape puts back the value it had
// when editing began, Return sends the action and keeps the focus, and getting
// the focus scrolls its row into view when it sits directly in a row cell.
// Its list is the program's own drop-down list (VLComboBoxPopUpCell).
#pragma once

#include "VLComboBoxCell.h"
#include "VLEditSession.h"

#include <QComboBox>

class VLComboBox : public QComboBox
{
public:
    explicit VLComboBox(QWidget *parent = nullptr);

    QString oldValue() const { return m_session.oldValue(); }
    bool inEdit() const { return m_session.inEdit(); }
    void setAction(std::function<void()> action) { m_session.setAction(std::move(action)); }
    void cancelOperation();

    void showPopup() override;
    void hidePopup() override;
    bool isPopupVisible() const { return m_popUp.isPoppedUp(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    VLEditSession m_session;
    VLComboBoxPopUpCell m_popUp {this};
};
