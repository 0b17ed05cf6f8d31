#include "VLRateApplicationPanelController.h"

#include "VLAboutPanelController.h"
#include "VLClock.h"
#include "VLStringTables.h"
#include "VLUserDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString rateStrings = QStringLiteral("VLRateApplicationPanelStrings");

QString rateText(const char *key)
{
    return VLStringTables::localizedString(rateStrings, QLatin1String(key));
}

} // namespace

VLRateApplicationPanelController::VLRateApplicationPanelController(VLUserDefaults &defaults, QWidget *parent)
    : QDialog(parent)
    , m_defaults(defaults)
    , m_lblSubject(new QLabel(this))
    , m_lblText(new QLabel(this))
    , m_btnDoNotRate(new QPushButton(rateText("DoNotRate"), this))
    , m_btnMaybeLater(new QPushButton(rateText("MaybeLater"), this))
    , m_btnRateNow(new QPushButton(rateText("RateNow"), this))
{
    const QString name = QCoreApplication::applicationName();
    setWindowTitle(rateText("WindowTitle").arg(name));
    m_lblSubject->setText(rateText("LabelSubject").arg(name));
    QFont subjectFont = m_lblSubject->font();
    subjectFont.setBold(true);
    m_lblSubject->setFont(subjectFont);
    m_lblText->setText(rateText("LabelMessage"));
    m_lblText->setWordWrap(true);
    m_lblText->setFixedWidth(380);

    // Rating is the default answer only when there is somewhere to rate.
    const bool canRate = ratePageUrl().isValid();
    m_btnRateNow->setVisible(canRate);
    m_btnRateNow->setDefault(canRate);
    m_btnMaybeLater->setDefault(!canRate);
    connect(m_btnDoNotRate, &QPushButton::clicked, this, [this] { onBtnDoNotRateClicked(); });
    connect(m_btnMaybeLater, &QPushButton::clicked, this, [this] { onBtnMaybeLaterClicked(); });
    connect(m_btnRateNow, &QPushButton::clicked, this, [this] { onBtnRateNowClicked(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(m_lblSubject);
    layout->addWidget(m_lblText);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnDoNotRate);
    buttons->addStretch();
    buttons->addWidget(m_btnMaybeLater);
    buttons->addWidget(m_btnRateNow);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

VLRateApplicationPanelController::~VLRateApplicationPanelController() = default;

int VLRateApplicationPanelController::wholeDaysBetween(const QDateTime &from, const QDateTime &to)
{
    const QDateTime start = from.toLocalTime();
    const QDateTime end = to.toLocalTime();
    qint64 days = start.date().daysTo(end.date());
    if (days > 0 && start.addDays(days) > end)
        --days;
    else if (days < 0 && start.addDays(days) < end)
        ++days;
    return int(days);
}

bool VLRateApplicationPanelController::performCheck(VLUserDefaults &defaults, const std::function<void()> &ask)
{
    const QDateTime now = VLClock::currentDateTimeUtc();
    const QDateTime firstRun = defaults.objectForKey(VLDefaultsFirstRunDateKey).toDateTime();
    if (!firstRun.isValid()) {
        defaults.setObject(now, VLDefaultsFirstRunDateKey);
        defaults.synchronize();
        return false;
    }
    if (defaults.integerForKey(VLDefaultsRateStateKey) > RateStateLater)
        return false;
    if (wholeDaysBetween(firstRun, now) <= daysBeforeAsking)
        return false;
    if (ask)
        ask();
    else
        runModal(defaults);
    return true;
}

void VLRateApplicationPanelController::runModal(VLUserDefaults &defaults)
{
    VLRateApplicationPanelController panel(defaults);
    panel.setWindowModality(Qt::ApplicationModal);
    panel.exec();
}

QUrl VLRateApplicationPanelController::ratePageUrl() const
{
    const QUrl url(m_defaults.stringForKey(VLRateApplicationPageURLKey));
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty() ? url : QUrl();
}

void VLRateApplicationPanelController::storeStateAndClose(RateState state)
{
    m_defaults.setInteger(state, VLDefaultsRateStateKey);
    m_defaults.synchronize();
    done(QDialog::Accepted);
}

void VLRateApplicationPanelController::onBtnDoNotRateClicked()
{
    storeStateAndClose(RateStateDeclined);
}

void VLRateApplicationPanelController::onBtnMaybeLaterClicked()
{
    storeStateAndClose(RateStateLater);
}

void VLRateApplicationPanelController::onBtnRateNowClicked()
{
    const QUrl url = ratePageUrl();
    if (url.isValid())
        VLAboutPanelController::openUrl(url);
    storeStateAndClose(RateStateRated);
}
