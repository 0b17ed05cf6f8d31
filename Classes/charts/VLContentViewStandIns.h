// Parts of the content views that stand in for views not built yet, each
// named a stand-in so that the real view replaces it:
// - VLSheetGridStandIn: the task and resource tables, one row per visible
//   task or resource in the grid; replaced by the entry tables (task table,
//   resource table, the usage views' tables with assignment rows);
// - VLBarViewStandIn: the Gantt chart beside the task table, an empty chart
//   following the table's rows; replaced by the Gantt bar view;
// - VLUsageDetailViewStandIn: the usage detail grid beside a usage table;
//   replaced by the usage grid;
// - VLViewPlaceholderStandIn: the network diagram and the report, the
//   view's name over an empty page; replaced by the network view and the
//   report view;
// - VLImageExportViewStandIn: the picture of a table with its partner for
//   the image and PDF export; replaced by the image export view.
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

    // Binds to the view's own configuration (not to whichever is current:
    // the view may be made for a view the plan switches to just after) and
    // loads the rows once; beforeReload wires the partner first.
    void bind(VLDocument *document, VLContentViewDisplayConfig *config,
              const std::function<void()> &beforeReload = {});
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

class VLBarViewStandIn : public VLPartnerStandIn
{
public:
    explicit VLBarViewStandIn(VLGridView *table);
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

class VLViewPlaceholderStandIn : public VLPresevingContentView
{
public:
    explicit VLViewPlaceholderStandIn(const QString &title);

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QString m_title;
};

class VLImageExportViewStandIn
{
public:
    // The table (with its header) and the view beside it (with its
    // header); either may be none.
    VLImageExportViewStandIn(VLGridView *table, QWidget *partner);

    // The whole picture, scaled down to fit the maximum size (0 in a
    // dimension: no limit); a null image when there is nothing to show.
    QImage imageRepresentation(const QSizeF &maxSize) const;
    // The same as a one-page PDF in points; empty when there is nothing.
    QByteArray pdfRepresentation() const;
    // The size of the whole picture in points.
    QSizeF size() const;

private:
    void draw(QPainter &painter) const;
    QRectF tableRect() const;
    QRectF partnerRect() const;
    double partnerHeaderHeight() const;

    VLGridView *m_table;
    QWidget *m_partner;
};
