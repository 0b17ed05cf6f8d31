// The update scope: it switches the project's batch, load, undo and
// notification modes (and the own undo and notification switches of an
// entry, a display configuration, a style or the style manager) for its
// lifetime, puts back what was there on every way out, and nests; commands
// that run inside a caller's batch leave that batch in force, and operations
// that quiet a style for their own steps leave a caller's quiet in force.
#include "StyleTestSupport.h"
#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLContentViewDisplayConfig.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLSummaryGraph.h"
#include "VLUpdateScope.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{

struct ProjectMode {
    const char *name;
    VLUpdateMode mode;
    // Whether the mode is in force, and how a caller would put it in force by hand.
    std::function<bool(const VLProject &)> inForce;
    std::function<void(VLProject &, bool)> force;
};

const ProjectMode projectModes[] = {
    { "no undo", VLUpdateMode::NoUndo, [](const VLProject &p) { return !p.modes().registerUndo(); },
        [](VLProject &p, bool on) { p.modes().setRegisterUndo(!on); } },
    { "no notify", VLUpdateMode::NoNotify, [](const VLProject &p) { return !p.modes().notify(); },
        [](VLProject &p, bool on) { p.modes().setNotify(!on); } },
    { "file load", VLUpdateMode::FileLoad, [](const VLProject &p) { return p.modes().inFileLoad(); },
        [](VLProject &p, bool on) { p.modes().setInFileLoad(on); } },
    { "tasks", VLUpdateMode::MultipleTasks, [](const VLProject &p) { return p.modes().isMultipleTasks(); },
        [](VLProject &p, bool on) { p.modes().setMultipleTasks(on); } },
    { "assignments", VLUpdateMode::MultipleAssignments, [](const VLProject &p) { return p.modes().isMultipleAssignments(); },
        [](VLProject &p, bool on) { p.modes().setMultipleAssignments(on); } },
    { "resources", VLUpdateMode::MultipleResources, [](const VLProject &p) { return p.modes().isMultipleResources(); },
        [](VLProject &p, bool on) { p.modes().setMultipleResources(on); } },
    { "links", VLUpdateMode::MultipleLinks, [](const VLProject &p) { return p.modes().isMultipleLinks(); },
        [](VLProject &p, bool on) { p.modes().setMultipleLinks(on); } },
};

// Every mode of the project as a list of what is in force.
QStringList modesInForce(const VLProject &project)
{
    QStringList names;
    for (const ProjectMode &m : projectModes) {
        if (m.inForce(project))
            names.append(QLatin1String(m.name));
    }
    return names;
}

// An object with an undo and a notification switch of its own.
struct SwitchedTarget {
    const char *name;
    std::function<bool()> registersUndo;
    std::function<bool()> notifies;
    std::function<void(bool)> setSwitches;
    std::function<std::unique_ptr<VLUpdateScope>(VLUpdateModes)> scope;
};

template<class T> SwitchedTarget switchedTarget(const char *name, T *object)
{
    return { name, [object] { return object->registerUndo(); }, [object] { return object->notify(); },
        [object](bool on) {
            object->setRegisterUndo(on);
            object->setNotify(on);
        },
        [object](VLUpdateModes modes) { return std::make_unique<VLUpdateScope>(object, modes); } };
}

} // namespace

TEST(UpdateScopeTest, EachProjectModeIsSwitchedOnlyForTheScopeAndNests)
{
    for (const ProjectMode &m : projectModes) {
        SCOPED_TRACE(m.name);
        for (const bool before : { false, true }) {
            SCOPED_TRACE(before ? "in force before" : "off before");
            TestProject fixture;
            VLProject &project = *fixture.project;
            m.force(project, before);
            QStringList expected = modesInForce(project);
            {
                VLUpdateScope outer(&project, m.mode);
                EXPECT_TRUE(m.inForce(project));
                {
                    VLUpdateScope inner(&project, m.mode);
                    EXPECT_TRUE(m.inForce(project));
                }
                EXPECT_TRUE(m.inForce(project)) << "the inner scope ends the outer one's mode";
                QStringList during = modesInForce(project);
                during.removeAll(QLatin1String(m.name));
                QStringList others = expected;
                others.removeAll(QLatin1String(m.name));
                EXPECT_EQ(during, others) << "only the asked mode changes";
            }
            EXPECT_EQ(modesInForce(project), expected);
        }
    }
}

TEST(UpdateScopeTest, AnExceptionAndAnEarlyRestoreBothPutTheModesBack)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    const QStringList original = modesInForce(project);
    const VLUpdateModes modes = VLUpdateMode::MultipleTasks | VLUpdateMode::NoUndo | VLUpdateMode::NoNotify;

    EXPECT_THROW(
        {
            VLUpdateScope scope(&project, modes);
            throw std::runtime_error("refused");
        },
        std::runtime_error);
    EXPECT_EQ(modesInForce(project), original);

    {
        VLUpdateScope scope(&project, modes);
        scope.restore();
        EXPECT_EQ(modesInForce(project), original);
        // What changes after the early restore is no longer the scope's.
        project.modes().setMultipleTasks(true);
    }
    EXPECT_TRUE(project.modes().isMultipleTasks());

    VLUpdateScope none(static_cast<VLProject *>(nullptr), modes);
    none.restore();
}

TEST(UpdateScopeTest, AnEntryAndADisplayConfigurationAreQuietForTheScope)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    VLContentViewDisplayConfig config(QStringLiteral("View"), fixture.project.get());
    VLStyleManager *manager = VLPresentation::of(*fixture).styleManager();
    const VLStyle::Ptr style = manager->standardStyleWithName(VLTaskTypeNormalKey);
    VLBarStyle *bar = style->barStyle().get();
    VLSummaryGraph graph(fixture.project.get());
    const SwitchedTarget targets[] = {
        switchedTarget("task", task),
        switchedTarget("config", &config),
        switchedTarget("style", style.get()),
        switchedTarget("bar style", bar),
        switchedTarget("style manager", manager),
        switchedTarget("summary graph", &graph),
    };
    for (const SwitchedTarget &t : targets) {
        SCOPED_TRACE(t.name);
        for (const bool before : { true, false }) {
            t.setSwitches(before);
            {
                const auto quiet = t.scope(VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
                EXPECT_FALSE(t.registersUndo());
                EXPECT_FALSE(t.notifies());
            }
            EXPECT_EQ(t.registersUndo(), before);
            EXPECT_EQ(t.notifies(), before);
            {
                const auto noUndo = t.scope(VLUpdateMode::NoUndo);
                EXPECT_FALSE(t.registersUndo());
                EXPECT_EQ(t.notifies(), before) << "a mode not asked for stays";
            }
            EXPECT_EQ(t.registersUndo(), before);
        }
    }
}

// Commands that run a batch of their own inside a caller's batch used to end
// the caller's batch with them.
TEST(UpdateScopeTest, CommandsInsideABatchLeaveTheBatchInForce)
{
    struct Case {
        const char *name;
        VLUpdateMode mode;
        std::function<void(TestProject &)> command;
    };
    const Case cases[] = {
        { "remove assignments from a task", VLUpdateMode::MultipleAssignments,
            [](TestProject &f) { f->removeAssignmentsFromTask(f.task(1)); } },
        { "remove a task", VLUpdateMode::MultipleAssignments, [](TestProject &f) { f->removeTask(f.task(2)); } },
        { "unlink no rows", VLUpdateMode::MultipleLinks, [](TestProject &f) { f->unlinkTasksAtRows({}); } },
        { "unlink rows without links", VLUpdateMode::MultipleLinks,
            [](TestProject &f) { f->unlinkTasksAtRows({ 0, 1 }); } },
        { "unlink linked rows", VLUpdateMode::MultipleLinks,
            [](TestProject &f) {
                f->linkTask(f.task(1), f.task(2), VLLinkType::FinishToStart);
                f->unlinkTasksAtRows({ f->outline().rowForTask(f.task(1)) });
            } },
        { "remove links from rows", VLUpdateMode::MultipleLinks,
            [](TestProject &f) { f->removeLinksFromTasksAtRows({ 0, 1 }); } },
        { "link two tasks", VLUpdateMode::MultipleLinks,
            [](TestProject &f) { f->linkTask(f.task(1), f.task(2), VLLinkType::FinishToStart); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestProject fixture(3);
        ScriptedUser user;
        fixture->applyTaskFilter();
        const QStringList before = modesInForce(*fixture.project);
        {
            VLUpdateScope batch(fixture.project.get(), c.mode);
            const QStringList during = modesInForce(*fixture.project);
            c.command(fixture);
            EXPECT_EQ(modesInForce(*fixture.project), during);
        }
        EXPECT_EQ(modesInForce(*fixture.project), before);
    }
}

// Taking over another style's values quiets the style for its own steps. It
// used to switch undo and notifications back on at its end, inside a
// caller's quiet stretch too, so that the caller's next change registered an
// undo step and posted.
TEST(UpdateScopeTest, OperationsThatQuietAStyleLeaveTheCallersQuietInForce)
{
    struct Case {
        const char *name;
        // The style the caller quiets: the named style or one of its parts.
        std::function<std::unique_ptr<VLUpdateScope>(VLStyle &)> quiet;
        std::function<void(VLStyle &, const VLStyle &other)> operation;
        // A change of the quieted style to a value of its own for each n,
        // and what it posts when not quiet.
        std::function<void(VLStyle &, int n)> change;
        QString notification;
    };
    const VLUpdateModes quiet = VLUpdateMode::NoUndo | VLUpdateMode::NoNotify;
    const Case cases[] = {
        { "named style takes values", [&](VLStyle &s) { return std::make_unique<VLUpdateScope>(&s, quiet); },
            [](VLStyle &s, const VLStyle &o) { s.updateValues(o); },
            [](VLStyle &s, int n) { s.setName(QStringLiteral("Renamed %1").arg(n)); },
            VLCustomStyleDidRenameNotification },
        { "entry style takes styles", [&](VLStyle &s) { return std::make_unique<VLUpdateScope>(&s, quiet); },
            [](VLStyle &s, const VLStyle &o) { s.updateStyles(static_cast<const VLEntryStyle &>(o)); },
            [](VLStyle &s, int n) { s.setName(QStringLiteral("Renamed %1").arg(n)); },
            VLCustomStyleDidRenameNotification },
        { "style manager applies a style", [&](VLStyle &s) { return std::make_unique<VLUpdateScope>(&s, quiet); },
            [](VLStyle &s, const VLStyle &o) {
                const auto manager = VLPresentation::of(*s.document()).styleManager();
                manager->updateStyle(manager->standardStyleWithName(s.key()), o.copy());
            },
            [](VLStyle &s, int n) { s.setName(QStringLiteral("Renamed %1").arg(n)); },
            VLCustomStyleDidRenameNotification },
        { "cell style takes values",
            [&](VLStyle &s) { return std::make_unique<VLUpdateScope>(s.cellStyle().get(), quiet); },
            [](VLStyle &s, const VLStyle &o) { s.cellStyle()->updateValues(*o.cellStyle()); },
            [](VLStyle &s, int n) { s.cellStyle()->setCellColor(QColor(40 * n, 0, 0)); },
            VLCellStyleDidChangeNotification },
        { "bar style takes values",
            [&](VLStyle &s) { return std::make_unique<VLUpdateScope>(s.barStyle().get(), quiet); },
            [](VLStyle &s, const VLStyle &o) { s.barStyle()->updateValues(*o.barStyle()); },
            [](VLStyle &s, int n) { s.barStyle()->setBarShapeStyle(qint64(VLBarShape::TopHalf) + n, 2); },
            VLBarStyleDidChangeNotification },
        { "box style takes values",
            [&](VLStyle &s) { return std::make_unique<VLUpdateScope>(s.boxStyle().get(), quiet); },
            [](VLStyle &s, const VLStyle &o) { s.boxStyle()->updateValues(*o.boxStyle()); },
            [](VLStyle &s, int n) { s.boxStyle()->setFillColor(QColor(0, 40 * n, 0)); },
            VLBoxStyleDidChangeNotification },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestProject fixture { 0 };
        const VLStyle::Ptr style
            = VLPresentation::of(*fixture).styleManager()->standardStyleWithName(VLTaskTypeNormalKey);
        const VLStyle::Ptr other
            = VLPresentation::of(*fixture).styleManager()->standardStyleWithName(VLTaskTypeSummaryKey)->copy();
        other->setDocument(nullptr);

        // Not quiet, the change is a step of its own and posts.
        EXPECT_EQ(postsOf(c.notification, [&] { c.change(*style, 1); }), 1);
        fixture.endUndoStep();
        ASSERT_TRUE(fixture.undoManager->canUndo());
        fixture.undoManager->undo();
        fixture.undoManager->removeAllActions();

        {
            const auto outer = c.quiet(*style);
            c.operation(*style, *other);
            fixture.endUndoStep();
            fixture.undoManager->removeAllActions();
            EXPECT_EQ(postsOf(c.notification, [&] { c.change(*style, 2); }), 0) << "the change posted";
            fixture.endUndoStep();
            EXPECT_FALSE(fixture.undoManager->canUndo()) << "the change registered undo";
        }
        // Once the caller's quiet ends, changes register and post again.
        EXPECT_EQ(postsOf(c.notification, [&] { c.change(*style, 3); }), 1);
        fixture.endUndoStep();
        EXPECT_TRUE(fixture.undoManager->canUndo());
    }
}
