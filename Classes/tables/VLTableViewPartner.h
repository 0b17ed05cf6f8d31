// What an entry table asks of the view that shows its rows again beside it
// (the Gantt bar view beside the task table, the usage detail grid beside a
// usage table). The table leads: it decides row heights, the header height,
// the scale and the row selection, and tells its partner through these
// operations; the partner answers the few questions about the heights it
// needs. Heights are points; "unscaled" heights are at scale factor 1.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QtGlobal>

class VLRowInfo;

class VLTableViewPartner
{
public:
    virtual ~VLTableViewPartner() = default;

    virtual void setScaleFactor(double factor) = 0;
    virtual double scaleFactor() const = 0;
    // The partner's header (its timeline), unscaled and on screen; the
    // table's header is made exactly as tall so that the first rows line up.
    virtual double headerHeight() const = 0;
    virtual double scaledHeaderHeight() const = 0;
    // The scaled default row height the partner needs, given the table's.
    virtual double scaledDefaultRowHeightForRowHeight(double scaledHeight) = 0;
    virtual void scrollEntryAtRowIntoView(qint64 row) = 0;
    // Negative for none.
    virtual qint64 focusedRow() const = 0;

    // ---- Row heights ----
    // Before a row's height is set: the unscaled height the partner needs.
    virtual double tableRowHeightWillChange(double height, qint64 row) = 0;
    // Right after: the scaled height of an unscaled one.
    virtual double scaledRowHeightForRowHeight(double height, qint64 row) = 0;
    // After heights changed; (0, 0) when several or all rows may have.
    virtual void tableRowHeightDidChange(double height, qint64 row) = 0;
    // After a user's row height changed the row's scaled height by amount.
    virtual void tableRowHeightChangedFromHeight(double oldHeight, double newHeight, double amount,
                                                 qint64 row) = 0;
    virtual double getScaledMinimumLineHeight(qint64 row) = 0;

    // ---- Selection ----
    virtual void tableViewSelectionMovedFromRect(const QRectF &fromRect, const QRectF &toRect) = 0;
    virtual bool needsSelectionPathUpdate() const = 0;
    virtual void updateSelectionPath() = 0;
    virtual void tableViewDidUnselectAll() = 0;

    // ---- Reload, in this order ----
    virtual void tableViewWillReloadDataWithCount(qint64 count) = 0;
    // Once per entry row (not the empty rows after them), after the row's
    // record has its heights and origin; index runs from 0.
    virtual void tableDidProcessRowData(VLRowInfo *rowInfo, qint64 rowIndex) = 0;
    virtual void tableViewDidReloadData() = 0;
};
