// The popover of a resource usage graph beside the Gantt chart, opened from
// the graph legend: which work resource the graph shows, the colour of its
// bars and whether its values are labelled. Every change is written at once
// through the graph, one undo step each; the views redraw from the graph's
// notifications and so does the popover. The automatic graph follows the
// selected resource, so its resource is shown but cannot be chosen.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QList>
#include <QtCore/QRectF>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class VLColorPicker;
class VLPopover;
class VLResource;
class VLSummaryGraph;

class VLResourceUsagePropsController : private VLPopoverDelegate
{
public:
    static VLResourceUsagePropsController &sharedController();

    void showRelativeToRect(const QRectF &rect, QWidget *view, VLSummaryGraph *graph);
    void hidePopover();
    bool popoverVisible() const;
    VLPopover *popover() const { return m_popover; }
    // The graph last shown; kept (weakly) after the popover closes.
    VLSummaryGraph *currentGraph() const { return m_graph.lock().get(); }

    void initControls();
    void onResourceChanged();
    void onBarColorChanged();
    void onShowLabelsChanged();
    void onBtnDoneClicked();

    QComboBox *resourcePopUp() const { return m_pbResource; }
    VLColorPicker *barColorPicker() const { return m_cpBarColor; }
    QCheckBox *showLabelsBox() const { return m_cbShowLabels; }
    QPushButton *doneButton() const { return m_btnDone; }
    QWidget *view() const { return m_view; }

private:
    VLResourceUsagePropsController();
    void updateResourceList();
    void startObserving();
    void stopObserving();
    void popoverDidClose(VLPopover *popover) override;

    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    QComboBox *m_pbResource = nullptr;
    VLColorPicker *m_cpBarColor = nullptr;
    QCheckBox *m_cbShowLabels = nullptr;
    QPushButton *m_btnDone = nullptr;
    std::weak_ptr<VLSummaryGraph> m_graph;
    QList<VLResource *> m_resources;
    bool m_filling = false;
    bool m_observing = false;
};
