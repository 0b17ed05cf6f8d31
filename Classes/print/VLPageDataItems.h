// What a table-based print view keeps of each page column and page row of
// its layout: the table columns and timeline stretch of a page column, the
// table rows and the table and graph heights of a page row. The view makes
// them while it paginates and reads them back when it draws a page.
#pragma once

#include "VLDateTime.h"

#include <array>
#include <limits>
#include <memory>
#include <vector>

class VLTextGridCell;

// A page row that holds no table rows (only graphs) has this first row.
inline constexpr qint64 VLPrintNoRows = std::numeric_limits<qint64>::max();

class VLHorizontalPageDataItem
{
public:
    using Cells = std::vector<std::shared_ptr<VLTextGridCell>>;

    // Indexes into the view's working column list, where 0 is the row
    // indicator column; last < first on a page column without table columns.
    qint64 firstColumn = 0;
    qint64 lastColumn = 0;
    double tableWidth = 0;
    quint64 firstTimelineIndex = 0;
    quint64 lastTimelineIndex = 0;
    // The timeline part's width, leadWidth of it before its columns (the
    // usage print's detail-name column).
    double timelineWidth = 0;
    double leadWidth = 0;
    double timelineColumnWidth = 0;
    VLDateTime timelineRangeStart = 0;
    VLDateTime timelineRangeFinish = 0;
    double unitWidth = 0;
    double physicalUnitWidth = 0;
    // The cells drawn on the page column, in printing order; shared with the
    // view's working list (the repeating columns appear on several pages).
    Cells headerCells;
    Cells dataCells;
    // Per timescale tier (top, middle, bottom): the first unit on the page.
    std::array<qint64, 3> startColumnIndex { 0, 0, 0 };
};

class VLVerticalPageDataItem
{
public:
    // Inclusive entry rows; last < first on a page row without rows, and
    // VLPrintNoRows as first on a row that carries only graphs.
    qint64 firstRowIndex = 0;
    qint64 lastRowIndex = 0;
    double tableHeight = 0;
    double graphHeight = 0;

    bool hasRows() const { return firstRowIndex != VLPrintNoRows && lastRowIndex >= firstRowIndex; }
};
