#include "VLComboBoxTableView.h"

VLComboBoxTableView::VLComboBoxTableView(QWidget *parent)
    : QListWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMouseTracking(true);
}

void VLComboBoxTableView::setRowPitch(int pitch)
{
    m_rowPitch = pitch;
    for (int row = 0; row < count(); ++row)
        item(row)->setSizeHint(QSize(0, pitch));
}
