// The print view of the network diagram. It lays the diagram's boxes out
// again on a grid of pages at the print scale: a whole number of layout
// columns per page column and of layout rows per page row, inside a margin
// of 10 points on every side of the content area, so that no box is split
// by a page edge. Each page draws its boxes, the links that cross it (the
// arrowhead only on the page of the link's successor) and the marks of the
// summary tasks; the legend of the box styles in use is a page of its own
// after the last one.
//
// The placements belong to the print view: the diagram on screen, its tasks
// and their links keep theirs, so a print or a preview never disturbs what
// the window shows. Laying out walks the placed boxes once, drawing nothing;
// a page draws only its own boxes and the links that reach it.
#pragma once

#include "VLPrintView.h"

#include <QtCore/QList>
#include <QtCore/QSizeF>
#include <QtCore/QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

class VLLink;
class VLNetworkViewDisplayConfig;
class VLTask;

// A box of the diagram on screen: its task and cell.
struct VLNetworkPrintBox {
    VLTask *task = nullptr;
    qint64 row = 0;
    qint64 column = 0;
};

// What the print reads of the diagram it prints. The network diagram gives
// it, so that printing needs nothing of the charts.
class VLNetworkPrintSource
{
public:
    virtual ~VLNetworkPrintSource() = default;
    virtual VLDocument *document() const = 0;
    virtual VLNetworkViewDisplayConfig *displayConfig() const = 0;
    // 1 while the project summary's column (0) is hidden, else 0.
    virtual qint64 startIndex() const = 0;
    virtual qint64 rowCount() const = 0;
    // The cells of the widest row.
    virtual qint64 columnCount() const = 0;
    virtual std::vector<VLNetworkPrintBox> boxes() const = 0;
    // The links between two placed boxes.
    virtual QList<VLLink *> links() const = 0;
    // The box size and the cell spacing at scale 1.
    virtual QSizeF unscaledBoxSize() const = 0;
    virtual double unscaledCellSpacing() const = 0;
    // The task's box drawn for print, as the diagram draws it.
    virtual void drawBox(QPainter &painter, VLTask *task, const QRectF &frame, double scaleFactor) const = 0;
};

class VLPrintNetworkView : public VLPrintView
{
    Q_OBJECT

public:
    // Where one box prints: its rectangle in page-grid coordinates (page
    // column h starts at h times the content width, page row v at v times
    // the content height) and its page.
    struct Placement {
        QRectF rect;
        quint64 pageHorizontal = 0;
        quint64 pageVertical = 0;
    };
    // A link drawn, with the union of its two boxes' print rectangles.
    struct PrintedLink {
        VLLink *link = nullptr;
        const VLTask *predecessor = nullptr;
        const VLTask *successor = nullptr;
        QRectF rect;
    };

    explicit VLPrintNetworkView(std::shared_ptr<VLNetworkPrintSource> source, QObject *parent = nullptr);
    ~VLPrintNetworkView() override;

    const std::shared_ptr<VLNetworkPrintSource> &source() const { return m_source; }
    VLNetworkViewDisplayConfig *networkDisplayConfig() const { return m_displayConfig; }
    std::unique_ptr<VLPrintView> printViewForPrinting() const override;
    bool hasBoxes() const override { return true; }

    // ---- The current layout ----
    quint64 startIndex() const { return m_startIndex; }
    QSizeF boxSize() const { return m_boxSize; }
    QSizeF cellSpacing() const { return m_cellSpacing; }
    quint64 columnsPerPage() const { return m_columnsPerPage; }
    quint64 rowsPerPage() const { return m_rowsPerPage; }
    // The style names of the printed boxes, in the order the layout met
    // them; the legend shows a sample of each.
    const QStringList &usedStyles() const { return m_usedStyles; }
    // None for a task that does not print.
    const Placement *placementOfTask(const VLTask *task) const;
    // The links drawn, by the top of their print rectangles.
    const std::vector<PrintedLink> &printedLinks() const { return m_links; }
    // The side of a summary task's mark and the arrowheads' half height.
    double summaryClosureSize() const;
    double arrowHeadSize() const;
    // The smallest paper on which the whole diagram fits one page at half
    // size; fit to page refuses smaller paper.
    QSizeF minimumPageSizeForFitToPage() const;

    void calculateLayout() override;

    // A legend strip asked for prints as a legend page: the settings keep
    // what the user chose.
    qint32 legendPrintTypeForLayout() const override;

protected:
    bool canHaveOuterBorders() const override { return true; }
    QSizeF minimumPageSize() const override;
    double calculateScaleForFitToPage() override;
    bool hasLegend() const override { return true; }
    void pintViewWillBeginnCalculatingPages() override;
    quint64 calculateHorizontalPages() override;
    quint64 calculateVerticalPages() override;
    void drawContentInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) override;
    void drawLegendInRect(QPainter &painter, const QRectF &rect) override;

private:
    // Layout columns and rows the diagram prints (the project summary's
    // column left out while it is hidden).
    qint64 printedColumnCount() const;
    // Marks the layout failed because the content area cannot hold one box
    // with its spacing; the needed size is the paper on which it could.
    void failForContentArea();
    // The links that reach the rectangle of page-grid coordinates; the
    // arrowheads of those whose successor is on the page.
    void drawLinksInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) const;

    std::shared_ptr<VLNetworkPrintSource> m_source;
    VLNetworkViewDisplayConfig *m_displayConfig = nullptr;
    quint64 m_startIndex = 1;
    QStringList m_usedStyles;
    std::vector<PrintedLink> m_links;
    double m_tallestLink = 0;
    std::unordered_map<const VLTask *, Placement> m_placements;
    QSizeF m_boxSize;
    QSizeF m_cellSpacing;
    quint64 m_columnsPerPage = 0;
    quint64 m_rowsPerPage = 0;
};
