// What a screen reader reads of the usage grid: a row per shown detail type
// of every entry row, the period's value in each column, the period as the
// column's title.
#include "VLUsageDetailView.h"

#include "VLDateTime.h"
#include "VLLocalizedString.h"
#include "VLTextGridCell.h"

#include <QtCore/QLocale>

qint64 VLUsageDetailView::accessibleRowsPerRow() const
{
    return detailCount();
}

QString VLUsageDetailView::accessibleTextForCell(qint64 detailRow, qint64 column) const
{
    VLTextGridCell *cell = valueCellForDetailRow(detailRow);
    if (!cell || column < 0 || column >= columnCount())
        return QString();
    // The detail type's cell formats the value as the grid draws it.
    cell->setObjectValue(valueForCellAtRow(detailRow, column));
    return cell->stringValue();
}

QString VLUsageDetailView::accessibleColumnTitle(qint64 column) const
{
    if (column < 0 || column >= columnCount())
        return QString();
    const auto [start, finish] = periodOfColumn(column);
    const QDateTime from = dateFromVLDateTime(start);
    const QDateTime to = dateFromVLDateTime(finish);
    const QLocale locale;
    // Whole days read as the days they hold, shorter periods with their
    // times.
    const bool wholeDays = from.time() == QTime(0, 0) && to.time() == QTime(0, 0);
    const QString first = wholeDays ? locale.toString(from.date(), QLocale::ShortFormat)
                                    : locale.toString(from, QLocale::ShortFormat);
    const QString last = wholeDays ? locale.toString(to.date().addDays(-1), QLocale::ShortFormat)
                                   : locale.toString(to, QLocale::ShortFormat);
    if (first == last)
        return first;
    return VLLocalizedString(QStringLiteral("VLAccessibilityStrings"), QStringLiteral("Period")).arg(first, last);
}
