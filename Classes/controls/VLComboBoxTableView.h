// The item list of the combo drop-down: one column of texts, selected rows in
// the highlight colours. It never takes the keyboard focus, which stays with
// the grid's editor while the list is open.
#pragma once

#include <QtWidgets/QListWidget>

class VLComboBoxTableView : public QListWidget
{
public:
    explicit VLComboBoxTableView(QWidget *parent = nullptr);

    // The list's own row height, used when the cell gives none.
    static constexpr int defaultRowHeight = 17;
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height) { m_rowHeight = height; }
    // Pitch of the rows: row height plus the spacing between rows.
    void setRowPitch(int pitch);
    int rowPitch() const { return m_rowPitch; }

private:
    int m_rowHeight = defaultRowHeight;
    int m_rowPitch = defaultRowHeight;
};
