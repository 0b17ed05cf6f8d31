// The prompt that asks the user to rate the program: made anew for every
// prompt. performCheck records the first run and, once more than ten whole
// days have passed since, asks, until the user has declined or gone to rate.
// The rating page is a setting ("VLRateApplicationPageURL", http or https);
// without one the panel offers no rate button. Nothing in the program calls
// the check yet.
#pragma once

#include "VLDefaults.h"

#include <QtCore/QDateTime>
#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <functional>

class QLabel;
class QPushButton;
class VLUserDefaults;

// The first run date and the answer live under VLDefaultsFirstRunDateKey and
// VLDefaultsRateStateKey (VLDefaults.h); the page the user rates on under:
inline const QString VLRateApplicationPageURLKey = QStringLiteral("VLRateApplicationPageURL");

class VLRateApplicationPanelController : public QDialog
{
public:
    // What the user answered (absent: 0).
    enum RateState { RateStateNone = 0, RateStateLater = 100, RateStateDeclined = 101, RateStateRated = 102 };
    static constexpr int daysBeforeAsking = 10;

    explicit VLRateApplicationPanelController(VLUserDefaults &defaults, QWidget *parent = nullptr);
    ~VLRateApplicationPanelController() override;

    // The whole days from `from` to `to` in local time (a day is whole once
    // the clock reaches the time of day it started at).
    static int wholeDaysBetween(const QDateTime &from, const QDateTime &to);
    // The check: answers whether it asked. `ask` shows the prompt (runModal
    // when none is given).
    static bool performCheck(VLUserDefaults &defaults, const std::function<void()> &ask = {});
    // A new panel, run as the application's modal window and then closed.
    static void runModal(VLUserDefaults &defaults);

    QLabel *lblSubject() const { return m_lblSubject; }
    QLabel *lblText() const { return m_lblText; }
    QPushButton *btnDoNotRate() const { return m_btnDoNotRate; }
    QPushButton *btnMaybeLater() const { return m_btnMaybeLater; }
    QPushButton *btnRateNow() const { return m_btnRateNow; }

    void onBtnDoNotRateClicked();
    void onBtnMaybeLaterClicked();
    void onBtnRateNowClicked();

private:
    void storeStateAndClose(RateState state);
    QUrl ratePageUrl() const;

    VLUserDefaults &m_defaults;
    QLabel *m_lblSubject;
    QLabel *m_lblText;
    QPushButton *m_btnDoNotRate;
    QPushButton *m_btnMaybeLater;
    QPushButton *m_btnRateNow;
};
