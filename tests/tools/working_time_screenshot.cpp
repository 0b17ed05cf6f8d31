// The weekday page of the working-time editor on a standard calendar, as a
// person sees it at scale 1, 1.5 and 2, saved as PNG files in OUTDIR:
// `working_time_screenshot OUTDIR` writes working-time-weekdays@N.png (Monday
// and Tuesday chosen, Tuesday ending later, so one picker shows several
// values) and working-time-workfree@N.png (Saturday, work-free). Runs
// offscreen.
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLSharedColors.h"
#include "VLTimePicker.h"
#include "VLWorkingTimeWeekdayPage.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outPath = screenshotOutputFolder(argc, argv, "working_time_screenshot OUTDIR");
    if (outPath.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir out(outPath);

    std::shared_ptr<VLCalendar> calendar = VLCalendar::baseCalendarWithProject(nullptr, QStringLiteral("Standard"));
    QWidget frame;
    frame.setAutoFillBackground(true);
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, VLWindowColor());
    frame.setPalette(palette);
    auto *page = new VLWorkingTimeWeekdayPage(&frame);
    page->move(16, 16);
    page->setCalendar(calendar.get());
    page->selectDayTypes({ 2 });
    page->toPicker(1)->setMinutes(18 * 60);
    page->onTimeChanged(1, true);
    page->selectDayTypes({ 1, 2 });
    page->adjustSize();
    frame.resize(page->size() + QSize(32, 32));
    frame.show();
    QApplication::processEvents();
    bool ok = saveWidgetAtBothScales(&frame, out, QStringLiteral("working-time-weekdays"), "working_time_screenshot");
    page->selectDayTypes({ 6 });
    QApplication::processEvents();
    ok = saveWidgetAtBothScales(&frame, out, QStringLiteral("working-time-workfree"), "working_time_screenshot") && ok;
    return ok ? 0 : 1;
}
