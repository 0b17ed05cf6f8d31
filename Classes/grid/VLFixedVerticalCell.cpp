#include "VLFixedVerticalCell.h"

#include "VLHeaderGridCell.h"

#include <QtWidgets/QMenu>

VLFixedVerticalCell::VLFixedVerticalCell()
{
    setWraps(false);
}

VLFixedVerticalCell::~VLFixedVerticalCell() = default;

QString VLFixedVerticalCell::className() const
{
    return QStringLiteral("VLFixedVerticalCell");
}

std::unique_ptr<VLTextGridCell> VLFixedVerticalCell::makeEmptyCopy() const
{
    return std::make_unique<VLFixedVerticalCell>();
}

QRectF VLFixedVerticalCell::buttonRectForCellRect(const QRectF &cellRect) const
{
    return VLHeaderGridCell::headerButtonRect(cellRect);
}

QRectF VLFixedVerticalCell::textRectForCellRect(const QRectF &cellRect) const
{
    QRectF rect = VLTextGridCell::textRectForCellRect(cellRect);
    if (!printing())
        rect.setWidth(rect.width() - VLHeaderGridCell::headerButtonSide);
    return rect;
}

void VLFixedVerticalCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    VLHeaderGridCell::drawHeaderCell(
        *this, selected() || focused(), m_mouseInButton, cellRect, cellRect, view, painter);
}

bool VLFixedVerticalCell::trackMouse(const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    return m_popupMenu != nullptr;
}
