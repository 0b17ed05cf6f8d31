// What every fuzz target needs before its first input: the process in GMT
// with an offscreen GUI application (fonts, images, string tables) and every
// archive class registered. Questions a reader or a command asks go to the
// silent user, which refuses them, unless a target installs another.
#pragma once

#include "VLProject.h"
#include "VLUndoManager.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

class VLLink;
class VLResource;
class VLTask;
enum class VLResourceKind : qint32;

namespace VLFuzz
{

// Once per process: LLVMFuzzerInitialize (FuzzSupport.cpp) calls it.
void initialize();

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A small plan that typed text and pasted rows go into, made afresh for each
// input: a summary task over two tasks, the first linked to the second and
// assigned a work and a material resource, recalculated.
struct SmallPlan {
    VLUndoManager undoManager;
    VLProject project { nullptr, &undoManager };
    VLTask *summary = nullptr;
    VLTask *first = nullptr;
    VLTask *second = nullptr;
    VLResource *worker = nullptr;
    VLResource *material = nullptr;
    std::shared_ptr<VLLink> link;

    SmallPlan();

private:
    VLResource *addResource(VLResourceKind type, const QString &name);
};

} // namespace VLFuzz
