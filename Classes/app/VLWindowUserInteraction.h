// How the plan's code reaches the user in the application: scheduling
// questions as a window-modal dialog on the window of the document being
// worked on (the active document window, else the last one opened), status
// texts in that window's status line, the beep, errors as a window-modal
// alert, open and save panels as window-modal file dialogs, and files opened
// by the desktop. The document controller installs it for its lifetime.
//
// Everything runs on the interface thread; a status text sent from a worker
// thread is handed over to it.
#pragma once

#include "VLUserInteraction.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class QWidget;
class VLDocumentController;
class VLProjectDocument;

class VLWindowUserInteraction : public VLUserInteraction
{
public:
    explicit VLWindowUserInteraction(VLDocumentController *controller);
    ~VLWindowUserInteraction() override;

    // Shows the question on the document's window and answers when the user
    // ends it: OK gives the chosen option, Escape refuses. "Don't show
    // again" switches the document's scheduling messages off at once (a
    // change of the document), whatever ends the dialog. Without a window
    // the question is refused with the first option, which abandons the
    // change.
    void askSchedulingQuestion(
        int messageType, const QString &message, const QStringList &options, QuestionCompletion completion) override;
    // The delete warning sheet on the document's window; nothing without one.
    void askDeleteConfirmation(
        const QString &title, const QString &message, bool multiple, ConfirmationCompletion completion) override;
    void showInformation(const QString &title, const QString &message) override;
    void showStatusText(const QString &text, int type) override;
    void beep() override;
    void presentError(const VLError &error) override;
    void runFilePanel(const FilePanel &panel, FilePanelCompletion completion) override;
    // Local files only.
    void openFileWithSystem(const QString &path) override;

    // The document the user works on now, and its window; null without one.
    VLProjectDocument *askingDocument() const;
    QWidget *askingWindow() const;

private:
    QPointer<VLDocumentController> m_controller;
};
