#include "VLComboBoxTableView.h"

#include "VLSharedColors.h"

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
    // Selected rows in the one accent, whatever style the program runs.
    setPalette(VLSharedPalette());
}

void VLComboBoxTableView::setRowPitch(int pitch)
{
    m_rowPitch = pitch;
    for (int row = 0; row < count(); ++row)
        item(row)->setSizeHint(QSize(0, pitch));
}
