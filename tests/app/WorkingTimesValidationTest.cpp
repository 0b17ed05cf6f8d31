// The check of the working times a calendar editor shows, rule by rule: a
// table of shown periods against the refusal (message, control, period) or
// none.
#include "VLWorkingTimesValidation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

constexpr int h(int hours, int minutes = 0)
{
    return hours * 60 + minutes;
}

// Periods as (from, to) pairs; -1 for a picker without value.
VLWorkingTimesShown periods(std::initializer_list<std::pair<int, int>> list)
{
    VLWorkingTimesShown shown;
    int k = 0;
    for (const auto &[from, to] : list) {
        if (from >= 0)
            shown.from[k] = from;
        if (to >= 0)
            shown.to[k] = to;
        ++k;
    }
    return shown;
}

} // namespace

TEST(WorkingTimesValidation, RefusesTheFirstRuleTheTimesBreak)
{
    using enum VLWorkingTimeControl;
    struct Case {
        const char *name;
        VLWorkingTimesShown shown;
        std::optional<VLWorkingTimeRefusal> expected;
    };
    const auto refusal = [](const char *key, VLWorkingTimeControl control, int period) {
        return std::optional<VLWorkingTimeRefusal>(VLWorkingTimeRefusal { QString::fromLatin1(key), control, period });
    };
    VLWorkingTimesShown allWorkfree = periods({ { -1, -1 } });
    allWorkfree.allWeekdaysWorkfree = true;
    VLWorkingTimesShown mixed = periods({ { h(17), h(8) } });
    mixed.checkTimes = false;
    const Case cases[] = {
        { "two periods", periods({ { h(8), h(12) }, { h(13), h(17) } }), std::nullopt },
        { "every weekday work-free, before any period", allWorkfree,
            refusal("VLCalendarHasNoWorkingDay", WorkfreeCheckBox, 0) },
        { "times not checked while the work-free box is mixed", mixed, std::nullopt },
        { "no start", periods({ { -1, h(12) } }), refusal("VLShiftHasNoStartTime", From, 0) },
        { "no end", periods({ { h(8), -1 } }), refusal("VLShiftHasNoEndTime", To, 0) },
        { "start past the day", periods({ { h(25), h(26) } }), refusal("VLShiftNoTime", From, 0) },
        { "end before start", periods({ { h(12), h(8) } }), refusal("VLShiftEndBeforeStart", To, 0) },
        { "first period empty", periods({ { h(8), h(8) } }), refusal("VLShiftEndBeforeStart", To, 0) },
        { "end past the day", periods({ { h(8), h(25) } }), refusal("VLShiftNoTime", To, 0) },
        { "an end of 0:00 is midnight", periods({ { h(22), 0 } }), std::nullopt },
        { "second starts at the first's end", periods({ { h(8), h(12) }, { h(12), h(17) } }),
            refusal("VLShiftStartBeforeLastStart", From, 1) },
        { "the same pair as periods 4 and 5",
            periods({ { h(1), h(2) }, { h(3), h(4) }, { h(5), h(6) }, { h(8), h(12) }, { h(12), h(17) } }),
            std::nullopt },
        { "period 5 empty passes",
            periods({ { h(1), h(2) }, { h(3), h(4) }, { h(5), h(6) }, { h(8), h(12) }, { h(13), h(13) } }),
            std::nullopt },
        { "period 2 empty is refused", periods({ { h(8), h(12) }, { h(13), h(13) } }),
            refusal("VLShiftEndBeforeStart", To, 1) },
        { "a gap before period 3", periods({ { h(8), h(12) }, { -1, -1 }, { h(13), h(17) } }),
            refusal("VLShiftHasNoStartTime", From, 1) },
        { "period 2 without end", periods({ { h(8), h(12) }, { h(13), -1 } }), refusal("VLShiftHasNoEndTime", To, 1) },
        { "period 2 without start", periods({ { h(8), h(12) }, { -1, h(17) } }),
            refusal("VLShiftHasNoStartTime", From, 1) },
        { "period 2 past the day", periods({ { h(8), h(12) }, { h(13), h(24, 30) } }), refusal("VLShiftNoTime", To, 1) },
        { "period 2 ends at midnight", periods({ { h(8), h(12) }, { h(13), 0 } }), std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<VLWorkingTimeRefusal> got = validateWorkingTimes(c.shown);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << (got ? qPrintable(got->messageKey) : "passed");
        if (got) {
            EXPECT_EQ(got->messageKey, c.expected->messageKey);
            EXPECT_EQ(got->control, c.expected->control);
            EXPECT_EQ(got->period, c.expected->period);
        }
    }
}
