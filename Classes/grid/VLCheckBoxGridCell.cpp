#include "VLCheckBoxGridCell.h"

#include "VLCommons.h"
#include "VLGridView.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

VLCheckBoxGridCell::VLCheckBoxGridCell()
{
    setWraps(false);
}

QString VLCheckBoxGridCell::className() const
{
    return QStringLiteral("VLCheckBoxGridCell");
}

std::unique_ptr<VLTextGridCell> VLCheckBoxGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLCheckBoxGridCell>();
}

bool VLCheckBoxGridCell::isCheckedValue(const QVariant &value)
{
    return (holdsNumber(value) || value.typeId() == QMetaType::Bool) && value.toBool();
}

QRectF VLCheckBoxGridCell::buttonRectForCellRect(const QRectF &cellRect) const
{
    const double s = scaleFactor();
    const double side = std::floor(9 * s);
    double offset = 3;
    switch (paragraphStyleAttribute(editingAttributes()).value_or(paragraphStyle()).alignment) {
    case VLCenterTextAlignment:
        offset = (cellRect.width() - side) / 2;
        break;
    case VLRightTextAlignment:
        offset = cellRect.width() - side - 4;
        break;
    default:
        break;
    }
    return QRectF(std::floor(cellRect.x() + offset), std::floor(cellRect.y() + std::round(2 * s)), side, side);
}

void VLCheckBoxGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    rememberView(cellRect, view);
    if (isPastLastData())
        return;
    const double s = scaleFactor();
    const QRectF box = buttonRectForCellRect(cellRect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen frame(isEnabled() ? VLControlTextColor() : VLDisabledControlTextColor(), 0.25);
    frame.setCapStyle(Qt::SquareCap);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (isChecked()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPen mark(isEnabled() ? VLControlTextColor() : VLDisabledControlTextColor(), s);
        painter.setPen(mark);
        QPainterPath path;
        path.moveTo(box.x() + box.width() / 2 - 2.5 * s, box.y() + box.height() - 5 * s);
        path.lineTo(box.x() + box.width() / 2, box.y() + box.height() - 2 * s);
        path.lineTo(box.x() + box.width() - 2 * s, box.y() + 2 * s);
        painter.drawPath(path);
    }
    painter.restore();
}

QVariant VLCheckBoxGridCell::toggleValue(const QVariant &value)
{
    const QVariant toggled(!isCheckedValue(value));
    setObjectValue(toggled);
    return toggled;
}

bool VLCheckBoxGridCell::takesInput(QWidget *view) const
{
    return view && isEnabled() && !isReadonly() && !isPastLastData();
}

void VLCheckBoxGridCell::commitToView(const QVariant &value, const QRectF &cellRect, QWidget *view)
{
    if (auto *grid = dynamic_cast<VLGridView *>(view))
        grid->setValueForFocusedCell(value);
    view->update(cellRect.toAlignedRect());
}

bool VLCheckBoxGridCell::trackMouseAtPoint(const QPointF &point, const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    if (!takesInput(view) || !buttonRectForCellRect(cellRect).contains(point))
        return false;
    commitToView(toggleObjectValue(), cellRect, view);
    return true;
}

bool VLCheckBoxGridCell::keyDownWithText(const QString &text, const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    if (!isActionKeyText(text) || !takesInput(view))
        return false;
    commitToView(toggleValue(objectValue()), cellRect, view);
    return true;
}
