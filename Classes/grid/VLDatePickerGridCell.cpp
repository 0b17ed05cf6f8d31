#include "VLDatePickerGridCell.h"

#include "VLCalendarWindow.h"
#include "VLDateFormatter.h"
#include "VLDateTexts.h"
#include "VLEntry.h"
#include "VLGridCellFormatter.h"
#include "VLGridView.h"
#include "VLICUDateFormat.h"
#include "VLNotificationCenter.h"
#include "VLPickerCell.h"
#include "VLSharedCalendar.h"
#include "VLTextRange.h"
#include "VLTextView.h"
#include "VLUserInteraction.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>

#include <cmath>

// The date cell's formatter: medium date and short time for display, the
// edit pattern for editing and parsing.
class VLDatePickerGridFormatter : public VLGridCellFormatter
{
public:
    VLDateFormatter editing;
    std::unique_ptr<VLICUDateFormat> display;
    // The date without its time, for a cell too narrow for both.
    std::unique_ptr<VLICUDateFormat> dateOnly;

    void setShowsTime(bool showsTime)
    {
        display = std::make_unique<VLICUDateFormat>(VLICUDateFormat::MediumStyle,
            showsTime ? VLICUDateFormat::ShortStyle : VLICUDateFormat::NoStyle,
            VLSharedCalendar::shared().localeId());
        dateOnly = showsTime ? std::make_unique<VLICUDateFormat>(VLICUDateFormat::MediumStyle,
                                   VLICUDateFormat::NoStyle, VLSharedCalendar::shared().localeId())
                             : nullptr;
    }
    static QDateTime dateOf(const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return QDateTime();
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime();
        bool isNumber = false;
        const qint64 minutes = value.toLongLong(&isNumber);
        return isNumber && isDate(VLDateTime(minutes)) ? dateFromVLDateTime(minutes) : QDateTime();
    }
    QString stringForObjectValue(const QVariant &value) const override
    {
        const QDateTime date = dateOf(value);
        return date.isValid() && display ? display->format(date) : QString();
    }
    bool getObjectValue(QVariant *value, const QString &string, QString *errorDescription) const override
    {
        return editing.getObjectValue(value, string, errorDescription);
    }
};

VLDatePickerGridCell::VLDatePickerGridCell()
    : m_dateFormatter(std::make_shared<VLDatePickerGridFormatter>())
    , m_defaultDate(today())
{
    setWraps(false);
    setFormatter(m_dateFormatter);
    m_dateFormatter->editing.setCalendar(VLSharedCalendar::shared());
    m_dateFormatter->editing.setDefaultDate(dateFromVLDateTime(m_defaultDate));
    setShowsTime(true);
}

VLDatePickerGridCell::~VLDatePickerGridCell()
{
    if (m_popUp)
        m_popUp->cellWillGoAway(this);
}

QString VLDatePickerGridCell::className() const
{
    return QStringLiteral("VLDatePickerGridCell");
}

std::unique_ptr<VLTextGridCell> VLDatePickerGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLDatePickerGridCell>();
}

void VLDatePickerGridCell::updateValues(const VLTextGridCell &other)
{
    VLTextGridCell::updateValues(other);
    // The copy keeps a formatter of its own: its typing state and default
    // date are the edit's.
    setFormatter(m_dateFormatter);
    if (const auto *date = dynamic_cast<const VLDatePickerGridCell *>(&other)) {
        m_showsTime = date->m_showsTime;
        m_dateFormatter->setShowsTime(m_showsTime);
        setEditFormat(date->m_editFormat);
        setDefaultDate(date->m_defaultDate);
        setCurrentDate(date->m_currentDate);
    }
    VLTextGridCell::setObjectValue(other.objectValue());
}

VLDateFormatter &VLDatePickerGridCell::dateFormatter() const
{
    return m_dateFormatter->editing;
}

void VLDatePickerGridCell::setShowsTime(bool showsTime)
{
    m_showsTime = showsTime;
    m_dateFormatter->setShowsTime(showsTime);
    const QVariantMap formats = dateTimeFormats();
    setEditFormat(formats.value(showsTime ? VLLongDateFormatStringKey : VLShortDateFormatStringKey).toString());
    VLTextGridCell::setObjectValue(objectValue());
}

void VLDatePickerGridCell::setEditFormat(const QString &format)
{
    m_editFormat = format;
    m_dateFormatter->editing.setEditingFormat(format);
    m_dateFormatter->editing.setPlaceHolderString(format.toLower());
}

void VLDatePickerGridCell::setDefaultDate(VLDateTime date)
{
    m_defaultDate = date;
    m_dateFormatter->editing.setDefaultDate(isDate(date) ? dateFromVLDateTime(date) : QDateTime());
}

void VLDatePickerGridCell::setCurrentDate(VLDateTime date)
{
    if (date == m_currentDate)
        return;
    m_currentDate = date;
    setObjectValue(isDate(date) ? QVariant(qint64(date)) : QVariant());
}

void VLDatePickerGridCell::currentLocaleDidChange()
{
    m_dateFormatter->editing.setCalendar(VLSharedCalendar::shared());
    setShowsTime(m_showsTime);
}

void VLDatePickerGridCell::setObjectValue(const QVariant &value)
{
    VLTextGridCell::setObjectValue(value);
    if (!value.isValid() || value.isNull()) {
        m_currentDate = nullDate;
        return;
    }
    const QDateTime date = VLDatePickerGridFormatter::dateOf(value);
    if (date.isValid())
        m_currentDate = VLDateTimeFromDate(date);
}

void VLDatePickerGridCell::setObjectValue(const QDateTime &date)
{
    setObjectValue(QVariant(date));
}

QString VLDatePickerGridCell::stringValue() const
{
    if (m_fillingEditor)
        return m_dateFormatter->editing.editingStringForObjectValue(
            QVariant(VLDatePickerGridFormatter::dateOf(objectValue())));
    return m_dateFormatter->stringForObjectValue(objectValue());
}

// ---- Geometry and drawing ----

QRectF VLDatePickerGridCell::textRectForCellRect(const QRectF &cellRect) const
{
    QRectF rect = VLTextGridCell::textRectForCellRect(cellRect);
    if (!printing())
        rect.setWidth(std::max(0.0, rect.width() - buttonRectForCellRect(cellRect).width()));
    return rect;
}

QRectF VLDatePickerGridCell::buttonRectForCellRect(const QRectF &cellRect) const
{
    const double button = 13 * (scaleFactor() < 1 ? scaleFactor() : 1);
    return { cellRect.x() + cellRect.width() - button, cellRect.y() + cellRect.height() - button, button, button };
}

QString VLDatePickerGridCell::shownStringForCellRect(const QRectF &cellRect)
{
    const QString full = m_dateFormatter->stringForObjectValue(objectValue());
    const QDateTime date = VLDatePickerGridFormatter::dateOf(objectValue());
    if (!m_showsTime || full.isEmpty() || !m_dateFormatter->dateOnly || !date.isValid())
        return full;
    // A date cut in the middle is no date: the time goes first. Whether it
    // goes is decided on a wide date and time of the locale rather than on
    // this cell's own text, so that a column shows one form in every row.
    QDateTime wideDate = date;
    wideDate.setDate(QDate(2000, 12, 28));
    wideDate.setTime(QTime(22, 58));
    const QString wide = m_dateFormatter->display->format(wideDate);
    const QSizeF container = containerSizeForCellRect(cellRect);
    setDisplayString(wide);
    const QList<TextLine> lines = layoutLinesForSize(container);
    setDisplayString(full);
    const bool fits = !lines.isEmpty() && lines.first().shown == wide && lines.first().used.width() <= container.width();
    return fits ? full : m_dateFormatter->dateOnly->format(date);
}

double VLDatePickerGridCell::widthForWholeDates(VLCellStyle *style)
{
    if (!m_dateFormatter->display)
        return 0;
    VLCellStyle *keptStyle = cellStyle();
    setCellStyle(style);
    // Month names differ in width: the widest one with a two-digit day and
    // the longest time of day.
    const QString kept = VLTextGridCell::stringValue();
    QDateTime sample = dateFromVLDateTime(0);
    sample.setTime(QTime(22, 58));
    const QSizeF unbounded(10000, 100);
    double text = 0;
    for (int month = 1; month <= 12; ++month) {
        sample.setDate(QDate(2000, month, 28));
        setDisplayString(m_dateFormatter->display->format(sample));
        for (const TextLine &line : layoutLinesForSize(unbounded))
            text = std::max(text, line.used.width());
    }
    setDisplayString(kept);
    setCellStyle(keptStyle);
    // The container is a point narrower than the text rectangle, which
    // leaves the cell's margins and the button beside it.
    const QRectF probe(0, 0, 1000, 100);
    return std::ceil(text + 1 + probe.width() - textRectForCellRect(probe).width());
}

void VLDatePickerGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    if (view)
        rememberView(cellRect, view);
    const QString full = m_dateFormatter->stringForObjectValue(objectValue());
    const QString shown = inEditing() ? full : shownStringForCellRect(cellRect);
    if (shown != full)
        setDisplayString(shown);
    VLTextGridCell::drawWithFrame(cellRect, view, painter);
    if (shown != full)
        setDisplayString(full);
    if (!isPastLastData() && focused() && isEnabled() && isEditable())
        drawDownArrowInRect(buttonRectForCellRect(cellRect), painter);
}

// ---- Editing ----

QWidget *VLDatePickerGridCell::fieldEditor() const
{
    return currentEditorOfControlView();
}

void VLDatePickerGridCell::updateFieldEditor(VLTextView *editor, bool resize) const
{
    if (!editor)
        return;
    m_fillingEditor = true;
    VLTextGridCell::updateFieldEditor(editor, false);
    m_fillingEditor = false;
    if (!resize)
        return;
    const QSizeF used = editor->document()->size();
    const double width = textRectForCellRect(lastValidFrame()).width();
    editor->resize(int(std::ceil(std::max(width, used.width() * scaleFactor()))),
        int(std::ceil(used.height() * scaleFactor())));
    if (auto *grid = dynamic_cast<VLGridView *>(controlView()))
        grid->updateEditorClipViewFrame();
}

void VLDatePickerGridCell::updateFieldEditor()
{
    VLTextView *editor = currentEditorOfControlView();
    if (!editor)
        return;
    m_changingText = true;
    updateFieldEditor(editor, true);
    VLGridEditorSelect(editor, { 0, 2 });
    m_changingText = false;
}

void VLDatePickerGridCell::drawNow()
{
    if (QWidget *view = controlView())
        view->repaint(lastValidFrame().toAlignedRect());
}

void VLDatePickerGridCell::editWithFrame(const QRectF &cellRect, QWidget *view, VLTextView *editor,
    const QEvent *event, bool, bool popup)
{
    if (!popup) {
        VLTextGridCell::editWithFrame(cellRect, view, editor, event, false, false);
        return;
    }
    VLTextGridCell::editWithFrame(cellRect, view, editor, nullptr, false, false);
    if (currentEditorOfControlView() == editor && editor)
        selectPart(editor, 0);
    schedulePopUp(200);
}

void VLDatePickerGridCell::endEditing(VLTextView *editor)
{
    if (m_popUp)
        m_popUp->closePopup();
    VLTextGridCell::endEditing(editor);
}

void VLDatePickerGridCell::takeEntryDefaults(const VLEntry *entry)
{
    if (!entry)
        return;
    const VLDateTime date = entry->defaultDateForColumn(identifier());
    if (isDate(date))
        setDefaultDate(date);
}

bool VLDatePickerGridCell::isEntryAcceptable(const QString &string, QVariant *newObject,
    QString *errorDescription) const
{
    const auto give = [newObject](const QVariant &value) {
        if (newObject)
            *newObject = value;
        return true;
    };
    // An empty field, or one that shows the placeholder, clears the date.
    if (string.isEmpty() || string == m_editFormat.toLower())
        return give(QVariant());
    QVariant parsed;
    QString error;
    if (!m_dateFormatter->editing.getObjectValue(&parsed, string, &error)) {
        if (errorDescription)
            *errorDescription = error;
        return false;
    }
    const QDateTime date = VLDatePickerGridFormatter::dateOf(parsed);
    if (!date.isValid())
        return give(QVariant());
    if (m_showsTime || !isDate(m_currentDate))
        return give(QVariant(date));
    // A date-only column keeps the time of day the value had.
    const VLDateTime day = VLDateTimeFromDate(date);
    return give(QVariant(dateFromVLDateTime(day - minutesSinceMidnight(day) + minutesSinceMidnight(m_currentDate))));
}

bool VLDatePickerGridCell::shouldChangeTextInRange(VLTextView *editor, const VLTextRange &range,
    const QString &replacement)
{
    if (!editor || m_changingText)
        return true;
    if (!shouldChangeText(replacement))
        return false;
    if (replacement.isEmpty())
        return true;
    for (const QChar c : replacement) {
        if (c.isPunct() || c.isSpace()) {
            selectNextDatePart();
            return false;
        }
    }
    const QString original = editor->toPlainText();
    QString proposed = original;
    proposed.replace(range.location, range.length, replacement);
    VLTextRange selection { range.location + 1, 0 };
    QString error;
    const bool accepted
        = m_dateFormatter->editing.isPartialStringValid(&proposed, &selection, original, range, &error);
    if (!accepted && !error.isEmpty())
        return false;
    m_changingText = true;
    VLGridEditorReplaceText(editor, proposed, selection);
    m_changingText = false;
    return false;
}

void VLDatePickerGridCell::editorSelectionDidChange(VLTextView *editor)
{
    // A click puts the selection on the whole date part it lands in.
    if (m_changingText || !editor || QGuiApplication::mouseButtons() == Qt::NoButton)
        return;
    const VLTextRange selection = VLGridEditorSelection(editor);
    const QString text = editor->toPlainText();
    if (text.isEmpty() || selection.length == text.length())
        return;
    const VLTextRange part = datePartRangeForLocation(selection.location, nullptr);
    if (part == selection || part.location < 0)
        return;
    m_changingText = true;
    VLGridEditorSelect(editor, part);
    m_changingText = false;
}

bool VLDatePickerGridCell::doCommandBySelector(VLTextView *editor, VLGridEditorCommand command)
{
    switch (command) {
    case VLGridEditorCommand::DeleteBackward:
    case VLGridEditorCommand::DeleteForward:
        setObjectValue(QVariant());
        m_changingText = true;
        updateFieldEditor(editor, true);
        VLGridEditorSelect(editor, { 0, 2 });
        m_changingText = false;
        return true;
    case VLGridEditorCommand::MoveUp:
        return true;
    case VLGridEditorCommand::MoveDown:
        rememberFocusedCellFrame();
        popUp();
        return true;
    case VLGridEditorCommand::MoveLeft:
        selectPriorDatePart();
        return true;
    case VLGridEditorCommand::MoveRight:
        selectNextDatePart();
        return true;
    case VLGridEditorCommand::Cut:
        VLUserInteraction::current()->beep();
        return true;
    case VLGridEditorCommand::Paste: {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (pasted.isEmpty())
            return true;
        QVariant parsed;
        QString error;
        const QDateTime date = m_dateFormatter->editing.getObjectValue(&parsed, pasted, &error)
            ? VLDatePickerGridFormatter::dateOf(parsed)
            : QDateTime();
        if (!date.isValid()) {
            VLUserInteraction::current()->beep();
            return true;
        }
        m_changingText = true;
        VLGridEditorReplaceText(editor, m_dateFormatter->editing.editingStringForObjectValue(QVariant(date)), { 0, 2 });
        m_changingText = false;
        return true;
    }
    case VLGridEditorCommand::Copy:
        return false;
    }
    return false;
}

// ---- Date parts ----

int VLDatePickerGridCell::lastPartIndex() const
{
    return std::max(0, int(m_dateFormatter->editing.dateParts().size()) - 1);
}

VLTextRange VLDatePickerGridCell::datePartRangeForLocation(qsizetype location, int *partIndex) const
{
    VLTextView *editor = currentEditorOfControlView();
    if (!editor) {
        if (partIndex)
            *partIndex = 0;
        return { -1, 0 };
    }
    int index = 0;
    const VLTextRange range = VLPickerCell::partRangeAtLocation(editor->toPlainText(), location, &index);
    if (partIndex)
        *partIndex = index;
    return range;
}

VLTextRange VLDatePickerGridCell::dateRangePartForPartIndex(int partIndex) const
{
    VLTextView *editor = currentEditorOfControlView();
    return editor ? VLPickerCell::partRangeOfIndex(editor->toPlainText(), partIndex) : VLTextRange { -1, 0 };
}

void VLDatePickerGridCell::selectPart(VLTextView *editor, int partIndex)
{
    const bool changing = m_changingText;
    m_changingText = true;
    VLGridEditorSelect(editor, VLPickerCell::partRangeOfIndex(editor->toPlainText(), partIndex));
    m_changingText = changing;
}

void VLDatePickerGridCell::selectPriorDatePart()
{
    VLTextView *editor = currentEditorOfControlView();
    if (!editor)
        return;
    int index = 0;
    datePartRangeForLocation(VLGridEditorSelection(editor).location, &index);
    // Adjacent separators make the index run ahead of the pattern's parts.
    index = std::min(index, lastPartIndex() + 1);
    if (index > 0)
        selectPart(editor, index - 1);
}

void VLDatePickerGridCell::selectNextDatePart()
{
    VLTextView *editor = currentEditorOfControlView();
    if (!editor)
        return;
    int index = 0;
    datePartRangeForLocation(VLGridEditorSelection(editor).location, &index);
    if (index < lastPartIndex())
        selectPart(editor, index + 1);
}

void VLDatePickerGridCell::stepDatePart(int direction)
{
    VLTextView *editor = currentEditorOfControlView();
    if (!editor)
        return;
    int index = 0;
    datePartRangeForLocation(VLGridEditorSelection(editor).location, &index);
    const QStringList parts = m_dateFormatter->editing.dateParts();
    if (parts.isEmpty())
        return;
    index = std::min(index, lastPartIndex());
    const VLDateTime timeSource = isDate(m_currentDate) ? m_currentDate : m_defaultDate;
    const qint64 timeOfDay = isDate(timeSource) ? minutesSinceMidnight(timeSource) : 0;

    QVariant parsed;
    QString error;
    QDateTime from;
    if (m_dateFormatter->editing.getObjectValue(&parsed, editor->toPlainText(), &error))
        from = VLDatePickerGridFormatter::dateOf(parsed);
    if (!from.isValid() && isDate(m_currentDate))
        from = dateFromVLDateTime(m_currentDate);
    if (!from.isValid() && isDate(m_defaultDate))
        from = dateFromVLDateTime(m_defaultDate);
    if (!from.isValid())
        return;
    const QDateTime stepped = VLPickerCell::steppedDate(from, parts.at(index), direction);
    VLDateTime current = VLDateTimeFromDate(stepped);
    if (!m_showsTime && minutesSinceMidnight(current) == 0)
        current += timeOfDay;
    m_currentDate = current;
    m_changingText = true;
    VLGridEditorReplaceText(editor, m_dateFormatter->editing.editingStringForObjectValue(QVariant(stepped)), { 0, 0 });
    selectPart(editor, index);
    m_changingText = false;
}

// ---- The calendar ----

bool VLDatePickerGridCell::isWantedEvent(const QPoint &globalPosition) const
{
    QWidget *view = controlView();
    return view && lastValidFrame().contains(view->mapFromGlobal(globalPosition));
}

void VLDatePickerGridCell::popUp()
{
    QWidget *view = controlView();
    if (!view || !isEnabled() || !isEditable() || isPoppedUp())
        return;
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    center.postNotification(VLDateTimeBoxWillPopUpNotification, view);
    rememberFocusedCellFrame();
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<QWidget> guarded = view;
    VLCalendarWindow *window = VLCalendarWindow::defaultPopUp();
    m_popUp = window;
    window->popUpForCell(this);
    if (!*alive)
        return;
    m_popUp = nullptr;
    if (guarded)
        center.postNotification(VLDateTimeBoxWillDismissNotification, guarded.data());
}
