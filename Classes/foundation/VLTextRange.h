// A range of characters in a text being edited: a selection, or a caret when
// its length is 0.
#pragma once

#include <QtGlobal>

struct VLTextRange {
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    bool operator==(const VLTextRange &other) const = default;
};
