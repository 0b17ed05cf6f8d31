#include "VLTaskInfoGridCell.h"

#include "VLEntryStateInfoData.h"
#include "VLGridView.h"

#include <QtGui/QPainter>

#include <cmath>
#include <set>

VLTaskInfoGridCell::VLTaskInfoGridCell()
{
    setWraps(false);
}

QString VLTaskInfoGridCell::className() const
{
    return QStringLiteral("VLTaskInfoGridCell");
}

std::unique_ptr<VLTextGridCell> VLTaskInfoGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLTaskInfoGridCell>();
}

void VLTaskInfoGridCell::updateValues(const VLTextGridCell &other)
{
    VLTextGridCell::updateValues(other);
    if (const auto *info = dynamic_cast<const VLTaskInfoGridCell *>(&other)) {
        m_images = info->m_images;
        m_notesIndex = info->m_notesIndex;
    }
}

void VLTaskInfoGridCell::setObjectValue(const QVariant &value)
{
    m_images.clear();
    m_notesIndex = noNotes;
    if (value.typeId() != QMetaType::QVariantList) {
        VLTextGridCell::setObjectValue(value);
        return;
    }
    // The icons stand for the list: no text of an earlier value stays.
    VLTextGridCell::setObjectValue(QVariant());
    std::set<qint32> seen;
    for (const QVariant &item : value.toList()) {
        const auto info = VLCoding::fromVariant<VLEntryStateInfoData>(item);
        if (!info || !seen.insert(info->type()).second)
            continue;
        if (info->type() == VLEntryStateInfoNotes)
            m_notesIndex = quint64(m_images.size());
        m_images.append(info->image());
    }
}

double VLTaskInfoGridCell::iconSide(const QRectF &cellRect) const
{
    return std::min(std::ceil(11 * scaleFactor()), cellRect.height() - 2);
}

QRectF VLTaskInfoGridCell::iconRect(quint64 index, const QRectF &cellRect) const
{
    const double side = iconSide(cellRect);
    const double step = side + 1;
    return QRectF(cellRect.x() + std::trunc(double(index) * step), cellRect.y() + 1, side, side);
}

void VLTaskInfoGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    rememberView(cellRect, view);
    if (isPastLastData() || m_images.isEmpty())
        return;
    painter.save();
    painter.setClipRect(cellRect, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (qsizetype i = 0; i < m_images.size(); ++i)
        painter.drawImage(iconRect(quint64(i), cellRect), m_images.at(i));
    painter.restore();
}

bool VLTaskInfoGridCell::mouseDownAtPoint(const QPointF &point, int clickCount, const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    if (!view || !isEnabled())
        return false;
    if (inEditing())
        return true;
    if (m_notesIndex == noNotes)
        return false;
    const QRectF notes = iconRect(m_notesIndex, cellRect);
    if (!notes.contains(point) || clickCount != 2)
        return false;
    auto *grid = dynamic_cast<VLGridView *>(view);
    if (!grid)
        return false;
    grid->showNotesForRow(grid->rowIndexAtPoint(cellRect.topLeft()), notes);
    return true;
}
