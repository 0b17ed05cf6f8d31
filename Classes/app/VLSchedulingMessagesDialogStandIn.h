// The question a validating setter of the plan asks when an edit would make
// the schedule inconsistent: a window-modal dialog (a sheet) on the document
// window with the message, the answers as radio buttons (the first, which
// is also what an untouched dialog answers, abandons the change), a "Don't
// show this again" check box, OK and Cancel. Message type 100 is a plain
// error: its first line is the title, the rest the message, OK only.
//
// A stand-in: the scheduling-messages dialog of the dialogs (one shared
// controller reused for every message) replaces it; the answer it reports
// (OK or Cancel, the option index, the check box) stays the same.
#pragma once

#include <QtWidgets/QDialog>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

class VLSchedulingMessagesDialogStandIn : public QDialog
{
public:
    // The message type of a plain error (OK only, no options).
    static constexpr int GeneralErrorMessageType = 100;

    // accepted is false for Cancel (or Escape, or the window closing).
    using Completion = std::function<void(bool accepted, int selectedOption, bool dontShowAgain)>;

    // Opens the dialog window-modally on the window (application-modally
    // without one) and returns at once; the completion runs when it ends,
    // after which the dialog deletes itself.
    static VLSchedulingMessagesDialogStandIn *ask(QWidget *window, int messageType, const QString &message,
        const QStringList &options, Completion completion);

    VLSchedulingMessagesDialogStandIn(int messageType, const QString &message, const QStringList &options,
        QWidget *window = nullptr);

    int messageType() const { return m_messageType; }
    // The first option whose button is on; 0 with none or no options.
    int selectedOption() const;
    bool dontShowAgain() const;
    QStringList optionTitles() const;
    QString titleText() const;
    QString messageText() const;
    QAbstractButton *optionButton(int index) const;
    QCheckBox *dontShowAgainCheckBox() const { return m_dontShowAgain; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    int m_messageType;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    QButtonGroup *m_options = nullptr;
    QCheckBox *m_dontShowAgain = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
