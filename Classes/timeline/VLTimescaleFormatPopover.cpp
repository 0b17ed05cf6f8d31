#include "VLTimescaleFormatPopover.h"

#include "VLCommons.h"
#include "VLCustomRangePopover.h"
#include "VLDatePicker.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLProject.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTrackingViewDisplayConfig.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString VLFormatTimescaleTable = QStringLiteral("VLFormatTimescale");
// The width of the labels' column, the same in every section so that the
// controls line up.
constexpr int VLFormatTimescaleLabelColumnWidth = 72;

QString formatTimescaleText(const char *key, const char *fallback)
{
    return VLLocalizedString(VLFormatTimescaleTable, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

QLabel *formatTimescaleBoldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QSpinBox *formatTimescaleSpinBox(const char *name, int minimum)
{
    auto *field = new QSpinBox;
    field->setObjectName(QString::fromLatin1(name));
    // Prefix and suffix count columns of at most the configuration's limit;
    // the count's upper bound depends on the unit and is checked by hand.
    field->setRange(minimum, int(VLTimelineClientDisplayConfig::maximumColumnCount));
    // A typed number counts once the field is left or Return is pressed.
    field->setKeyboardTracking(false);
    field->setMinimumWidth(64);
    return field;
}

} // namespace

VLFormatTimescaleViewController *VLFormatTimescaleViewController::sharedController()
{
    // Lives as long as the process, as the other shared popovers do.
    static VLFormatTimescaleViewController *controller = new VLFormatTimescaleViewController;
    return controller;
}

VLFormatTimescaleViewController::VLFormatTimescaleViewController()
{
    buildView();
    m_popover = new VLPopover(m_view);
    m_popover->setBehavior(VLPopoverBehaviorTransient);
    m_popover->setCanBecomeKey(true);
    m_popover->setDelegate(this);
}

int VLFormatTimescaleViewController::maximumCountForUnit(qint32 unit)
{
    switch (unit) {
    case VLTimeUnitYear: return 10;
    case VLTimeUnitQuarter: return 4;
    case VLTimeUnitMonth: return 12;
    case VLTimeUnitWeek: return 10;
    case VLTimeUnitDay: return 7;
    case VLTimeUnitHour: return 12;
    case VLTimeUnitMinute: return 60;
    default: return 1;
    }
}

void VLFormatTimescaleViewController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLFormatTimescaleView"));
    auto *column = new QVBoxLayout(m_view);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(formatTimescaleBoldLabel(formatTimescaleText("FormatTimeline", "Timescale")));

    // The general section: range, tiers, columns.
    auto *general = new QGridLayout;
    general->setHorizontalSpacing(8);
    general->setVerticalSpacing(6);
    general->setColumnMinimumWidth(0, VLFormatTimescaleLabelColumnWidth);
    general->setColumnStretch(1, 1);
    general->addWidget(new QLabel(formatTimescaleText("Range", "Range:")), 0, 0, Qt::AlignRight);
    m_mxTimelineRange = new QButtonGroup(m_view);
    auto *automatic = new QRadioButton(formatTimescaleText("AutomaticRange", "Automatic"));
    auto *custom = new QRadioButton(formatTimescaleText("CustomRange", "Custom"));
    automatic->setObjectName(QStringLiteral("AutomaticRange"));
    custom->setObjectName(QStringLiteral("CustomRange"));
    m_mxTimelineRange->addButton(automatic, 0);
    m_mxTimelineRange->addButton(custom, 1);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(automatic);
    rangeRow->addWidget(custom);
    rangeRow->addStretch();
    general->addLayout(rangeRow, 0, 1);
    m_dpCustomRangeFrom = new VLDatePicker;
    m_dpCustomRangeTo = new VLDatePicker;
    m_dpCustomRangeFrom->setObjectName(QStringLiteral("dpCustomRangeFrom"));
    m_dpCustomRangeTo->setObjectName(QStringLiteral("dpCustomRangeTo"));
    auto *pickers = new QHBoxLayout;
    for (VLDatePicker *picker : { m_dpCustomRangeFrom, m_dpCustomRangeTo }) {
        picker->setShowsTime(true);
        picker->setMinimumWidth(160);
        pickers->addWidget(picker);
    }
    general->addLayout(pickers, 1, 1);

    general->addWidget(new QLabel(formatTimescaleText("Display", "Display:")), 2, 0, Qt::AlignRight);
    m_pbDisplayType = new QComboBox;
    m_pbDisplayType->setObjectName(QStringLiteral("pbDisplayType"));
    m_pbDisplayType->addItems({ formatTimescaleText("OneTier", "One tier"), formatTimescaleText("TwoTiers", "Two tiers"),
                                formatTimescaleText("ThreeTiers", "Three tiers") });
    general->addWidget(m_pbDisplayType, 2, 1, Qt::AlignLeft);

    general->addWidget(new QLabel(formatTimescaleText("Columns", "Columns:")), 3, 0, Qt::AlignRight);
    auto *counts = new QHBoxLayout;
    m_edtCount = formatTimescaleSpinBox("edtCount", 1);
    m_edtPrefix = formatTimescaleSpinBox("edtPrefix", 0);
    m_edtSuffix = formatTimescaleSpinBox("edtSuffix", 0);
    const auto addCount = [&](const char *key, const char *fallback, QSpinBox *field) {
        auto *label = new QLabel(formatTimescaleText(key, fallback));
        label->setBuddy(field);
        if (counts->count() > 0)
            counts->addSpacing(10);
        counts->addWidget(label);
        counts->addWidget(field);
    };
    addCount("Count", "Count:", m_edtCount);
    addCount("Prefix", "Prefix:", m_edtPrefix);
    addCount("Suffix", "Suffix:", m_edtSuffix);
    counts->addStretch();
    general->addLayout(counts, 3, 1);
    column->addLayout(general);

    for (int row = 0; row < tierCount; ++row)
        column->addWidget(buildTierSection(row));

    auto *buttons = new QHBoxLayout;
    m_btnSaveDefault = new QPushButton(formatTimescaleText("SaveAsDefault", "Save as Default"));
    m_btnReset = new QPushButton(formatTimescaleText("Reset", "Reset"));
    m_btnDone = new QPushButton(formatTimescaleText("Done", "Done"));
    m_btnDone->setDefault(true);
    buttons->addWidget(m_btnSaveDefault);
    buttons->addWidget(m_btnReset);
    buttons->addStretch();
    buttons->addWidget(m_btnDone);
    column->addLayout(buttons);

    QObject::connect(m_mxTimelineRange, &QButtonGroup::idClicked, m_view, [this](int id) { onTimelineRangeChanged(id); });
    m_dpCustomRangeFrom->setValueChangedHandler([this] { onRangeStartChanged(); });
    m_dpCustomRangeTo->setValueChangedHandler([this] { onRangeFinishChanged(); });
    QObject::connect(m_pbDisplayType, &QComboBox::activated, m_view, [this](int index) { onDisplayTypeChanged(index); });
    QObject::connect(m_edtCount, &QSpinBox::valueChanged, m_view, [this](int value) { onCountChanged(value); });
    QObject::connect(m_edtPrefix, &QSpinBox::valueChanged, m_view, [this](int value) { onPrefixChanged(value); });
    QObject::connect(m_edtSuffix, &QSpinBox::valueChanged, m_view, [this](int value) { onSuffixChanged(value); });
    QObject::connect(m_btnSaveDefault, &QPushButton::clicked, m_view, [this] {
        if (VLTimelineClientDisplayConfig *config = displayConfig())
            config->saveDefaults();
    });
    QObject::connect(m_btnReset, &QPushButton::clicked, m_view, [this] {
        if (VLTimelineClientDisplayConfig *config = displayConfig())
            config->resetTimeline();
    });
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { close(); });
}

QWidget *VLFormatTimescaleViewController::buildTierSection(int row)
{
    TierControls &tier = m_tiers[size_t(row)];
    tier.section = new QWidget;
    tier.section->setObjectName(QStringLiteral("TierSection%1").arg(row));
    auto *grid = new QGridLayout(tier.section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(0, VLFormatTimescaleLabelColumnWidth);
    grid->setColumnStretch(2, 1);
    static const char *const titleKeys[] = { "TopTier", "MiddleTier", "BottomTier" };
    static const char *const titleFallbacks[] = { "Top tier", "Middle tier", "Bottom tier" };
    tier.title = formatTimescaleBoldLabel(formatTimescaleText(titleKeys[row], titleFallbacks[row]));
    grid->addWidget(tier.title, 0, 0, 1, 3);

    tier.unit = new QComboBox;
    tier.unit->setObjectName(QStringLiteral("UnitPopUp%1").arg(row));
    static const char *const unitKeys[] = { "Years", "Quarters", "Months", "Weeks", "Days", "Hours", "Minutes" };
    for (const char *key : unitKeys)
        tier.unit->addItem(formatTimescaleText(key, key));
    tier.label = new QComboBox;
    tier.label->setObjectName(QStringLiteral("LabelPopUp%1").arg(row));
    tier.label->setMinimumWidth(200);
    tier.label->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(new QLabel(formatTimescaleText("Unit", "Unit:")), 1, 0, Qt::AlignRight);
    grid->addWidget(tier.unit, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(formatTimescaleText("Label", "Label:")), 2, 0, Qt::AlignRight);
    grid->addWidget(tier.label, 2, 1, 1, 2, Qt::AlignLeft);

    grid->addWidget(new QLabel(formatTimescaleText("Align", "Align:")), 3, 0, Qt::AlignRight);
    tier.align = new QButtonGroup(tier.section);
    tier.align->setExclusive(true);
    auto *segments = new QHBoxLayout;
    segments->setSpacing(0);
    // Segments left, centre, right; their ids are the stored alignments.
    const struct {
        const char *key;
        const char *fallback;
        int id;
    } alignments[] = { { "AlignLeft", "Left", 0 }, { "AlignCenter", "Center", 2 }, { "AlignRight", "Right", 1 } };
    for (const auto &alignment : alignments) {
        auto *segment = new QToolButton;
        segment->setText(formatTimescaleText(alignment.key, alignment.fallback));
        segment->setCheckable(true);
        segment->setObjectName(QString::fromLatin1(alignment.key));
        tier.align->addButton(segment, alignment.id);
        segments->addWidget(segment);
    }
    segments->addStretch();
    grid->addLayout(segments, 3, 1, 1, 2);

    QObject::connect(tier.unit, &QComboBox::activated, m_view, [this, row](int index) {
        if (VLTimelineClientDisplayConfig *config = displayConfig())
            config->setTimelineUnitType(qint32(index), quint64(row));
    });
    QObject::connect(tier.label, &QComboBox::activated, m_view, [this, row](int index) {
        VLTimelineClientDisplayConfig *config = displayConfig();
        const QVariant format = m_tiers[size_t(row)].label->itemData(index);
        if (config && format.isValid())
            config->setTimelineDisplayFormat(format.toULongLong(), quint64(row));
    });
    QObject::connect(tier.align, &QButtonGroup::idClicked, m_view, [this, row](int id) {
        if (VLTimelineClientDisplayConfig *config = displayConfig())
            config->setTimelineTextAlignment(quint64(id), quint64(row));
    });
    return tier.section;
}

VLTimelineClientDisplayConfig *VLFormatTimescaleViewController::displayConfig() const
{
    const auto config = m_displayConfig.lock();
    return dynamic_cast<VLTimelineClientDisplayConfig *>(config.get());
}

void VLFormatTimescaleViewController::showRelativeToRect(
    const QRect &rect, QWidget *view, VLTimelineClientDisplayConfig *config)
{
    stopObserving();
    m_displayConfig = config ? config->weak_from_this() : std::weak_ptr<VLContentViewDisplayConfig>();
    m_shownRect = rect;
    m_shownView = view;
    initControls();
    m_view->adjustSize();
    m_popover->showRelativeToRect(rect, view, VLPopoverEdgeBelow);
    startObserving();
}

void VLFormatTimescaleViewController::close()
{
    stopObserving();
    m_popover->close();
    m_displayConfig.reset();
}

bool VLFormatTimescaleViewController::isShown() const
{
    return m_popover->isShown();
}

void VLFormatTimescaleViewController::popoverDidClose(VLPopover *)
{
    stopObserving();
}

void VLFormatTimescaleViewController::startObserving()
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config || !config->document())
        return;
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    for (const QString &name : { VLTimelineFormatDidChangedNotification, VLTimelineRangeDidChangedNotification })
        center.addObserver(name, config->document(), [this](const VLNotification &) { initControls(); }, this);
}

void VLFormatTimescaleViewController::stopObserving()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

void VLFormatTimescaleViewController::initControls()
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config)
        return;
    // Filling the controls is no edit of the configuration.
    const bool wasFilling = std::exchange(m_filling, true);
    const bool custom = isDate(config->customTimelineStartDate());
    m_mxTimelineRange->button(custom ? 1 : 0)->setChecked(true);
    VLCustomTimelineRangeViewController::fillRangePicker(
        m_dpCustomRangeFrom, custom, config->timelineStartDate(), config->customTimelineStartDate());
    VLCustomTimelineRangeViewController::fillRangePicker(
        m_dpCustomRangeTo, custom, config->timelineFinishDate(), config->customTimelineFinishDate());

    m_pbDisplayType->setCurrentIndex(std::clamp(config->timelineDisplayType(), 1, 3) - 1);
    tile();

    m_edtCount->setValue(int(config->timelineTileFactor()));
    m_edtPrefix->setValue(int(config->timelinePrefix()));
    m_edtSuffix->setValue(int(config->timelineSuffix()));
    // Columns around the plan belong to the automatic range of the Gantt charts.
    const bool aroundPlan = !custom
        && (dynamic_cast<VLGanttViewDisplayConfig *>(config) || dynamic_cast<VLTrackingViewDisplayConfig *>(config));
    m_edtPrefix->setEnabled(aroundPlan);
    m_edtSuffix->setEnabled(aroundPlan);

    for (int row = 0; row < tierCount; ++row) {
        TierControls &tier = m_tiers[size_t(row)];
        tier.unit->setCurrentIndex(std::clamp<int>(config->timelineUnitType()[size_t(row)], 0, 6));
        setupTimelineFormats(row);
        if (QAbstractButton *segment = tier.align->button(int(config->timelineTextAlignment()[size_t(row)])))
            segment->setChecked(true);
    }
    m_filling = wasFilling;
}

void VLFormatTimescaleViewController::setupTimelineFormats(int row)
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    QComboBox *popUp = m_tiers[size_t(row)].label;
    popUp->clear();
    if (!config)
        return;
    const VLTimelineFormatRange range
        = VLTimelineClientDisplayConfig::formatRangeForTimelineUnitType(config->timelineUnitType()[size_t(row)]);
    QString previous;
    int repeat = 2;
    for (quint64 format = range.location; format < range.location + range.length; ++format) {
        const QString sample = config->displayValueForTimelineFormat(format);
        if (sample.isEmpty())
            continue;
        // Formats that read alike today are told apart by a number.
        QString title = sample;
        if (sample == previous) {
            title = sample + QStringLiteral(" (%1)").arg(repeat++);
        } else {
            previous = sample;
            repeat = 2;
        }
        popUp->addItem(title, QVariant::fromValue(format));
    }
    popUp->setCurrentIndex(popUp->findData(QVariant::fromValue(config->timelineDisplayFormat()[size_t(row)])));
}

void VLFormatTimescaleViewController::tile()
{
    const int shown = m_pbDisplayType->currentIndex() + 1;
    if (shown == m_currentNumberOfViews)
        return;
    // The sections shown from the bottom up, the topmost always titled as
    // the top tier.
    m_tiers[0].section->setVisible(shown == 3);
    m_tiers[1].section->setVisible(shown >= 2);
    m_tiers[2].section->setVisible(true);
    m_tiers[0].title->setText(formatTimescaleText("TopTier", "Top tier"));
    m_tiers[1].title->setText(shown == 3 ? formatTimescaleText("MiddleTier", "Middle tier")
                                         : formatTimescaleText("TopTier", "Top tier"));
    m_tiers[2].title->setText(shown == 1 ? formatTimescaleText("TopTier", "Top tier")
                                         : formatTimescaleText("BottomTier", "Bottom tier"));
    m_currentNumberOfViews = shown;
    m_view->adjustSize();
    // A shown popover takes the new size where it stands.
    if (m_popover && m_popover->isShown() && m_shownView)
        m_popover->showRelativeToRect(m_shownRect, m_shownView, VLPopoverEdgeBelow);
}

void VLFormatTimescaleViewController::onTimelineRangeChanged(int row)
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config || m_filling)
        return;
    if (row == 0)
        config->setTimelineRangeFromDate(nullDate, nullDate);
    else
        VLCustomTimelineRangeViewController::applyProjectRange(*config);
    initControls();
}

void VLFormatTimescaleViewController::onRangeStartChanged()
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config || m_filling)
        return;
    const QVariant value = m_dpCustomRangeFrom->objectValue();
    if (!VLCustomTimelineRangeViewController::refuseRangeValue(
            m_dpCustomRangeFrom, value, config->customTimelineStartDate()))
        VLCustomTimelineRangeViewController::applyRangeStart(
            *config, VLCustomTimelineRangeViewController::pickedRangeDate(*config, value));
    initControls();
}

void VLFormatTimescaleViewController::onRangeFinishChanged()
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config || m_filling)
        return;
    const QVariant value = m_dpCustomRangeTo->objectValue();
    if (!VLCustomTimelineRangeViewController::refuseRangeValue(
            m_dpCustomRangeTo, value, config->customTimelineFinishDate()))
        VLCustomTimelineRangeViewController::applyRangeFinish(
            *config, VLCustomTimelineRangeViewController::pickedRangeDate(*config, value));
    initControls();
}

void VLFormatTimescaleViewController::onDisplayTypeChanged(int index)
{
    tile();
    if (VLTimelineClientDisplayConfig *config = displayConfig(); config && !m_filling)
        config->setTimelineDisplayType(qint32(index + 1));
}

void VLFormatTimescaleViewController::onCountChanged(int value)
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config || m_filling)
        return;
    const int maximum = maximumCountForUnit(config->timelineUnitType()[2]);
    // Too large a count is put back to the unit's largest, and not applied.
    if (value > maximum) {
        const QSignalBlocker quiet(m_edtCount);
        m_edtCount->setValue(maximum);
        return;
    }
    config->setTimelineTileFactor(quint64(std::max(value, 1)));
}

void VLFormatTimescaleViewController::onPrefixChanged(int value)
{
    if (VLTimelineClientDisplayConfig *config = displayConfig(); config && !m_filling)
        config->setTimelinePrefix(quint64(std::max(value, 0)));
}

void VLFormatTimescaleViewController::onSuffixChanged(int value)
{
    if (VLTimelineClientDisplayConfig *config = displayConfig(); config && !m_filling)
        config->setTimelineSuffix(quint64(std::max(value, 0)));
}
