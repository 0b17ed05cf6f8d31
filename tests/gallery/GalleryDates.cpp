// Date and time fields and the mini calendar: fields with a value, without
// the time, standing for several values and disabled, and calendars as the
// date field's popover and the date cell's drop-down show them.
#include "ControlsGallery.h"

#include "VLDatePicker.h"
#include "VLMiniCalendar.h"
#include "VLTimePicker.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QDateTime galleryDate(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

QWidget *galleryDateFields(QWidget *parent)
{
    auto *fields = new QWidget(parent);
    auto *form = new QFormLayout(fields);

    auto *withTime = new VLDatePicker(fields);
    withTime->setObjectValue(galleryDate(2021, 6, 15, 9, 30));
    form->addRow(QStringLiteral("Date and time"), withTime);

    auto *dateOnly = new VLDatePicker(fields);
    dateOnly->setShowsTime(false);
    dateOnly->setObjectValue(galleryDate(2021, 6, 15, 0, 0));
    form->addRow(QStringLiteral("Date only"), dateOnly);

    auto *multiple = new VLDatePicker(fields);
    multiple->setIsMultiple(true);
    form->addRow(QStringLiteral("Several dates"), multiple);

    auto *disabled = new VLDatePicker(fields);
    disabled->setObjectValue(galleryDate(2021, 6, 15, 17, 0));
    disabled->setEnabled(false);
    form->addRow(QStringLiteral("Disabled"), disabled);

    auto *time = new VLTimePicker(fields);
    time->setMinutes(510);
    form->addRow(QStringLiteral("Time"), time);

    auto *times = new VLTimePicker(fields);
    times->setIsMultiple(true);
    form->addRow(QStringLiteral("Several times"), times);
    return fields;
}

VLMiniCalendar *galleryCalendar(QWidget *parent, int weekStartDay, int firstWeekRule, VLDateTime selected)
{
    auto *calendar = new VLMiniCalendar(parent);
    calendar->setWeekStartDay(weekStartDay);
    calendar->setFirstWeekStarts(firstWeekRule);
    calendar->setSelectedDay(selected);
    return calendar;
}

const VLGallerySectionRegistration datesGallerySection("Dates and times", 300, [](QWidget *parent) -> QWidget * {
    auto *section = new QWidget(parent);
    auto *row = new QHBoxLayout(section);
    row->addWidget(galleryDateFields(section), 0, Qt::AlignTop);
    // As the date field's popover shows it: Monday weeks, four-day first week.
    row->addWidget(galleryCalendar(section, 1, 1, makeDate(2021, 6, 15) + 570), 0, Qt::AlignTop);
    // As a date cell's drop-down shows it: Sunday weeks, first week holding 1 January.
    row->addWidget(galleryCalendar(section, 0, 0, makeDate(2021, 1, 4)), 0, Qt::AlignTop);
    row->addStretch(1);
    return section;
});

} // namespace
