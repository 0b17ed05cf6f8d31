#include "VLToolbarStatusCell.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QWidget>

int VLToolbarStatusCell::buttonHeight(int fontHeight)
{
    // The classic toolbar button is 25 points high; a larger desktop font
    // grows it so that the text keeps its margins.
    return qMax(25, fontHeight + 10);
}

QSize VLToolbarStatusCell::cellSize(int fontHeight) const
{
    return QSize(qCeil(m_currentWidth), buttonHeight(fontHeight));
}

void VLToolbarStatusCell::drawBezel(QPainter &painter, const QRectF &frame, const QWidget *view, bool enabled)
{
    QStyleOptionButton option;
    option.initFrom(view);
    option.rect = frame.toAlignedRect();
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
    option.state |= QStyle::State_Raised;
    if (enabled)
        option.state |= QStyle::State_Enabled;
    else
        option.state &= ~QStyle::State_Enabled;
    view->style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, view);
}
