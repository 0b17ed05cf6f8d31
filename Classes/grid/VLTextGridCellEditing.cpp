// VLTextGridCell: the half that edits a cell in place on the grid's field
// editor.
#include "VLTextGridCell.h"

#include "VLCellStyle.h"
#include "VLGridView.h"
#include "VLTextView.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

#include <cmath>

namespace {

QFont VLTextGridCellEditingScaledFont(QFont font, double scale)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    return font;
}

// The property of the editor that holds the scale its text is shown at.
const char *const VLTextGridCellEditingScaleKey = "VLEditTextScale";

// The editor shows the text at the view's scale: every font in it, and the
// font typed text takes, follows the scale (from the one it has now).
void VLTextGridCellEditingScaleText(VLTextView *editor, double scale)
{
    const QVariant shown = editor->property(VLTextGridCellEditingScaleKey);
    const double current = shown.isValid() ? shown.toDouble() : 1;
    if (scale <= 0 || scale == current)
        return;
    const double factor = scale / current;
    editor->setProperty(VLTextGridCellEditingScaleKey, scale);
    QTextDocument *document = editor->document();
    document->setDefaultFont(VLTextGridCellEditingScaledFont(document->defaultFont(), factor));
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            format.setFont(VLTextGridCellEditingScaledFont(format.font(), factor));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    QTextCharFormat typing = editor->currentCharFormat();
    typing.setFont(VLTextGridCellEditingScaledFont(typing.font(), factor));
    editor->setCurrentCharFormat(typing);
}

} // namespace

VLTextView *VLTextGridCell::currentEditorOfControlView() const
{
    const auto *grid = dynamic_cast<const VLGridView *>(m_controlView);
    return grid ? grid->currentEditor() : nullptr;
}

void VLTextGridCell::editWithFrame(const QRectF &cellRect, QWidget *view, VLTextView *editor, const QEvent *event,
    bool select, bool)
{
    if (!view || !editor || !isEditable())
        return;
    m_inEditing = true;
    rememberView(cellRect, view);
    setupTextWithFrame(textRectForCellRect(cellRect), view, editor, 0, 0);
    editor->setCellRect(editorBgRect().toAlignedRect());
    editor->setButtonRect(drawsArrow() ? buttonRectForCellRect(cellRect).toAlignedRect() : QRect());
    editor->setSelectionDelegate(nullptr);
    if (select)
        editor->selectAll();
    if (!event)
        return;
    // The click places the caret (unless the value is to be selected), the
    // typed key goes into the new edit.
    if (event->type() == QEvent::MouseButtonPress && !select) {
        const auto *press = static_cast<const QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            return;
        const QPointF local = press->position() - QPointF(editor->geometry().topLeft());
        QMouseEvent replay(QEvent::MouseButtonPress, local, press->globalPosition(), press->button(), press->buttons(),
            press->modifiers());
        QCoreApplication::sendEvent(editor->viewport(), &replay);
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        QKeyEvent replay(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
        QCoreApplication::sendEvent(editor, &replay);
    }
}

void VLTextGridCell::setupTextWithFrame(const QRectF &textRect, QWidget *view, VLTextView *editor, qsizetype location,
    qsizetype length)
{
    if (!view || !editor)
        return;
    editor->setRealBackgroundColor(m_cellStyle ? m_cellStyle->cellColor() : QColor());
    if (editor->parentWidget() != view)
        editor->setParent(view);
    editor->setGeometry(textRect.toAlignedRect());
    // The editor was just set up at scale 1.
    editor->setProperty(VLTextGridCellEditingScaleKey, 1.0);
    updateFieldEditor(editor, false);
    VLTextGridCellEditingScaleText(editor, m_scaleFactor);
    // Loading the cell's text is no step the user can undo.
    editor->document()->clearUndoRedoStacks();
    QTextCursor cursor(editor->document());
    const qsizetype end = editor->document()->characterCount() - 1;
    cursor.setPosition(int(std::clamp<qsizetype>(location, 0, end)));
    cursor.setPosition(int(std::clamp<qsizetype>(location + length, 0, end)), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    if (auto *grid = dynamic_cast<VLGridView *>(view))
        grid->updateEditorClipViewFrame();
    m_inEditing = true;
}

void VLTextGridCell::showEditor()
{
    auto *grid = dynamic_cast<VLGridView *>(m_controlView);
    if (!isEditable() || !grid || grid->currentEditor())
        return;
    VLTextView *editor = setUpFieldEditorAttributes(grid->createEditor());
    editWithFrame(m_lastValidFrame, grid, editor, nullptr, false, false);
}

void VLTextGridCell::scaleFactorDidChange(const QRectF &cellRect)
{
    VLTextView *editor = currentEditorOfControlView();
    if (!editor)
        return;
    rememberView(cellRect, m_controlView);
    editor->setGeometry(textRectForCellRect(cellRect).toAlignedRect());
    editor->setButtonRect(drawsArrow() ? buttonRectForCellRect(cellRect).toAlignedRect() : QRect());
    VLTextGridCellEditingScaleText(editor, m_scaleFactor);
    if (auto *grid = dynamic_cast<VLGridView *>(m_controlView))
        grid->updateEditorClipViewFrame();
}

void VLTextGridCell::endEditing(VLTextView *editor)
{
    const QRectF background = editorBgRect();
    m_inEditing = false;
    if (!editor)
        return;
    // The delegate goes first: hiding the focused editor moves the focus,
    // which must not end the edit a second time.
    editor->setDelegate(nullptr);
    editor->clear();
    editor->hide();
    if (m_controlView && !background.isEmpty())
        m_controlView->update(background.adjusted(-2, -2, 2, 2).toAlignedRect());
}

QRectF VLTextGridCell::editorBgRect() const
{
    if (!m_inEditing)
        return QRectF();
    VLTextView *editor = currentEditorOfControlView();
    if (!editor)
        return QRectF();
    const QRect frame = editor->geometry();
    const QRectF grown(frame.x() - 2, frame.y() - 1, frame.width() + 4, frame.height() + 2);
    if (m_wraps) {
        return QRectF(m_lastValidFrame.x(), m_lastValidFrame.y(), m_lastValidFrame.width(),
            std::max(grown.height(), m_lastValidFrame.height()));
    }
    QRectF united = m_lastValidFrame.united(grown);
    united.setHeight(m_lastValidFrame.height());
    return united;
}
