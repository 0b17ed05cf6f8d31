// Archive forms shared by the records of tasks, resources and assignments:
// per-view styles and row heights as nested dictionaries, and the repairs of
// numbers read from a damaged file.
#pragma once

#include "VLEntry.h"

#include <QtCore/QVariant>

QVariantMap encodedViewStyles(const VLEntryViewStyles &styles);
VLEntryViewStyles decodedViewStyles(const QVariant &value);
QVariantMap encodedCellStyles(const VLEntryCellStyles &styles);
VLEntryCellStyles decodedCellStyles(const QVariant &value);
QVariantMap encodedRowHeights(const VLEntryRowHeights &heights);
VLEntryRowHeights decodedRowHeights(const QVariant &value);

// NaN and infinities read as 0.
double finiteOrZero(double value);
// The same, and negative amounts read as 0 too.
double nonNegativeOrZero(double value);
