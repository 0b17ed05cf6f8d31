// The value a one-line editor had when the user began to change it, so that
// Escape can put it back.
#pragma once

#include <QString>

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
    // Escape: only while editing, puts the old value back and gives focusTarget
    // the focus again. True when an edit was cancelled.
    bool cancel(QLineEdit *edit, QWidget *focusTarget);

private:
    QString m_oldValue;
    bool m_inEdit = false;
};
