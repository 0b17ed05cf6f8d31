// The popover in which the user formats the timescale of the current view:
// automatic or custom range, the number of tiers, how many bottom units one
// column spans (count) and how many columns come before and after the plan
// (prefix, suffix), and for each tier its unit, label format and alignment;
// the settings can be stored as the view's defaults or reset to them.
//
// Every change goes straight into the view's VLTimelineClientDisplayConfig,
// whose setters register one undo step each and post the notifications the
// header and the charts redraw from. While the popover shows, every timescale
// notification of the document fills the controls again, so undo, redo and
// edits elsewhere show at once.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QtGlobal>

#include <array>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class VLContentViewDisplayConfig;
class VLDatePicker;
class VLPopover;
class VLTimelineClientDisplayConfig;

class VLFormatTimescaleViewController : private VLPopoverDelegate
{
public:
    // Tier sections: 0 the top tier, 1 the middle tier, 2 the bottom tier.
    static constexpr int tierCount = 3;

    static VLFormatTimescaleViewController *sharedController();

    // Shows the popover below rect of view for the configuration, or moves
    // it there when it shows already.
    void showRelativeToRect(const QRect &rect, QWidget *view, VLTimelineClientDisplayConfig *config);
    // Stops following the configuration, closes and forgets it.
    void close();
    bool isShown() const;
    void initControls();
    // Shows the tier sections for the chosen number of tiers.
    void tile();

    // The largest count (columns per bottom unit) of a bottom unit.
    static int maximumCountForUnit(qint32 unit);

    VLTimelineClientDisplayConfig *displayConfig() const;
    VLPopover *popover() const { return m_popover; }
    QWidget *view() const { return m_view; }
    QButtonGroup *rangeGroup() const { return m_mxTimelineRange; }
    VLDatePicker *rangeFromPicker() const { return m_dpCustomRangeFrom; }
    VLDatePicker *rangeToPicker() const { return m_dpCustomRangeTo; }
    QComboBox *displayTypePopUp() const { return m_pbDisplayType; }
    QSpinBox *countField() const { return m_edtCount; }
    QSpinBox *prefixField() const { return m_edtPrefix; }
    QSpinBox *suffixField() const { return m_edtSuffix; }
    // The controls of the section that edits a tier row.
    QWidget *tierSection(int row) const { return m_tiers[size_t(row)].section; }
    QLabel *tierTitle(int row) const { return m_tiers[size_t(row)].title; }
    QComboBox *unitPopUp(int row) const { return m_tiers[size_t(row)].unit; }
    QComboBox *labelPopUp(int row) const { return m_tiers[size_t(row)].label; }
    QButtonGroup *alignGroup(int row) const { return m_tiers[size_t(row)].align; }
    QPushButton *saveDefaultButton() const { return m_btnSaveDefault; }
    QPushButton *resetButton() const { return m_btnReset; }
    QPushButton *doneButton() const { return m_btnDone; }
    int currentNumberOfViews() const { return m_currentNumberOfViews; }

private:
    struct TierControls {
        QWidget *section = nullptr;
        QLabel *title = nullptr;
        QComboBox *unit = nullptr;
        QComboBox *label = nullptr;
        QButtonGroup *align = nullptr;
    };

    VLFormatTimescaleViewController();
    void buildView();
    QWidget *buildTierSection(int row);
    void setupTimelineFormats(int row);
    void startObserving();
    void stopObserving();
    void popoverDidClose(VLPopover *popover) override;

    void onTimelineRangeChanged(int row);
    void onRangeStartChanged();
    void onRangeFinishChanged();
    void onDisplayTypeChanged(int index);
    void onCountChanged(int value);
    void onPrefixChanged(int value);
    void onSuffixChanged(int value);

    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    QButtonGroup *m_mxTimelineRange = nullptr;
    VLDatePicker *m_dpCustomRangeFrom = nullptr;
    VLDatePicker *m_dpCustomRangeTo = nullptr;
    QComboBox *m_pbDisplayType = nullptr;
    QSpinBox *m_edtCount = nullptr;
    QSpinBox *m_edtPrefix = nullptr;
    QSpinBox *m_edtSuffix = nullptr;
    std::array<TierControls, tierCount> m_tiers;
    QPushButton *m_btnSaveDefault = nullptr;
    QPushButton *m_btnReset = nullptr;
    QPushButton *m_btnDone = nullptr;
    int m_currentNumberOfViews = 3;
    bool m_filling = false;
    QRect m_shownRect;
    QPointer<QWidget> m_shownView;
    // Held weakly: a document closed while the popover shows leaves nothing
    // to call.
    std::weak_ptr<VLContentViewDisplayConfig> m_displayConfig;
};
