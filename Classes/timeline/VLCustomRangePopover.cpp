#include "VLCustomRangePopover.h"

#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLProject.h"
#include "VLTimelineClientDisplayConfig.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

const QString VLCustomTimelineRangeTable = QStringLiteral("VLCustomTimelineRange");

} // namespace

VLCustomTimelineRangeViewController *VLCustomTimelineRangeViewController::sharedController()
{
    // Lives as long as the process, as the other shared popovers do.
    static VLCustomTimelineRangeViewController *controller = new VLCustomTimelineRangeViewController;
    return controller;
}

VLCustomTimelineRangeViewController::VLCustomTimelineRangeViewController()
{
    buildView();
    m_popover = new VLPopover(m_view);
    m_popover->setBehavior(VLPopoverBehaviorTransient);
    m_popover->setCanBecomeKey(true);
    m_popover->setDelegate(this);
}

void VLCustomTimelineRangeViewController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLCustomTimelineRangeView"));
    auto *layout = new QGridLayout(m_view);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(8);
    m_lblTitle = new QLabel(
        VLLocalizedString(VLCustomTimelineRangeTable, QStringLiteral("CustomTimelineRangeTitle"), QStringLiteral("Custom Range")));
    QFont titleFont = m_lblTitle->font();
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    m_lblFrom = new QLabel(VLLocalizedString(VLCustomTimelineRangeTable, QStringLiteral("From"), QStringLiteral("From:")));
    m_lblTo = new QLabel(VLLocalizedString(VLCustomTimelineRangeTable, QStringLiteral("To"), QStringLiteral("To:")));
    m_dpRangeFrom = new VLDatePicker;
    m_dpRangeTo = new VLDatePicker;
    m_dpRangeFrom->setObjectName(QStringLiteral("dpRangeFrom"));
    m_dpRangeTo->setObjectName(QStringLiteral("dpRangeTo"));
    for (VLDatePicker *picker : { m_dpRangeFrom, m_dpRangeTo }) {
        picker->setShowsTime(true);
        picker->setMinimumWidth(170);
    }
    m_lblFrom->setBuddy(m_dpRangeFrom);
    m_lblTo->setBuddy(m_dpRangeTo);
    m_btnDone = new QPushButton(VLLocalizedString(VLCustomTimelineRangeTable, QStringLiteral("Done"), QStringLiteral("Done")));
    m_btnDone->setDefault(true);
    layout->addWidget(m_lblTitle, 0, 0, 1, 2);
    layout->addWidget(m_lblFrom, 1, 0, Qt::AlignRight);
    layout->addWidget(m_dpRangeFrom, 1, 1);
    layout->addWidget(m_lblTo, 2, 0, Qt::AlignRight);
    layout->addWidget(m_dpRangeTo, 2, 1);
    layout->addWidget(m_btnDone, 3, 1, Qt::AlignRight);
    m_dpRangeFrom->setValueChangedHandler([this] { onRangeFromChanged(); });
    m_dpRangeTo->setValueChangedHandler([this] { onRangeToChanged(); });
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { close(); });
    m_view->adjustSize();
}

VLTimelineClientDisplayConfig *VLCustomTimelineRangeViewController::displayConfig() const
{
    const auto config = m_displayConfig.lock();
    return dynamic_cast<VLTimelineClientDisplayConfig *>(config.get());
}

void VLCustomTimelineRangeViewController::showRelativeToRect(
    const QRect &rect, QWidget *view, VLTimelineClientDisplayConfig *config)
{
    stopObserving();
    m_displayConfig = config ? config->weak_from_this() : std::weak_ptr<VLContentViewDisplayConfig>();
    initControls();
    m_popover->showRelativeToRect(rect, view, VLPopoverEdgeBelow);
    startObserving();
}

void VLCustomTimelineRangeViewController::close()
{
    stopObserving();
    m_popover->close();
    m_displayConfig.reset();
}

bool VLCustomTimelineRangeViewController::isShown() const
{
    return m_popover->isShown();
}

void VLCustomTimelineRangeViewController::popoverDidClose(VLPopover *)
{
    stopObserving();
    m_displayConfig.reset();
}

void VLCustomTimelineRangeViewController::startObserving()
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config || !config->document())
        return;
    m_observedDocument = config->document();
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    // Undo and redo of a range change arrive as a range notification.
    for (const QString &name : { VLTimelineFormatDidChangedNotification, VLTimelineRangeDidChangedNotification })
        center.addObserver(name, m_observedDocument, [this](const VLNotification &) { initControls(); }, this);
}

void VLCustomTimelineRangeViewController::stopObserving()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    m_observedDocument = nullptr;
}

void VLCustomTimelineRangeViewController::initControls()
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    const bool custom = config && isDate(config->customTimelineStartDate());
    fillRangePicker(m_dpRangeFrom, custom, config ? config->timelineStartDate() : nullDate,
                    config ? config->customTimelineStartDate() : nullDate);
    fillRangePicker(m_dpRangeTo, custom, config ? config->timelineFinishDate() : nullDate,
                    config ? config->customTimelineFinishDate() : nullDate);
}

void VLCustomTimelineRangeViewController::onRangeFromChanged()
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config)
        return;
    const QVariant value = m_dpRangeFrom->objectValue();
    if (!refuseRangeValue(m_dpRangeFrom, value, config->customTimelineStartDate()))
        applyRangeStart(*config, pickedRangeDate(*config, value));
    initControls();
}

void VLCustomTimelineRangeViewController::onRangeToChanged()
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config)
        return;
    const QVariant value = m_dpRangeTo->objectValue();
    if (!refuseRangeValue(m_dpRangeTo, value, config->customTimelineFinishDate()))
        applyRangeFinish(*config, pickedRangeDate(*config, value));
    initControls();
}

// ---- The range rules of both timescale popovers ----

VLDateTime VLCustomTimelineRangeViewController::pickedRangeDate(
    const VLTimelineClientDisplayConfig &config, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return nullDate;
    const VLDateTime date = VLDateTimeFromDate(value.toDateTime());
    if (!isDate(date))
        return nullDate;
    const qint32 unit = config.timelineUnitType()[2];
    return unit <= qint32(VLTimeUnitDay) ? stripTime(date) : date;
}

void VLCustomTimelineRangeViewController::applyRangeStart(VLTimelineClientDisplayConfig &config, VLDateTime start)
{
    if (!isDate(start) || start == config.customTimelineStartDate())
        return;
    const quint64 unit = quint64(config.timelineUnitType()[2]);
    const qint64 tile = qint64(std::max<quint64>(config.timelineTileFactor(), 1));
    VLDateTime finish = config.customTimelineFinishDate();
    if (!isDate(finish) || finish < start)
        finish = addTimeUnits(start, tile - 1, unit);
    config.setTimelineRangeFromDate(start, finish);
}

void VLCustomTimelineRangeViewController::applyRangeFinish(VLTimelineClientDisplayConfig &config, VLDateTime finish)
{
    if (!isDate(finish) || finish == config.customTimelineFinishDate())
        return;
    const quint64 unit = quint64(config.timelineUnitType()[2]);
    const qint64 tile = qint64(std::max<quint64>(config.timelineTileFactor(), 1));
    VLDateTime start = config.customTimelineStartDate();
    if (!isDate(start) || finish < start)
        start = addTimeUnits(finish, -(tile + 1), unit);
    config.setTimelineRangeFromDate(start, finish);
}

void VLCustomTimelineRangeViewController::applyProjectRange(VLTimelineClientDisplayConfig &config)
{
    VLProject *project = config.project();
    if (!project)
        return;
    VLDateTime start = project->effectivStartDate();
    VLDateTime finish = project->effectivFinishDate();
    if (!isDate(start) || !isDate(finish))
        return;
    // Whole days for days and coarser units: the finish's day is included.
    if (config.timelineUnitType()[2] <= qint32(VLTimeUnitDay)) {
        start = stripTime(start);
        finish = stripTime(finish) + VLMinutesPerDay;
    }
    config.setTimelineRangeFromDate(start, finish);
}

bool VLCustomTimelineRangeViewController::refuseRangeValue(VLDatePicker *picker, const QVariant &value, VLDateTime stored)
{
    QString errorKey;
    if (!value.isValid() || value.isNull())
        errorKey = QStringLiteral("ValueNotEmpty");
    else if (!isDate(VLDateTimeFromDate(value.toDateTime())))
        errorKey = QStringLiteral("ValueNotDate");
    if (errorKey.isEmpty()) {
        picker->showRefusal(QString());
        return false;
    }
    picker->showRefusal(VLLocalizedString(VLErrorStringTable, errorKey,
        errorKey == QLatin1String("ValueNotEmpty") ? QStringLiteral("The value must not be empty.")
                                                   : QStringLiteral("The value must be a date.")));
    QApplication::beep();
    picker->setObjectValue(isDate(stored) ? QVariant(dateFromVLDateTime(stored)) : QVariant());
    return true;
}

void VLCustomTimelineRangeViewController::fillRangePicker(
    VLDatePicker *picker, bool enabled, VLDateTime defaultDate, VLDateTime value)
{
    picker->setEnabled(enabled);
    if (!enabled) {
        picker->setObjectValue(QVariant());
        return;
    }
    if (isDate(defaultDate))
        picker->setDefaultDate(dateFromVLDateTime(defaultDate));
    picker->setObjectValue(isDate(value) ? QVariant(dateFromVLDateTime(value)) : QVariant());
}
