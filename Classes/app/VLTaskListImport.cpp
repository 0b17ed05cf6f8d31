#include "VLTaskListImport.h"

#include "VLDocumentController.h"
#include "VLFileFormat.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLProjectDocument.h"
#include "VLProjectFiles.h"
#include "VLTextImportSheetController.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

bool VLTaskListImport::isDelimitedText(const QString &path)
{
    const QString extension = VLFileFormat::extensionOfPath(path);
    return extension == QLatin1String("csv") || extension == QLatin1String("txt");
}

void VLTaskListImport::importTasksFromURL(
    const QString &path, VLProject &project, qint64 rowIndex, QWidget *window, Done done)
{
    const VLError problem = VLProjectDocument::fileProblemError(path);
    if (!problem.isNull()) {
        done(false, problem);
        return;
    }
    const qsizetype before = project.tasks().size();
    if (!isDelimitedText(path)) {
        VLError error;
        VLProjectFiles::loadTasksFromUrl(project, path, {}, rowIndex, &error);
        const bool imported = project.tasks().size() > before;
        if (!imported && error.isNull())
            error = VLError::withReason(VLLocalizedString(QStringLiteral("VLDocumentStrings"),
                QStringLiteral("VLFileHoldsNoTasks"), QStringLiteral("“%1” holds no tasks."))
                                            .arg(QFileInfo(path).fileName()));
        done(imported, imported ? VLError() : error);
        return;
    }
    // A list opened before any plan window is: the sheet needs a window to
    // be modal on.
    QWidget *carrier = nullptr;
    if (!window) {
        carrier = new QWidget;
        carrier->setAttribute(Qt::WA_DontShowOnScreen);
        carrier->show();
        window = carrier;
    }
    VLTextImportSheetController *sheet
        = VLTextImportSheetController::runTaskImportSheetForURL(path, &project, rowIndex, window);
    if (!sheet) {
        delete carrier;
        done(false, VLError());
        return;
    }
    // The sheet imports when it ends (its own handler runs first) and tells
    // what it could not read itself.
    QObject::connect(sheet, &QDialog::finished, sheet, [&project, before, done, carrier](int result) {
        if (carrier)
            carrier->deleteLater();
        if (result != QDialog::Accepted) {
            done(false, VLError(VLErrorDomain, VLUserCancelledErrorCode));
            return;
        }
        done(project.tasks().size() > before, VLError());
    });
}
