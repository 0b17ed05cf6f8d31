#include "VLPrintTimelinePages.h"

#include <algorithm>
#include <cmath>

VLPrintTimelinePagination printTimelinePages(quint64 columns, double plannedWidth, double freeWidth,
    double pageWidth, bool fitAll, bool fitTimeline, double leadWidth)
{
    VLPrintTimelinePagination result;
    if (columns == 0 || !(plannedWidth > 0))
        return result;
    if (fitAll) {
        const double width = std::max(freeWidth, 0.0);
        result.startsOnLastTablePage = true;
        result.spans.push_back(
            { 0, columns - 1, width, std::max(width - leadWidth, 0.0) / double(columns), std::min(leadWidth, width) });
        return result;
    }
    quint64 next = 0;
    if (freeWidth >= plannedWidth + leadWidth) {
        const double free = freeWidth - leadWidth;
        const quint64 k = std::min<quint64>(columns, quint64(std::floor(free / plannedWidth)));
        result.startsOnLastTablePage = true;
        result.spans.push_back({ 0, k - 1, (fitTimeline ? free : double(k) * plannedWidth) + leadWidth,
            fitTimeline ? free / double(k) : plannedWidth, leadWidth });
        next = k;
    }
    while (next < columns) {
        // The first span carries the lead when the last table page had no room.
        const double lead = result.spans.empty() ? leadWidth : 0.0;
        const double room = pageWidth - lead;
        const quint64 perPage = std::max<quint64>(1, quint64(std::max(0.0, std::floor(room / plannedWidth))));
        const quint64 left = columns - next;
        const quint64 count = std::min(left, perPage);
        // Only full page columns stretch: the last one keeps the planned width.
        const bool stretch = fitTimeline && left >= perPage && room >= plannedWidth;
        const double width = stretch ? room : double(count) * plannedWidth;
        result.spans.push_back({ next, next + count - 1, width + lead, width / double(count), lead });
        next += count;
    }
    return result;
}
