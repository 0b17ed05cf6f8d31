// Writes a libplist tree as a binary property list ("bplist00").
//
// libplist's own writer finds repeated values through a hash table whose hash
// keeps only the last bytes of a value, so every integer, UID and container of a
// keyed archive lands in one bucket and writing grows with the square of the
// archive; a project of a few thousand tasks took seconds. This writer makes the
// same layout in linear time: scalars written once and shared, containers
// written once each, references and offsets as narrow as the counts allow.
#pragma once

#include <QtCore/QByteArray>

class VLBinaryPlistWriter
{
public:
    // `root` is a plist_t; an empty array when it is null or holds an unsupported node.
    static QByteArray write(void *root);
};
