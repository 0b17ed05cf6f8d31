#include "VLReportView.h"

#include "VLClipView.h"
#include "VLDateTexts.h"
#include "VLDocument.h"
#include "VLMiniToolbarView.h"
#include "VLNotificationCenter.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLReportViewDisplayConfig.h"
#include "VLReportViewDrawer.h"
#include "VLScrollView.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

#include <cmath>

namespace {

const QColor reportViewEdgeColor(QColor(85, 85, 85));

} // namespace

VLReportView::VLReportView(QWidget *parent)
    : VLPresevingContentView(parent)
{
    setObjectName(QStringLiteral("VLReportView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The page is looked at, not typed into.
    setFocusPolicy(Qt::NoFocus);
    updateScaledContentSize();
    tile();
}

VLReportView::~VLReportView()
{
    stopObservingDocument();
    m_document = nullptr;
    m_displayConfig = nullptr;
}

void VLReportView::updateScaledContentSize()
{
    m_scaledContentSize = QSizeF(std::floor(m_contentSize.width() * m_scaleFactor),
        std::floor(m_contentSize.height() * m_scaleFactor));
    setMinimumViewSize(m_scaledContentSize);
}

void VLReportView::tile()
{
    ++m_tileCount;
    const QSizeF size = m_scaledContentSize.expandedTo(m_minSize);
    VLPresevingContentView::setFrameSize(QSize(int(std::ceil(size.width())), int(std::ceil(size.height()))));
    update();
}

void VLReportView::setFrameSize(const QSize &size)
{
    VLPresevingContentView::setFrameSize(
        size.expandedTo(QSize(int(std::ceil(m_minSize.width())), int(std::ceil(m_minSize.height())))));
}

bool VLReportView::event(QEvent *event)
{
    const bool handled = VLPresevingContentView::event(event);
    // Entering a clip view: the view fills it from now on.
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        m_minSize = QSizeF(parentWidget()->size());
        tile();
    }
    return handled;
}

void VLReportView::clipViewDidChangeFrameSize(VLClipView *, const QSize &size)
{
    m_minSize = QSizeF(size);
    if (size.width() > m_scaledContentSize.width() || size.height() > m_scaledContentSize.height())
        tile();
}

void VLReportView::setScaleFactor(double factor)
{
    if (factor == m_scaleFactor || !(factor > 0))
        return;
    m_scaleFactor = factor;
    updateScaledContentSize();
    tile();
}

void VLReportView::setDocument(VLDocument *document)
{
    stopObservingDocument();
    m_document = document;
    if (!document) {
        m_displayConfig = nullptr;
        return;
    }
    observeDocument();
    if (VLProject *plan = document->project()) {
        if (auto *config = dynamic_cast<VLReportViewDisplayConfig *>(VLPresentation::of(*plan).currentConfig()))
            setDisplayConfig(config);
    }
}

void VLReportView::observeDocument()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(
        VLDisplayConfigDidChangedNotification, m_document, [this](const VLNotification &) { onDisplayConfigDidChange(); }));
    for (const QString &name : { VLProjectInfoDidChangeNotification, VLProjectOptionsDidChangeNotification })
        m_observers.push_back(center.addObserver(name, m_document, [this](const VLNotification &) { update(); }));
    m_observers.push_back(
        center.addObserver(VLCurrentLocaleDidChangedNotification, nullptr, [this](const VLNotification &) { update(); }));
}

void VLReportView::stopObservingDocument()
{
    for (const quint64 token : m_observers)
        VLNotificationCenter::defaultCenter().removeObserver(token);
    m_observers.clear();
}

void VLReportView::setDisplayConfig(VLReportViewDisplayConfig *config)
{
    m_displayConfig = config;
    onDisplayConfigDidChange();
}

void VLReportView::onDisplayConfigDidChange()
{
    if (!m_displayConfig)
        return;
    const QColor background = m_displayConfig->effectiveBackgroundColor();
    if (background.isValid()) {
        if (VLMiniToolbarView *toolbar = toolbarView()) {
            toolbar->setBackgroundColor(background);
            toolbar->setInactiveBackgroundColor(background);
        }
        for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            if (auto *scrollView = dynamic_cast<VLScrollView *>(ancestor)) {
                scrollView->setBackgroundColor(background);
                break;
            }
        }
    }
    m_scaleFactor = m_displayConfig->scaleFactor() > 0 ? m_displayConfig->scaleFactor() : m_scaleFactor;
    updateScaledContentSize();
    setCurrentReportName(m_displayConfig->currentTableName());
    tile();
}

void VLReportView::setCurrentReportName(const QString &name)
{
    if (name == m_currentReportName)
        return;
    m_currentReportName = name;
    setCurrentDrawer(
        m_displayConfig ? VLReportDrawer::makeDrawer(m_displayConfig->reportDrawerClassName(), this) : nullptr);
}

void VLReportView::setCurrentDrawer(std::unique_ptr<VLReportDrawer> drawer)
{
    m_currentDrawer = std::move(drawer);
    update();
}

void VLReportView::drawPageEdge(QPainter &painter, double top, double bottom) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(reportViewEdgeColor, 1);
    pen.setDashPattern({ 2, 2 });
    pen.setDashOffset(0);
    painter.setPen(pen);
    const double x = m_scaledContentSize.width() + 0.5;
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    painter.restore();
}

void VLReportView::drawContentInRect(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, Qt::white);
    drawPageEdge(painter, rect.top(), rect.bottom());
    if (!m_currentDrawer)
        return;
    const QRectF page(QPointF(0, 0), m_scaledContentSize);
    painter.save();
    painter.setClipRect(page, Qt::IntersectClip);
    m_currentDrawer->drawReportInRect(painter, page);
    painter.restore();
}

void VLReportView::drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, Qt::white);
    drawPageEdge(painter, rect.top(), rect.bottom() + 1);
}
