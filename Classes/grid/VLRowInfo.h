// The layout record of one grid row: the entry it shows, where it lies, its
// heights at scale 1 and at the grid's scale, the lowest height its styles
// allow, and the styles that draw it. A grid keeps one per row in a
// contiguous array, so the record stays small: a plan of 100,000 rows lays
// out without allocating per row.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

class VLBarStyle;
class VLCellStyle;
class VLEntry;
class VLEntryStyle;
class VLStyle;

class VLRowInfo
{
public:
    // Heights taken from styles are whole points and never above this.
    static constexpr quint32 maximumRowHeight = 30000;
    using CellStyles = QHash<QString, std::shared_ptr<VLEntryStyle>>;

    VLRowInfo() = default;

    // The entry is not owned; none for the empty rows at the end of a grid.
    VLEntry *entry() const { return m_entry; }
    void setEntry(VLEntry *entry) { m_entry = entry; }
    quint64 rowIndex() const { return m_rowIndex; }
    void setRowIndex(quint64 rowIndex) { m_rowIndex = rowIndex; }
    // Written by the grid's row layout.
    quint64 rowOriginY() const { return m_rowOriginY; }
    void setRowOriginY(quint64 originY) { m_rowOriginY = originY; }

    quint32 rowHeight() const { return m_rowHeight; }
    void setRowHeight(quint32 height) { m_rowHeight = height; }
    // 0: the user set none.
    quint32 customRowHeight() const { return m_customRowHeight; }
    void setCustomRowHeight(quint32 height) { m_customRowHeight = height; }
    quint32 scaledRowHeight() const { return m_scaledRowHeight; }
    // Takes the height (the grid passes ceil(rowHeight × scale)); a task row
    // at its minimum beside the Gantt chart takes what its bar needs at the
    // record's scale instead.
    void setScaledRowHeight(quint32 height);

    quint32 minRowHeight() const { return m_minRowHeight; }
    quint32 minTableRowHeight() const { return m_minTableRowHeight; }
    // The bar's needs count only beside the Gantt chart.
    quint32 minimumRowHeight() const { return m_isBarViewVisible ? m_minRowHeight : m_minTableRowHeight; }
    quint32 minimumTableRowHeight() const { return m_minTableRowHeight; }

    // Usage detail lines and printed pages keep heights of their own.
    quint32 detailRowHeight() const { return m_detailRowHeight; }
    void setDetailRowHeight(quint32 height) { m_detailRowHeight = height; }
    quint32 printRowHeight() const { return m_printRowHeight; }
    void setPrintRowHeight(quint32 height) { m_printRowHeight = height; }
    quint32 minPrintRowHeight() const { return m_minPrintRowHeight; }
    void setMinPrintRowHeight(quint32 height) { m_minPrintRowHeight = height; }

    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double scaleFactor) { m_scaleFactor = scaleFactor; }
    bool isBarViewVisible() const { return m_isBarViewVisible; }
    void setIsBarViewVisible(bool visible) { m_isBarViewVisible = visible; }

    const std::shared_ptr<VLStyle> &rowStyle() const { return m_rowStyle; }
    // Recomputes the minimum heights and the height.
    void setRowStyle(const std::shared_ptr<VLStyle> &style);
    const std::shared_ptr<VLBarStyle> &barStyle() const { return m_barStyle; }
    void setBarStyle(const std::shared_ptr<VLBarStyle> &style) { m_barStyle = style; }
    // The entry's cell styles of the grid's table and view, by column.
    const CellStyles &cellStyles() const { return m_cellStyles; }
    void setCellStyles(const CellStyles &styles) { m_cellStyles = styles; }

    // The row's own style for the column, else its row style's column style,
    // else the row style's cell style.
    std::shared_ptr<VLCellStyle> styleForCell(const QString &identifier) const;
    // Gives the entry the cell style (none removes it) without undo or
    // notification, re-reads the entry's cell styles of the table and view
    // and recomputes the heights.
    void setStyle(const std::shared_ptr<VLCellStyle> &style, const QString &column, const QString &table,
        const QString &viewName);
    // The height the row needs when the column's text needs textHeight: the
    // text, the other columns' cell styles and the row style all count.
    quint32 minHeightForTextHeight(double textHeight, const QString &columnName) const;

    void updateMinHeight();
    // The greater of the minimum and the custom height.
    void updateRowHeights();

    // A copy as the grid's partners take one: origin, heights, entry, index
    // and bar-view switch as they are, the styles set again, so the copy's
    // minimum is computed without the bar style (which is not copied, nor
    // are the scale, detail and print heights).
    VLRowInfo copy() const;

private:
    VLEntry *m_entry = nullptr;
    quint64 m_rowIndex = 0;
    quint64 m_rowOriginY = 0;
    std::shared_ptr<VLStyle> m_rowStyle;
    std::shared_ptr<VLBarStyle> m_barStyle;
    CellStyles m_cellStyles;
    double m_scaleFactor = 0;
    quint32 m_rowHeight = 0;
    quint32 m_customRowHeight = 0;
    quint32 m_scaledRowHeight = 0;
    quint32 m_minRowHeight = 0;
    quint32 m_minTableRowHeight = 0;
    quint32 m_detailRowHeight = 0;
    quint32 m_printRowHeight = 0;
    quint32 m_minPrintRowHeight = 0;
    bool m_isBarViewVisible = false;
};
