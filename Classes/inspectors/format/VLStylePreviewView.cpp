#include "VLStylePreviewView.h"

#include "VLBarPositions.h"

#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLSharedColors.h"
#include "VLStyle.h"
#include "VLStylePreviewDrawing.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"

#include <QtGui/QPainter>

VLStylePreviewView::VLStylePreviewView(QWidget *parent)
    : QWidget(parent)
    , m_demoTask(VLTask::taskWithDemoData())
    , m_demoRects(std::make_unique<VLTaskBarRects>())
    , m_sampleString(VLStylePreviewSampleText())
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

VLStylePreviewView::~VLStylePreviewView() = default;

void VLStylePreviewView::setStyle(const std::shared_ptr<VLStyle> &style)
{
    m_style = style;
    if (style && style->document())
        m_demoTask->setProject(style->document());
    tile();
    update();
}

void VLStylePreviewView::tile()
{
    if (!m_style) {
        m_requestedHeight = 100;
        updateGeometry();
        return;
    }
    const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal rowHeight = m_style->minimumRowHeight() + 10;
    m_cellRect = m_barRect = m_boxRect = QRectF();
    qreal next = 1;
    // A style with none of the parts keeps the height it has: asking for
    // less than it has would shrink it again on every layout pass.
    qreal bottom = height();
    if (m_style->cellStyle()) {
        m_cellRect = QRectF(inner.x(), 1, inner.width(), rowHeight);
        bottom = 1 + rowHeight;
        next = bottom + 6;
    }
    if (const std::shared_ptr<VLBarStyle> bar = m_style->barStyle()) {
        m_barRect = QRectF(inner.x(), next, inner.width(), rowHeight);
        VLTaskBarRects &drawing = *m_demoRects;
        drawing = VLTaskDrawing::demoBarRects(*m_demoTask);
        QRectF barRect = drawing.barRect;
        barRect.setHeight(bar->heightForLine(2));
        barRect.moveTo(m_barRect.x() + (m_barRect.width() - barRect.width()) * 0.5,
            m_barRect.y() + (m_barRect.height() - barRect.height()) * 0.5);
        drawing.barRect = barRect;
        drawing.progressRect = QRectF(barRect.topLeft(), QSizeF(barRect.width() / 3, barRect.height()));
        bottom = m_barRect.bottom();
        next = bottom + 6;
    }
    if (m_style->boxStyle()) {
        m_boxRect = QRectF(inner.x(), next, inner.width(), VLBoxStyle::minimumRowHeight());
        bottom = next + VLBoxStyle::minimumRowHeight();
    }
    m_requestedHeight = bottom;
    updateGeometry();
}

QRectF VLStylePreviewView::demoBarRect() const
{
    return m_demoRects->barRect;
}

QSize VLStylePreviewView::sizeHint() const
{
    return QSize(std::max(width(), 260), int(std::ceil(m_requestedHeight)));
}

void VLStylePreviewView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    tile();
}

void VLStylePreviewView::paintEvent(QPaintEvent *)
{
    if (!m_style)
        return;
    QPainter painter(this);
    const QColor frame = VLSeparatorGreyColor();
    const auto outline = [&](const QRectF &area) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(frame, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    };
    QColor behind = Qt::white;
    const std::shared_ptr<VLCellStyle> cell = m_style->cellStyle();
    if (cell) {
        painter.fillRect(m_cellRect, Qt::white);
        painter.fillRect(m_cellRect, cell->cellColor().isValid() ? cell->cellColor() : VLControlBackgroundColor());
        outline(m_cellRect);
    }
    const std::shared_ptr<VLBarStyle> bar = m_style->barStyle();
    if (bar) {
        painter.fillRect(m_barRect, Qt::white);
        if (bar->backgroundColor().isValid())
            painter.fillRect(m_barRect, bar->backgroundColor());
        outline(m_barRect);
        behind = bar->backgroundColor().isValid() ? bar->backgroundColor() : QColor(Qt::white);
    }
    const std::shared_ptr<VLBoxStyle> box = m_style->boxStyle();
    if (box) {
        painter.fillRect(m_boxRect, Qt::white);
        outline(m_boxRect);
        behind = Qt::white;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (cell)
        VLStylePreviewDrawText(painter, m_sampleString, m_cellRect, cell->textAttributes());
    if (bar) {
        painter.save();
        painter.setClipRect(m_barRect);
        VLBarDrawOptions options;
        options.backgroundColor = behind;
        options.documentColor = Qt::white;
        VLDrawingPainter::paint(painter, VLTaskDrawing::drawDemoInView(*m_demoTask, *m_demoRects, bar.get(), options));
        painter.restore();
    }
    if (box) {
        VLDrawingPainter::paint(painter, VLTaskDrawing::drawBoxWithFrame(*m_demoTask,
            m_boxRect.adjusted(5, 5, -5, -5), *box, 1.0, false, false));
    }
}
