// Shared ground of the date and time control tests: a fixed locale (posted to
// the controls as a locale change, as the application does), a fixed clock,
// and a shown, active window whose fields take the focus.
#pragma once

#include "VLClock.h"
#include "VLDateTexts.h"
#include "VLNotificationCenter.h"
#include "VLSharedCalendar.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>

class PickerLocaleScope
{
public:
    explicit PickerLocaleScope(const QString &localeId)
        : m_previous(VLSharedCalendar::shared())
    {
        switchTo(VLSharedCalendar(localeId));
    }
    ~PickerLocaleScope() { switchTo(m_previous); }
    PickerLocaleScope(const PickerLocaleScope &) = delete;
    PickerLocaleScope &operator=(const PickerLocaleScope &) = delete;

    static void switchTo(const VLSharedCalendar &calendar)
    {
        VLSharedCalendar::setShared(calendar);
        updateDateTimeFormats();
        VLNotificationCenter::defaultCenter().postNotification(VLCurrentLocaleDidChangedNotification, nullptr);
    }

private:
    VLSharedCalendar m_previous;
};

inline QDateTime pickerUtc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// A window holding the control under test and a plain field after it, so that
// Tab has somewhere to go.
class PickerWindow
{
public:
    explicit PickerWindow(std::initializer_list<QWidget *> controls)
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *control : controls)
            layout->addWidget(control);
        next = new QLineEdit(&window);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        // The control starts without the focus, as a field the user has not reached yet.
        next->setFocus();
    }

    QWidget window;
    QLineEdit *next = nullptr;
};
