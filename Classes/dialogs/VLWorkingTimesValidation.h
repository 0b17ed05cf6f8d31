// The check that guards every command leaving the working times shown in a
// calendar editor (another day chosen, the other page, OK): at least one
// working weekday, and working periods filled from the first without gaps,
// each within the day, ending after it starts and starting after the
// previous one ends. The last period may be empty (start equal to end) and
// may start where the previous one ends; an end of 0:00 is midnight at the
// end of the day.
#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

inline constexpr int VLWorkingPeriodCount = 5;

// Which control a refusal names, so the editor can give it the focus.
enum class VLWorkingTimeControl { None, WorkfreeCheckBox, From, To };

struct VLWorkingTimeRefusal {
    // A key of the "VLErrorStrings" table.
    QString messageKey;
    VLWorkingTimeControl control = VLWorkingTimeControl::None;
    // 0 to 4, the period of a From or To control.
    int period = 0;
    bool operator==(const VLWorkingTimeRefusal &) const = default;
};

struct VLWorkingTimesShown {
    // Every one of the seven weekdays shown is work-free.
    bool allWeekdaysWorkfree = false;
    // The times are checked only with a day selected whose work-free box is
    // off (not on, not mixed).
    bool checkTimes = true;
    // Minutes after midnight of each period's pickers; none without a value.
    std::array<std::optional<int>, VLWorkingPeriodCount> from {};
    std::array<std::optional<int>, VLWorkingPeriodCount> to {};
};

// None when the times pass, else the first rule they break.
std::optional<VLWorkingTimeRefusal> validateWorkingTimes(const VLWorkingTimesShown &shown);
