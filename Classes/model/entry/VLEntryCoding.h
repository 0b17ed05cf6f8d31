// Archive forms shared by the records of tasks, resources and assignments:
// per-view styles and row heights as nested dictionaries, and the repairs of
// numbers read from a damaged file.
#pragma once

#include "VLEntry.h"

#include <QtCore/QVariant>

// The keys under which one kind of entry archives its styles and row heights
// (VLEntry::encodeStyles). Only tasks archive bar and box styles: a null key
// leaves them out of the archive.
struct VLEntryStyleArchiveKeys {
    QString customStyles;
    QString cellStyles;
    QString barStyles;
    QString boxStyles;
    QString rowHeights;
    QString customRowHeights;
};

// NaN and infinities read as 0.
double finiteOrZero(double value);
// The same, and negative amounts read as 0 too.
double nonNegativeOrZero(double value);
