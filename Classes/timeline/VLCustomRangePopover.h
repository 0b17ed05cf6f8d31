// The small popover in which the user sets the start and finish of the
// custom timeline range of the current view. The timeline header opens it
// when the chart's custom-range button switches the range on (the range is
// then the project's dates already). Every change goes straight into the
// view's VLTimelineClientDisplayConfig as one undo step; while it shows, the
// pickers follow the configuration (undo, redo, edits elsewhere).
//
// The range rules shared with the timescale format popover live here too:
// how a picked start or finish moves the other end, and which picked values
// are refused.
#pragma once

#include "VLDateTime.h"
#include "VLPopoverDelegate.h"

#include <QtCore/QRect>

#include <memory>

class QLabel;
class QPushButton;
class QVariant;
class QWidget;
class VLContentViewDisplayConfig;
class VLDatePicker;
class VLPopover;
class VLTimelineClientDisplayConfig;

class VLCustomTimelineRangeViewController : private VLPopoverDelegate
{
public:
    // The one instance, made on first use.
    static VLCustomTimelineRangeViewController *sharedController();

    // Shows the popover below rect of view for the configuration, or moves
    // it there when it shows already.
    void showRelativeToRect(const QRect &rect, QWidget *view, VLTimelineClientDisplayConfig *config);
    // Stops following the configuration, closes and forgets it.
    void close();
    bool isShown() const;
    void initControls();
    void onRangeFromChanged();
    void onRangeToChanged();

    VLTimelineClientDisplayConfig *displayConfig() const;
    VLPopover *popover() const { return m_popover; }
    QWidget *view() const { return m_view; }
    VLDatePicker *fromPicker() const { return m_dpRangeFrom; }
    VLDatePicker *toPicker() const { return m_dpRangeTo; }
    QPushButton *doneButton() const { return m_btnDone; }

    // ---- The range rules of both timescale popovers ----
    // The picked date as a plan date: for a bottom unit of days or coarser at
    // 00:00; nullDate for none.
    static VLDateTime pickedRangeDate(const VLTimelineClientDisplayConfig &config, const QVariant &value);
    // A new custom start: a finish before it moves to start plus (tile
    // factor - 1) bottom units. Nothing for no date or the current start.
    static void applyRangeStart(VLTimelineClientDisplayConfig &config, VLDateTime start);
    // A new custom finish: a start after it moves to finish minus (tile
    // factor + 1) bottom units. Nothing for no date or the current finish.
    static void applyRangeFinish(VLTimelineClientDisplayConfig &config, VLDateTime finish);
    // Sets the custom range to the project's effective dates (whole days for
    // a bottom unit of days or coarser).
    static void applyProjectRange(VLTimelineClientDisplayConfig &config);
    // Refuses a picked value that is empty or no date: the error shows at the
    // picker with a beep and the picker shows the stored date again. True
    // when refused.
    static bool refuseRangeValue(VLDatePicker *picker, const QVariant &value, VLDateTime stored);
    // Fills a range picker from the configuration: enabled with the custom
    // date, or disabled and empty without a custom range.
    static void fillRangePicker(VLDatePicker *picker, bool enabled, VLDateTime defaultDate, VLDateTime value);

private:
    VLCustomTimelineRangeViewController();
    void buildView();
    void startObserving();
    void stopObserving();
    void popoverDidClose(VLPopover *popover) override;

    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblFrom = nullptr;
    QLabel *m_lblTo = nullptr;
    VLDatePicker *m_dpRangeFrom = nullptr;
    VLDatePicker *m_dpRangeTo = nullptr;
    QPushButton *m_btnDone = nullptr;
    // The configuration is its document's: held weakly, so that a document
    // closed while the popover shows leaves nothing to call.
    std::weak_ptr<VLContentViewDisplayConfig> m_displayConfig;
    const void *m_observedDocument = nullptr;
};
