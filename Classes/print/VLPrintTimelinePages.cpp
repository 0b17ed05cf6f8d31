#include "VLPrintTimelinePages.h"

#include <algorithm>
#include <cmath>

VLPrintTimelinePagination printTimelinePages(quint64 columns, double plannedWidth, double freeWidth,
    double pageWidth, bool fitAll, bool fitTimeline)
{
    VLPrintTimelinePagination result;
    if (columns == 0 || !(plannedWidth > 0))
        return result;
    if (fitAll) {
        const double width = std::max(freeWidth, 0.0);
        result.startsOnLastTablePage = true;
        result.spans.push_back({ 0, columns - 1, width, width / double(columns) });
        return result;
    }
    quint64 next = 0;
    if (freeWidth >= plannedWidth) {
        const quint64 k = std::min<quint64>(columns, quint64(std::floor(freeWidth / plannedWidth)));
        result.startsOnLastTablePage = true;
        result.spans.push_back({ 0, k - 1, fitTimeline ? freeWidth : double(k) * plannedWidth,
            fitTimeline ? freeWidth / double(k) : plannedWidth });
        next = k;
    }
    const quint64 perPage = std::max<quint64>(1, quint64(std::max(0.0, std::floor(pageWidth / plannedWidth))));
    while (next < columns) {
        const quint64 left = columns - next;
        const quint64 count = std::min(left, perPage);
        // Only full page columns stretch: the last one keeps the planned width.
        const bool stretch = fitTimeline && left >= perPage && pageWidth >= plannedWidth;
        const double width = stretch ? pageWidth : double(count) * plannedWidth;
        result.spans.push_back({ next, next + count - 1, width, width / double(count) });
        next += count;
    }
    return result;
}
