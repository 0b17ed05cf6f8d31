// While one lives (on this thread), VLTask::rebuildCalcCalendar() remembers
// whether a list of exception ranges holds a working day: a loader that
// rebuilds every task's calculation calendar asks it of the same few lists
// (those resource calendars share with their base) many times.
// No calendar may change or go away while it lives.
#pragma once

#include <memory>

class VLCalcCalendarScope
{
public:
    VLCalcCalendarScope();
    ~VLCalcCalendarScope();
    VLCalcCalendarScope(const VLCalcCalendarScope &) = delete;
    VLCalcCalendarScope &operator=(const VLCalcCalendarScope &) = delete;

    // The innermost live scope of this thread, if any.
    static VLCalcCalendarScope *current();

    struct Checks;
    Checks &checks() { return *m_checks; }

private:
    VLCalcCalendarScope *m_outer;
    std::unique_ptr<Checks> m_checks;
};
