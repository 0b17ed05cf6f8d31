// What the window tests of calendars, resources and sharing share: typing
// into a field as the keyboard does, a time put into a working-time picker,
// and calendar files read by the Python icalendar package, an independent
// reader of what sharing writes.
#pragma once

#include "VLTimePicker.h"
#include "VLWorkingTimeWeekdayPage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace documenttest {

// The text typed over the field's own, then Return.
inline void typeAndReturn(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Puts a time into a picker of the page (none: minutes below 0), then lets
// the picker report it.
inline void typeWorkingTime(VLWorkingTimeWeekdayPage *page, int period, bool to, int minutes)
{
    VLTimePicker *picker = to ? page->toPicker(period) : page->fromPicker(period);
    if (minutes < 0)
        picker->setObjectValue(QVariant());
    else
        picker->setMinutes(minutes);
    page->onTimeChanged(period, to);
}

// The week of a night shift: Monday to Friday one period from 20:00 to
// midnight, as typed into the page's pickers; the weekend as it is.
inline void typeNightWeek(VLWorkingTimeWeekdayPage *page)
{
    page->selectDayTypes({ 1, 2, 3, 4, 5 });
    typeWorkingTime(page, 1, false, -1);
    typeWorkingTime(page, 1, true, -1);
    typeWorkingTime(page, 0, false, 20 * 60);
    typeWorkingTime(page, 0, true, 0);
}

// Every calendar file of the folder, in name order, as the Python icalendar
// package reads it: file, name (X-WR-CALNAME), and its events' uids,
// summaries and ends. Empty, and available false, without the package.
inline QJsonArray readCalendarFilesWithPython(const QDir &folder, bool *available)
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QStringLiteral("import icalendar") });
    *available = probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    QJsonArray all;
    if (!*available)
        return all;
    for (const QFileInfo &file : folder.entryInfoList({ QStringLiteral("*.ics") }, QDir::Files, QDir::Name)) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral("-c"),
                QStringLiteral("import json,sys,icalendar\n"
                               "c=icalendar.Calendar.from_ical(open(sys.argv[1],'rb').read())\n"
                               "e=list(c.walk('VEVENT'))\n"
                               "print(json.dumps({'file':sys.argv[2],'name':str(c.get('X-WR-CALNAME')),"
                               "'uids':[str(v.get('UID')) for v in e],'summaries':[str(v.get('SUMMARY')) for v in e],"
                               "'ends':[v.decoded('DTEND').isoformat() for v in e]}))"),
                file.filePath(), file.fileName() });
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << file.fileName().toStdString() << ": "
                                        << python.readAllStandardError().toStdString();
        all.append(QJsonDocument::fromJson(python.readAllStandardOutput()).object());
    }
    return all;
}

} // namespace documenttest
