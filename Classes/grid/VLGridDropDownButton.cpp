#include "VLGridDropDownButton.h"

#include "VLGridView.h"
#include "VLTextGridCell.h"
#include "VLTextRange.h"
#include "VLTextView.h"

#include <QtCore/QTimer>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>

VLTextRange VLGridEditorSelection(const VLTextView *editor)
{
    const QTextCursor cursor = editor->textCursor();
    return { cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart() };
}

void VLGridEditorSelect(VLTextView *editor, const VLTextRange &range)
{
    QTextCursor cursor(editor->document());
    const qsizetype end = editor->document()->characterCount() - 1;
    cursor.setPosition(int(std::clamp<qsizetype>(range.location, 0, end)));
    cursor.setPosition(int(std::clamp<qsizetype>(range.end(), 0, end)), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
}

void VLGridEditorReplaceText(VLTextView *editor, const QString &text, const VLTextRange &selection)
{
    const QTextCharFormat format = editor->currentCharFormat();
    QTextCursor cursor(editor->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text, format);
    VLGridEditorSelect(editor, selection);
}

bool VLGridDropDownButton::mouseDownAtPoint(const QPointF &point, const QRectF &cellRect, QWidget *view)
{
    m_tracking = false;
    VLTextGridCell &cell = dropDownCell();
    cell.trackMouse(cellRect, view);
    // Rows without an entry draw no button: a press there is a plain click.
    auto *grid = dynamic_cast<VLGridView *>(view);
    if (!grid || !cell.isEnabled() || !cell.isEditable() || !grid->entryAtIndex(grid->focusedCell().y))
        return false;
    if (cell.inEditing())
        return true;
    const QRectF button = cell.buttonRectForCellRect(cellRect);
    if (cell.textRectForCellRect(cellRect).contains(point) || !button.contains(point))
        return false;
    m_view = view;
    m_buttonRect = button;
    m_lastPoint = point;
    m_tracking = true;
    return true;
}

bool VLGridDropDownButton::mouseUpAtPoint(const QPointF &point)
{
    if (!m_tracking)
        return false;
    m_tracking = false;
    m_lastPoint = point;
    VLTextGridCell &cell = dropDownCell();
    auto *grid = dynamic_cast<VLGridView *>(m_view.data());
    if (!grid || !m_buttonRect.contains(m_lastPoint) || !cell.isEnabled() || !cell.isEditable())
        return false;
    grid->editCurrentCellAndPopupWithEvent(nullptr);
    return true;
}

void VLGridDropDownButton::schedulePopUp(int delayMilliseconds)
{
    QWidget *view = dropDownCell().controlView();
    if (!view || m_popUpScheduled)
        return;
    m_popUpScheduled = true;
    const QPointer<QWidget> guarded = view;
    const std::shared_ptr<bool> alive = m_alive;
    QTimer::singleShot(delayMilliseconds, view, [this, guarded, alive] {
        if (!*alive)
            return;
        m_popUpScheduled = false;
        auto *grid = dynamic_cast<VLGridView *>(guarded.data());
        VLTextGridCell &cell = dropDownCell();
        // Only the edit that asked for it opens its pop-up.
        if (grid && grid->currentTextCell() == &cell && cell.inEditing() && !isPoppedUp())
            popUp();
    });
}

void VLGridDropDownButton::rememberFocusedCellFrame()
{
    VLTextGridCell &cell = dropDownCell();
    if (auto *grid = dynamic_cast<VLGridView *>(cell.controlView())) {
        const VLGridCoord focused = grid->focusedCell();
        // A cell records where it tracks the mouse: the frame pop-ups anchor to.
        cell.trackMouse(grid->rectForCellAtRow(focused.y, focused.x), grid);
    }
}
