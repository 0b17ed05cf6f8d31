#include "VLCellStylePreviewView.h"

#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLLocalizedString.h"
#include "VLSharedColors.h"
#include "VLStylePreviewDrawing.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace {

void strokePreviewBorder(QPainter &painter, const QRect &bounds, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(bounds).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace

// ---- Cell ----

VLCellStylePreviewView::VLCellStylePreviewView(QWidget *parent)
    : QWidget(parent)
{
}

void VLCellStylePreviewView::setCellStyle(const std::shared_ptr<VLCellStyle> &style)
{
    m_cellStyle = style;
    update();
}

void VLCellStylePreviewView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void VLCellStylePreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_cellStyle) {
        // Several different styles: a large grey word says so.
        painter.fillRect(rect(), palette().color(QPalette::Button));
        strokePreviewBorder(painter, rect(), palette().color(QPalette::Dark));
        VLTextAttributes attributes;
        QFont font = QApplication::font();
        font.setPointSizeF(18);
        attributes.insert(VLFontAttributeName, font);
        setColorAttribute(attributes, VLForegroundColorAttributeName, QColor(200, 200, 200));
        VLStylePreviewDrawText(painter,
            VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Multiple Selection")), rect(),
            attributes);
        return;
    }
    painter.fillRect(rect(), m_backgroundColor);
    if (m_cellStyle->cellColor().isValid())
        painter.fillRect(rect(), m_cellStyle->cellColor());
    strokePreviewBorder(painter, rect(), VLSeparatorGreyColor());
    VLStylePreviewDrawText(painter, VLStylePreviewSampleText(), rect(), m_cellStyle->textAttributes());
}

// ---- Box ----

VLBoxStylePreviewView::VLBoxStylePreviewView(QWidget *parent)
    : QWidget(parent)
    , m_demoTask(VLTask::taskWithDemoData())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VLBoxStylePreviewView::~VLBoxStylePreviewView() = default;

void VLBoxStylePreviewView::setBoxStyle(const std::shared_ptr<VLBoxStyle> &style)
{
    m_boxStyle = style;
    update();
}

void VLBoxStylePreviewView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

QRectF VLBoxStylePreviewView::boxFrame() const
{
    const QSizeF box = VLBoxStyle::boxSize();
    return QRectF(QPointF((width() - box.width()) / 2, (height() - box.height()) / 2), box);
}

void VLBoxStylePreviewView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_backgroundColor);
    strokePreviewBorder(painter, rect(), VLSeparatorGreyColor());
    if (!m_boxStyle)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    VLDrawingPainter::paint(painter, VLTaskDrawing::drawBoxWithFrame(*m_demoTask, boxFrame(), *m_boxStyle, 1.0, false, false));
}
