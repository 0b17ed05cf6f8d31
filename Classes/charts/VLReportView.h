// The page of a report: a white A4 page (595 × 842 points) scaled by the
// view's zoom inside a scroll view, with a dashed line marking the page's
// right edge, drawn by the drawer the report configuration names. The view
// follows its document: the configuration's changes (zoom, background,
// current report), the plan's information and options and the locale.
//
// It fills the clip view it sits in when that is larger than the page, and
// never gets smaller than the clip view's size it last took.
#pragma once

#include "VLClipViewClient.h"
#include "VLPresevingContentView.h"

#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <memory>
#include <vector>

class VLDocument;
class VLReportDrawer;
class VLReportViewDisplayConfig;

class VLReportView : public VLPresevingContentView, public VLClipViewClient
{
public:
    // The unscaled page: A4 portrait in points.
    static constexpr double pageWidth = 595;
    static constexpr double pageHeight = 842;

    explicit VLReportView(QWidget *parent = nullptr);
    ~VLReportView() override;

    VLDocument *document() const { return m_document; }
    // Follows the document's notifications; takes its current configuration
    // when that is a report configuration. None stops following.
    void setDocument(VLDocument *document);
    VLReportViewDisplayConfig *displayConfig() const { return m_displayConfig; }
    void setDisplayConfig(VLReportViewDisplayConfig *config);

    double scaleFactor() const { return m_scaleFactor; }
    // An equal factor changes nothing; otherwise the page is scaled anew
    // and the view tiles.
    void setScaleFactor(double factor);
    // The page at the zoom, whole points.
    QSizeF scaledContentSize() const { return m_scaledContentSize; }
    QSizeF minSize() const { return m_minSize; }

    QString currentReportName() const { return m_currentReportName; }
    // A new name makes a new drawer, of the class the configuration names.
    void setCurrentReportName(const QString &name);
    VLReportDrawer *currentDrawer() const { return m_currentDrawer.get(); }
    void setCurrentDrawer(std::unique_ptr<VLReportDrawer> drawer);

    // The frame becomes the scaled page, at least the minimum size; the view
    // redraws.
    void tile();
    void setFrameSize(const QSize &size) override;
    // How often the view tiled (tests see that an unchanged zoom does not).
    int tileCount() const { return m_tileCount; }

    void onDisplayConfigDidChange();
    void documentDidFinishLoading() { }

    // ---- Clip view client ----
    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override;
    bool mouseDownInClipView(VLClipView *, QMouseEvent *) override { return false; }
    void clipViewDidChangeFrameSize(VLClipView *clipView, const QSize &size) override;

    // Draws the page's part in rect (view coordinates), as painting does.
    void drawContentInRect(QPainter &painter, const QRectF &rect) override;

protected:
    bool event(QEvent *event) override;

private:
    void updateScaledContentSize();
    void observeDocument();
    void stopObservingDocument();
    void drawPageEdge(QPainter &painter, double top, double bottom) const;

    QSizeF m_contentSize { pageWidth, pageHeight };
    double m_scaleFactor = 1.5;
    QSizeF m_scaledContentSize;
    QSizeF m_minSize;
    VLDocument *m_document = nullptr;
    VLReportViewDisplayConfig *m_displayConfig = nullptr;
    QString m_currentReportName;
    std::unique_ptr<VLReportDrawer> m_currentDrawer;
    std::vector<quint64> m_observers;
    int m_tileCount = 0;
};
