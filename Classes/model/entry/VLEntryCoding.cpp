#include "VLEntryCoding.h"

#include "VLCoding.h"
#include "VLEntryStyle.h"

#include <cmath>

QVariantMap encodedViewStyles(const VLEntryViewStyles &styles)
{
    QVariantMap map;
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        if (auto coding = std::dynamic_pointer_cast<VLCoding>(it.value()))
            map.insert(it.key(), VLCoding::toVariant(coding));
    }
    return map;
}

VLEntryViewStyles decodedViewStyles(const QVariant &value)
{
    VLEntryViewStyles styles;
    const QVariantMap map = value.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (auto style = std::dynamic_pointer_cast<VLEntryStyle>(VLCoding::fromVariant(it.value())))
            styles.insert(it.key(), style);
    }
    return styles;
}

QVariantMap encodedCellStyles(const VLEntryCellStyles &styles)
{
    QVariantMap views;
    for (auto view = styles.cbegin(); view != styles.cend(); ++view) {
        QVariantMap tables;
        for (auto table = view.value().cbegin(); table != view.value().cend(); ++table)
            tables.insert(table.key(), encodedViewStyles(table.value()));
        views.insert(view.key(), tables);
    }
    return views;
}

VLEntryCellStyles decodedCellStyles(const QVariant &value)
{
    VLEntryCellStyles styles;
    const QVariantMap views = value.toMap();
    for (auto view = views.cbegin(); view != views.cend(); ++view) {
        const QVariantMap tables = view.value().toMap();
        for (auto table = tables.cbegin(); table != tables.cend(); ++table)
            styles[view.key()].insert(table.key(), decodedViewStyles(table.value()));
    }
    return styles;
}

QVariantMap encodedRowHeights(const VLEntryRowHeights &heights)
{
    QVariantMap views;
    for (auto view = heights.cbegin(); view != heights.cend(); ++view) {
        QVariantMap tables;
        for (auto table = view.value().cbegin(); table != view.value().cend(); ++table)
            tables.insert(table.key(), table.value());
        views.insert(view.key(), tables);
    }
    return views;
}

VLEntryRowHeights decodedRowHeights(const QVariant &value)
{
    VLEntryRowHeights heights;
    const QVariantMap views = value.toMap();
    for (auto view = views.cbegin(); view != views.cend(); ++view) {
        const QVariantMap tables = view.value().toMap();
        for (auto table = tables.cbegin(); table != tables.cend(); ++table)
            heights[view.key()].insert(table.key(), table.value().toLongLong());
    }
    return heights;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

double nonNegativeOrZero(double value)
{
    return std::isfinite(value) && value >= 0.0 ? value : 0.0;
}
