#include "VLWindowUserInteraction.h"

#include "VLCommons.h"
#include "VLDeleteWarningController.h"
#include "VLDocumentController.h"
#include "VLDocumentWindowHost.h"
#include "VLError.h"
#include "VLExecutableFiles.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLProjectDocument.h"
#include "VLSaveImageAccessoryView.h"
#include "VLSchedulingMessagesController.h"

#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

// Runs the work on the interface thread: at once when already there, else
// queued to it (never waiting, so a worker that holds a lock the interface
// waits for cannot dead-lock).
void windowInteractionOnInterfaceThread(std::function<void()> work)
{
    if (!qApp || QThread::currentThread() == qApp->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

// "Images (*.png)" style filters of a panel, one per type; every file
// without types.
QStringList windowInteractionNameFilters(const VLUserInteraction::FilePanel &panel)
{
    QStringList filters;
    const QStringList &types = panel.imageTypes.isEmpty() ? panel.allowedFileTypes : panel.imageTypes;
    for (const QString &type : types)
        filters.append(QStringLiteral("%1 (*.%2)").arg(type.toUpper(), type));
    if (filters.isEmpty() || panel.allowsOtherFileTypes)
        filters.append(VLLocalizedString(VLStandardStringTable, QStringLiteral("VLAllFiles"), QStringLiteral("All Files (*)")));
    return filters;
}

VLProjectDocument *windowInteractionDocument(const QPointer<VLDocumentController> &controller)
{
    return controller ? controller->currentDocument() : nullptr;
}

QWidget *windowInteractionWindow(const QPointer<VLDocumentController> &controller)
{
    VLProjectDocument *document = windowInteractionDocument(controller);
    return document ? document->windowForSheet() : nullptr;
}

} // namespace

VLWindowUserInteraction::VLWindowUserInteraction(VLDocumentController *controller)
    : m_controller(controller)
{
}

VLWindowUserInteraction::~VLWindowUserInteraction() = default;

VLProjectDocument *VLWindowUserInteraction::askingDocument() const
{
    return windowInteractionDocument(m_controller);
}

QWidget *VLWindowUserInteraction::askingWindow() const
{
    return windowInteractionWindow(m_controller);
}

void VLWindowUserInteraction::askSchedulingQuestion(
    int messageType, const QString &message, const QStringList &options, QuestionCompletion completion)
{
    QPointer<VLDocumentController> controller = m_controller;
    windowInteractionOnInterfaceThread([controller, messageType, message, options, completion = std::move(completion)] {
        QPointer<VLProjectDocument> document = windowInteractionDocument(controller);
        QWidget *window = windowInteractionWindow(controller);
        // Nobody to ask: the first answer, which abandons the change, so
        // that the setter's chain ends instead of waiting for ever.
        if (!window) {
            if (completion)
                completion(false, 0, false);
            return;
        }
        VLDocument *asking = document ? document->plan().document() : nullptr;
        VLNotificationCenter::defaultCenter().postNotification(VLShedulingMessageWillShowNotification, asking);
        VLSchedulingMessagesController *dialog = VLSchedulingMessagesController::freeController();
        if (messageType == VLSchedulingMessagesController::GeneralErrorMessageType) {
            // The caller joins its title and its message with a line break.
            const qsizetype lineBreak = message.indexOf(u'\n');
            dialog->showGeneralErrorWithTitle(
                lineBreak < 0 ? message : message.left(lineBreak), lineBreak < 0 ? QString() : message.mid(lineBreak + 1));
        } else {
            dialog->showMessageOfType(messageType, message, options);
        }
        // The box says "don't show": checked switches the plan's messages
        // off at once, unchecked on again; each is a change of the document.
        auto dontShowAgain = std::make_shared<bool>(false);
        dialog->setDontShowAgainHandler([document, dontShowAgain](bool checked) {
            *dontShowAgain = checked;
            if (!document || document->plan().options().showShedulingMessages() == !checked)
                return;
            document->plan().options().setShowShedulingMessages(!checked);
            document->updateChangeCount(VLDocumentChangeType::Done);
        });
        dialog->beginSheet(window, [completion, dontShowAgain](bool accepted, int option) {
            if (completion)
                completion(accepted, option, *dontShowAgain);
        });
    });
}

void VLWindowUserInteraction::askDeleteConfirmation(
    const QString &title, const QString &message, bool multiple, ConfirmationCompletion completion)
{
    QPointer<VLDocumentController> controller = m_controller;
    windowInteractionOnInterfaceThread([controller, title, message, multiple, completion = std::move(completion)] {
        VLDeleteWarningController::showConfirmWithTitel(
            windowInteractionWindow(controller), title, message, multiple, completion);
    });
}

void VLWindowUserInteraction::showInformation(const QString &title, const QString &message)
{
    QPointer<VLDocumentController> controller = m_controller;
    windowInteractionOnInterfaceThread([controller, title, message] {
        VLDeleteWarningController::showInfoWithTitel(windowInteractionWindow(controller), title, message);
    });
}

void VLWindowUserInteraction::showStatusText(const QString &text, int type)
{
    QPointer<VLDocumentController> controller = m_controller;
    windowInteractionOnInterfaceThread([controller, text, type] {
        VLProjectDocument *document = windowInteractionDocument(controller);
        if (VLDocumentWindowHost *host = document ? document->controller() : nullptr)
            host->setCurrentStatus(text, type);
    });
}

void VLWindowUserInteraction::beep()
{
    windowInteractionOnInterfaceThread([] { QApplication::beep(); });
}

void VLWindowUserInteraction::presentError(const VLError &error)
{
    QPointer<VLDocumentController> controller = m_controller;
    windowInteractionOnInterfaceThread([controller, error] {
        QString reason = error.failureReason();
        if (reason.isEmpty())
            reason = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLUnknownError"),
                QStringLiteral("The operation could not be completed."));
        VLProjectDocument::presentError(windowInteractionWindow(controller), reason, VLError());
    });
}

void VLWindowUserInteraction::runFilePanel(const FilePanel &panel, FilePanelCompletion completion)
{
    QPointer<VLDocumentController> controller = m_controller;
    windowInteractionOnInterfaceThread([controller, panel, completion = std::move(completion)] {
        auto *dialog = new QFileDialog(windowInteractionWindow(controller));
        dialog->setObjectName(QStringLiteral("VLFilePanel"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
        switch (panel.kind) {
        case FilePanel::OpenFile:
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::ExistingFile);
            break;
        case FilePanel::ChooseFolder:
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly);
            break;
        case FilePanel::SaveFile:
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            if (!panel.proposedName.isEmpty())
                dialog->selectFile(panel.proposedName);
            break;
        }
        if (panel.kind != FilePanel::ChooseFolder)
            dialog->setNameFilters(windowInteractionNameFilters(panel));
        // A picture's save panel gets the format menu below its own
        // controls, in the panel that can carry it.
        QPointer<VLSaveImageAccessoryView> accessory;
        if (panel.kind == FilePanel::SaveFile && !panel.imageTypes.isEmpty())
            accessory = VLSaveImageAccessoryView::addToPanel(dialog);
        const QStringList types = panel.imageTypes;
        QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, types, accessory, completion](int result) {
            FilePanelResult answer;
            const QStringList files = dialog->selectedFiles();
            answer.ok = result == QDialog::Accepted && !files.isEmpty();
            if (answer.ok) {
                answer.path = files.constFirst();
                const qsizetype filter = dialog->nameFilters().indexOf(dialog->selectedNameFilter());
                if (accessory)
                    answer.selectedImageType = accessory->selectedType();
                else if (filter >= 0 && filter < types.size())
                    answer.selectedImageType = types.at(filter);
            }
            if (completion)
                completion(answer);
        });
        dialog->open();
    });
}

void VLWindowUserInteraction::openFileWithSystem(const QString &path)
{
    // Only a file of this machine is handed to the desktop: a path that
    // named a remote address or a program would run something else.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QPointer<VLDocumentController> controller = m_controller;
    windowInteractionOnInterfaceThread([controller, url] {
        // Documents open at once. A file the desktop would run (a program,
        // a script, a launcher) may have come with a plan from anyone: the
        // user is asked first, and only a clear yes runs it.
        QString kind;
        if (!VLExecutableFiles::isExecutable(url.toLocalFile(), &kind)) {
            QDesktopServices::openUrl(url);
            return;
        }
        const auto text = [](const char *key, const char *fallback) {
            return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key), QString::fromUtf8(fallback));
        };
        if (kind.isEmpty())
            kind = text("VLOpenExecutableKind", "program");
        QMessageBox *box = VLProjectDocument::makeAlert(windowInteractionWindow(controller),
            QStringLiteral("VLOpenExecutableAlert"), QMessageBox::Warning,
            text("VLOpenExecutableTitle", "“%1” is a program that runs when it is opened (%2).")
                .arg(QFileInfo(url.toLocalFile()).fileName(), kind),
            text("VLOpenExecutableMessage",
                "It is attached to the plan or linked from it, and can do anything you can do on this computer. "
                "Open it only if you trust whoever made the plan."));
        QPushButton *open = box->addButton(text("VLOpenExecutableOpen", "Open"), QMessageBox::AcceptRole);
        QPushButton *dontOpen = box->addButton(text("VLOpenExecutableDontOpen", "Don’t Open"), QMessageBox::RejectRole);
        box->setDefaultButton(dontOpen);
        box->setEscapeButton(dontOpen);
        QObject::connect(box, &QMessageBox::finished, box, [box, open, url](int) {
            if (box->clickedButton() == open)
                QDesktopServices::openUrl(url);
        });
        VLProjectDocument::showAlert(box);
    });
}
