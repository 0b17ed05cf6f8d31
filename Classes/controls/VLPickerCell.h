// Part-by-part editing of a date or time text, shared by the date and time
// pickers. While a picker is edited its text keeps the shape of a numeric edit
// pattern ("dd.MM.yyyy HH:mm"): the selection always covers one date part, the
// arrow keys step a part or move to the neighbouring one, a typed separator
// moves on, and deleting empties the field back to its grey placeholder.
//
// The cell holds the value and the formatter and keeps no editing state of its
// own: every operation reads the text and selection of the field editor it is
// given while editing. Without an editor the part operations do nothing.
#pragma once

#include "VLTextRange.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class VLDatePartFormatter;
class VLPickerFieldEditor;

class VLPickerCell
{
public:
    // The commands of the picker controls' keys.
    enum Command {
        InsertNewline,
        Delete,
        MoveUp,
        MoveDown,
        MoveLeft,
        MoveRight,
        Copy,
        Cut,
        Paste,
    };

    virtual ~VLPickerCell();
    VLPickerCell(const VLPickerCell &) = delete;
    VLPickerCell &operator=(const VLPickerCell &) = delete;

    virtual VLDatePartFormatter &formatter() const = 0;

    // A QDateTime (UTC) or the null variant.
    QVariant objectValue() const { return m_value; }
    virtual void setObjectValue(const QVariant &value);

    // The field stands for several values: an empty field shows "Multiple" in grey.
    bool isMultiple() const { return m_isMultiple; }
    void setIsMultiple(bool multiple);
    // The grey text of an empty field that is not being edited.
    QString placeholderString() const { return m_placeholderString; }

    // The value's text while the field is not edited.
    virtual QString displayString() const = 0;
    // The grey text an empty field holds while edited.
    virtual QString editPlaceholder() const;
    // Takes the patterns of the rebuilt formats dictionary.
    virtual void currentLocaleDidChange() = 0;

    VLPickerFieldEditor *fieldEditor() const { return m_editor; }
    void setFieldEditor(VLPickerFieldEditor *editor) { m_editor = editor; }

    // Punctuation (but for the underscores of edit masks) or white space.
    static bool isSeparator(QChar c);
    // The run of non-separators at a location (a location within separators
    // gives the part after them, one beyond the text the last part) and the
    // number of separators in front of it.
    static VLTextRange partRangeAtLocation(const QString &text, qsizetype location, int *partIndex);
    // The part behind partIndex separators, or the last part.
    static VLTextRange partRangeOfIndex(const QString &text, int partIndex);
    // The date moved by one step (direction +1 or -1) of the calendar unit that
    // a part's pattern letters name; the date itself when they name none.
    static QDateTime steppedDate(const QDateTime &date, const QString &letters, int direction);

    // Not found (location -1) without an editor.
    VLTextRange datePartRangeForLocation(qsizetype location, int *partIndex) const;
    VLTextRange dateRangePartForPartIndex(int partIndex) const;
    void selectPriorDatePart();
    void selectNextDatePart();
    void incDatePart() { stepDatePart(1); }
    void decDatePart() { stepDatePart(-1); }

    // An edit starts: an empty text becomes the grey placeholder, and one part is selected.
    void beginEditing();
    // Typing or pasting replacement over range: a separator moves to the next
    // part; anything else passes the formatter's per-part check.
    void changeText(VLTextRange range, const QString &replacement);
    // Every selection covers one whole part, but for the whole text.
    VLTextRange snappedSelection(VLTextRange proposed) const;
    virtual void textDidChange();
    void doCommand(Command command);
    // The edited text read as a value; false with the formatter's error text
    // when it does not read. An empty or placeholder text is no value.
    bool valueForText(const QString &text, QVariant *value, QString *error) const;

protected:
    VLPickerCell() = default;
    // The date a step starts from when neither the text nor the value gives one.
    virtual QDateTime defaultStepDate() const = 0;
    virtual bool isPlaceholderText(const QString &text) const;
    virtual void didStep(const QDateTime &date);
    virtual void didRefuseInput(const QString &error);
    // Puts a date's editing text into the editor, as typing would.
    void replaceEditorTextWithDate(const QDateTime &date);

private:
    void stepDatePart(int direction);
    void selectPart(int partIndex);
    void showPlaceholder();

    QVariant m_value;
    bool m_isMultiple = false;
    QString m_placeholderString;
    VLPickerFieldEditor *m_editor = nullptr;
};
