// How a timeline's columns spread over page columns after the table's page
// columns, as a pure function of the widths involved, so that the Gantt and
// usage prints and their tests share one account of it.
#pragma once

#include <QtCore/QtGlobal>

#include <vector>

struct VLPrintTimelineSpan {
    quint64 firstColumn = 0; // inclusive timeline column numbers
    quint64 lastColumn = 0;
    double timelineWidth = 0;
    double columnWidth = 0;
    // The part of timelineWidth before the columns (the usage print's
    // detail-name column, on the first span only).
    double leadWidth = 0;
};

struct VLPrintTimelinePagination {
    // The first span shares the last table page column.
    bool startsOnLastTablePage = false;
    std::vector<VLPrintTimelineSpan> spans;
};

// columns: the timeline columns printed; plannedWidth: the width one column
// needs (its labels at the print scale, or the user's wider width);
// freeWidth: what the last table page column leaves beside its table;
// pageWidth: what a continuation page column leaves beside the repeating
// columns. fitAll puts every column on the last table page column (the fit
// to one page or to the page width), stretched or squeezed into its free
// width; fitTimeline stretches the columns of every full page column to its
// width. A page column holds at least one column, so a page with no room
// for a whole column beside the repeating columns still moves on (that
// column is clipped). leadWidth goes before the columns of the first span:
// the last table page column takes columns only with room for it and one
// column; otherwise the first continuation page column carries it.
VLPrintTimelinePagination printTimelinePages(quint64 columns, double plannedWidth, double freeWidth,
    double pageWidth, bool fitAll, bool fitTimeline, double leadWidth = 0);
