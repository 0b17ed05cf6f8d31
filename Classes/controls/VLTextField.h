// A one-line text field for inspector rows and forms: Escape puts back the
// value it had when editing began, Return sends the action and keeps the
// focus, and getting the focus scrolls its outline row into view.
#pragma once

#include "VLEditSession.h"

#include <QLineEdit>

class VLTextField : public QLineEdit
{
public:
    explicit VLTextField(QWidget *parent = nullptr);

    QString oldValue() const { return m_session.oldValue(); }
    bool inEdit() const { return m_session.inEdit(); }
    void setAction(std::function<void()> action) { m_session.setAction(std::move(action)); }
    // Escape: abandons the edit in progress, if any.
    void cancelOperation();

protected:
    enum class Command { Other, InsertNewline, Cancel, Delete };
    static Command commandForKey(const QKeyEvent *event);
    // True when the command was handled and the key is used up.
    virtual bool doCommandBySelector(Command command);
    VLEditSession &session() { return m_session; }

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    VLEditSession m_session;
};
