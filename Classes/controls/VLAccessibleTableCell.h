// One cell of a custom-drawn table as assistive tools see it: a leaf of the
// view's table interface at a fixed row and column, one row and one column
// wide, with no row titles. What it reads is its subclass's.
#pragma once

#include "VLAccessibleLeaf.h"

class VLAccessibleTableCell : public VLAccessibleLeaf, public QAccessibleTableCellInterface
{
public:
    VLAccessibleTableCell(QWidget *view, int row, int column)
        : VLAccessibleLeaf(view)
        , m_row(row)
        , m_column(column)
    {
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

protected:
    const int m_row;
    const int m_column;
};
