// While one lives (on this thread), VLTask::rebuildCalcCalendar() remembers
// whether a resource calendar widens a task calendar: a loader that rebuilds
// every task's calculation calendar asks for the same few pairs many times.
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
