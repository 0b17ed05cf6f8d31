// The style editor: one shared widget that shows the text, bar and box
// panes of a style under a row of tabs, inside whichever popover asked for
// it. It edits a whole named style in the styles library's preview popover
// (taking the popover's content over until Done gives it back), one task's
// bar style in the chart's bar popover, or one task's box style in the
// network diagram's box popover. Every pane writes at once; there is no
// Cancel, Undo is the way back.
#pragma once

#include "VLPopoverDelegate.h"
#include "VLSimpleTabHeaderView.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QStackedLayout;
class VLBarStyle;
class VLBoxStyle;
class VLEntry;
class VLFormatBarStyleController;
class VLFormatBoxStyleController;
class VLFormatStyleController;
class VLFormatTextStyleController;
class VLPopover;
class VLProject;
class VLStyle;

// Where a popover points: a rectangle of a view, on a preferred edge.
struct VLFormatPopoverAnchor {
    QPointer<QWidget> view;
    QRect rect;
    int edge = 1;
};

class VLFormatPopoversController : public QWidget, public VLSimpleTabHeaderViewDelegate
{
public:
    static VLFormatPopoversController &sharedController();
    ~VLFormatPopoversController() override;

    // A whole style, in a popover that shows `previous` (a child of the
    // popover's content); Done shows `previous` again and hands the style
    // to `giveBack`.
    void editStyle(const std::shared_ptr<VLStyle> &style, VLPopover *popover, VLProject *document,
        const VLFormatPopoverAnchor &anchor, QWidget *previous, std::function<void(const std::shared_ptr<VLStyle> &)> giveBack);
    // One bar or box style with its pane alone, filling the popover.
    void editBarStyle(const std::shared_ptr<VLBarStyle> &style, VLPopover *popover, VLProject *document,
        const VLFormatPopoverAnchor &anchor);
    void editBoxStyle(const std::shared_ptr<VLBoxStyle> &style, VLPopover *popover, VLProject *document,
        const VLFormatPopoverAnchor &anchor);
    void onDoneClicked();
    // The popover closed by itself: the editor only leaves it.
    void popoverDidClose(VLPopover *popover);

    const std::shared_ptr<VLStyle> &currentStyle() const { return m_currentStyle; }
    VLFormatTextStyleController *formatTextStyleController() const { return m_textPane; }
    VLFormatBarStyleController *formatBarStyleController() const { return m_barPane; }
    VLFormatBoxStyleController *formatBoxStyleController() const { return m_boxPane; }
    VLFormatStyleController *currentPane() const { return m_currentPane; }
    VLSimpleTabHeaderView *tabHeaderView() const { return m_tabs; }
    const QList<VLFormatStyleController *> &panesOnOffer() const { return m_panesOnOffer; }
    VLPopover *currentPopover() const { return m_popoverGuard ? m_popover : nullptr; }

    bool tabHeaderViewShouldSelectTab(VLSimpleTabHeaderView *, int) override { return true; }
    void tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *, int index) override;

private:
    VLFormatPopoversController();
    void showViewOfController(VLFormatStyleController *pane);
    // Puts the editor into the popover's content and sizes the popover.
    void enterPopover(VLPopover *popover, const VLFormatPopoverAnchor &anchor);
    void fitPopover();
    void leavePopover();

    VLSimpleTabHeaderView *m_tabs = nullptr;
    QStackedLayout *m_stack = nullptr;
    VLFormatTextStyleController *m_textPane = nullptr;
    VLFormatBarStyleController *m_barPane = nullptr;
    VLFormatBoxStyleController *m_boxPane = nullptr;
    std::shared_ptr<VLStyle> m_currentStyle;
    VLFormatStyleController *m_currentPane = nullptr;
    // The popover the editor sits in; the guard tells when it went away.
    VLPopover *m_popover = nullptr;
    QPointer<QObject> m_popoverGuard;
    VLFormatPopoverAnchor m_anchor;
    QPointer<QWidget> m_previous;
    std::function<void(const std::shared_ptr<VLStyle> &)> m_giveBack;
    QList<VLFormatStyleController *> m_panesOnOffer;
};

// The chart's popover for one task's bar, and the network diagram's for
// one task's box. Opening it gives the task its own copy of the style it
// is drawn with in the view (one undo step), so the edits that follow
// change that task in that view only.
class VLFormatEntryPopover : public QObject, public VLPopoverDelegate
{
public:
    enum class Kind { Bar, Box };
    explicit VLFormatEntryPopover(Kind kind, QObject *parent = nullptr);
    ~VLFormatEntryPopover() override;

    // `drawnWith` is the bar or box style the task is drawn with now; the
    // copy goes to `putOnRow` so that the view draws with it at once.
    void showForEntry(VLEntry &entry, VLProject *document, const QString &viewName,
        const std::shared_ptr<VLBarStyle> &drawnBar, const std::shared_ptr<VLBoxStyle> &drawnBox,
        const VLFormatPopoverAnchor &anchor, const std::function<void(const std::shared_ptr<VLBarStyle> &)> &putOnRow = {});
    VLPopover *popover() const { return m_popover; }

    void popoverWillClose(VLPopover *popover) override;
    void popoverDidClose(VLPopover *popover) override;

private:
    Kind m_kind;
    VLPopover *m_popover = nullptr;
};
