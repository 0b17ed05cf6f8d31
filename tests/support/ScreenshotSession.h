// What the screenshot programs that show a document share: the offscreen
// application in the program's style, a document controller with settings
// and support folder of its own in a scratch folder, the plan file named on
// the command line (or the tests' own plan), opened as File > Open opens it,
// and pictures saved at scale 1 and 2.
#pragma once

#include "FixturePlan.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLDocumentController.h"
#include "VLDocumentWindowController.h"
#include "VLError.h"
#include "VLProjectDocument.h"
#include "VLUserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

class ScreenshotSession
{
public:
    // The application must exist; installs the program's style on it.
    ScreenshotSession()
        : m_defaults(m_scratch.filePath(QStringLiteral("settings.conf")))
    {
        QApplication::setApplicationName(QStringLiteral("Velaro3Screenshots"));
        VLApplicationStyle::install(*qApp);
        VLDocumentController::Setup setup;
        setup.userDefaults = &m_defaults;
        setup.supportFolderPath = m_scratch.filePath(QStringLiteral("support"));
        m_controller = std::make_unique<VLDocumentController>(setup);
    }

    VLDocumentController &controller() { return *m_controller; }
    QString scratchPath(const QString &name) const { return m_scratch.filePath(name); }

    // The file named, or the tests' own plan written to the scratch folder;
    // empty when that could not be written.
    QString planFile(const QString &named)
    {
        if (!named.isEmpty())
            return named;
        const QString file = m_scratch.filePath(QStringLiteral("Fixture Plan.xml"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(fixturePlanXML()) < 0)
            return QString();
        return file;
    }

    // Opens the file as File > Open does and waits until it is shown; null
    // (and a line on stderr) when it could not be opened.
    VLProjectDocument *open(const QString &file, const char *program)
    {
        VLProjectDocument *document = nullptr;
        bool done = false;
        m_controller->openDocumentWithContentsOfURL(file, true, [&](VLProjectDocument *opened, const VLError &) {
            document = opened;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 120000) || !document) {
            std::fprintf(stderr, "%s: %s could not be opened\n", program, qPrintable(file));
            return nullptr;
        }
        return document;
    }

    // The plan named as the program's second argument (the tests' own plan
    // when none is), opened and shown in its window at 1280 × 800; the
    // window's controller is null (and a line on stderr) when it could not be.
    struct OpenedWindow {
        VLProjectDocument *document = nullptr;
        VLDocumentWindowController *controller = nullptr;
    };
    OpenedWindow openWindow(int argc, char **argv, const char *program)
    {
        OpenedWindow opened;
        const QString planPath = planFile(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
        opened.document = planPath.isEmpty() ? nullptr : open(planPath, program);
        opened.controller =
            opened.document ? dynamic_cast<VLDocumentWindowController *>(opened.document->controller()) : nullptr;
        if (!opened.controller) {
            std::fprintf(stderr, "%s: the plan has no document window\n", program);
            return opened;
        }
        opened.controller->window()->setGeometry(40, 40, 1280, 800);
        return opened;
    }

private:
    QTemporaryDir m_scratch;
    VLUserDefaults m_defaults;
    std::unique_ptr<VLDocumentController> m_controller;
};

// Lets the event loop run for a while: layouts, timers and paints settle.
inline void settleEvents(int milliseconds = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Saves the widget as NAME@1x.png, NAME@1.5x.png and NAME@2x.png in the folder, printing
// each path; false when one could not be written.
inline bool saveAtScales(QWidget *widget, const QString &folder, const QString &name, const QColor &fill = Qt::transparent)
{
    bool ok = true;
    for (const qreal scale : { 1.0, 1.5, 2.0 }) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1@%2x.png").arg(name, QString::number(scale)));
        ok = saveWidgetPicture(widget, path, scale, fill) && ok;
        std::printf("%s\n", qPrintable(path));
    }
    return ok;
}
