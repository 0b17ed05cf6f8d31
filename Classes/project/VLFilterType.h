// Which family of filters a view uses, and which entries a filter tests. The
// numbers are the ones the program's files store.
#pragma once

#include <QtCore/QtGlobal>

enum VLFilterType : qint32 {
    VLNoFilterType = 0, // a view without rows to filter
    VLTaskFilterType = 1,
    VLResourceFilterType = 2,
};
