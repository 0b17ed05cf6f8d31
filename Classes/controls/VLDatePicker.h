// A one-line field for a date, or a date and time, with a small calendar
// button at its right end. The text is edited part by part; the button opens
// a popover under the field with the mini calendar shared by all date fields,
// in which a click on a day puts that day into the text. The value changes
// when the edit is committed (Return, Tab, leaving the field).
#pragma once

#include "VLMiniCalendarDelegate.h"
#include "VLPickerFieldEditor.h"

#include <functional>
#include <memory>

class VLDatePickerCell;
class VLMiniCalendar;

class VLDatePicker : public VLPickerFieldEditor, private VLMiniCalendarDelegate
{
public:
    // Shows refused input beside a rectangle of a view; an empty message
    // closes what is shown. Tests put a recorder in its place.
    using RefusalPresenter = std::function<void(QWidget *view, const QRect &rect, const QString &message)>;
    static void setRefusalPresenter(RefusalPresenter presenter);

    explicit VLDatePicker(QWidget *parent = nullptr);
    ~VLDatePicker() override;

    VLDatePickerCell *dateCell() const { return m_dateCell.get(); }
    QDateTime defaultDate() const;
    void setDefaultDate(const QDateTime &date);
    bool showsTime() const;
    void setShowsTime(bool showsTime);
    bool drawsImage() const;
    void setDrawsImage(bool draws);

    QRect buttonRect() const;
    bool isButtonDown() const { return m_buttonDown; }
    // The popover with the shared calendar, shown for this field.
    bool isPopoverShown() const;
    bool popoverWillShow() const { return m_popoverWillShow; }
    void showPopover();
    void closePopover();
    // The button toggles the popover.
    void didClickWithinButton();
    // The one calendar of all date fields' popovers.
    static VLMiniCalendar *sharedCalendar();

    void cancelOperation() override;

    // The cell's reports while the field is edited.
    void calendarFollowsText();
    void calendarFollowsDate(const QDateTime &date);
    void showRefusal(const QString &message);

    QSize sizeHint() const override;
    // Never narrower than the widest date it shows, whole, beside the
    // button: a narrower field scrolls the date's first digits away.
    QSize minimumSizeHint() const override;

protected:
    bool keepsEditOnFocusLoss() const override;
    void editingWillEnd() override;
    void reportRefusal(const QString &error) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void miniCaledarDidChangeYear(VLMiniCalendar *calendar, qint64 year, qint64 month) override;
    void miniCaledarDidGoToToday(VLMiniCalendar *calendar, VLDateTime today) override;
    void miniCaledarCurDateDidChange(VLMiniCalendar *calendar, VLDateTime date) override;
    void calendarSelects(const QVariant &date);
    void placePopover();

    std::unique_ptr<VLDatePickerCell> m_dateCell;
    bool m_buttonDown = false;
    bool m_popoverWillShow = false;
};
