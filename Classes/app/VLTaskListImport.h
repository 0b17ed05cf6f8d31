// The one road by which the tasks of a list file (csv, txt, ics, vcs, opml)
// come into a plan, whether the list is opened as a new plan (File > Open,
// the command line) or imported into a plan (Project > Import): a delimited
// text goes through the import sheet, where the user maps its fields; an
// iCalendar, vCalendar or OPML file is read by its own reader. A file that
// cannot be read or holds nothing imports nothing and says why.
#pragma once

#include "VLError.h"

#include <QtCore/QString>

#include <functional>

class QWidget;
class VLProject;

class VLTaskListImport
{
public:
    // imported: tasks came in. error: why none did (null when the reason was
    // already told, such as the sheet's own message; the document
    // controller's cancel code when the user cancelled the sheet).
    using Done = std::function<void(bool imported, const VLError &error)>;

    // Imports the tasks of the file at the row of the project and calls done
    // once: at once for a reader's file, when the sheet ends for a delimited
    // text. The sheet is window-modal on window; without one it gets a
    // window of its own that is never shown.
    static void importTasksFromURL(const QString &path, VLProject &project, qint64 rowIndex, QWidget *window, Done done);
    // Whether the sheet maps the file's fields: a delimited text.
    static bool isDelimitedText(const QString &path);
};
