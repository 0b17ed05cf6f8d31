#include "VLPickerCell.h"

#include "VLCommons.h"
#include "VLDatePartFormatter.h"
#include "VLPickerFieldEditor.h"
#include "VLUserInteraction.h"

#include <QClipboard>
#include <QGuiApplication>

namespace
{

enum class PickerStepUnit { None, Era, Year, Quarter, Month, WeekOfYear, WeekOfMonth, Day, HalfDay, Hour, Minute, Second };

// The first row one of whose letters occurs in the part's pattern decides.
PickerStepUnit pickerStepUnitForLetters(const QString &letters)
{
    struct Row {
        const char *letters;
        PickerStepUnit unit;
    };
    static const Row rows[] = {
        { "G", PickerStepUnit::Era },
        { "y", PickerStepUnit::Year },
        { "qQ", PickerStepUnit::Quarter },
        { "MLI", PickerStepUnit::Month },
        { "w", PickerStepUnit::WeekOfYear },
        { "W", PickerStepUnit::WeekOfMonth },
        { "dD", PickerStepUnit::Day },
        { "F", PickerStepUnit::None },
        { "Eec", PickerStepUnit::Day },
        { "a", PickerStepUnit::HalfDay },
        { "hHKk", PickerStepUnit::Hour },
        { "m", PickerStepUnit::Minute },
        { "s", PickerStepUnit::Second },
    };
    for (const Row &row : rows) {
        for (const char *c = row.letters; *c; ++c) {
            if (letters.contains(QLatin1Char(*c)))
                return row.unit;
        }
    }
    return PickerStepUnit::None;
}

} // namespace

VLPickerCell::~VLPickerCell() = default;

void VLPickerCell::setObjectValue(const QVariant &value)
{
    m_value = value.metaType().id() == QMetaType::QDateTime && value.toDateTime().isValid() ? value : QVariant();
}

void VLPickerCell::setIsMultiple(bool multiple)
{
    m_isMultiple = multiple;
    m_placeholderString = multiple ? VLStandardText(QStringLiteral("Multiple")) : QString();
}

QString VLPickerCell::editPlaceholder() const
{
    return formatter().placeHolderString();
}

bool VLPickerCell::isSeparator(QChar c)
{
    // The edit masks write the digits still to come as underscores: they
    // belong to their parts.
    return c.isSpace() || (c.isPunct() && c.category() != QChar::Punctuation_Connector);
}

namespace
{

// Walks the parts of a text up to the separator at which
// `stops(i, separatorsSoFar, lengthOfThePartBefore)` answers true, and
// answers the part before it (or the last part); counts the separators passed.
template<typename Stops> VLTextRange scanPickerParts(const QString &text, int *separators, Stops stops)
{
    int count = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!VLPickerCell::isSeparator(text.at(i))) {
            ++length;
            continue;
        }
        if (stops(i, count, length))
            break;
        ++count;
        start = i + 1;
        length = 0;
    }
    if (separators)
        *separators = count;
    return { start, length };
}

} // namespace

VLTextRange VLPickerCell::partRangeAtLocation(const QString &text, qsizetype location, int *partIndex)
{
    return scanPickerParts(text, partIndex,
        [location](qsizetype i, int, qsizetype length) { return i >= location && length > 0; });
}

VLTextRange VLPickerCell::partRangeOfIndex(const QString &text, int partIndex)
{
    return scanPickerParts(text, nullptr, [partIndex](qsizetype, int count, qsizetype) { return count == partIndex; });
}

QDateTime VLPickerCell::steppedDate(const QDateTime &date, const QString &letters, int direction)
{
    // Months and years keep the day where the month has it and take the
    // month's last day otherwise, as the Gregorian calendar adds them.
    switch (pickerStepUnitForLetters(letters)) {
    case PickerStepUnit::None:
    case PickerStepUnit::Era: // the one era of the dates a plan holds
        return date;
    case PickerStepUnit::Year:
        return date.addYears(direction);
    case PickerStepUnit::Quarter:
        return date.addMonths(3 * direction);
    case PickerStepUnit::Month:
        return date.addMonths(direction);
    case PickerStepUnit::WeekOfYear:
    case PickerStepUnit::WeekOfMonth:
        return date.addDays(7 * direction);
    case PickerStepUnit::Day:
        return date.addDays(direction);
    case PickerStepUnit::HalfDay:
        return date.addSecs(12 * 3600 * direction);
    case PickerStepUnit::Hour:
        return date.addSecs(3600 * direction);
    case PickerStepUnit::Minute:
        return date.addSecs(60 * direction);
    case PickerStepUnit::Second:
        return date.addSecs(direction);
    }
    return date;
}

VLTextRange VLPickerCell::datePartRangeForLocation(qsizetype location, int *partIndex) const
{
    if (!m_editor)
        return { -1, 0 };
    return partRangeAtLocation(m_editor->text(), location, partIndex);
}

VLTextRange VLPickerCell::dateRangePartForPartIndex(int partIndex) const
{
    if (!m_editor)
        return { -1, 0 };
    return partRangeOfIndex(m_editor->text(), partIndex);
}

void VLPickerCell::selectPart(int partIndex)
{
    m_editor->setSelectedRange(partRangeOfIndex(m_editor->text(), partIndex));
}

void VLPickerCell::selectPriorDatePart()
{
    if (!m_editor)
        return;
    int partIndex = 0;
    datePartRangeForLocation(m_editor->selectedRange().location, &partIndex);
    if (partIndex >= 1)
        selectPart(partIndex - 1);
}

void VLPickerCell::selectNextDatePart()
{
    if (!m_editor)
        return;
    int partIndex = 0;
    datePartRangeForLocation(m_editor->selectedRange().location, &partIndex);
    if (partIndex < formatter().dateParts().size() - 1)
        selectPart(partIndex + 1);
}

void VLPickerCell::stepDatePart(int direction)
{
    if (!m_editor)
        return;
    int partIndex = 0;
    datePartRangeForLocation(m_editor->selectedRange().location, &partIndex);
    const QStringList parts = formatter().dateParts();
    // A placeholder can hold more parts than its pattern (the second day-half designator).
    if (partIndex >= parts.size())
        return;

    QVariant base;
    if (!valueForText(m_editor->text(), &base, nullptr) || !base.isValid())
        base = m_value;
    QDateTime date = base.isValid() ? base.toDateTime() : defaultStepDate();
    date = steppedDate(date, parts.at(partIndex), direction);

    replaceEditorTextWithDate(date);
    selectPart(partIndex);
    didStep(date);
}

void VLPickerCell::replaceEditorTextWithDate(const QDateTime &date)
{
    m_editor->replaceAllText(formatter().editingStringForObjectValue(QVariant(date)));
    m_editor->setPlaceholderLook(false);
}

void VLPickerCell::showPlaceholder()
{
    m_editor->replaceAllText(editPlaceholder());
    m_editor->setPlaceholderLook(true);
    m_editor->setSelectedRange(partRangeAtLocation(m_editor->text(), 0, nullptr));
}

void VLPickerCell::beginEditing()
{
    if (!m_editor)
        return;
    if (m_editor->text().isEmpty() || isPlaceholderText(m_editor->text())) {
        showPlaceholder();
        return;
    }
    m_editor->setPlaceholderLook(false);
    m_editor->setSelectedRange(snappedSelection({ 0, 2 }));
}

bool VLPickerCell::isPlaceholderText(const QString &text) const
{
    return text == editPlaceholder();
}

void VLPickerCell::changeText(VLTextRange range, const QString &replacement)
{
    if (!m_editor)
        return;
    if (replacement.size() == 1 && isSeparator(replacement.at(0))) {
        selectNextDatePart();
        return;
    }
    const QString original = m_editor->text();
    QString proposed = original;
    proposed.replace(range.location, range.length, replacement);
    VLTextRange proposedSelection { range.location + replacement.size(), 0 };
    QString error;
    const bool accepted = formatter().isPartialStringValid(&proposed, &proposedSelection, original, range, &error);
    if (!accepted && !error.isEmpty()) {
        didRefuseInput(error);
        return;
    }
    m_editor->replaceAllText(proposed);
    m_editor->setSelectedRange(snappedSelection(proposedSelection));
    textDidChange();
}

VLTextRange VLPickerCell::snappedSelection(VLTextRange proposed) const
{
    if (!m_editor)
        return proposed;
    const QString text = m_editor->text();
    if (proposed.length == text.size())
        return proposed;
    return partRangeAtLocation(text, proposed.location, nullptr);
}

void VLPickerCell::textDidChange()
{
    if (m_editor && !isPlaceholderText(m_editor->text()))
        m_editor->setPlaceholderLook(false);
}

void VLPickerCell::didStep(const QDateTime &date)
{
    Q_UNUSED(date);
}

void VLPickerCell::didRefuseInput(const QString &error)
{
    Q_UNUSED(error);
}

bool VLPickerCell::valueForText(const QString &text, QVariant *value, QString *error) const
{
    QVariant parsed;
    if (!text.isEmpty() && !isPlaceholderText(text) && !formatter().getObjectValue(&parsed, text, error))
        return false;
    if (value)
        *value = parsed;
    return true;
}

void VLPickerCell::doCommand(Command command)
{
    if (!m_editor)
        return;
    switch (command) {
    case InsertNewline:
        // The control commits; the cell has nothing to insert.
        return;
    case Delete:
        showPlaceholder();
        return;
    case MoveUp:
        incDatePart();
        return;
    case MoveDown:
        decDatePart();
        return;
    case MoveLeft:
        selectPriorDatePart();
        return;
    case MoveRight:
        selectNextDatePart();
        return;
    case Copy:
        if (m_value.isValid())
            QGuiApplication::clipboard()->setText(displayString());
        return;
    case Cut:
        VLUserInteraction::current()->beep();
        return;
    case Paste: {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (pasted.isEmpty())
            return;
        QVariant value;
        if (!formatter().getObjectValue(&value, pasted, nullptr) || !value.isValid()) {
            VLUserInteraction::current()->beep();
            return;
        }
        replaceEditorTextWithDate(value.toDateTime());
        m_editor->setSelectedRange(partRangeAtLocation(m_editor->text(), 0, nullptr));
        textDidChange();
        return;
    }
    }
}
