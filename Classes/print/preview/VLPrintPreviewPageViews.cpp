#include "VLPrintPreviewPageViews.h"

#include "VLContentViewDisplayConfig.h"
#include "VLDocument.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLPrintPreviewBandViews.h"
#include "VLPrintView.h"
#include "VLProject.h"
#include "VLSharedColors.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QScrollArea>

#include <cmath>
#include <limits>

namespace
{

const QString pageViewStrings = QStringLiteral("VLPrintPreviewViewStrings");
const QColor pageViewEmptyShade(179, 179, 179, 77);

bool pageViewIsDimmed(const VLPrintView *view)
{
    return view && view->config() && !view->config()->printEmptyPages() && view->isCurrentPageEmpty();
}

int pageRound(double value)
{
    return int(std::lround(value));
}

void pageDrawInnerBorder(QPainter &painter, const QRectF &bounds, const QColor &background, const QColor &border)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(background, 0.25));
    painter.drawRect(inner);
    painter.setPen(QPen(border, 0.25));
    painter.drawRect(inner);
    painter.restore();
}

// A faint drawn picture: a sheet with a folded corner, crossed out for an
// error.
void pageDrawSheetGlyph(QPainter &painter, const QRectF &square, bool error)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double s = square.width();
    QPainterPath sheet;
    sheet.moveTo(square.left() + s * 0.2, square.top() + s * 0.05);
    sheet.lineTo(square.left() + s * 0.62, square.top() + s * 0.05);
    sheet.lineTo(square.left() + s * 0.8, square.top() + s * 0.23);
    sheet.lineTo(square.left() + s * 0.8, square.top() + s * 0.95);
    sheet.lineTo(square.left() + s * 0.2, square.top() + s * 0.95);
    sheet.closeSubpath();
    painter.setPen(QPen(Qt::black, s * 0.03));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sheet);
    if (error) {
        painter.drawLine(QPointF(square.left() + s * 0.32, square.top() + s * 0.35),
            QPointF(square.left() + s * 0.68, square.top() + s * 0.75));
        painter.drawLine(QPointF(square.left() + s * 0.68, square.top() + s * 0.35),
            QPointF(square.left() + s * 0.32, square.top() + s * 0.75));
    }
    painter.restore();
}

} // namespace

// ---- Paper ----

VLPrintPreviewPageBackgroundView::VLPrintPreviewPageBackgroundView(
    VLPrintPreviewPageController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("VLPrintPreviewPaper"));
}

void VLPrintPreviewPageBackgroundView::setShowError(bool show, const QString &message)
{
    m_showError = show;
    m_errorMsg = message;
    setAccessibleDescription(show ? message : QString());
    update();
    if (parentWidget())
        parentWidget()->update();
}

void VLPrintPreviewPageBackgroundView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_backgroundColor);
    if (m_showError) {
        // The faint picture on the sheet; the message goes under the sheet,
        // where it has room even on the smallest paper (the centre view).
        const double a = std::min(width(), height()) * 2.0 / 3.0;
        painter.setOpacity(0.05);
        pageDrawSheetGlyph(painter, QRectF((width() - a) / 2, (height() - a) / 2, a, a), true);
        painter.setOpacity(1);
    } else if (m_controller && pageViewIsDimmed(m_controller->printView())) {
        painter.fillRect(event->rect(), pageViewEmptyShade);
    }
}

// ---- Page (inside the margins) ----

VLPrintPreviewPageView::VLPrintPreviewPageView(VLPrintPreviewPageController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void VLPrintPreviewPageView::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), m_backgroundColor);
}

QWidget *VLPrintPreviewPageView::bandToResizeAt(const QPoint &point) const
{
    const struct {
        QWidget *band;
        bool atBottom;
    } bands[] = { { m_controller->headerView(), true }, { m_controller->legendContainer(), false },
        { m_controller->footerView(), false } };
    for (const auto &entry : bands) {
        if (!entry.band || entry.band->isHidden())
            continue;
        const QRect g = entry.band->geometry();
        const int y = entry.atBottom ? g.bottom() : g.top() - 1;
        if (QRect(g.left(), y, g.width(), 3).contains(point))
            return entry.band;
    }
    return nullptr;
}

void VLPrintPreviewPageView::mousePressEvent(QMouseEvent *event)
{
    QWidget *band = event->button() == Qt::LeftButton ? bandToResizeAt(event->position().toPoint()) : nullptr;
    if (!band) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_resizing = band;
    m_startY = event->position().y();
    m_startHeight = m_controller->heightOfView(band);
}

void VLPrintPreviewPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_resizing) {
        if (bandToResizeAt(event->position().toPoint()))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
    const double d = std::floor(m_startY - event->position().y());
    const bool header = m_resizing == m_controller->headerView();
    const double height = std::clamp(header ? m_startHeight - d : m_startHeight + d,
        m_controller->minHeightForView(m_resizing), m_controller->maxHeightForView(m_resizing));
    m_controller->setHeight(height, m_resizing);
}

void VLPrintPreviewPageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_resizing) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    QWidget *band = m_resizing;
    m_resizing = nullptr;
    const double d = std::floor(m_startY - event->position().y());
    const bool header = band == m_controller->headerView();
    const double height = std::clamp(header ? m_startHeight - d : m_startHeight + d,
        m_controller->minHeightForView(band), m_controller->maxHeightForView(band));
    // The drag is one change of the settings, made when it ends.
    if (height != m_startHeight)
        m_controller->updateHeight(height, band);
    else
        m_controller->tile();
    unsetCursor();
}

// ---- Content ----

VLPrintPreviewContentView::VLPrintPreviewContentView(VLPrintPreviewPageController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_borderColor(VLSeparatorGreyColor())
    , m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("VLPrintPreviewContentView"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, [this] { render(); });
}

void VLPrintPreviewContentView::printInfoDidChange(bool now)
{
    if (now) {
        m_timer->stop();
        render();
    } else {
        m_timer->start();
    }
}

void VLPrintPreviewContentView::render()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty()) {
        m_picture = QImage();
    } else {
        if (m_picture.size() != pixels)
            m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        // The page's fonts measure in points, as on paper.
        m_picture.setDotsPerMeterX(int(std::lround(72 / 0.0254)));
        m_picture.setDotsPerMeterY(int(std::lround(72 / 0.0254)));
        m_picture.fill(m_backgroundColor);
        QPainter painter(&m_picture);
        const QRectF bounds(QPointF(0, 0), QSizeF(size()));
        if (m_printView) {
            painter.save();
            painter.setClipRect(bounds);
            m_printView->drawPreviewContentInRect(painter, bounds);
            painter.restore();
        }
        pageDrawInnerBorder(painter, bounds, m_backgroundColor, m_borderColor);
        if (pageViewIsDimmed(m_printView)) {
            painter.fillRect(bounds, pageViewEmptyShade);
            const QSize sheet = m_controller->view()->size();
            const double a = std::min(sheet.width(), sheet.height()) * 2.0 / 3.0;
            const QPointF centre = mapFrom(m_controller->view(), QPoint(sheet.width() / 2, sheet.height() / 2));
            painter.setOpacity(0.05);
            pageDrawSheetGlyph(painter, QRectF(centre.x() - a / 2, centre.y() - a / 2, a, a), false);
        }
    }
    ++m_renderCount;
    update();
    m_controller->contentViewDidFinishRendering();
}

void VLPrintPreviewContentView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(event->rect(), m_backgroundColor);
    else
        painter.drawImage(QPoint(0, 0), m_picture);
}

// ---- Spinner ----

VLPrintPreviewProgressView::VLPrintPreviewProgressView(QWidget *parent)
    : QWidget(parent)
    , m_borderColor(VLSeparatorGreyColor())
    , m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void VLPrintPreviewProgressView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void VLPrintPreviewProgressView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

void VLPrintPreviewProgressView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    pageDrawInnerBorder(painter, rect(), Qt::white, m_borderColor);
    // Twelve spokes of a 32-point spinner, the leading one darkest.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(QRectF(rect()).center());
    for (int i = 0; i < 12; ++i) {
        QColor spoke = VLSecondaryTextColor();
        spoke.setAlphaF(float(0.15 + 0.85 * ((i + 12 - m_step) % 12) / 11.0));
        painter.setPen(QPen(spoke, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -8), QPointF(0, -15));
        painter.rotate(30);
    }
}

// ---- Centre ----

VLPrintPreviewCenterPageView::VLPrintPreviewCenterPageView(QWidget *parent)
    : QWidget(parent)
    , m_pageController(new VLPrintPreviewPageController(this))
{
    setObjectName(QStringLiteral("VLPrintPreviewCenterPageView"));
    m_pageController->view()->setParent(this);
    m_pageController->view()->installEventFilter(this);
    m_pageController->view()->setMouseTracking(true);
    setMouseTracking(true);
    resize(800, 500);
    tile();
}

VLPrintPreviewCenterPageView::~VLPrintPreviewCenterPageView()
{
    m_pageController->view()->removeEventFilter(this);
}

void VLPrintPreviewCenterPageView::setPrintView(VLPrintView *view)
{
    m_pageController->setPrintView(view);
    tile();
}

void VLPrintPreviewCenterPageView::setTextFormatContainer(QWidget *container)
{
    m_pageController->setTextFormatContainer(container);
}

void VLPrintPreviewCenterPageView::tile()
{
    if (m_inTile)
        return;
    m_inTile = true;
    QWidget *sheet = m_pageController->view();
    QSize visible = size();
    if (auto *scroll = qobject_cast<QScrollArea *>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
        visible = scroll->viewport()->size();
    const QSize wanted(std::max(visible.width(), sheet->width() + 25), std::max(visible.height(), sheet->height() + 25));
    if (wanted != size())
        resize(wanted);
    const QPoint origin(pageRound((width() - sheet->width()) / 2.0), pageRound((height() - sheet->height()) / 2.0));
    if (origin != sheet->pos())
        sheet->move(origin);
    m_currentDocumentRect = sheet->geometry();
    update();
    m_inTile = false;
}

bool VLPrintPreviewCenterPageView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        tile();
        break;
    case QEvent::Leave:
        if (!m_currentDocumentRect.contains(mapFromGlobal(QCursor::pos())))
            m_pageController->setMouseOverPage(false);
        break;
    case QEvent::MouseMove:
        m_pageController->setMouseOverPage(
            m_currentDocumentRect.contains(static_cast<QMouseEvent *>(event)->position().toPoint()));
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool VLPrintPreviewCenterPageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pageController->view()) {
        if (event->type() == QEvent::Resize)
            tile();
        else if (event->type() == QEvent::Enter)
            m_pageController->setMouseOverPage(true);
    }
    return QWidget::eventFilter(watched, event);
}

void VLPrintPreviewCenterPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (!m_pageController->printView())
        return;
    VLPrintPreviewPageBackgroundView *paper = m_pageController->view();
    if (paper->showError() && !paper->errorMsg().isEmpty()) {
        const int textWidth = std::min(width() - 40, 520);
        const QRect text((width() - textWidth) / 2, m_currentDocumentRect.bottom() + 16, textWidth,
            std::max(0, height() - m_currentDocumentRect.bottom() - 16));
        QFont font = painter.font();
        font.setPointSizeF(font.pointSizeF() * 1.5);
        painter.setFont(font);
        painter.setPen(VLSecondaryTextColor());
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, paper->errorMsg());
    }
    // A soft shadow under the sheet, offset one point down and right.
    const QRect sheet = m_currentDocumentRect.translated(1, 1);
    for (int i = 5; i >= 1; --i) {
        QColor shade(0, 0, 0, 10 + 6 * (5 - i));
        painter.fillRect(sheet.adjusted(-i, -i + 1, i, i), shade);
    }
}

// ---- Controller ----

VLPrintPreviewPageController::VLPrintPreviewPageController(QObject *parent)
    : QObject(parent)
{
    m_paperView = new VLPrintPreviewPageBackgroundView(this);
    m_paperView->setGeometry(0, 0, 200, 100);
    m_pageView = new VLPrintPreviewPageView(this, m_paperView);
    m_pageView->setGeometry(10, 10, 180, 80);
    m_headerView = new VLPrintPreviewHeaderFooterView(m_pageView);
    m_headerView->setObjectName(QStringLiteral("VLPrintPreviewHeader"));
    m_headerView->hide();
    m_contentView = new VLPrintPreviewContentView(this, m_pageView);
    m_contentView->setGeometry(0, 0, 180, 80);
    m_contentView->hide();
    m_progressView = new VLPrintPreviewProgressView(m_pageView);
    m_progressView->setGeometry(0, 0, 180, 80);
    m_legendContainer = new VLPrintPreviewLegendContainerView(m_pageView);
    m_legendContainer->setObjectName(QStringLiteral("VLPrintPreviewLegendContainer"));
    m_legendContainer->hide();
    m_legendTextView = new VLPrintPreviewLegendAuxView(m_legendContainer);
    m_legendTextView->setObjectName(QStringLiteral("VLPrintPreviewLegendText"));
    m_legendTextView->hide();
    m_legendView = new VLPrintPreviewLegendView(m_legendContainer);
    m_legendView->setObjectName(QStringLiteral("VLPrintPreviewLegend"));
    m_legendContainer->setTextView(m_legendTextView);
    m_legendContainer->setLegendView(m_legendView);
    m_footerView = new VLPrintPreviewHeaderFooterView(m_pageView);
    m_footerView->setObjectName(QStringLiteral("VLPrintPreviewFooter"));
    m_footerView->setViewType(VLPrintPreviewHeaderFooterView::Footer);
    m_footerView->hide();
    m_legendContainer->setController(this);
    for (VLPrintPreviewHeaderFooterView *band : { m_headerView, m_footerView, static_cast<VLPrintPreviewHeaderFooterView *>(m_legendTextView) })
        band->setController(this);
    m_headerView->setDrawBottomBorder(false);
    m_legendTextView->setDrawRightBorder(false);
    m_legendTextView->setDrawTopBorder(false);
    m_legendView->setDrawTopBorder(false);
    m_footerView->setDrawTopBorder(false);
}

VLPrintPreviewPageController::~VLPrintPreviewPageController()
{
    if (m_zoomObserver)
        VLNotificationCenter::defaultCenter().removeObserver(m_zoomObserver);
    for (const auto &connection : m_connections)
        disconnect(connection);
}

double VLPrintPreviewPageController::zoom() const
{
    const VLPrintInfo *config = m_printView ? m_printView->config().get() : nullptr;
    return config && config->uiScaleFactor() > 0 ? config->uiScaleFactor() : 1.0;
}

void VLPrintPreviewPageController::observeConfig()
{
    const void *config = m_printView ? m_printView->config().get() : nullptr;
    if (config == m_observedConfig)
        return;
    auto &center = VLNotificationCenter::defaultCenter();
    if (m_zoomObserver)
        center.removeObserver(m_zoomObserver);
    m_zoomObserver = 0;
    m_observedConfig = config;
    if (config) {
        m_zoomObserver = center.addObserver(VLPrintInfoZoomLevelDidChangeNotification, config,
            [this](const VLNotification &) { zoomLevelDidChange(); });
    }
}

void VLPrintPreviewPageController::setPrintView(VLPrintView *view)
{
    for (const auto &connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_printView = view;
    if (view) {
        m_connections.push_back(connect(view, &VLPrintView::printViewWillChange, this, [this] { printViewWillChange(); }));
        m_connections.push_back(connect(view, &VLPrintView::printViewDidChange, this, [this] { printViewDidChange(); }));
    }
    observeConfig();
    // The colours of the plan's current view.
    QColor background = Qt::white;
    QColor grid = VLSeparatorGreyColor();
    if (view && view->document() && view->document()->project()) {
        if (const VLContentViewDisplayConfig *display = VLPresentation::of(*view->document()->project()).currentConfig()) {
            if (display->effectiveBackgroundColor().isValid())
                background = display->effectiveBackgroundColor();
            if (display->gridColor().isValid())
                grid = display->gridColor();
        }
    }
    m_paperView->setBackgroundColor(background);
    m_pageView->setBackgroundColor(background);
    m_contentView->setBackgroundColor(background);
    m_contentView->setBorderColor(grid);
    m_progressView->setBorderColor(grid);
    m_legendContainer->setBackgroundColor(background);
    m_legendView->setBackgroundColor(background);
    m_legendView->setBorderColor(grid);
    for (VLPrintPreviewHeaderFooterView *band :
        { m_headerView, m_footerView, static_cast<VLPrintPreviewHeaderFooterView *>(m_legendTextView) }) {
        band->setBackgroundColor(background);
        band->setBorderColor(grid);
        band->setPrintView(view);
    }
    m_legendView->setPrintView(view);
    m_contentView->setPrintView(view);
    tile();
}

void VLPrintPreviewPageController::status(const QString &key, int type)
{
    if (m_status)
        m_status(VLLocalizedString(pageViewStrings, key), type);
}

void VLPrintPreviewPageController::tile()
{
    if (!m_printView || !m_printView->config() || m_printView->pageRect().isEmpty())
        return;
    const VLPrintInfo &config = *m_printView->config();
    const double s = zoom();
    const QSizeF page = m_printView->pageRect().size();
    const QSize sheet(pageRound(s * page.width()), pageRound(s * page.height()));
    if (m_paperView->size() != sheet)
        m_paperView->resize(sheet);
    if (m_printView->hadError()) {
        m_pageView->hide();
        m_paperView->setShowError(true, m_printView->errorMsg());
        status(QStringLiteral("PrintPreviewGeneratingDone"), 0);
        return;
    }
    m_paperView->setShowError(false, QString());
    m_pageView->show();
    m_pageRect = QRect(pageRound(config.marginLeft() * s), pageRound(config.marginTop() * s),
        sheet.width() - pageRound((config.marginLeft() + config.marginRight()) * s),
        sheet.height() - pageRound((config.marginTop() + config.marginBottom()) * s));
    const bool header = config.drawsHeader();
    const bool footer = config.drawsFooter();
    const bool legend = m_printView->hasLegend() && config.legendPrintType() == 2;
    const int w = m_pageRect.width();
    m_headerRect = QRect(0, 0, w, 0);
    m_contentRect = QRect(0, 0, w, m_pageRect.height());
    m_legendContainerRect = QRect(0, 0, w, 0);
    m_footerRect = QRect(0, 0, w, 0);
    m_legendTextRect = m_legendRect = QRect();
    if (header) {
        m_headerRect.setHeight(pageRound(config.headerHeight() * s));
        m_contentRect.setTop(m_headerRect.height());
    }
    if (legend) {
        const int h = pageRound(config.legendHeight() * s);
        m_contentRect.setBottom(m_contentRect.bottom() - h);
        m_legendContainerRect = QRect(0, m_contentRect.bottom() + 1, w, h);
        const int textWidth = std::min(w, pageRound(config.legendTextWidth() * s));
        m_legendTextRect = QRect(0, 0, textWidth, h);
        m_legendRect = QRect(textWidth, 0, w - textWidth, h);
    }
    if (footer) {
        const int f = pageRound(config.footerHeight() * s);
        m_contentRect.setBottom(m_contentRect.bottom() - f);
        m_legendContainerRect.moveTop(m_legendContainerRect.top() - f);
        m_footerRect = QRect(0, m_pageRect.height() - f, w, f);
    }
    m_pageView->setGeometry(m_pageRect);
    m_headerView->setGeometry(m_headerRect);
    m_headerView->setVisible(header);
    m_footerView->setGeometry(m_footerRect);
    m_footerView->setVisible(footer);
    m_legendContainer->setGeometry(m_legendContainerRect);
    m_legendContainer->setVisible(legend);
    m_legendTextView->setGeometry(m_legendTextRect);
    m_legendTextView->setVisible(legend && m_legendTextRect.width() > 0);
    m_legendView->setGeometry(m_legendRect);
    m_contentView->setGeometry(m_contentRect);
    m_progressView->setGeometry(m_contentRect);
    m_progressView->raise();
    m_legendContainer->raise();
    m_footerView->raise();
    for (VLPrintPreviewHeaderFooterView *band :
        { m_headerView, m_footerView, static_cast<VLPrintPreviewHeaderFooterView *>(m_legendTextView) }) {
        if (band->isVisibleTo(m_pageView))
            band->printInfoDidChange();
    }
    m_legendView->update();
    m_paperView->update();
    m_contentView->printInfoDidChange(m_resizing);
}

void VLPrintPreviewPageController::printViewWillChange()
{
    observeConfig();
    if (m_resizing)
        return;
    status(QStringLiteral("PrintPreviewGenerating"), 3);
    m_contentView->hide();
    m_progressView->show();
    m_progressView->repaint();
}

void VLPrintPreviewPageController::printViewDidChange()
{
    observeConfig();
    tile();
}

void VLPrintPreviewPageController::zoomLevelDidChange()
{
    m_resizing = true;
    tile();
    m_resizing = false;
}

void VLPrintPreviewPageController::contentViewDidFinishRendering()
{
    if (m_resizing) {
        m_contentView->show();
        m_progressView->hide();
        return;
    }
    m_progressView->hide();
    m_contentView->show();
    status(QStringLiteral("PrintPreviewGeneratingDone"), 0);
}

void VLPrintPreviewPageController::setMouseOverPage(bool over)
{
    if (over == m_mouseOverPage)
        return;
    m_mouseOverPage = over;
    m_headerView->setMouseOverPage(over);
    m_footerView->setMouseOverPage(over);
}

double VLPrintPreviewPageController::minHeightForView(const QWidget *view) const
{
    const double s = zoom();
    if (view == m_headerView || view == m_footerView)
        return pageRound(12 * s);
    if (view == m_legendContainer)
        return pageRound(23 * s);
    return 0;
}

double VLPrintPreviewPageController::maxHeightForView(const QWidget *view) const
{
    const double s = zoom();
    if (view == m_headerView || view == m_footerView)
        return pageRound(100 * s);
    if (view == m_legendContainer)
        return pageRound(200 * s);
    return std::numeric_limits<float>::max();
}

double VLPrintPreviewPageController::heightOfView(const QWidget *view) const
{
    return view ? view->height() : 0;
}

void VLPrintPreviewPageController::setHeight(double height, QWidget *view)
{
    const int h = pageRound(height);
    if (view == m_headerView) {
        const int delta = h - m_headerRect.height();
        m_headerRect.setHeight(h);
        m_contentRect.setTop(m_contentRect.top() + delta);
    } else if (view == m_footerView) {
        const int delta = h - m_footerRect.height();
        m_footerRect.setTop(m_footerRect.bottom() - h + 1);
        m_contentRect.setBottom(m_contentRect.bottom() - delta);
        m_legendContainerRect.moveTop(m_legendContainerRect.top() - delta);
    } else if (view == m_legendContainer) {
        const int delta = h - m_legendContainerRect.height();
        m_legendContainerRect.setTop(m_legendContainerRect.top() - delta);
        m_contentRect.setBottom(m_contentRect.bottom() - delta);
    } else {
        return;
    }
    m_headerView->setGeometry(m_headerRect);
    m_footerView->setGeometry(m_footerRect);
    m_legendContainer->setGeometry(m_legendContainerRect);
    m_legendTextView->setGeometry(m_legendTextRect.x(), 0, m_legendTextRect.width(), m_legendContainerRect.height());
    m_legendView->setGeometry(m_legendRect.x(), 0, m_legendRect.width(), m_legendContainerRect.height());
    m_contentView->setGeometry(m_contentRect);
    m_progressView->setGeometry(m_contentRect);
}

void VLPrintPreviewPageController::updateHeight(double height, QWidget *view)
{
    if (!m_printView || !m_printView->config())
        return;
    VLPrintInfo &config = *m_printView->config();
    const double points = std::round(height / zoom());
    m_resizing = true;
    if (view == m_headerView)
        config.setHeaderHeight(points);
    else if (view == m_footerView)
        config.setFooterHeight(points);
    else if (view == m_legendContainer)
        config.setLegendHeight(points);
    m_resizing = false;
}

void VLPrintPreviewPageController::setLegendTextWidthOnScreen(double width)
{
    const int w = std::clamp(pageRound(width), 0, m_legendContainerRect.width());
    m_legendTextRect.setWidth(w);
    m_legendRect = QRect(w, 0, m_legendContainerRect.width() - w, m_legendContainerRect.height());
    m_legendTextView->setGeometry(m_legendTextRect);
    m_legendTextView->setVisible(w > 0);
    m_legendView->setGeometry(m_legendRect);
}

void VLPrintPreviewPageController::setLegendTextWidth(double width)
{
    if (!m_printView || !m_printView->config())
        return;
    m_resizing = true;
    m_printView->config()->setLegendTextWidth(std::round(std::max(0.0, width) / zoom()));
    m_resizing = false;
}

double VLPrintPreviewPageController::legendTextWidth() const
{
    return m_legendTextView->isVisibleTo(m_legendContainer) ? m_legendTextView->width() : 0;
}
