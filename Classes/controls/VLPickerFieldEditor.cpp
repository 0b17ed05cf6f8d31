#include "VLPickerFieldEditor.h"

#include "VLDatePartFormatter.h"
#include "VLDateTexts.h"
#include "VLPickerCell.h"

#include <QFocusEvent>
#include <QKeyEvent>

VLPickerFieldEditor::VLPickerFieldEditor(QWidget *parent)
    : QLineEdit(parent)
    , m_normalPalette(palette())
{
    // The standard menu, drops and undo would write text outside the pattern.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    m_localeObserver = VLNotificationCenter::defaultCenter().addObserver(VLCurrentLocaleDidChangedNotification,
        nullptr, [this](const VLNotification &) { currentLocaleDidChange(); }, this);
}

VLPickerFieldEditor::~VLPickerFieldEditor()
{
    VLNotificationCenter::defaultCenter().removeObserver(m_localeObserver);
}

void VLPickerFieldEditor::setCell(VLPickerCell *cell)
{
    m_cell = cell;
    refreshDisplay();
}

QVariant VLPickerFieldEditor::objectValue() const
{
    return m_cell ? m_cell->objectValue() : QVariant();
}

void VLPickerFieldEditor::setObjectValue(const QVariant &value)
{
    if (m_editing)
        endEditing();
    m_cell->setObjectValue(value);
    refreshDisplay();
}

bool VLPickerFieldEditor::isMultiple() const
{
    return m_cell && m_cell->isMultiple();
}

void VLPickerFieldEditor::setIsMultiple(bool multiple)
{
    m_cell->setIsMultiple(multiple);
    refreshDisplay();
}

VLTextRange VLPickerFieldEditor::selectedRange() const
{
    if (hasSelectedText())
        return { selectionStart(), selectionLength() };
    return { cursorPosition(), 0 };
}

void VLPickerFieldEditor::setSelectedRange(VLTextRange range)
{
    if (range.length > 0)
        setSelection(int(range.location), int(range.length));
    else
        setCursorPosition(int(range.location));
}

void VLPickerFieldEditor::replaceAllText(const QString &text)
{
    QLineEdit::setText(text);
}

void VLPickerFieldEditor::setPlaceholderLook(bool placeholder)
{
    QPalette look = m_normalPalette;
    if (placeholder) {
        const QColor grey = m_normalPalette.color(QPalette::Disabled, QPalette::Text);
        look.setColor(QPalette::Active, QPalette::Text, grey);
        look.setColor(QPalette::Inactive, QPalette::Text, grey);
    }
    setPalette(look);
}

void VLPickerFieldEditor::refreshDisplay()
{
    if (!m_cell || m_editing)
        return;
    setPlaceholderLook(false);
    setPlaceholderText(m_cell->placeholderString());
    QLineEdit::setText(m_cell->objectValue().isValid() ? m_cell->displayString() : QString());
    // A date is read from its start: where the field is narrower than its
    // text, the end goes out of sight, not the beginning.
    setCursorPosition(0);
}

void VLPickerFieldEditor::startEditing()
{
    if (!m_cell || m_editing)
        return;
    m_editing = true;
    m_cell->setFieldEditor(this);
    setPlaceholderText(QString());
    QLineEdit::setText(m_cell->formatter().editingStringForObjectValue(m_cell->objectValue()));
    m_cell->beginEditing();
}

void VLPickerFieldEditor::endEditing()
{
    if (!m_editing)
        return;
    editingWillEnd();
    m_editing = false;
    m_cell->setFieldEditor(nullptr);
    refreshDisplay();
}

bool VLPickerFieldEditor::commitEditing()
{
    if (!m_editing)
        return true;
    QVariant value;
    QString error;
    if (!m_cell->valueForText(text(), &value, &error)) {
        reportRefusal(error);
        return false;
    }
    const QVariant old = m_cell->objectValue();
    endEditing();
    m_cell->setObjectValue(value);
    refreshDisplay();
    if (old != m_cell->objectValue() && m_valueChanged)
        m_valueChanged();
    return true;
}

void VLPickerFieldEditor::cancelOperation()
{
    endEditing();
    if (hasFocus())
        startEditing();
}

bool VLPickerFieldEditor::keepsEditOnFocusLoss() const
{
    return false;
}

void VLPickerFieldEditor::editingWillEnd()
{
}

void VLPickerFieldEditor::reportRefusal(const QString &error)
{
    Q_UNUSED(error);
}

void VLPickerFieldEditor::currentLocaleDidChange()
{
    if (!m_cell)
        return;
    const bool wasEditing = m_editing;
    endEditing();
    m_cell->currentLocaleDidChange();
    refreshDisplay();
    // The user goes on in a fresh edit with the new pattern.
    if (wasEditing)
        startEditing();
}

void VLPickerFieldEditor::snapSelection()
{
    if (!m_editing)
        return;
    const VLTextRange current = selectedRange();
    const VLTextRange snapped = m_cell->snappedSelection(current);
    if (snapped != current)
        setSelectedRange(snapped);
}

bool VLPickerFieldEditor::handleKey(QKeyEvent *event)
{
    struct KeyCommand {
        QKeySequence::StandardKey key;
        VLPickerCell::Command command;
    };
    static const KeyCommand clipboardKeys[] = {
        { QKeySequence::Copy, VLPickerCell::Copy },
        { QKeySequence::Cut, VLPickerCell::Cut },
        { QKeySequence::Paste, VLPickerCell::Paste },
    };
    for (const KeyCommand &entry : clipboardKeys) {
        if (event->matches(entry.key)) {
            m_cell->doCommand(entry.command);
            return true;
        }
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;

    switch (event->key()) {
    case Qt::Key_Up:
        m_cell->doCommand(VLPickerCell::MoveUp);
        return true;
    case Qt::Key_Down:
        m_cell->doCommand(VLPickerCell::MoveDown);
        return true;
    case Qt::Key_Left:
        m_cell->doCommand(VLPickerCell::MoveLeft);
        return true;
    case Qt::Key_Right:
        m_cell->doCommand(VLPickerCell::MoveRight);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        m_cell->doCommand(VLPickerCell::Delete);
        m_cell->textDidChange();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Commit, then go on editing the committed value.
        if (commitEditing())
            startEditing();
        return true;
    case Qt::Key_Escape:
        cancelOperation();
        return true;
    default:
        break;
    }

    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    m_cell->changeText(selectedRange(), typed);
    return true;
}

void VLPickerFieldEditor::keyPressEvent(QKeyEvent *event)
{
    if (!m_cell || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    startEditing();
    if (handleKey(event))
        return;
    QLineEdit::keyPressEvent(event);
    snapSelection();
}

void VLPickerFieldEditor::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed text arrives as typing; the preedit string has no place in a pattern.
    if (m_cell && m_editing && !event->commitString().isEmpty())
        m_cell->changeText(selectedRange(), event->commitString());
    event->accept();
}

void VLPickerFieldEditor::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    startEditing();
}

void VLPickerFieldEditor::focusOutEvent(QFocusEvent *event)
{
    // A window that goes inactive or a menu that opens keeps the edit, as
    // does a field that shows its own popover.
    const bool keepsEdit = event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason || keepsEditOnFocusLoss();
    if (m_editing && !keepsEdit && !commitEditing())
        endEditing();
    QLineEdit::focusOutEvent(event);
}

bool VLPickerFieldEditor::focusNextPrevChild(bool next)
{
    // Tab commits first; a text that does not read keeps the focus here.
    if (m_editing && !commitEditing())
        return true;
    const bool moved = QLineEdit::focusNextPrevChild(next);
    if (hasFocus())
        startEditing();
    return moved;
}

void VLPickerFieldEditor::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (hasFocus())
        startEditing();
    snapSelection();
}

void VLPickerFieldEditor::mouseMoveEvent(QMouseEvent *event)
{
    QLineEdit::mouseMoveEvent(event);
    snapSelection();
}

void VLPickerFieldEditor::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    snapSelection();
}

void VLPickerFieldEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    snapSelection();
}
