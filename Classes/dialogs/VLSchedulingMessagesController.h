// The one dialog through which the plan's validating setters ask how to
// resolve a scheduling conflict: a sheet on the document window with a
// title, the message, up to three answers as radio buttons (the first on:
// it abandons the change, so an untouched dialog changes nothing), a "Don't
// show this again" check box and OK. Message type 100 is a plain error of
// link creation instead: its own title and message, OK only.
//
// The dialog never changes the schedule: it reports the chosen answer and
// the caller decides what it means. One instance serves the application and
// is reused for every message; a question asked while it is up on another
// window gets a dialog of its own (freeController()).
#pragma once

#include <QtWidgets/QDialog>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class VLSchedulingMessagesController : public QDialog
{
public:
    static constexpr int GeneralErrorMessageType = 100;

    // accepted is false when the dialog was closed without OK (Escape, the
    // window going away).
    using Completion = std::function<void(bool accepted, int selectedOption)>;

    // The shared dialog, made on first use. Not visible until begun.
    static VLSchedulingMessagesController *sharedController();
    // The dialog shown on the window now, or none.
    static VLSchedulingMessagesController *visibleController(QWidget *window = nullptr);

    // Prepares a scheduling message with the caller's answers (at most
    // three are shown). Does not show it.
    void showMessageOfType(int messageType, const QString &message, const QStringList &options);
    // Prepares a plain error: the title and message in the general view,
    // the check box hidden. Does not show it.
    void showGeneralErrorWithTitle(const QString &title, const QString &message);
    // The shared dialog, or a dialog of its own for a question asked while
    // the shared one is up on another window (deleted when it closes).
    static VLSchedulingMessagesController *freeController();
    // Shows the prepared dialog window-modally on the window and returns at
    // once; the completion runs after it closed.
    void beginSheet(QWidget *window, Completion completion);

    // Runs at once when the check box is clicked, with its new state.
    void setDontShowAgainHandler(std::function<void(bool checked)> handler) { m_dontShowHandler = std::move(handler); }

    int messageType() const { return m_messageType; }
    // 0, 1 or 2 for the first answer whose button is on; 0 with none or
    // with fewer than two answers.
    int selectedOption() const;
    int optionCount() const { return m_optionCount; }
    QStringList optionTitles() const;
    QAbstractButton *optionButton(int index) const;
    QString titleText() const;
    QString messageText() const;
    QCheckBox *dontShowAgainCheckBox() const { return m_dontShowAgain; }
    QPushButton *okButton() const { return m_ok; }

private:
    VLSchedulingMessagesController();
    void setOptions(const QStringList &options);

    int m_messageType = 0;
    int m_optionCount = 0;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_optionsView = nullptr;
    QVBoxLayout *m_optionsLayout = nullptr;
    QButtonGroup *m_options = nullptr;
    QWidget *m_generalView = nullptr;
    QLabel *m_generalTitle = nullptr;
    QLabel *m_generalMessage = nullptr;
    QCheckBox *m_dontShowAgain = nullptr;
    QPushButton *m_ok = nullptr;
    Completion m_completion;
    std::function<void(bool)> m_dontShowHandler;
};
