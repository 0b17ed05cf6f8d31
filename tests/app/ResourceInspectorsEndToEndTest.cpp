// A round of resource and assignment editing on a generated plan of 300
// tasks and 20 resources, in the window File > Open shows: three resources
// chosen in the resource sheet get one standard rate from the resource
// inspector, one resource's cost rate table A a second period through the
// cost rate tables editor, and an assignment row of the task usage view new
// work from the assignment inspector; each edit is one step of the window's
// Undo, and undoing them all gives back the plan as opened, compared by its
// MS Project XML export.
#include "CalendarsTestSupport.h"
#include "DocumentTestSupport.h"

#include "VLAssignment.h"
#include "VLAssignmentInspectorController.h"
#include "VLContentView.h"
#include "VLCostRateTablesEditor.h"
#include "VLEntryInspectorController.h"
#include "VLPresentation.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLResourceInspectorController.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct GeneratedResourcesWindow : SamplePlanWindow {
    static QString generator() { return QStringLiteral(VELARO_SHARED_DIR "/tools/gen_mspdi.py"); }
    bool openGenerated()
    {
        QProcess python;
        python.start(QStringLiteral("python3"), { generator(), QStringLiteral("300"), QStringLiteral("20"), QStringLiteral("7") });
        if (!python.waitForFinished(60000) || python.exitCode() != 0)
            return false;
        const QString path = shell.path(QStringLiteral("generated-resources.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(python.readAllStandardOutput()) <= 0)
            return false;
        file.close();
        return open(path);
    }
    template<class Page> Page *inspector() const
    {
        auto *entry = dynamic_cast<VLEntryInspectorController *>(window->entryInspector());
        return entry ? dynamic_cast<Page *>(entry->currentInspectorController()) : nullptr;
    }
    QByteArray exported() const { return VLProjectFiles::exportXMLFileWithOptions(plan()); }
    int steps() const
    {
        document->undoManager().runLoopPassEnded();
        return int(document->undoManager().undoCount());
    }
};

} // namespace

TEST(ResourceInspectorsEndToEnd, EditsResourcesRateTablesAndAssignmentsUndoToThePlanAsOpened)
{
    if (!QFileInfo::exists(GeneratedResourcesWindow::generator()))
        GTEST_SKIP() << "needs ../shared/tools/gen_mspdi.py (absent)";
    GeneratedResourcesWindow w;
    ASSERT_TRUE(w.openGenerated());
    ASSERT_GE(w.plan().resources().size(), 20);
    const QByteArray asOpened = w.exported();
    const int opened = w.steps();
    w.window->showEntryInspector();

    // Three work resources of the resource sheet, one rate for all.
    w.choose(VLResourceSheetViewName);
    QList<const VLEntry *> chosen;
    for (const auto &resource : w.plan().resources()) {
        if (resource->type() == VLResourceKind::Work && !resource->budget() && chosen.size() < 3)
            chosen.append(resource.get());
    }
    ASSERT_EQ(chosen.size(), 3);
    w.selectEntries(chosen);
    QCoreApplication::processEvents();
    auto *resources = w.inspector<VLResourceInspectorController>();
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->selectedEntries().size(), 3u);
    typeAndReturn(resources->standardRateField(), QStringLiteral("42"));
    EXPECT_EQ(w.steps(), opened + 1) << "three resources, one undo step";
    const auto *firstResource = static_cast<const VLResource *>(chosen.first());
    for (const VLEntry *entry : chosen) {
        const auto *resource = static_cast<const VLResource *>(entry);
        EXPECT_DOUBLE_EQ(resource->standardRate(), firstResource->standardRate());
    }

    // One resource's rate table A gains a period.
    w.selectEntries({ chosen.first() });
    QCoreApplication::processEvents();
    resources = w.inspector<VLResourceInspectorController>();
    ASSERT_TRUE(resources && resources->costRateTableButton()->isEnabled());
    const qsizetype periods = firstResource->costRateTableAtIndex(0).size();
    resources->costRateTableButton()->click();
    QCoreApplication::processEvents();
    VLCostRateTablesEditor *editor = resources->costRateTablesEditor();
    ASSERT_TRUE(editor);
    editor->addPeriod();
    const int row = int(editor->workingTable(0).size()) - 1;
    QLineEdit *rate = editor->cellField(row, VLCostRateTablesEditor::StandardRate);
    ASSERT_TRUE(rate);
    typeAndReturn(rate, QStringLiteral("55"));
    editor->okButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(firstResource->costRateTableAtIndex(0).size(), periods + 1);
    EXPECT_EQ(w.steps(), opened + 2);

    // An assignment row of the task usage view gets new work.
    w.choose(VLTaskUsageViewName);
    VLAssignment *assignment = nullptr;
    for (qint64 row = 0; w.grid() && row < w.grid()->entryCount() && !assignment; ++row) {
        auto *candidate = dynamic_cast<VLAssignment *>(w.grid()->entryAtIndex(row));
        if (candidate && candidate->resourceType() == VLResourceKind::Work)
            assignment = candidate;
    }
    ASSERT_TRUE(assignment);
    w.selectEntries({ assignment });
    QCoreApplication::processEvents();
    auto *assignments = w.inspector<VLAssignmentInspectorController>();
    ASSERT_TRUE(assignments);
    ASSERT_EQ(assignments->currentAssignment(), assignment);
    const double work = assignment->work();
    typeAndReturn(assignments->workField(), QStringLiteral("77h"));
    EXPECT_NE(assignment->work(), work);
    EXPECT_DOUBLE_EQ(assignment->work(), 77 * 60.0);
    EXPECT_EQ(w.steps(), opened + 3);

    // Undo walks every step back: the plan is the one opened.
    EXPECT_NE(w.exported(), asOpened);
    while (w.steps() > opened)
        w.undo();
    EXPECT_EQ(w.exported(), asOpened);
}
