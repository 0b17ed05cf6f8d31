#include "VLImageGridCell.h"

#include "VLGridView.h"

#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFileDialog>

#include <cmath>

namespace {

// The file picker icon: a sheet with a folded corner, drawn once at 30 × 30
// pixels for a 15-point button at ratio 2.
QImage VLImageGridCellIcon()
{
    QImage icon(30, 30, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath sheet;
    sheet.moveTo(6, 3);
    sheet.lineTo(18, 3);
    sheet.lineTo(25, 10);
    sheet.lineTo(25, 27);
    sheet.lineTo(6, 27);
    sheet.closeSubpath();
    painter.fillPath(sheet, QColor(250, 250, 250));
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.drawPath(sheet);
    painter.drawPolyline(QPolygonF({ QPointF(18, 3), QPointF(18, 10), QPointF(25, 10) }));
    for (const int y : { 15, 19, 23 })
        painter.drawLine(QPointF(10, y), QPointF(21, y));
    return icon;
}

// The icon with a colour laid over its own pixels only.
QImage VLImageGridCellTinted(const QImage &icon, const QColor &color)
{
    QImage tinted = icon;
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(tinted.rect(), color);
    return tinted;
}

struct VLImageGridCellButtonImages {
    QImage normal = VLImageGridCellIcon();
    QImage pressed = VLImageGridCellTinted(normal, QColor(0, 0, 0, 84));
    QImage disabled = VLImageGridCellTinted(normal, QColor(255, 255, 255, 168));
};

const VLImageGridCellButtonImages &VLImageGridCellButtons()
{
    static const VLImageGridCellButtonImages images;
    return images;
}

} // namespace

VLImageGridCell::VLImageGridCell()
{
    setWraps(false);
}

VLImageGridCell::~VLImageGridCell()
{
    if (!m_openPanel)
        return;
    // The panel must not call back into a cell that is gone.
    QObject::disconnect(m_openPanel, nullptr, nullptr, nullptr);
    openPanel()->close();
}

QFileDialog *VLImageGridCell::openPanel() const
{
    return qobject_cast<QFileDialog *>(m_openPanel.data());
}

QString VLImageGridCell::className() const
{
    return QStringLiteral("VLImageGridCell");
}

std::unique_ptr<VLTextGridCell> VLImageGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLImageGridCell>();
}

QImage VLImageGridCell::image() const
{
    return objectValue().typeId() == QMetaType::QImage ? objectValue().value<QImage>() : QImage();
}

double VLImageGridCell::buttonSide() const
{
    return scaleFactor() >= 1 ? 15 : std::round(15 * scaleFactor());
}

QRectF VLImageGridCell::buttonRectForCellRect(const QRectF &cellRect) const
{
    const double side = buttonSide();
    return QRectF(cellRect.x() + cellRect.width() - side - 1, cellRect.y() + cellRect.height() - side - 1, side, side);
}

QRectF VLImageGridCell::textRectForCellRect(const QRectF &cellRect) const
{
    return cellRect.adjusted(0, 0, -(buttonSide() + 1), 0);
}

QRectF VLImageGridCell::imageRectForCellRect(const QRectF &cellRect) const
{
    const QImage shown = image();
    if (shown.isNull() || shown.height() == 0)
        return QRectF();
    const double width = double(shown.width()) / double(shown.height()) * cellRect.height();
    return QRectF(cellRect.x(), cellRect.y(), width, cellRect.height());
}

void VLImageGridCell::drawDownArrowInRect(const QRectF &rect, QPainter &painter) const
{
    const VLImageGridCellButtonImages &images = VLImageGridCellButtons();
    const QImage &shown = m_buttonDown ? images.pressed : isEnabled() ? images.normal : images.disabled;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A soft white halo keeps the button apart from the image under it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 160));
    painter.drawRoundedRect(rect.adjusted(-1, -1, 1, 1), 3, 3);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(rect, shown);
    painter.restore();
}

void VLImageGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    rememberView(cellRect, view);
    if (isPastLastData())
        return;
    const QImage shown = image();
    if (!shown.isNull()) {
        painter.save();
        painter.setClipRect(cellRect, Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(imageRectForCellRect(cellRect), shown);
        painter.restore();
    }
    if (focused() && isEnabled())
        drawDownArrowInRect(buttonRectForCellRect(cellRect), painter);
}

void VLImageGridCell::setButtonDown(bool down)
{
    if (m_buttonDown == down)
        return;
    m_buttonDown = down;
    if (QWidget *view = controlView())
        view->update(buttonRectForCellRect(lastValidFrame()).toAlignedRect());
}

bool VLImageGridCell::mouseDownAtPoint(const QPointF &point, int clickCount, const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    m_tracking = false;
    if (!view || !isEnabled() || isPastLastData())
        return false;
    if (inEditing())
        return true;
    if (textRectForCellRect(cellRect).contains(point)) {
        if (clickCount != 2 || image().isNull())
            return false;
        showImage();
        return true;
    }
    if (!buttonRectForCellRect(cellRect).contains(point))
        return false;
    m_tracking = true;
    m_lastTrackedPoint = point;
    setButtonDown(true);
    return true;
}

void VLImageGridCell::mouseDraggedToPoint(const QPointF &point)
{
    if (!m_tracking)
        return;
    m_lastTrackedPoint = point;
    setButtonDown(buttonRectForCellRect(lastValidFrame()).contains(point));
}

bool VLImageGridCell::mouseUpAtPoint(const QPointF &point)
{
    if (!m_tracking)
        return false;
    m_tracking = false;
    m_lastTrackedPoint = point;
    setButtonDown(false);
    if (!buttonRectForCellRect(lastValidFrame()).contains(m_lastTrackedPoint) || !isEnabled())
        return false;
    pickFile();
    return true;
}

bool VLImageGridCell::keyDownWithText(const QString &text, const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    if (!isActionKeyText(text) || !view || !isEnabled() || isPastLastData())
        return false;
    pickFile();
    return true;
}

void VLImageGridCell::pickFile()
{
    QWidget *view = controlView();
    if (QFileDialog *open = openPanel())
        open->close();
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    auto *panel = new QFileDialog(view ? view->window() : nullptr);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setNameFilter(QFileDialog::tr("Images (%1)").arg(patterns.join(QLatin1Char(' '))));
    QObject::connect(panel, &QFileDialog::fileSelected, panel, [this](const QString &path) {
        takeImageFromFile(path);
    });
    m_openPanel = panel;
    panel->open();
}

void VLImageGridCell::takeImageFromFile(const QString &path)
{
    const QImage loaded(path);
    const QVariant value = loaded.isNull() ? QVariant() : QVariant(loaded);
    setObjectValue(value);
    QWidget *view = controlView();
    if (!view)
        return;
    if (auto *grid = dynamic_cast<VLGridView *>(view))
        grid->setValueForFocusedCell(value);
    view->update(lastValidFrame().toAlignedRect());
}

void VLImageGridCell::showImage()
{
    const QImage shown = image();
    auto *grid = dynamic_cast<VLGridView *>(controlView());
    if (shown.isNull() || !grid)
        return;
    grid->showImage(shown, imageRectForCellRect(lastValidFrame()));
}
