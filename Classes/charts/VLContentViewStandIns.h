// Parts of the content views that stand in for views not built yet, each
// named a stand-in so that the real view replaces it:
// - VLSheetGridStandIn: the tables of the usage views, one row per visible
//   task or resource; replaced by the task and resource tables with their
//   assignment rows;
// - VLUsageDetailViewStandIn: the usage detail grid beside a usage table;
//   replaced by the usage grid;
// - VLSummaryGraphAreaStandIn: the summary-graph area below the chart views;
//   replaced by the legend and the graph view.
#pragma once

#include "VLScrollViewDocumentView.h"
#include "VLTableView.h"

#include <QtCore/QPointer>

class VLContentViewDisplayConfig;
class VLDocument;

class VLSheetGridStandIn : public VLTableView
{
public:
    VLSheetGridStandIn();

    bool showsResources() const;

    void reloadData() override;
    bool addEntries(qint64 count, qint64 row) override;
    bool removeEntryAtRows(const VLGridIndexSet &rows) override;
};

// An empty page beside a table that follows the table's rows: as tall as
// the table, with a header as tall as the table's.
class VLPartnerStandIn : public VLPresevingContentView, public VLScrollViewDocumentView
{
public:
    VLPartnerStandIn(VLGridView *table, const QString &title);
    ~VLPartnerStandIn() override;

    VLGridView *tableView() const { return m_table; }
    // Follows the table's height and header height.
    void tableDidChange();

    VLEntry *entryAtIndex(qint64 row) const override;
    qint64 numberOfEntries() const override;
    std::set<qint64> selectedRows() const;
    std::set<qint64> selectedEntries() const;
    void selectEntry(const VLEntry *entry) override;

    QWidget *vlCornerView() const override { return nullptr; }
    QWidget *vlHeaderView() const override { return m_header; }
    QWidget *indikatorView() const override { return nullptr; }
    QWidget *auxView() const override { return VLContentClientView::auxView(); }
    QWidget *auxCornerView() const override { return VLContentClientView::auxCornerView(); }

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QPointer<VLGridView> m_table;
    QWidget *m_header;
    QString m_title;
};

class VLUsageDetailViewStandIn : public VLPartnerStandIn
{
public:
    explicit VLUsageDetailViewStandIn(VLGridView *table);
};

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
