// Opens a plan through the document controller as File > Open does and
// saves PNGs of what the document shell shows of it: the document's window,
// the review of unsaved changes on it and the alert of a file that cannot
// be read, each at scale 1 and 2: `document_screenshot OUTDIR [FILE]` (the
// tests' own plan when no file is named). Runs offscreen.
#include "ScreenshotSession.h"
#include "VLPresentation.h"
#include "VLSheetItemModel.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"

#include <QtWidgets/QMessageBox>

namespace
{

QMessageBox *visibleBox(const QString &objectName)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->objectName() == objectName)
            return box;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    const QString folder = screenshotOutputFolder(argc, argv, "document_screenshot OUTDIR [FILE]");
    if (folder.isEmpty())
        return argc < 2 ? 2 : 1;
    ScreenshotSession session;
    const QString file = session.planFile(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (file.isEmpty())
        return 1;
    VLProjectDocument *document = session.open(file, "document_screenshot");
    if (!document)
        return 1;
    VLDocumentController &controller = session.controller();
    bool done = false;
    QWidget *window = document->windowForSheet();
    window->resize(1024, 700);
    QTest::qWait(50);
    bool ok = saveAtScales(window, folder, QStringLiteral("document-window"));

    // The review of unsaved changes, as the window's close button asks it
    // once the plan has an edit (an opened plan starts unchanged).
    VLSheetItemModel sheet(&document->documentSignals(), VLTaskSheetViewName);
    for (int column = 0; column < sheet.columnCount(); ++column) {
        if (sheet.headerData(column, Qt::Horizontal, VLSheetItemModel::ColumnIdentifierRole).toString()
            == VLTaskNameForDisclosure)
            sheet.setData(sheet.index(1, column), QStringLiteral("Renamed task"));
    }
    document->undoManager().runLoopPassEnded();
    window->close();
    (void)QTest::qWaitFor([] { return visibleBox(QStringLiteral("VLReviewUnsavedChanges")) != nullptr; }, 2000);
    if (QMessageBox *review = visibleBox(QStringLiteral("VLReviewUnsavedChanges"))) {
        ok = saveAtScales(review, folder, QStringLiteral("review-unsaved-changes")) && ok;
        review->done(QMessageBox::Cancel);
    } else {
        ok = false;
    }

    // The alert of a file that cannot be read.
    const QString damaged = session.scratchPath(QStringLiteral("Damaged Plan.vlp3"));
    {
        QFile out(damaged);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(1024, 'x'));
    }
    done = false;
    controller.openDocumentWithContentsOfURL(damaged, true, [&](VLProjectDocument *, const VLError &) { done = true; });
    (void)QTest::qWaitFor([&] { return done; }, 30000);
    if (QMessageBox *alert = visibleBox(QStringLiteral("VLErrorAlert"))) {
        ok = saveAtScales(alert, folder, QStringLiteral("open-failed-alert")) && ok;
        alert->done(QMessageBox::Ok);
    } else {
        ok = false;
    }
    return ok ? 0 : 1;
}
