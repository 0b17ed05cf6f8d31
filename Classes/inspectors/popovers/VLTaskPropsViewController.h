// The dark hover popover of the Gantt chart's bars: once the mouse has
// rested on a bar for a second it shows the task's name, dates, duration,
// work, complete-through date and actuals below the bar, and closes by
// itself ten seconds later. Moving onto another bar while it shows moves it
// there at once. One instance serves every chart of every plan; it holds the
// task it shows without owning it, and forgets it with the next showing.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QStringList>

class QLabel;
class QTimer;
class QWidget;
class VLTask;
class VLTooltipPopover;

class VLTaskPropsViewController
{
public:
    static VLTaskPropsViewController &sharedController();

    // The task's bar rectangle in the view's coordinates, clipped across to
    // what the view shows. No task (or no view) cancels the wait and closes.
    void showForTask(VLTask *task, QWidget *view, const QRect &barRect);
    // Cancels both timers and closes, fading or at once.
    void hideAnimated(bool animated);

    bool isShown() const;
    // Waiting for the mouse to rest, or showing.
    bool isPending() const;
    VLTask *currentTask() const { return m_curTask; }
    QRect currentDisplayRect() const;
    QWidget *currentDisplayView() const;
    const QTimer *displayTimer() const;
    const QTimer *hideTimer() const;
    QWidget *view() const { return m_view; }
    // The popover with its timers.
    VLTooltipPopover *popover() const { return m_popover; }

    // Fills the labels from the current task (emptied without one).
    void initControls();
    QString titleText() const;
    // The values in the order of their lines: start, finish, duration, work,
    // complete through, actual duration, actual work.
    QStringList valueTexts() const;

    // Where the popover points: the bar cut to the view's visible width.
    static QRect clippedDisplayRect(const QRect &barRect, const QRect &visibleRect);

private:
    VLTaskPropsViewController();

    VLTask *m_curTask = nullptr;
    QWidget *m_view = nullptr;
    VLTooltipPopover *m_popover = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_values[7] = {};
};
