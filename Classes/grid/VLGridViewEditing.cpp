// VLGridView: editing one cell in place on the grid's field editor.
#include "VLGridView.h"

#include "VLCellStyle.h"
#include "VLColumnDescription.h"
#include "VLEntry.h"
#include "VLErrorPopover.h"
#include "VLPointPaintDevice.h"
#include "VLTextGridCell.h"
#include "VLTextRange.h"
#include "VLTextView.h"
#include "VLUserInteraction.h"
#include "VLUpdateScope.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <cmath>

const QString VLGridEditStyleDidChangeNotification = QStringLiteral("VLGridEditStyleDidChange");

// Carries the field editor's keys, text changes and loss of focus to the
// grid. The editor is a plain text edit: the keys that end an edit in a cell
// (Tab, Back-tab, Return, Escape) never reach it.
class VLGridEditorRelay : public QObject, public VLTextViewDelegate
{
public:
    explicit VLGridEditorRelay(VLGridView *grid)
        : QObject(grid)
        , m_grid(grid)
    {
    }

    void textDidEndEditing(VLTextView *) override { m_grid->textDidEndEditing(std::nullopt); }
    bool doCommandBySelector(VLTextView *editor, VLTextViewCommand command) override
    {
        VLTextGridCell *cell = m_grid->currentTextCell();
        if (!cell)
            return false;
        const VLGridEditorCommand mapped = command == VLTextViewCommand::Copy ? VLGridEditorCommand::Copy
            : command == VLTextViewCommand::Cut                              ? VLGridEditorCommand::Cut
                                                                             : VLGridEditorCommand::Paste;
        return cell->doCommandBySelector(editor, mapped);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || watched != m_grid->currentEditor())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (cellTakesKey(m_grid->currentEditor(), key))
            return true;
        switch (key->key()) {
        case Qt::Key_Escape:
            m_grid->cancelOperation();
            return true;
        case Qt::Key_Tab:
            endWithMovement(key->modifiers().testFlag(Qt::ShiftModifier) ? VLBacktabTextMovement : VLTabTextMovement);
            return true;
        case Qt::Key_Backtab:
            endWithMovement(VLBacktabTextMovement);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Option+Return breaks the line of a cell that wraps.
            if (key->modifiers().testFlag(Qt::AltModifier)) {
                VLTextGridCell *cell = m_grid->currentTextCell();
                if (cell && cell->shouldChangeText(QStringLiteral("\n")))
                    m_grid->currentEditor()->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            endWithMovement(VLReturnTextMovement);
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The edited cell sees the key first: its commands, and typed text.
    bool cellTakesKey(VLTextView *editor, const QKeyEvent *key)
    {
        VLTextGridCell *cell = m_grid->currentTextCell();
        if (!cell)
            return false;
        const QTextCursor cursor = editor->textCursor();
        const VLTextRange selection { cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart() };
        cell->textViewDidChangeSelection(editor, selection);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier) {
            std::optional<VLGridEditorCommand> command;
            switch (key->key()) {
            case Qt::Key_Up:
                command = VLGridEditorCommand::MoveUp;
                break;
            case Qt::Key_Down:
                command = VLGridEditorCommand::MoveDown;
                break;
            case Qt::Key_Left:
                command = VLGridEditorCommand::MoveLeft;
                break;
            case Qt::Key_Right:
                command = VLGridEditorCommand::MoveRight;
                break;
            case Qt::Key_Backspace:
                command = VLGridEditorCommand::DeleteBackward;
                break;
            case Qt::Key_Delete:
                command = VLGridEditorCommand::DeleteForward;
                break;
            default:
                break;
            }
            if (command)
                return cell->doCommandBySelector(editor, *command);
        }
        const QString text = key->text();
        if (text.isEmpty() || modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier))
            return false;
        for (const QChar c : text) {
            if (c.category() == QChar::Other_Control)
                return false;
        }
        return !cell->shouldChangeTextInRange(editor, selection, text);
    }

    void endWithMovement(int movement)
    {
        if (!m_grid->textShouldEndEditing())
            return;
        m_grid->textDidEndEditing(movement);
    }

    VLGridView *m_grid;
};

namespace {

// Loads the focused position's value, style and state into a cell.
void VLGridEditingPrepareCell(const VLGridView &grid, VLTextGridCell &cell, qint64 row)
{
    cell.setFocused(true);
    const VLRowInfo *info = grid.rowInfoForRow(row);
    VLEntry *entry = info ? info->entry() : nullptr;
    const QString &identifier = cell.identifier();
    const auto &description = cell.columnDescription();
    bool readOnly = description && description->readOnly();
    if (entry) {
        cell.setObjectValue(entry->valueForColumn(identifier));
        // A value longer than the editor takes (read from a file) is not
        // edited in place: the editor would lay it out whole, and a shortened
        // copy written back would lose the rest.
        readOnly = readOnly || !entry->isFieldEditable(identifier)
            || cell.stringValue().size() > VLTextGridCell::maximumEditedLength;
    } else {
        cell.setObjectValue(QVariant());
    }
    cell.setIsReadonly(readOnly);
    cell.setIsEditable(!readOnly);
    cell.setCellStyle(info ? info->styleForCell(identifier).get() : nullptr);
    cell.setIsEnabled(true);
    cell.setScaleFactor(grid.scaleFactor());
    if (info)
        cell.setMinimumLineHeight(double(info->minimumTableRowHeight()));
}

void VLGridEditingPostStyleChange(const VLGridView &grid)
{
    VLNotificationCenter::defaultCenter().postNotification(VLGridEditStyleDidChangeNotification, grid.document());
}

} // namespace

VLTextGridCell *VLGridView::currentFocusedCell() const
{
    const qint64 column = m_focusedCell.x;
    if (column < 0 || column >= columnCount())
        return nullptr;
    return dataCellAtIndex(column);
}

void VLGridView::initFocusedCell()
{
    VLTextGridCell *cell = currentFocusedCell();
    const qint64 row = m_focusedCell.y;
    if (!cell || row < 0 || rowCount() == 0 || row >= rowCount())
        return;
    VLGridEditingPrepareCell(*this, *cell, row);
    m_rectForPopover = rectForCellAtRow(row, m_focusedCell.x);
}

VLTextGridCell *VLGridView::initCurrentTextCell()
{
    const qint64 row = m_focusedCell.y;
    VLTextGridCell *source = currentFocusedCell();
    if (!source || row < 0 || row >= rowCount())
        return nullptr;
    m_currentTextCell = source->copy();
    VLGridEditingPrepareCell(*this, *m_currentTextCell, row);
    if (!m_currentTextCell->isReadonly())
        m_currentTextCell->takeEntryDefaults(entryAtIndex(row));
    m_rectForPopover = rectForCellAtRow(row, m_focusedCell.x);
    return m_currentTextCell.get();
}

VLTextView *VLGridView::createEditor()
{
    if (!m_editor) {
        m_editor = new VLTextView(this);
        m_editor->hide();
        m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The editor's text is laid out in points, as the cells draw it, so
        // that the edited text has the size of the text it replaces.
        m_editor->document()->documentLayout()->setPaintDevice(const_cast<QImage *>(&VLPointPaintDevice()));
        m_editorRelay = new VLGridEditorRelay(this);
        m_editor->installEventFilter(m_editorRelay);
        QObject::connect(m_editor, &QTextEdit::textChanged, m_editorRelay, [this] { textDidChange(); });
        QObject::connect(m_editor, &QTextEdit::cursorPositionChanged, m_editorRelay, [this] {
            if (m_textObject && m_currentTextCell && m_currentTextCell->inEditing())
                m_currentTextCell->editorSelectionDidChange(m_textObject);
        });
    }
    m_editor->setDelegate(m_editorRelay);
    m_textObject = m_editor;
    return m_editor;
}

void VLGridView::editColumn(qint64 column, qint64 row, const QEvent *event, bool select)
{
    if ((VLGridCoord { column, row }) != m_focusedCell && !moveFocusedCellToRow(row, column, true))
        return;
    if (isEditing()) {
        validateEditing();
        abortEditing();
    }
    VLTextGridCell *cell = currentFocusedCell();
    if (!cell || !cell->isEditable() || !shouldEditCellAtRow(m_focusedCell.y, m_focusedCell.x))
        return;
    scrollRowToVisible(m_focusedCell.y);
    scrollColumnToVisible(m_focusedCell.x);
    repaint(rectForCellAtRow(m_focusedCell.y, m_focusedCell.x).toAlignedRect());
    openEditorOnFocusedCell(event, select, false);
}

void VLGridView::editCurrentCellAndPopupWithEvent(const QEvent *event)
{
    if (isEditing()) {
        validateEditing();
        abortEditing();
    }
    VLTextGridCell *cell = currentFocusedCell();
    if (!cell || !cell->isEditable() || !shouldEditCellAtRow(m_focusedCell.y, m_focusedCell.x))
        return;
    openEditorOnFocusedCell(event, true, true);
}

void VLGridView::openEditorOnFocusedCell(const QEvent *event, bool select, bool popup)
{
    VLTextGridCell *cell = initCurrentTextCell();
    if (!cell)
        return;
    if (!cell->isEditable()) {
        m_currentTextCell.reset();
        return;
    }
    m_textObject = cell->setUpFieldEditorAttributes(createEditor());
    cell->editWithFrame(rectForCellAtRow(m_focusedCell.y, m_focusedCell.x), this, m_textObject, event, select, popup);
    m_lastEditRect = cell->editorBgRect().adjusted(-2, -2, 2, 2);
    VLGridEditingPostStyleChange(*this);
}

void VLGridView::startEditAtRow(qint64 row)
{
    selectCellAtRow(row, 0, false);
    if (m_focusedCell.x < 0 || m_focusedCell.y < 0)
        return;
    const auto editable = [this] {
        const VLTextGridCell *cell = currentFocusedCell();
        return cell && cell->isEditable();
    };
    while (!editable() && m_focusedCell.x < columnCount() - 1) {
        const qint64 before = m_focusedCell.x;
        selectCellAtRow(m_focusedCell.y, before + 1, false);
        if (m_focusedCell.x == before)
            break;
    }
    if (editable())
        editColumn(m_focusedCell.x, m_focusedCell.y, nullptr, true);
}

bool VLGridView::createEntriesUpToRow(qint64 row)
{
    if (row < 0 || row == VLGridNotFound)
        return false;
    if (entryAtIndex(row))
        return true;
    const qint64 entries = entryCount();
    if (row < entries || !addEntries(row - entries + 1, entries))
        return false;
    return entryAtIndex(row) != nullptr;
}

void VLGridView::cancelOperation()
{
    if (isEditing())
        abortEditing();
}

bool VLGridView::isValidObjectValue(const QVariant &value, QString *errorDescription, qint64 row,
    qint64 column) const
{
    if (column < 0 || column >= columnCount())
        return false;
    VLEntry *entry = entryAtIndex(row);
    // Text for an empty row is checked by the entry it makes.
    if (!entry)
        return makesEntries() && isEmptyRowBelowEntries(row);
    return entry->isValidValue(value, m_headerCells[size_t(column)]->identifier(), errorDescription);
}

bool VLGridView::isEntryAcceptable(const QString &text, QVariant *newObject, QString *errorDescription, qint64 row,
    qint64 column)
{
    const VLTextGridCell *cell = m_currentTextCell ? m_currentTextCell.get() : currentFocusedCell();
    if (!cell)
        return false;
    QVariant parsed;
    bool accepted = cell->isEntryAcceptable(text, newObject ? &parsed : nullptr, errorDescription);
    if (accepted) {
        const QVariant value = newObject ? parsed : QVariant(text);
        accepted = isValidObjectValue(value, errorDescription, row, column);
    }
    if (newObject)
        *newObject = parsed;
    if (!accepted && errorDescription && !errorDescription->trimmed().isEmpty())
        VLErrorPopover::showRelativeToRect(rectForCellAtRow(row, column).toAlignedRect(), this, *errorDescription);
    return accepted;
}

void VLGridView::validateEditing()
{
    if (!m_textObject || !m_currentTextCell)
        return;
    const QString text = m_textObject->toPlainText();
    const qint64 row = m_focusedCell.y;
    const qint64 column = m_focusedCell.x;
    QVariant value;
    QString message;
    if (!isEntryAcceptable(text, &value, &message, row, column))
        return;
    m_currentTextCell->setObjectValue(value);
    const QString identifier = m_currentTextCell->identifier();
    const VLRowInfo *info = rowInfoForRow(row);
    VLEntry *entry = info ? info->entry() : nullptr;
    if (!entry) {
        // Text typed into an empty row makes the entry (and any rows above
        // it) in the same undo step as its value; no text makes nothing.
        if (text.isEmpty() || !isEmptyRowBelowEntries(row) || !createEntriesUpToRow(row))
            return;
        info = rowInfoForRow(row);
        entry = info ? info->entry() : nullptr;
        if (!entry || !entry->isValidValue(value, identifier, nullptr))
            return;
    }
    // The row's own style goes on unless the editor's background differs
    // from it; the editor's text carries the cell's attributes unchanged.
    const std::shared_ptr<VLEntryStyle> own = info->cellStyles().value(identifier);
    std::shared_ptr<VLEntryStyle> style = own;
    if (!text.isEmpty()) {
        const std::shared_ptr<VLCellStyle> current = info->styleForCell(identifier);
        QColor background = m_textObject->realBackgroundColor();
        if (background.isValid() && background.alpha() == 0)
            background = QColor();
        const QColor cellColor = current ? current->cellColor() : QColor();
        if (current && background != cellColor) {
            const std::shared_ptr<VLCellStyle> changed = current->copy();
            {
                const VLUpdateScope quiet(changed.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
                changed->setCellColor(background);
            }
            style = changed;
        }
    }
    m_rectForPopover = rectForCellAtRow(row, column);
    const quint64 rowHeight = info->rowHeight();
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    // The entry may reload the grid while it writes: nothing of the row
    // record is used after this call.
    entry->setValue(value, style, rowHeight, identifier, m_currentTableName, viewName,
        VLChange::Notify | VLChange::RegisterUndo);
}

bool VLGridView::abortEditing()
{
    VLErrorPopover::closePopover();
    if (!m_textObject)
        return false;
    VLTextView *editor = m_textObject;
    // The grid takes the keyboard back only from its own editor, not from
    // the view a click gave the focus to.
    const bool hadFocus = editor->hasFocus();
    // Cleared first: the editor losing the focus below must find no edit.
    m_textObject = nullptr;
    // Style changes of the edit are undone only while it runs.
    m_editingUndoManager.reset();
    updateSelectionPath();
    update(m_lastEditRect.toAlignedRect());
    std::unique_ptr<VLTextGridCell> cell = std::move(m_currentTextCell);
    if (cell) {
        m_textObject = editor; // the cell asks the grid for its editor
        cell->endEditing(editor);
        m_textObject = nullptr;
        cell->setObjectValue(valueForCellAtRow(m_focusedCell.y, m_focusedCell.x));
    }
    editor->document()->clearUndoRedoStacks();
    m_lastEditRect = QRectF();
    checkViewSize();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    VLGridEditingPostStyleChange(*this);
    return true;
}

void VLGridView::textDidBeginEditing()
{
    m_lastEditRect = currentEditorBgRect().adjusted(-2, -2, 2, 2);
}

void VLGridView::textDidChange()
{
    if (m_textObject && m_currentTextCell && m_currentTextCell->inEditing())
        m_currentTextCell->textDidChange(m_textObject);
    if (m_textObject && m_currentTextCell && m_currentTextCell->inEditing())
        updateEditorClipViewFrame();
    VLGridEditingPostStyleChange(*this);
}

bool VLGridView::textShouldEndEditing()
{
    if (!m_textObject)
        return true;
    QVariant value;
    QString message = QStringLiteral("");
    if (isEntryAcceptable(m_textObject->toPlainText(), &value, &message, m_focusedCell.y, m_focusedCell.x))
        return true;
    VLUserInteraction::current()->beep();
    return false;
}

void VLGridView::textDidEndEditing(std::optional<int> movement)
{
    validateEditing();
    abortEditing();
    if (!movement)
        return;
    if (*movement == VLTabTextMovement && !selectNextCellAfterCell(m_focusedCell))
        focusNextChild();
    else if (*movement == VLBacktabTextMovement && !selectPreviousCellAfterCell(m_focusedCell))
        focusPreviousChild();
    setFocus(Qt::OtherFocusReason);
}

QRectF VLGridView::currentEditorBgRect() const
{
    if (!m_textObject)
        return QRectF();
    const QRect frame = m_textObject->geometry();
    const QRectF editorRect(frame.x() - 2, frame.y() - 1, frame.width() + 4, frame.height() + 2);
    const QRectF cellRect = rectForCellAtRow(m_focusedCell.y, m_focusedCell.x);
    if (m_currentTextCell && m_currentTextCell->wraps())
        return QRectF(cellRect.x(), cellRect.y(), cellRect.width(), std::max(cellRect.height(), editorRect.height()));
    return cellRect.united(editorRect);
}

QSizeF VLGridView::editorClipViewSizeForEditorSize(const QSizeF &editorSize, const QRectF &textRect) const
{
    const double room = double(width()) - textRect.x() - double(m_columnEndSpace + 3);
    return QSizeF(std::min(editorSize.width(), room), editorSize.height());
}

void VLGridView::updateEditorClipViewFrame()
{
    VLTextGridCell *cell = m_currentTextCell.get();
    if (!m_textObject || !cell)
        return;
    const qint64 row = m_focusedCell.y;
    const QRectF cellRect = rectForCellAtRow(row, m_focusedCell.x);
    const QRectF textRect = cell->textRectForCellRect(cellRect);
    // The editor is as large as its text (at least the text area, except
    // when it grows to the left), and shown no wider than the grid allows.
    QTextDocument *document = m_textObject->document();
    if (!cell->wraps())
        document->setTextWidth(-1);
    const QSizeF used = document->size();
    const double neededWidth = std::ceil(cell->wraps() ? textRect.width() : document->idealWidth()) + 1;
    const double neededHeight = std::ceil(used.height());
    QSizeF editorSize(cell->haveRightAlignment() ? neededWidth : std::max(textRect.width(), neededWidth),
        std::max(textRect.height(), neededHeight));
    QSizeF clip = editorClipViewSizeForEditorSize(editorSize, textRect);
    clip = QSizeF(std::floor(std::max(1.0, clip.width())), std::floor(clip.height()));
    double x = textRect.x();
    if (cell->haveRightAlignment()) {
        x = textRect.right() - clip.width();
        if (x < 2) {
            clip.setWidth(clip.width() - (2 - x));
            x = 2;
        }
        x -= 1;
    }
    m_textObject->setGeometry(QRectF(QPointF(x, textRect.y()), clip).toAlignedRect());

    const VLRowInfo *info = rowInfoForRow(row);
    const bool customHeight = info && info->customRowHeight() > 0;
    if (!cell->wraps() || customHeight) {
        // The outline goes round the editor.
        m_selectionPath = QPainterPath();
        m_selectionPathInner = QPainterPath();
        m_selectionPathForHeader = QPainterPath();
        m_selectionPathForIndikator = QPainterPath();
        QRectF outline = currentEditorBgRect();
        if (outline.y() <= 0)
            outline.translate(0, 1);
        else
            outline.setHeight(outline.height() + 1);
        if (outline.x() > 0)
            outline.adjust(-1, 0, 0, 0);
        m_selectionPath.addRect(outline);
    } else {
        // A wrapping cell's row follows the text.
        const double height = std::max(getMaxScaledTextHeightInRow(row, true), std::trunc(clip.height() + 3));
        if (std::abs(height - getRowHeight(row)) >= 2) {
            setScaledRowHeight(height, row, false);
            scrollRowToVisible(row);
        }
    }

    const QRectF area = currentEditorBgRect().adjusted(-2, -2, 2, 2);
    if (area == m_lastEditRect)
        return;
    if (area.bottom() > height())
        resize(width(), int(std::ceil(area.bottom())));
    const QRectF visible = visibleRect();
    if (area.bottom() > visible.bottom() || area.left() < visible.left() || area.right() > visible.right())
        scrollGridRectToVisible(area);
    update(m_lastEditRect.united(area).toAlignedRect());
    m_lastEditRect = area;
}
