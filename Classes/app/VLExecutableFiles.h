// Which files a plan may not hand to the desktop without asking: attached
// and linked files come with plans from other people, and the desktop runs
// a program, a script or a launcher (.desktop) it is given. A file counts
// as executable by what it is, not by its name alone: its type by name and
// by content (any type that is a program, script, launcher, installer or
// package, or inherits one), its first bytes (a "#!" line, an ELF header),
// and its executable permission bits.
#pragma once

#include <QtCore/QString>

class VLExecutableFiles
{
public:
    // Whether opening the file could run something. *kind, when given, is
    // set to the description of the type that made it so, for the question
    // that names the file.
    static bool isExecutable(const QString &path, QString *kind = nullptr);
};
