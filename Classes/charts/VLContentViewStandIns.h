// Parts of the content views that stand in for views not built yet, each
// named a stand-in so that the real view replaces it:
// - VLSummaryGraphAreaStandIn: the summary-graph area below the chart views;
//   replaced by the legend and the graph view.
#pragma once

#include "VLScrollViewDocumentView.h"
#include "VLTableView.h"

#include <QtCore/QPointer>

class VLContentViewDisplayConfig;
class VLDocument;

// The summary-graph area below a table (the legend's place) or below its
// partner (the graphs' place): an empty band of the configuration's
// background with a caption; replaced by the legend and the graph view.
class VLSummaryGraphAreaStandIn : public QWidget, public VLAuxView
{
public:
    VLSummaryGraphAreaStandIn(VLContentViewDisplayConfig *config, bool legend);
    QWidget *auxCornerView() const override { return nullptr; }
    void reloadData() override { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VLContentViewDisplayConfig *m_config;
    bool m_legend;
};
