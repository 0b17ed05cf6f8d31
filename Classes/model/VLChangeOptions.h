// How one change is made: whether its inverse goes to the undo manager and
// whether it is posted. Callers name what they want
// (VLChange::RegisterUndo | VLChange::Notify, VLChange::None, ...) instead of
// passing two bools, whose order differed from one function to the next.
#pragma once

#include <QtCore/QFlags>

enum class VLChange {
    None = 0x0,
    RegisterUndo = 0x1,
    Notify = 0x2,
};
Q_DECLARE_FLAGS(VLChangeOptions, VLChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(VLChangeOptions)
