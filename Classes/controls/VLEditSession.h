// The edit in progress of a one-line editor: the value it had when the user
// began to change it, so that Escape can put it back, and the action that
// Return sends.
#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QLineEdit;
class QWidget;

class VLEditSession
{
public:
    QString oldValue() const { return m_oldValue; }
    bool inEdit() const { return m_inEdit; }

    // Runs the editor's own handling of an input; the first one that changes
    // the text begins the edit and keeps the text from before it.
    void runInput(QLineEdit *edit, const std::function<void()> &handle);
    void endEditing() { m_inEdit = false; }
    // Focus changes that only last a moment (a menu, another window) leave
    // the edit going; any other ends it, keeping what was typed.
    void focusLeft(Qt::FocusReason reason);

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    void sendAction() const;
    // Return: ends the edit and sends the action; focusTarget, if any, keeps
    // the keyboard for the next change.
    void insertNewline(QWidget *focusTarget);
    // Escape: only while editing, puts the old value back and gives focusTarget
    // the focus again. True when an edit was cancelled.
    bool cancel(QLineEdit *edit, QWidget *focusTarget);

private:
    QString m_oldValue;
    bool m_inEdit = false;
    std::function<void()> m_action;
};
