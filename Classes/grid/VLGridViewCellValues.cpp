// VLGridView: values that cells change without the field editor.
#include "VLGridView.h"

#include "VLEntry.h"
#include "VLTextGridCell.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>

void VLGridView::setValue(const QVariant &value, qint64 row, qint64 column)
{
    if (row < 0 || row == VLGridNotFound || column < 0 || column >= columnCount())
        return;
    const QString identifier = m_headerCells[size_t(column)]->identifier();
    if (!createEntriesUpToRow(row))
        return;
    VLEntry *entry = entryAtIndex(row);
    if (!entry)
        return;
    // The entry may reload the grid while it writes: keep the value alive.
    const QVariant kept = value;
    entry->setValue(kept, identifier, VLChange::Notify | VLChange::RegisterUndo, nullptr);
}

void VLGridView::setValueForFocusedCell(const QVariant &value)
{
    if (m_focusedCell.y < 0 || m_focusedCell.x < 0)
        return;
    setValue(value, m_focusedCell.y, m_focusedCell.x);
}

void VLGridView::didClickInCellButton(VLTextGridCell *cell)
{
    if (!cell)
        return;
    const QPointF center = cell->lastValidFrame().center();
    const qint64 row = rowIndexAtPoint(center);
    const qint64 column = columnIndexAtPoint(center);
    if (row == VLGridNotFound || column == VLGridNotFound)
        return;
    didClickInButtonOfCell(cell, row, column);
}

void VLGridView::showImage(const QImage &image, const QRectF &fromRect)
{
    if (image.isNull())
        return;
    if (m_imagePreview)
        m_imagePreview->close();
    // At most 480 points on its longer side and never larger than the image.
    QSizeF size = QSizeF(image.size()) / image.devicePixelRatio();
    size.scale(size.boundedTo(QSizeF(480, 480)), Qt::KeepAspectRatio);
    auto *preview = new QLabel(this, Qt::Popup);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(image.scaled(
        (size * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    preview->setPixmap(pixmap);
    preview->resize(size.toSize());
    QPoint origin = mapToGlobal(fromRect.topLeft().toPoint());
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        origin.setX(std::clamp(origin.x(), available.left(), std::max(available.left(), available.right() - preview->width())));
        origin.setY(std::clamp(origin.y(), available.top(), std::max(available.top(), available.bottom() - preview->height())));
    }
    preview->move(origin);
    preview->show();
    m_imagePreview = preview;
}
