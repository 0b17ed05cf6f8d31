// The tests' own plan in its window for the sheets' tests: menu items
// chosen, the sheet of a kind found, its controls, and its buttons clicked
// as a user clicks them.
#pragma once

#include "DocumentTestSupport.h"

#include "VLSheetController.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

namespace documenttest {

// The tests' plan in its window, opened as File > Open opens a file.
struct SheetsWindow : SamplePlanWindow {
    bool openFixture() { return open(shell.writeFixturePlan()); }
    // Chooses the item of the window's menu bar.
    void chooseMenuItem(const char *name) const
    {
        QAction *item = findMenuItem(window->window()->menuBar()->actions(), QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        item->trigger();
        QCoreApplication::processEvents();
    }
    template <typename Sheet>
    Sheet *sheet(const char *kind) const
    {
        return dynamic_cast<Sheet *>(VLSheetController::visibleSheet(window->window(), QString::fromLatin1(kind)));
    }
    template <typename Child>
    Child *control(QWidget *sheet, const char *name) const
    {
        return sheet ? sheet->findChild<Child *>(QString::fromLatin1(name)) : nullptr;
    }
    // Ends the sheet by its button, then lets the event end: the plan's
    // change closes into its undo step.
    void click(QAbstractButton *button) const
    {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endEvent();
    }
    bool canUndo() const { return document->undoManager().canUndo(); }
};

} // namespace documenttest
