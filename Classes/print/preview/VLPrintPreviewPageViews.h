// The page of the print preview: a sheet of paper at the preview's zoom,
// centred in the scroll area with a shadow, its margins, the header band,
// the page content, the legend strip and the footer band. The content is
// drawn once per layout into a picture of the one page shown, so scrolling
// and repainting never draw the plan again; while a layout is computed a
// spinner covers it. A layout error shows its message on the sheet instead.
// The bands' borders are dragged to change their heights.
//
// VLPrintPreviewPageController builds and lays out the tree:
//   center view > paper view > page view > header, content, progress,
//   legend container (legend text, legend), footer.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>

class QTimer;
class VLPrintPreviewHeaderFooterView;
class VLPrintPreviewLegendAuxView;
class VLPrintPreviewLegendContainerView;
class VLPrintPreviewLegendView;
class VLPrintPreviewPageController;
class VLPrintView;

class VLPrintPreviewPageBackgroundView : public QWidget
{
public:
    explicit VLPrintPreviewPageBackgroundView(VLPrintPreviewPageController *controller, QWidget *parent = nullptr);
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    void setShowError(bool show, const QString &message);
    bool showError() const { return m_showError; }
    QString errorMsg() const { return m_errorMsg; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VLPrintPreviewPageController *m_controller;
    QColor m_backgroundColor = Qt::white;
    bool m_showError = false;
    QString m_errorMsg;
};

class VLPrintPreviewPageView : public QWidget
{
public:
    explicit VLPrintPreviewPageView(VLPrintPreviewPageController *controller, QWidget *parent = nullptr);
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    // The band whose border is at the point (a strip 3 points high), or none.
    QWidget *bandToResizeAt(const QPoint &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    VLPrintPreviewPageController *m_controller;
    QColor m_backgroundColor = Qt::white;
    QPointer<QWidget> m_resizing;
    double m_startY = 0;
    double m_startHeight = 0;
};

class VLPrintPreviewContentView : public QWidget
{
public:
    explicit VLPrintPreviewContentView(VLPrintPreviewPageController *controller, QWidget *parent = nullptr);
    void setPrintView(VLPrintView *view) { m_printView = view; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }
    // Draws the page anew: at once, or after 10 ms so that the spinner shows
    // first.
    void printInfoDidChange(bool now);
    void render();
    // The page as last drawn, in device pixels.
    const QImage &pagePicture() const { return m_picture; }
    quint64 renderCount() const { return m_renderCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VLPrintPreviewPageController *m_controller;
    QPointer<VLPrintView> m_printView;
    QColor m_backgroundColor = Qt::white;
    QColor m_borderColor;
    QImage m_picture;
    QTimer *m_timer;
    quint64 m_renderCount = 0;
};

// The spinner over the content while a layout is computed.
class VLPrintPreviewProgressView : public QWidget
{
public:
    explicit VLPrintPreviewProgressView(QWidget *parent = nullptr);
    void setBorderColor(const QColor &color) { m_borderColor = color; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_borderColor;
    QTimer *m_timer;
    int m_step = 0;
};

// The scroll area's document view: centres the sheet and draws its shadow.
class VLPrintPreviewCenterPageView : public QWidget
{
public:
    explicit VLPrintPreviewCenterPageView(QWidget *parent = nullptr);
    ~VLPrintPreviewCenterPageView() override;
    VLPrintPreviewPageController *pageController() const { return m_pageController; }
    void setPrintView(VLPrintView *view);
    void setTextFormatContainer(QWidget *container);
    // Sizes itself to the visible area or the sheet and a 25 point rim, and
    // places the sheet in the middle.
    void tile();
    QRect currentDocumentRect() const { return m_currentDocumentRect; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VLPrintPreviewPageController *m_pageController;
    QRect m_currentDocumentRect;
    bool m_inTile = false;
};

class VLPrintPreviewPageController : public QObject
{
public:
    explicit VLPrintPreviewPageController(QObject *parent = nullptr);
    ~VLPrintPreviewPageController() override;

    // The sheet; the caller places it in its center view.
    VLPrintPreviewPageBackgroundView *view() const { return m_paperView; }
    VLPrintView *printView() const { return m_printView; }
    // Shows the view (not owned): colours from the plan's current view,
    // the bands and the content subscribe, and the page is laid out.
    void setPrintView(VLPrintView *view);
    void tile();

    void setMouseOverPage(bool over);
    bool mouseOverPage() const { return m_mouseOverPage; }
    bool isResizing() const { return m_resizing; }

    // Limits and height of a band in screen points.
    double minHeightForView(const QWidget *view) const;
    double maxHeightForView(const QWidget *view) const;
    double heightOfView(const QWidget *view) const;
    // A band's new height on screen only, while it is dragged.
    void setHeight(double height, QWidget *view);
    // Writes a band's height (screen points) to the settings.
    void updateHeight(double height, QWidget *view);
    // The legend text's width on screen only, while dragged; and written to
    // the settings (screen points).
    void setLegendTextWidthOnScreen(double width);
    void setLegendTextWidth(double width);
    double legendTextWidth() const;

    QWidget *textFormatContainer() const { return m_textFormatContainer; }
    void setTextFormatContainer(QWidget *container) { m_textFormatContainer = container; }
    // Where the preview reports "generating" and "done" (text, type 3 or 0).
    void setStatusHandler(std::function<void(const QString &, int)> handler) { m_status = std::move(handler); }
    void contentViewDidFinishRendering();

    VLPrintPreviewPageView *pageView() const { return m_pageView; }
    VLPrintPreviewHeaderFooterView *headerView() const { return m_headerView; }
    VLPrintPreviewHeaderFooterView *footerView() const { return m_footerView; }
    VLPrintPreviewContentView *contentView() const { return m_contentView; }
    VLPrintPreviewProgressView *progressView() const { return m_progressView; }
    VLPrintPreviewLegendContainerView *legendContainer() const { return m_legendContainer; }
    VLPrintPreviewLegendAuxView *legendTextView() const { return m_legendTextView; }
    VLPrintPreviewLegendView *legendView() const { return m_legendView; }
    QRect pageRect() const { return m_pageRect; }
    QRect headerRect() const { return m_headerRect; }
    QRect contentRect() const { return m_contentRect; }
    QRect legendContainerRect() const { return m_legendContainerRect; }
    QRect footerRect() const { return m_footerRect; }
    QRect legendTextRect() const { return m_legendTextRect; }
    QRect legendRect() const { return m_legendRect; }

private:
    void printViewWillChange();
    void printViewDidChange();
    void zoomLevelDidChange();
    void observeConfig();
    void status(const QString &key, int type);
    double zoom() const;

    QPointer<VLPrintView> m_printView;
    VLPrintPreviewPageBackgroundView *m_paperView;
    VLPrintPreviewPageView *m_pageView;
    VLPrintPreviewHeaderFooterView *m_headerView;
    VLPrintPreviewContentView *m_contentView;
    VLPrintPreviewProgressView *m_progressView;
    VLPrintPreviewLegendContainerView *m_legendContainer;
    VLPrintPreviewLegendAuxView *m_legendTextView;
    VLPrintPreviewLegendView *m_legendView;
    VLPrintPreviewHeaderFooterView *m_footerView;
    QRect m_pageRect, m_headerRect, m_contentRect, m_legendContainerRect, m_footerRect, m_legendTextRect, m_legendRect;
    QPointer<QWidget> m_textFormatContainer;
    std::function<void(const QString &, int)> m_status;
    std::vector<QMetaObject::Connection> m_connections;
    quint64 m_zoomObserver = 0;
    const void *m_observedConfig = nullptr;
    bool m_mouseOverPage = false;
    bool m_resizing = false;
};
