// The shell's documents as a user meets them: a document controller with
// settings and support folder of its own in a temporary folder, files opened
// through the road File > Open takes and waited for, the alerts the shell
// shows, and the plan read back through the open document.
#pragma once

#include "FixturePlan.h"
#include "MenuItems.h"
#include "VLPresentation.h"
#include "VLDefaults.h"
#include "VLDocumentWindowController.h"
#include "VLDocumentController.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLProject.h"
#include "VLProjectDocument.h"
#include "VLTextImportSheetController.h"
#include "VLTask.h"
#include "VLLink.h"
#include "VLUndoManager.h"
#include "VLUserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace documenttest
{

// A controller over settings and folders that only this test sees.
struct Shell {
    QTemporaryDir dir;
    std::unique_ptr<VLUserDefaults> defaults;
    std::unique_ptr<VLDocumentController> controller;

    Shell() { start(); }
    ~Shell() { stop(); }

    void start()
    {
        if (!defaults)
            defaults = std::make_unique<VLUserDefaults>(dir.filePath(QStringLiteral("settings.conf")));
        VLDocumentController::Setup setup;
        setup.userDefaults = defaults.get();
        setup.supportFolderPath = dir.filePath(QStringLiteral("support"));
        controller = std::make_unique<VLDocumentController>(setup);
    }
    // Ends the controller as a crash would leave its files: the documents
    // go without closing.
    void stop()
    {
        controller.reset();
        closeAlerts();
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString writeFixturePlan(const QString &name = QStringLiteral("fixture.xml")) const
    {
        return write(name, fixturePlanXML());
    }

    struct Opened {
        VLProjectDocument *document = nullptr;
        VLError error;
        bool done = false;
    };
    // Starts opening the file as File > Open does; done turns true when the
    // document is shown or the open failed (a sheet may be asked first).
    std::shared_ptr<Opened> startOpen(const QString &file)
    {
        auto opened = std::make_shared<Opened>();
        controller->openDocumentWithContentsOfURL(file, true, [opened](VLProjectDocument *document, const VLError &error) {
            opened->document = document;
            opened->error = error;
            opened->done = true;
        });
        return opened;
    }
    // Opens the file as File > Open does and waits until the document is
    // shown or the open failed.
    Opened open(const QString &file, int timeoutMs = 60000)
    {
        const std::shared_ptr<Opened> opened = startOpen(file);
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened->done; }, timeoutMs)) << "open of " << qPrintable(file);
        return *opened;
    }

    // The message boxes up now whose object name is given.
    static QList<QMessageBox *> alerts(const QString &objectName)
    {
        QList<QMessageBox *> found;
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->objectName() == objectName && box->isVisible())
                found.append(box);
        }
        return found;
    }
    static void closeAlerts()
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                box->done(QMessageBox::Cancel);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Clicks the alert's button with that role (the standard button's, or
    // the first custom button of the role).
    static bool answer(QMessageBox *box, QMessageBox::StandardButton button)
    {
        QAbstractButton *pressed = box->button(button);
        if (!pressed)
            return false;
        QTest::mouseClick(pressed, Qt::LeftButton);
        return true;
    }
    static bool answer(QMessageBox *box, QMessageBox::ButtonRole role)
    {
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }
};

// The text import sheet on the screen now, or none.
inline VLTextImportSheetController *visibleImportSheet()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *sheet = dynamic_cast<VLTextImportSheetController *>(widget); sheet && sheet->isVisible())
            return sheet;
    return nullptr;
}

// What a user sees of a plan: every task's name and dates, and every link.
inline QStringList planSnapshot(const VLProject &plan)
{
    QStringList lines;
    for (const auto &task : plan.tasks()) {
        lines << QStringLiteral("%1 | %2 | %3").arg(task->name()).arg(task->start()).arg(task->finish());
    }
    for (const auto &link : plan.links()) {
        lines << QStringLiteral("%1 -> %2 type %3 lag %4")
                     .arg(link->predecessor() ? link->predecessor()->name() : QString(),
                         link->successor() ? link->successor()->name() : QString())
                     .arg(int(link->type()))
                     .arg(link->lag());
    }
    return lines;
}

inline VLTask *taskNamed(const VLProject &plan, const QString &name)
{
    for (const auto &task : plan.tasks()) {
        if (task->name() == name)
            return task.get();
    }
    return nullptr;
}

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// An open document's window and what tests do in it as a user would.
struct DocumentWindow {
    VLProjectDocument *document = nullptr;
    VLDocumentWindowController *window = nullptr;

    VLProject &plan() const { return document->plan(); }
    // Chooses the standard view from the View menu of the window's bar.
    void choose(const QString &viewName) const
    {
        QAction *current = findMenuItem(window->window()->menuBar()->actions(), QStringLiteral("VLMenuCurrentView"));
        ASSERT_TRUE(current && current->menu());
        const qsizetype index = VLPresentation::standartViewNames().indexOf(viewName);
        ASSERT_GE(index, 0);
        current->menu()->actions().at(index)->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(VLPresentation::of(plan()).currentViewName(), viewName);
    }
    // The table of the current view; none for a view without one.
    VLGridView *grid() const { return window->currentView() ? window->currentView()->gridView() : nullptr; }
    qint64 rowOf(const VLEntry *entry) const
    {
        for (qint64 row = 0; row < grid()->entryCount(); ++row)
            if (grid()->entryAtIndex(row) == entry)
                return row;
        return VLGridNotFound;
    }
    // Selects the entries' rows as clicks with Ctrl held would.
    void selectEntries(const QList<const VLEntry *> &entries) const
    {
        grid()->unselectAll();
        bool extend = false;
        for (const VLEntry *entry : entries) {
            grid()->selectRow(rowOf(entry), extend);
            extend = true;
        }
    }
    // The window's Undo, as Edit > Undo and its shortcut run it.
    void undo() const
    {
        QAction *action = nullptr;
        for (QAction *item : window->windowActions())
            if (item->objectName() == QLatin1String("VLUndo"))
                action = item;
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QCoreApplication::processEvents();
    }
    // The end of the event that made a change: its steps close into one.
    void endEvent() const
    {
        QCoreApplication::processEvents();
        document->undoManager().runLoopPassEnded();
    }
};

// The sample plan of the corpus opened as File > Open opens it, in its
// window; open() is false when the corpus is absent or the plan did not
// open (the test then skips or fails, see SAMPLE_PLAN_WINDOW_OR_SKIP).
struct SamplePlanWindow : DocumentWindow {
    Shell shell;

    static QString samplePath() { return QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml"); }
    bool open(const QString &path = samplePath())
    {
        if (!QFileInfo::exists(path))
            return false;
        Shell::Opened opened = shell.open(path);
        EXPECT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
        document = opened.document;
        window = document ? dynamic_cast<VLDocumentWindowController *>(document->controller()) : nullptr;
        EXPECT_TRUE(window);
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window->window()));
        }
        return window != nullptr;
    }
    // The shared plan generator; tests that use it skip without it.
    static QString generatorPath() { return QStringLiteral(VELARO_SHARED_DIR "/tools/gen_mspdi.py"); }
    // Writes the generated plan of the size (tasks, resources, seed) beside
    // the settings and opens it as a file is opened.
    bool openGenerated(int tasks = 300, int resources = 20, int seed = 7)
    {
        QProcess python;
        python.start(QStringLiteral("python3"),
            { generatorPath(), QString::number(tasks), QString::number(resources), QString::number(seed) });
        if (!python.waitForFinished(60000) || python.exitCode() != 0)
            return false;
        const QString path = shell.path(QStringLiteral("generated-%1.xml").arg(tasks));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(python.readAllStandardOutput()) <= 0)
            return false;
        file.close();
        return open(path);
    }
};

// Declares `Type w` (a SamplePlanWindow) and opens it, or skips the test when
// the corpus is absent.
#define SAMPLE_PLAN_WINDOW_OR_SKIP(Type, w)                                                                            \
    Type w;                                                                                                            \
    if (!w.open()) {                                                                                                   \
        if (!QFileInfo::exists(documenttest::SamplePlanWindow::samplePath()))                                         \
            GTEST_SKIP() << "needs ../shared/corpus/mspdi (absent)";                                                   \
        FAIL() << "the sample plan did not open";                                                                      \
    }

} // namespace documenttest
