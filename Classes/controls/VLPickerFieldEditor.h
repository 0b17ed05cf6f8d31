// The one-line field of the date and time pickers, and the editor of its text.
// Not edited, it shows its cell's value in the locale's short style (or the
// grey "Multiple" placeholder). Taking the focus starts an edit in the cell's
// edit pattern; keys, clicks and the clipboard go through the cell's part
// editing. Return commits and starts a fresh edit, Escape abandons the edit,
// Tab and leaving the field commit. A text that does not read is refused: the
// value stays and the field reports it.
#pragma once

#include "VLNotificationCenter.h"
#include "VLTextRange.h"

#include <QLineEdit>
#include <QPalette>

#include <functional>

class VLPickerCell;

class VLPickerFieldEditor : public QLineEdit
{
public:
    ~VLPickerFieldEditor() override;

    VLPickerCell *cell() const { return m_cell; }
    bool isEditing() const { return m_editing; }

    // A QDateTime (UTC) or the null variant; setting one abandons an edit in progress.
    QVariant objectValue() const;
    void setObjectValue(const QVariant &value);
    bool isMultiple() const;
    void setIsMultiple(bool multiple);

    VLTextRange selectedRange() const;
    void setSelectedRange(VLTextRange range);
    // Replaces the whole text as typing would (the text-change handling runs).
    void replaceAllText(const QString &text);
    // Grey text for the placeholder, the normal text colour otherwise.
    void setPlaceholderLook(bool placeholder);

    // Commits the edited text; false (the value unchanged, the refusal
    // reported) when it does not read.
    bool commitEditing();
    // Escape: the edit is dropped and a fresh one starts from the value.
    virtual void cancelOperation();

    // Runs when an edit changed the value.
    void setValueChangedHandler(std::function<void()> handler) { m_valueChanged = std::move(handler); }

protected:
    explicit VLPickerFieldEditor(QWidget *parent = nullptr);
    // The subclass hands over its cell once it is made; the field keeps it for its life.
    void setCell(VLPickerCell *cell);
    void refreshDisplay();
    void startEditing();
    // Ends the edit without committing; the value is shown again.
    void endEditing();

    // While true, losing the focus does not end the edit.
    virtual bool keepsEditOnFocusLoss() const;
    virtual void editingWillEnd();
    virtual void reportRefusal(const QString &error);
    // The cell takes the rebuilt patterns; an edit in progress is abandoned first.
    virtual void currentLocaleDidChange();

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void snapSelection();
    bool handleKey(QKeyEvent *event);

    VLPickerCell *m_cell = nullptr;
    bool m_editing = false;
    QPalette m_normalPalette;
    VLNotificationObserverToken m_localeObserver = 0;
    std::function<void()> m_valueChanged;
};
