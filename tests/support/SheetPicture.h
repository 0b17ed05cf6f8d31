// A sheet's pictures for the screenshot programs: saved at scale 1, 1.5 and
// 2 once it has settled, checked as a live window on its document window,
// then closed (unless the caller shows it again).
#pragma once

#include "LiveWindowCheck.h"
#include "WidgetPicture.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <cstdio>

inline bool saveSheetPicture(QDialog *sheet, const QDir &folder, const QString &name, const char *program, bool close = true)
{
    if (!sheet) {
        std::fprintf(stderr, "%s: %s did not open\n", program, qPrintable(name));
        return false;
    }
    screenshotSettle();
    const bool ok = saveWidgetAtBothScales(sheet, folder, name, program);
    const QPointer<QDialog> shown(sheet);
    liveCheck(sheet, sheet->parentWidget(), name);
    if (close && shown)
        shown->reject();
    screenshotSettle(20);
    return ok;
}
