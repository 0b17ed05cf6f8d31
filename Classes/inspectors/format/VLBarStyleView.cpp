#include "VLBarStyleView.h"

#include "VLBarPositions.h"
#include "VLBarStyle.h"
#include "VLControlColors.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLSharedColors.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"
#include "VLTextAttributes.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QMenu>

#include <cmath>

namespace {

QString barStyleViewText(const char *key)
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key));
}

} // namespace

VLBarTextPosition VLBarTextPositionOfElement(int element)
{
    switch (element) {
    case 5:
        return VLBarTextPosition::Top;
    case 6:
        return VLBarTextPosition::Inside;
    case 7:
        return VLBarTextPosition::Bottom;
    case 8:
        return VLBarTextPosition::Right;
    default:
        return VLBarTextPosition::Left;
    }
}

bool VLBarElementIsText(int element)
{
    return element >= 4 && element <= 8;
}

VLBarStyleView::VLBarStyleView(QWidget *parent)
    : QWidget(parent)
    , m_sampleTask(VLTask::taskWithDemoData())
    , m_sampleRects(std::make_unique<VLTaskBarRects>())
{
    setObjectName(QStringLiteral("VLBarStyleView"));
    setFixedHeight(viewHeight);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(barStyleViewText("VLBarStyleSample"));
    const auto makeMenu = [this](bool withClear, bool ending) {
        auto menu = std::make_unique<QMenu>(barStyleViewText("TextMenu"));
        QFont font = menu->font();
        font.setPointSizeF(std::max<qreal>(font.pointSizeF() - 1, 9));
        menu->setFont(font);
        if (withClear)
            menu->addAction(barStyleViewText("Clear"), [this] { clearText(); });
        menu->addAction(barStyleViewText("Reset"), [this] { resetBarElement(); });
        menu->addAction(barStyleViewText("Edit") + QStringLiteral("..."), [this] { editElement(); });
        Q_UNUSED(ending);
        return menu;
    };
    m_textMenu = makeMenu(true, false);
    m_barMenu = makeMenu(false, false);
    m_endingMenu = makeMenu(false, true);
}

VLBarStyleView::~VLBarStyleView()
{
    if (m_observer)
        VLNotificationCenter::defaultCenter().removeObserver(m_observer);
}

void VLBarStyleView::setBarStyle(const std::shared_ptr<VLBarStyle> &style)
{
    m_barStyle = style;
    m_editMode = false;
    if (style && style->document())
        m_sampleTask->setProject(style->document());
    // A task's own copy has no parent: its changes come from any document.
    setDocument(style && style->parent() ? style->document() : nullptr);
    tile();
    update();
}

void VLBarStyleView::setDocument(VLProject *document)
{
    m_document = document;
    observe();
}

void VLBarStyleView::observe()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    if (m_observer)
        center.removeObserver(m_observer);
    m_observer = center.addObserver(VLBarStyleDidChangeNotification,
        m_document ? m_document->notificationObject() : nullptr, [this](const VLNotification &) { styleDidChange(); });
}

void VLBarStyleView::styleDidChange()
{
    tile();
    update();
}

void VLBarStyleView::setCurrentBarElement(int element)
{
    if (element == m_currentBarElement)
        return;
    m_currentBarElement = element;
    if (element != 0)
        m_editMode = true;
    buildTrackingRects();
    update();
}

QSize VLBarStyleView::sizeHint() const
{
    return QSize(300, viewHeight);
}

void VLBarStyleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    tile();
}

void VLBarStyleView::tile()
{
    if (!m_barStyle) {
        m_frames = {};
        buildTrackingRects();
        return;
    }
    const QRectF bounds = rect();
    const double h = m_barStyle->editHeightForLine(2);
    const double mx = bounds.center().x();
    const double my = bounds.center().y();
    const double x0 = mx - (60 - std::ceil(h / 2));
    const double y0 = my - h / 2;
    const QRectF bar(std::floor(x0) - 0.5, std::floor(y0) + 0.5, 121 - h, h);
    const QRectF start(bar.x() - h, bar.y(), h, h);
    const QRectF end(bar.x() + bar.width(), bar.y(), h, h);
    const auto sizeOf = [this](int element) {
        const VLBarTextPosition position = VLBarTextPositionOfElement(element);
        return sizeWithAttributes(m_barStyle->editText(position, {}), m_barStyle->textStyle(position));
    };
    const QSizeF left = sizeOf(4), top = sizeOf(5), inside = sizeOf(6), bottom = sizeOf(7), right = sizeOf(8);
    const double endRight = end.x() + end.width();
    const QRectF leftFrame(std::max(bounds.x() + 5, start.x() - std::min(start.x() - 15, left.width()) - 10),
        std::floor(my - left.height() / 2) + 0.5, std::min(start.x() - 15, left.width()), left.height());
    const QRectF insideFrame(bar.x() + 2, std::floor(my - inside.height() / 2) + 0.5,
        std::min(inside.width(), bar.width() - (std::floor(end.width() / 2) + 12)), inside.height());
    const QRectF rightFrame(endRight + 10, std::floor(my - right.height() / 2) + 0.5,
        std::min(bounds.width() - endRight - 30, right.width()), right.height());
    const QRectF topFrame(bar.x() + 2, bar.y() - top.height() - 3, std::min(bounds.width() - bar.x() - 22, top.width()),
        top.height());
    const QRectF bottomFrame(bar.x() + 2, bar.y() + bar.height() + 3,
        std::min(bounds.width() - bar.x() - 22, bottom.width()), bottom.height());
    m_frames = { start, bar, end, leftFrame, topFrame, insideFrame, bottomFrame, rightFrame };
    buildTrackingRects();
    VLTaskBarRects &sample = *m_sampleRects;
    sample.barRect = QRectF(bar.x() - std::ceil(h / 2), bar.y() + 0.5, bar.width() + h - 1, bar.height());
    sample.baseRect = sample.barRect;
    sample.progressRect = QRectF(sample.barRect.topLeft(), QSizeF(sample.barRect.width() / 3, sample.barRect.height()));
}

QRectF VLBarStyleView::frameOfElement(int element) const
{
    return element >= 1 && element <= 8 ? m_frames[size_t(element - 1)] : QRectF();
}

void VLBarStyleView::buildTrackingRects()
{
    if (m_currentBarElement == 0) {
        m_selectedRect = m_trackingRect = QRectF();
        return;
    }
    const QRectF frame = frameOfElement(m_currentBarElement);
    m_selectedRect = frame;
    m_buttonRect = QRectF(QPointF(frame.x() + frame.width() + 1, frame.y() + frame.height() / 2 - 6), buttonSize);
    m_trackingRect = m_selectedRect.united(m_buttonRect);
}

int VLBarStyleView::elementAtPoint(const QPointF &point) const
{
    // The bar comes before the inside text: the inside text is reached by
    // moving on inside the bar.
    for (const int element : { 2, 1, 3, 4, 5, 6, 7, 8 }) {
        if (frameOfElement(element).contains(point))
            return element;
    }
    return 0;
}

void VLBarStyleView::hoverAt(const QPointF &point)
{
    if (m_editMode || !m_barStyle)
        return;
    int element = m_currentBarElement;
    if (m_trackingRect.contains(point)) {
        if (m_currentBarElement == 2 && frameOfElement(6).contains(point))
            element = 6;
    } else {
        element = elementAtPoint(point);
    }
    if (element == m_currentBarElement)
        return;
    m_currentBarElement = element;
    buildTrackingRects();
    update();
    if (m_elementHandler)
        m_elementHandler(element);
}

void VLBarStyleView::pointerLeft()
{
    if (m_editMode)
        return;
    m_currentBarElement = 0;
    buildTrackingRects();
    update();
}

QMenu *VLBarStyleView::menuForElement(int element) const
{
    if (element == 1 || element == 3)
        return m_endingMenu.get();
    if (element == 2)
        return m_barMenu.get();
    return VLBarElementIsText(element) ? m_textMenu.get() : nullptr;
}

QMenu *VLBarStyleView::clickAt(const QPointF &point)
{
    if (m_currentBarElement == 0)
        return nullptr;
    if (!m_trackingRect.contains(point)) {
        if (m_editMode) {
            m_editMode = false;
            setCurrentBarElement(0);
            if (m_elementHandler)
                m_elementHandler(0);
        }
        return nullptr;
    }
    return menuForElement(m_currentBarElement);
}

void VLBarStyleView::mouseMoveEvent(QMouseEvent *event)
{
    hoverAt(event->position());
}

void VLBarStyleView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    pointerLeft();
}

void VLBarStyleView::mousePressEvent(QMouseEvent *event)
{
    if (QMenu *menu = clickAt(event->position()))
        menu->popup(mapToGlobal(event->position().toPoint()));
}

void VLBarStyleView::clearText()
{
    if (!m_barStyle || !VLBarElementIsText(m_currentBarElement))
        return;
    m_barStyle->setTextFormat(VLBarTextPositionOfElement(m_currentBarElement), QString());
    VLNotificationCenter::defaultCenter().postNotification(
        VLBarStyleDidChangeNotification, m_document ? m_document->notificationObject() : nullptr);
}

void VLBarStyleView::resetBarElement()
{
    if (!m_barStyle || m_currentBarElement == 0)
        return;
    const VLBarStyle::Ptr factory = VLBarStyle::defaultStyleForEntryType(m_barStyle->defaultStyleName());
    if (!factory)
        return;
    VLBarStyle &style = *m_barStyle;
    const VLBarStyle &d = *factory;
    switch (m_currentBarElement) {
    case 1:
        style.setStartLineEndingShapeStyle(d.startLineEndingShapeStyle());
        // A stroke colour also fills the ending: the fill comes after it.
        style.setStartLineEndingStrokeColor(d.startLineEndingStrokeColor());
        style.setStartLineEndingFillColor(d.startLineEndingFillColor());
        style.setStartLineEndingStrokeLineWidth(d.startLineEndingStrokeLineWidth());
        style.setDrawStartLineEndingFill(d.drawStartLineEndingFill());
        style.setDrawStartLineEndingStroke(d.drawStartLineEndingStroke());
        break;
    case 2:
        for (int type = 0; type < VLBarStyle::barTypeCount; ++type) {
            style.setBarShapeStyle(d.barShapeStyleForBarType(type), type);
            style.setBarFillColor(d.barFillColorForBarType(type), type);
            style.setBarStrokeColor(d.barStrokeColorForBarType(type), type);
            style.setBarStrokeLineWidth(d.barStrokeLineWidthForBarType(type), type);
            style.setDrawBarFill(d.drawBarFillForBarType(type), type);
            style.setDrawBarStroke(d.drawBarStokeForBarType(type), type);
        }
        break;
    case 3:
        style.setEndLineEndingShapeStyle(d.endLineEndingShapeStyle());
        style.setEndLineEndingStrokeColor(d.endLineEndingStrokeColor());
        style.setEndLineEndingFillColor(d.endLineEndingFillColor());
        style.setEndLineEndingStrokeLineWidth(d.endLineEndingStrokeLineWidth());
        style.setDrawEndLineEndingFill(d.drawEndLineEndingFill());
        style.setDrawEndLineEndingStroke(d.drawEndLineEndingStroke());
        break;
    default: {
        const VLBarTextPosition position = VLBarTextPositionOfElement(m_currentBarElement);
        style.setTextFormat(position, d.textFormat(position));
        style.setTextStyle(position, d.textStyle(position));
        break;
    }
    }
    VLNotificationCenter::defaultCenter().postNotification(
        VLBarStyleDidChangeNotification, m_document ? m_document->notificationObject() : nullptr);
}

void VLBarStyleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    painter.fillRect(bounds, Qt::white);
    const auto frame = [&] {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(VLControlColors::windowFrameColor(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setRenderHint(QPainter::Antialiasing, true);
    };
    if (!m_barStyle) {
        frame();
        return;
    }
    QColor behind = Qt::white;
    if (m_barStyle->backgroundColor().isValid()) {
        painter.fillRect(bounds, m_barStyle->backgroundColor());
        behind = m_barStyle->backgroundColor();
    }
    frame();
    VLBarDrawOptions options;
    options.highlightPart = m_currentBarElement;
    options.isEdit = true;
    options.drawText = true;
    options.backgroundColor = behind;
    options.documentColor = Qt::white;
    VLDrawingPainter::paint(painter, VLTaskDrawing::drawDemoInView(*m_sampleTask, *m_sampleRects, m_barStyle.get(), options));
    if (m_currentBarElement == 0)
        return;
    // Everything but the chosen element is veiled; the view's border stays crisp.
    QPainterPath veil;
    veil.setFillRule(Qt::OddEvenFill);
    veil.addRect(m_selectedRect.adjusted(-1, -1, 1, 1));
    veil.addRect(bounds.adjusted(1, 1, -1, -1));
    painter.fillPath(veil, QColor(255, 255, 255, 204));
    // The menu button: a rounded face with a chevron pointing down.
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.setBrush(VLControlBackgroundColor());
    painter.drawRoundedRect(m_buttonRect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const QPointF c = m_buttonRect.center();
    painter.setPen(QPen(QColor(54, 54, 54), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF { QPointF(c.x() - 2.5, c.y() - 1.5), QPointF(c.x(), c.y() + 2), QPointF(c.x() + 2.5, c.y() - 1.5) });
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen dash(QColor::fromRgbF(0.7f, 0.7f, 0.7f), 1);
    dash.setDashPattern({ 3, 1 });
    painter.setPen(dash);
    painter.drawRoundedRect(m_selectedRect.united(m_buttonRect).toAlignedRect().toRectF().adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
}
