// Opens a plan through the document controller as File > Open does and
// saves PNGs of what the document shell shows of it: the document's window,
// the review of unsaved changes on it and the alert of a file that cannot
// be read, each at scale 1 and 2: `document_screenshot OUTDIR [FILE]` (the
// tests' own plan when no file is named). Runs offscreen.
#include "WidgetPicture.h"
#include "FixturePlan.h"

#include "VLApplicationStyle.h"
#include "VLDocumentController.h"
#include "VLProjectDocument.h"
#include "VLUserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <cstdio>

namespace
{

bool saveAtScales(QWidget *widget, const QString &folder, const QString &name)
{
    bool ok = true;
    for (const int scale : { 1, 2 }) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1@%2x.png").arg(name).arg(scale));
        ok = saveWidgetPicture(widget, path, scale) && ok;
        std::printf("%s\n", qPrintable(path));
    }
    return ok;
}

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
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velaro3Screenshots"));
    VLApplicationStyle::install(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: document_screenshot OUTDIR [FILE]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QTemporaryDir scratch;
    QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (file.isEmpty()) {
        file = scratch.filePath(QStringLiteral("Fixture Plan.xml"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(fixturePlanXML()) < 0)
            return 1;
    }

    VLUserDefaults defaults(scratch.filePath(QStringLiteral("settings.conf")));
    VLDocumentController::Setup setup;
    setup.userDefaults = &defaults;
    setup.supportFolderPath = scratch.filePath(QStringLiteral("support"));
    VLDocumentController controller(setup);

    VLProjectDocument *document = nullptr;
    bool done = false;
    controller.openDocumentWithContentsOfURL(file, true, [&](VLProjectDocument *opened, const VLError &) {
        document = opened;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 120000) || !document) {
        std::fprintf(stderr, "document_screenshot: %s could not be opened\n", qPrintable(file));
        return 1;
    }
    QWidget *window = document->windowForSheet();
    window->resize(1024, 700);
    QTest::qWait(50);
    bool ok = saveAtScales(window, folder, QStringLiteral("document-window"));

    // The review of unsaved changes, as the window's close button asks it.
    window->close();
    (void)QTest::qWaitFor([] { return visibleBox(QStringLiteral("VLReviewUnsavedChanges")) != nullptr; }, 2000);
    if (QMessageBox *review = visibleBox(QStringLiteral("VLReviewUnsavedChanges"))) {
        ok = saveAtScales(review, folder, QStringLiteral("review-unsaved-changes")) && ok;
        review->done(QMessageBox::Cancel);
    } else {
        ok = false;
    }

    // The alert of a file that cannot be read.
    const QString damaged = scratch.filePath(QStringLiteral("Damaged Plan.vlp3"));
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
