// What every fuzz target needs before its first input: the process in GMT
// with an offscreen GUI application (fonts, images, string tables) and every
// archive class registered. Questions a reader or a command asks go to the
// silent user, which refuses them, unless a target installs another.
#pragma once

#include "VLProject.h"
#include "VLUndoManager.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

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

// Makes the process's application object (kept for the process's life). A
// target that shows widgets sets one that makes a QApplication, from a
// static object of its own (before LLVMFuzzerInitialize runs); the others
// get a QGuiApplication.
using ApplicationMaker = void (*)(int &argc, char **argv);
void setApplicationMaker(ApplicationMaker maker);

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Writes the input to the file NAME in one temporary folder kept for the
// whole run (each input overwrites the file of the last) and returns its
// path, for the readers that open a path; aborts when it cannot.
QString writeRunFile(const QString &name, const QByteArray &bytes);

// The entries of the small plan that typed text and pasted rows go into: a
// summary task over two tasks, the first linked to the second and assigned a
// work and a material resource, recalculated.
struct SmallPlanEntries {
    VLTask *summary = nullptr;
    VLTask *first = nullptr;
    VLTask *second = nullptr;
    VLResource *worker = nullptr;
    VLResource *material = nullptr;
    std::shared_ptr<VLLink> link;
};
// Fills an empty plan with them; what it registers for undo is dropped.
SmallPlanEntries fillSmallPlan(VLProject &project);

// The small plan on a project of its own, made afresh for each input.
struct SmallPlan : SmallPlanEntries {
    VLUndoManager undoManager;
    VLProject project { nullptr, &undoManager };

    SmallPlan();
};

} // namespace VLFuzz
