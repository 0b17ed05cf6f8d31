// The base of every print view: turns print settings into a page layout (the
// page, printable, band and content rectangles, the fit scale, the grid of
// pages across and down that a subclass computes, the empty pages left out
// and the page count), keeps the current page, and draws one page at a time
// on any painter: the preview's widget, a printer or a PDF writer. The
// content comes from the hooks the subclasses implement, called in the
// order they are declared below.
//
// Lengths are points, y grows downward. Raw pages are numbered row by row
// from 0; printed pages from 1, past empty pages unless those print; a
// legend page follows the last page.
#pragma once

#include "VLAttributedText.h"
#include "VLNotificationCenter.h"
#include "VLPrintLayout.h"
#include "VLPrintPage.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class QColor;
class QPainter;
class QPagedPaintDevice;
class VLDocument;
class VLPrintInfo;

inline const QString VLPrintViewWillChangeNotification = QStringLiteral("VLPrintViewWillChange");
inline const QString VLPrintViewDidChangeNotification = QStringLiteral("VLPrintViewDidChange");

class VLPrintView : public QObject
{
    Q_OBJECT

public:
    explicit VLPrintView(VLDocument *document, QObject *parent = nullptr);
    ~VLPrintView() override;

    VLDocument *document() const { return m_document; }
    // Observes the settings' changes, lays the pages out and tells of it.
    void setConfig(const std::shared_ptr<VLPrintInfo> &config);
    const std::shared_ptr<VLPrintInfo> &config() const { return m_config; }
    // A fresh view of the same kind for a print operation; the caller gives
    // it the same settings.
    virtual std::unique_ptr<VLPrintView> printViewForPrinting() const;

    // ---- Layout ----
    virtual void calculateLayout();
    void tile();
    const VLPrintPageGeometry &geometry() const { return m_geometry; }
    QRectF pageRect() const { return m_geometry.pageRect; }
    QRectF printableRect() const { return m_geometry.printableRect; }
    QRectF contentRect() const { return m_geometry.contentRect; }
    QRectF headerRect() const { return m_geometry.headerRect; }
    QRectF footerRect() const { return m_geometry.footerRect; }
    QRectF legendRect() const { return m_geometry.legendRect; }
    QRectF legendTextRect() const { return m_geometry.legendTextRect; }
    double scaleFactor() const { return m_scaleFactor; }
    // The size the view shows at the preview's zoom.
    QSizeF frameSize() const { return m_frameSize; }
    quint64 pageCount() const { return m_pageCount; }
    // The legend print type the layout follows: the settings' own, unless
    // the view prints its legend another way.
    virtual qint32 legendPrintTypeForLayout() const;
    quint64 skippedPagesCount() const { return m_pageMap.pagesToSkip(); }
    quint64 pageCountHorizontal() const { return m_pagesHorizontal; }
    quint64 pageCountVertical() const { return m_pagesVertical; }
    const std::vector<std::unique_ptr<VLPrintPage>> &pages() const { return m_pages; }
    qint32 printBorderType() const { return m_printBorderType; }
    double mainScreenDpi() const { return m_mainScreenDpi; }
    double mainScreenCompensationFactor() const { return 72.0 / m_mainScreenDpi; }

    bool hadError() const { return m_hadError; }
    const QString &errorMsg() const { return m_lastErrorMsg; }
    void setErrorMsg(const QString &message);
    bool hadPaperSizeError() const { return m_hadPaperSizeError; }
    void setHadPaperSizeError(bool error) { m_hadPaperSizeError = error; }
    bool hadRepeatingColumnsError() const { return m_hadRepeatingColumnsError; }
    void setHadRepeatingColumnsError(bool error) { m_hadRepeatingColumnsError = error; }
    QSizeF neededSize() const { return m_neededSize; }
    void setNeededSize(const QSizeF &size) { m_neededSize = size; }

    // ---- Current page and navigation ----
    quint64 curPage() const { return m_curPage; }
    quint64 curPageHorizontal() const { return m_curPageHorizontal; }
    quint64 curPageVertical() const { return m_curPageVertical; }
    // The number printed for the current page: from the custom start, or 1.
    quint64 currentPageNumber() const;
    bool isCurrentPageEmpty() const;
    void setCurPage(quint64 page);
    void firstPage();
    void lastPage();
    void nextPage();
    void priorPage();
    void setCurPageHorizontal(quint64 column);
    void setCurPageVertical(quint64 row);
    void nextHorizontalPage();
    void priorHorizontalPage();
    void nextVerticalPage();
    void priorVerticalPage();

    // ---- Printing ----
    // Selects printed page n (1-based) and answers the page's rectangle.
    QRectF rectForPage(quint64 printedPage);
    void willStartPrintOperation();
    void didEndPrintOperation();
    bool printOperationActive() const { return m_printOperationActive; }
    // Draws the printed pages from..to (1-based, inclusive) on the device,
    // one device page each; the painter must be open on it with one unit
    // per point. Nothing when the layout had an error.
    bool printPages(QPainter &painter, QPagedPaintDevice &device, quint64 from, quint64 to);

    // ---- Drawing ----
    // The colour every page is painted with first: the view's background.
    QColor paperColor() const;
    // The current page, in page coordinates.
    void drawRect(QPainter &painter);
    void drawPreviewContentInRect(QPainter &painter, const QRectF &rect);
    void drawPreviewLegendInRect(QPainter &painter, const QRectF &rect);
    bool isDrawingPrintPreview() const { return m_drawingPrintPreview; }
    // The current page's content alone as a one-page PDF, at the settings'
    // scale, for copying a page out of the preview; empty without a page.
    QByteArray printPreviewImage();
    const VLPrintPage *currentPageData() const { return m_currentPageData; }

    // ---- Paper sizes for messages ----
    static QString localizedPaperSizeLabel(const QSizeF &size);
    static QString localizedPaperSizeLabelForPopover(const QSizeF &size);

    // ---- Print fields ----
    // The value of the field for the page being drawn; found says whether
    // the name is a field at all.
    QString displayValueForPrintField(const QString &name, bool *found) const;
    static bool isPrintFieldIdentifier(const QString &name);
    // The text with every field token replaced by its value in the format of
    // the token's position; tokens of unknown fields stay.
    VLAttributedText textStorageForDisplayPrintFields(const VLAttributedText &text) const;

    // ---- Hooks asked by the preview ----
    virtual bool hasTimeline() const { return false; }
    virtual bool hasBoxes() const { return false; }
    virtual bool hasColumns() const { return false; }
    virtual QString captionForColumnWithName(const QString &) const { return {}; }
    virtual QStringList repeatingColumns() const { return {}; }
    // Whether the view prints a legend (a strip or a page of its own).
    virtual bool hasLegend() const { return false; }

protected:
    // ---- Hooks for the subclasses, in calling order ----
    virtual bool canHaveOuterBorders() const { return false; }
    virtual QSizeF minimumPageSize() const { return {}; }
    // May set an error (setErrorMsg) to stop the layout.
    virtual double calculateScaleForFitToPage() { return 1.0; }
    virtual void pintViewWillBeginnCalculatingPages() {}
    // At least 1; may set an error.
    virtual quint64 calculateHorizontalPages() { return 1; }
    // Must fill pages() with columns x rows pages in raw order (addRawPage);
    // may set an error.
    virtual quint64 calculateVerticalPages();
    virtual void drawPageHeaderInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row);
    virtual void drawLegendTextInRect(QPainter &, const QRectF &) {}
    virtual void drawLegendInRect(QPainter &, const QRectF &) {}
    virtual void drawPageFooterInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row);
    virtual void drawContentInRect(QPainter &, const QRectF &, quint64, quint64) {}

    void addRawPage(std::unique_ptr<VLPrintPage> page) { m_pages.push_back(std::move(page)); }
    // For a fit-to-page search that measures the content at trial scales.
    void setScaleFactorForLayout(double factor) { m_scaleFactor = factor; }
    // Marks the layout failed with the message.
    void setError(const QString &message);

signals:
    // Mirror the notifications for widgets that show the view.
    void printViewWillChange();
    void printViewDidChange();

private:
    void onPrintInfoDidChange();
    void onPrintInfoZoomLevelDidChange();
    void postDidChange();
    void selectRawPage(quint64 page, quint64 number);
    void selectLegendPage();
    quint64 lastRawPage() const { return m_pageCount + m_pageMap.pagesToSkip() - 1; }
    bool hasLegendPage() const;
    void drawBand(QPainter &painter, const VLPrintBandColumns &columns, const QImage &image,
        const VLAttributedText *texts[3], quint64 count);
    void drawBorders(QPainter &painter, quint64 column, quint64 row);

    VLDocument *m_document = nullptr;
    std::shared_ptr<VLPrintInfo> m_config;
    std::vector<VLNotificationObserverToken> m_observers;
    VLPrintPageGeometry m_geometry;
    QSizeF m_frameSize { 842, 595 };
    double m_scaleFactor = 1.0;
    quint64 m_pagesHorizontal = 1;
    quint64 m_pagesVertical = 1;
    std::vector<std::unique_ptr<VLPrintPage>> m_pages;
    VLPrintPageMap m_pageMap;
    quint64 m_pageCount = 0;
    quint64 m_curPage = 0;
    quint64 m_curPageHorizontal = 0;
    quint64 m_curPageVertical = 0;
    quint64 m_currentPageNumber = 0;
    const VLPrintPage *m_currentPageData = nullptr;
    quint64 m_savedCurPage = 0;
    bool m_printOperationActive = false;
    bool m_drawingPrintPreview = false;
    qint32 m_printBorderType = 1;
    bool m_hadError = false;
    bool m_hadPaperSizeError = false;
    bool m_hadRepeatingColumnsError = false;
    QString m_lastErrorMsg;
    QSizeF m_neededSize;
    double m_mainScreenDpi = 96;
};
