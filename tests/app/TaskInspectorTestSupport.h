// A document window on the tests' own plan with the entry inspector shown,
// and the task inspector it hosts for the selection of the task sheet.
#pragma once

#include "DocumentWindowTestSupport.h"

#include "VLEntryInspectorController.h"
#include "VLTask.h"
#include "VLTaskInspectorController.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

struct InspectorWindow : OpenWindow {
    InspectorWindow()
    {
        controller->showEntryInspector();
        QApplication::processEvents();
    }
    VLEntryInspectorController *entryInspector() const
    {
        return dynamic_cast<VLEntryInspectorController *>(controller->entryInspector());
    }
    VLTaskInspectorController *taskInspector() const
    {
        return entryInspector() ? dynamic_cast<VLTaskInspectorController *>(entryInspector()->currentInspectorController())
                                : nullptr;
    }
    qint64 rowOf(const QString &name) const
    {
        VLGridView *sheet = grid();
        for (qint64 row = 0; sheet && row < sheet->entryCount(); ++row) {
            if (auto *task = dynamic_cast<VLTask *>(sheet->entryAtIndex(row)); task && task->name() == name)
                return row;
        }
        return VLGridNotFound;
    }
    VLTask *task(const QString &name) const
    {
        return dynamic_cast<VLTask *>(grid()->entryAtIndex(rowOf(name)));
    }
    void select(const QStringList &names)
    {
        for (qsizetype i = 0; i < names.size(); ++i)
            grid()->selectRow(rowOf(names[i]), i > 0);
        QApplication::processEvents();
    }
    // Types into a field as a person does and leaves it with Return.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }
};
