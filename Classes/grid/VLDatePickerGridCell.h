// The cell of every date column. It shows a date (with its time of day when
// the column shows time), edits it in a fixed editing pattern split into date
// parts: the caret always covers one whole part, a typed separator moves to
// the next part, the arrow keys of the drop-down calendar step the part at
// the caret. A button in the focused cell, the down arrow in the editor, or
// an edit started with the pop-up flag opens the shared drop-down calendar
// (VLCalendarWindow) under the cell.
#pragma once

#include "VLCalendarDropDownCell.h"
#include "VLDateTime.h"
#include "VLGridDropDownButton.h"
#include "VLTextGridCell.h"

#include <memory>

class VLCalendarWindow;
class VLDateFormatter;
class VLDatePickerGridFormatter;

inline const QString VLDateTimeBoxWillPopUpNotification = QStringLiteral("VLDateTimeBoxWillPopUp");
inline const QString VLDateTimeBoxWillDismissNotification = QStringLiteral("VLDateTimeBoxWillDismiss");

class VLDatePickerGridCell : public VLTextGridCell, public VLCalendarDropDownCell, public VLGridDropDownButton
{
public:
    VLDatePickerGridCell();
    ~VLDatePickerGridCell() override;
    QString className() const override;
    void updateValues(const VLTextGridCell &other) override;

    bool showsTime() const { return m_showsTime; }
    // Switches the display and the edit pattern between date and time and
    // date only.
    void setShowsTime(bool showsTime);
    const QString &editFormat() const { return m_editFormat; }
    void setEditFormat(const QString &format);
    VLDateTime defaultDate() const override { return m_defaultDate; }
    void setDefaultDate(VLDateTime date);
    VLDateTime currentDate() const override { return m_currentDate; }
    // Also the object value (as a number) when the date differs.
    void setCurrentDate(VLDateTime date);
    VLDateFormatter &dateFormatter() const;

    // ---- Date parts of the field editor's text ----
    VLTextRange datePartRangeForLocation(qsizetype location, int *partIndex) const;
    VLTextRange dateRangePartForPartIndex(int partIndex) const;
    void selectPriorDatePart() override;
    void selectNextDatePart() override;
    void incDatePart() override { stepDatePart(1); }
    void decDatePart() override { stepDatePart(-1); }
    // Opens the calendar under the focused cell; returns when it closed.
    void popUp() override;
    bool isPoppedUp() const override { return m_popUp != nullptr; }

    // ---- Text cell ----
    void setObjectValue(const QVariant &value) override;
    void currentLocaleDidChange() override;
    QRectF textRectForCellRect(const QRectF &cellRect) const override;
    QRectF buttonRectForCellRect(const QRectF &cellRect) const override;
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;
    // The text the cell shows in the rectangle: the date with its time, or
    // the date alone where a wide date with its time does not fit (cut only
    // when the date alone does not fit either).
    QString shownStringForCellRect(const QRectF &cellRect);
    // The column width (at scale 1) in which the longest date of the
    // locale shows whole in the font of the style (the rows' style for the
    // column), with its time where the cell shows time, beside the button.
    double widthForWholeDates(VLCellStyle *style);
    void editWithFrame(const QRectF &cellRect, QWidget *view, VLTextView *editor, const QEvent *event, bool select,
        bool popup) override;
    void updateFieldEditor(VLTextView *editor, bool resize) const override;
    // The display string; the editing string while the editor is filled.
    QString stringValue() const override;
    bool keyDown(const QRectF &, QWidget *) override { return false; }
    void endEditing(VLTextView *editor) override;
    bool isEntryAcceptable(const QString &string, QVariant *newObject, QString *errorDescription) const override;
    bool doCommandBySelector(VLTextView *editor, VLGridEditorCommand command) override;
    bool shouldChangeTextInRange(VLTextView *editor, const VLTextRange &range, const QString &replacement) override;
    void editorSelectionDidChange(VLTextView *editor) override;
    void takeEntryDefaults(const VLEntry *entry) override;
    void setShowsDatesWithTime(bool shows) override { setShowsTime(shows); }

    // ---- VLCalendarDropDownCell: what the calendar asks while it is open ----
    QWidget *controlView() const override { return VLTextGridCell::controlView(); }
    QRect textCellRect() const override { return lastValidFrame().toAlignedRect(); }
    bool isWantedEvent(const QPoint &globalPosition) const override;
    void setObjectValue(const QDateTime &date) override;
    QWidget *fieldEditor() const override;
    void updateFieldEditor() override;
    void drawNow() override;
    void showEditor() override { VLTextGridCell::showEditor(); }

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
    VLTextGridCell &dropDownCell() override { return *this; }

private:
    void stepDatePart(int direction);
    void selectPart(VLTextView *editor, int partIndex);
    // The last part index the formatter has.
    int lastPartIndex() const;

    std::shared_ptr<VLDatePickerGridFormatter> m_dateFormatter;
    VLDateTime m_currentDate = nullDate;
    VLDateTime m_defaultDate = nullDate;
    bool m_showsTime = true;
    QString m_editFormat;
    VLCalendarWindow *m_popUp = nullptr;
    bool m_changingText = false;
    mutable bool m_fillingEditor = false;
};
