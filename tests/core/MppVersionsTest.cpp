// The same plan saved by different versions (MPP8, MPP9, MPP12 and MPP14)
// opens as the same plan: tasks, links and assignments of every save against
// the 2013 save, field by field.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestPlan.h"

#include <gtest/gtest.h>

#include <list>
#include <set>

TEST(MppVersions, SavesOfOnePlanOpenAsTheSamePlan)
{
    SKIP_WITHOUT_CORPUS();
    const QString corpus = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/");
    struct Plan {
        const char *stem;
        std::vector<const char *> versions;
    };
    const std::vector<const char *> mpp9to14 = {"project2003-mpp9", "project2007-mpp12"};
    const std::vector<const char *> mpp8to14 = {"project98-mpp8", "project2003-mpp9", "project2007-mpp12"};
    const Plan plans[] = {
        {"task-dates", mpp8to14},       {"task-durations", mpp8to14}, {"task-links", mpp8to14},
        {"task-baselines", mpp9to14},   {"task-costs", mpp9to14},     {"calendar-calendars", mpp9to14},
        {"resource-type", mpp9to14},    {"assignment-assignments", mpp9to14},
    };

    // The differences that stay, each with its reason.
    std::list<std::string> names;
    auto file = [&names](const char *stem, const char *version) {
        return names.emplace_back(std::string(stem) + "-" + version + ".mpp").c_str();
    };
    std::vector<MppPlanKnown> known;
    for (const char *version : {"project2003-mpp9", "project2007-mpp12"}) {
        known.push_back({file("task-baselines", version), "task ", "missing", nullptr,
                         "the 2003 and 2007 saves of the baselines plan hold 55 of its 110 tasks"});
        for (const Plan &plan : plans) {
            // The calendars and resource plans hold no tasks.
            if (plan.stem == std::string("calendar-calendars") || plan.stem == std::string("resource-type"))
                continue;
            known.push_back({file(plan.stem, version), "task ", "effort driven", "1 != 0",
                             "the 2003 and 2007 saves were made with effort-driven new tasks (their project "
                             "setting for new tasks is on, the 2013 save's off)"});
        }
        // The older saves of these plans start earlier than the 2013 save
        // (their project start too).
        known.push_back({file("task-dates", version), "task ", "start", "7800960 != 7805280", "3 days earlier"});
        known.push_back({file("task-dates", version), "task ", "finish", "7801500 != 7805820", "3 days earlier"});
        known.push_back({file("task-costs", version), "task ", "start", "7815360 != 7816800", "a day earlier"});
        known.push_back({file("task-costs", version), "task ", "finish", "7815900 != 7817340", "a day earlier"});
    }
    for (const char *stem : {"task-dates", "task-durations", "task-links"}) {
        known.push_back({file(stem, "project98-mpp8"), "task ", "duration format", "7 != 39",
                         "Project 98 knows no estimated durations"});
        known.push_back({file(stem, "project98-mpp8"), "task ", "effort driven", "1 != 0",
                         "the 98 saves make tasks effort driven"});
    }
    known.push_back({file("task-dates", "project98-mpp8"), "task ", "start", "7800960 != 7805280", "3 days earlier"});
    known.push_back({file("task-dates", "project98-mpp8"), "task ", "finish", "7801500 != 7805820", "3 days earlier"});
    known.push_back({file("task-durations", "project98-mpp8"), "task ", "name", nullptr,
                     "the 98 save holds 8 tasks a custom duration group where the others hold 10"});
    known.push_back({file("task-durations", "project98-mpp8"), "task ", "missing", nullptr,
                     "the 98 save holds 8 tasks a custom duration group where the others hold 10"});

    std::set<std::string> found;
    for (const Plan &plan : plans) {
        SCOPED_TRACE(plan.stem);
        TestProject latest;
        std::string failure;
        ASSERT_TRUE(mppPlanOpen(*latest.project, corpus + plan.stem + "-project2013-mpp14.mpp", &failure)) << failure;
        const MppPlanRows latestRows = mppPlanRows(*latest.project);
        for (const char *version : plan.versions) {
            const std::string name = std::string(plan.stem) + "-" + version + ".mpp";
            TestProject older;
            ASSERT_TRUE(mppPlanOpen(*older.project, corpus + QString::fromStdString(name), &failure)) << failure;
            for (const std::string &difference : mppPlanDifferences(mppPlanRows(*older.project), latestRows))
                found.insert(name + ": " + difference);
        }
    }
    mppPlanExpectExplained(found, known);
}
