// Whole compound files for the MPP tests; the byte builders of single
// streams are in MppTestBytes.h.
#pragma once

#include "MppTestBytes.h"
#include "MppTestCompoundFile.h"

#include <map>

// A compound file holding `streams` (paths below the root, storages made as
// the paths name them), written by libgsf as Microsoft Project writes them.
inline QByteArray mppCompoundFile(const std::map<QByteArray, QByteArray> &streams)
{
    QList<MppTestStream> list;
    for (const auto &[path, bytes] : streams)
        list.append({ '/' + path, bytes });
    return mppTestCompoundFile(list);
}
