// An editable combo box for inspector rows: Escape puts back the value it had
// when editing began, Return sends the action and keeps the focus, and getting
// the focus scrolls its row into view when it sits directly in a row cell.
#pragma once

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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    VLEditSession m_session;
};
