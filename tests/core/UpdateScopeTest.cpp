// The update scope: it switches the project's batch, load, undo and
// notification modes (and an entry's or a display configuration's own undo
// and notification switches) for its lifetime, puts back what was there on
// every way out, and nests; commands that run inside a caller's batch leave
// that batch in force.
#include "CoreTestSupport.h"
#include "VLContentViewDisplayConfig.h"
#include "VLUpdateScope.h"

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
    { "no undo", VLUpdateMode::NoUndo, [](const VLProject &p) { return !p.registerUndo(); },
        [](VLProject &p, bool on) { p.setRegisterUndo(!on); } },
    { "no notify", VLUpdateMode::NoNotify, [](const VLProject &p) { return !p.notify(); },
        [](VLProject &p, bool on) { p.setNotify(!on); } },
    { "file load", VLUpdateMode::FileLoad, [](const VLProject &p) { return p.inFileLoad(); },
        [](VLProject &p, bool on) { p.setInFileLoad(on); } },
    { "tasks", VLUpdateMode::MultipleTasks, [](const VLProject &p) { return p.isMultipleTasks(); },
        [](VLProject &p, bool on) { p.setMultipleTasks(on); } },
    { "assignments", VLUpdateMode::MultipleAssignments, [](const VLProject &p) { return p.isMultipleAssignments(); },
        [](VLProject &p, bool on) { p.setMultipleAssignments(on); } },
    { "resources", VLUpdateMode::MultipleResources, [](const VLProject &p) { return p.isMultipleResources(); },
        [](VLProject &p, bool on) { p.setMultipleResources(on); } },
    { "links", VLUpdateMode::MultipleLinks, [](const VLProject &p) { return p.isMultipleLinks(); },
        [](VLProject &p, bool on) { p.setMultipleLinks(on); } },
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
        project.setMultipleTasks(true);
    }
    EXPECT_TRUE(project.isMultipleTasks());

    VLUpdateScope none(static_cast<VLProject *>(nullptr), modes);
    none.restore();
}

TEST(UpdateScopeTest, AnEntryAndADisplayConfigurationAreQuietForTheScope)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    VLContentViewDisplayConfig config(QStringLiteral("View"), fixture.project.get());
    struct Target {
        const char *name;
        std::function<bool()> registersUndo;
        std::function<bool()> notifies;
        std::function<void(bool)> setSwitches;
        std::function<std::unique_ptr<VLUpdateScope>(VLUpdateModes)> scope;
    };
    const Target targets[] = {
        { "task", [&] { return task->registerUndo(); }, [&] { return task->notify(); },
            [&](bool on) {
                task->setRegisterUndo(on);
                task->setNotify(on);
            },
            [&](VLUpdateModes modes) { return std::make_unique<VLUpdateScope>(task, modes); } },
        { "config", [&] { return config.registerUndo(); }, [&] { return config.notify(); },
            [&](bool on) {
                config.setRegisterUndo(on);
                config.setNotify(on);
            },
            [&](VLUpdateModes modes) { return std::make_unique<VLUpdateScope>(&config, modes); } },
    };
    for (const Target &t : targets) {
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
                f->unlinkTasksAtRows({ f->rowForTask(f.task(1)) });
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
