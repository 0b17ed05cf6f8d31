// Cell, row and column styles of the grid: lookup, the changes the font
// panel, the colour panel and the format inspector make to the selected
// cells (one undo step each), and the same changes to a running edit.
#include "VLGridView.h"
#include "VLGridStyleSelection.h"

#include "VLCellStyle.h"
#include "VLEntry.h"
#include "VLFontManager.h"
#include "VLLocalizedString.h"
#include "VLShadow.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLTextGridCell.h"
#include "VLTextView.h"
#include "VLUndoManager.h"
#include "VLUndoStyleDataObject.h"
#include "VLUpdateScope.h"

#include <QtGui/QTextCursor>

#include <cmath>

namespace {

const QString VLGridStylesUndoTable = QStringLiteral("VLUndoActionStrings");

// The kind of selection a change goes to: columns before rows before cells;
// none without a selection.
std::optional<VLGridStyleTarget> VLGridStylesKindOf(const VLGridView &grid)
{
    if (!grid.selectedCols().empty())
        return VLGridStyleTarget::Columns;
    if (!grid.selectedRows().empty())
        return VLGridStyleTarget::Rows;
    if (!grid.selectedCells().empty())
        return VLGridStyleTarget::Cells;
    return std::nullopt;
}

quint32 VLGridStylesScaledHeight(quint32 height, double scale)
{
    return quint32(std::ceil(double(height) * scale));
}

// ---- The field editor's text as text attributes ----

// The editor keeps a shadow on its characters under this property.
constexpr int VLGridStylesShadowProperty = QTextFormat::UserProperty + 71;

QTextCharFormat VLGridStylesEditorFormat(const VLTextView &editor)
{
    if (editor.document()->isEmpty())
        return editor.currentCharFormat();
    QTextCursor cursor(editor.document());
    cursor.setPosition(0);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// The first character's attributes, or the typing attributes of an empty
// text.
QVariantMap VLGridStylesEditorAttributes(const VLTextView &editor)
{
    const QTextCharFormat format = VLGridStylesEditorFormat(editor);
    QVariantMap attributes;
    attributes.insert(VLFontAttributeName, format.font());
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        attributes.insert(VLForegroundColorAttributeName, format.foreground().color());
    if (format.hasProperty(VLGridStylesShadowProperty))
        attributes.insert(VLShadowAttributeName, format.property(VLGridStylesShadowProperty));
    return attributes;
}

// Sets the attributes on the whole text, or as typing attributes of an
// empty one.
void VLGridStylesSetEditorAttributes(VLTextView &editor, const QVariantMap &attributes)
{
    QTextCharFormat format;
    if (const std::optional<QFont> font = fontAttribute(attributes))
        format.setFont(*font);
    if (const QColor color = foregroundColorAttribute(attributes); color.isValid())
        format.setForeground(color);
    else
        format.clearForeground();
    if (attributes.contains(VLShadowAttributeName))
        format.setProperty(VLGridStylesShadowProperty, attributes.value(VLShadowAttributeName));
    else
        format.clearProperty(VLGridStylesShadowProperty);
    if (editor.document()->isEmpty()) {
        editor.setCurrentCharFormat(format);
        return;
    }
    QTextCursor cursor(editor.document());
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(format);
    editor.setCurrentCharFormat(format);
}

// Style changes of a running edit are undone with the edit's own undo
// manager, which goes when the edit ends.
void VLGridStylesRegisterEditorUndo(VLGridView &grid, std::function<void()> undo, const QString &actionKey)
{
    VLUndoManager *manager = grid.editingUndoManager();
    if (!manager)
        return;
    manager->registerUndo(&grid, std::move(undo));
    manager->setActionName(VLLocalizedString(VLGridStylesUndoTable, actionKey, QString()));
}

} // namespace

// ---- Lookup ----

std::shared_ptr<VLStyle> VLGridView::styleForRow(qint64 row) const
{
    const VLRowInfo *info = rowInfoForRow(row);
    if (info && info->rowStyle())
        return info->rowStyle();
    VLStyleManager *manager = styleManager();
    return manager ? manager->standardStyleWithName(VLTaskTypeNormalKey) : nullptr;
}

std::shared_ptr<VLCellStyle> VLGridView::styleForCellAtRow(qint64 row, qint64 column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    const VLRowInfo *info = rowInfoForRow(row);
    if (info) {
        if (auto style = info->styleForCell(m_headerCells[size_t(column)]->identifier()))
            return style;
    }
    VLStyleManager *manager = styleManager();
    const auto normal = manager ? manager->standardStyleWithName(VLTaskTypeNormalKey) : nullptr;
    return normal ? normal->cellStyle() : nullptr;
}

void VLGridView::setStyle(const std::shared_ptr<VLCellStyle> &style, qint64 row, qint64 column)
{
    VLRowInfo *info = rowInfoForRow(row);
    if (!info || column < 0 || column >= columnCount())
        return;
    info->setStyle(style, m_headerCells[size_t(column)]->identifier(), m_currentTableName,
        m_displayConfig ? m_displayConfig->name() : QString());
}

VLRowInfo *VLGridView::rowInfoWithEntry(const VLEntry *entry, qint64 *row)
{
    if (!entry) {
        if (row)
            *row = 0;
        return nullptr;
    }
    for (size_t index = 0; index < m_rowInfos.size(); ++index) {
        if (m_rowInfos[index].entry() == entry) {
            if (row)
                *row = qint64(index);
            return rowInfoForRow(qint64(index));
        }
    }
    if (row)
        *row = qint64(m_rowInfos.size());
    return nullptr;
}

QColor VLGridView::cellBgColorForColor(const QColor &color, qint64 row) const
{
    const QColor viewColor = m_displayConfig ? m_displayConfig->effectiveBackgroundColor() : QColor(Qt::white);
    // What the pixel shows: the view's colour, the row's colour over it, the
    // cell's colour over that.
    QColor base = compositedColor(Qt::white, viewColor);
    if (row != VLGridNotFound) {
        const auto style = styleForRow(row);
        const auto cellStyle = style ? style->cellStyle() : nullptr;
        const QColor rowColor = cellStyle ? cellStyle->cellColor() : QColor();
        if (rowColor.isValid() && rowColor != viewColor)
            base = compositedColor(base, rowColor);
    }
    if (color.isValid() && color.alpha() != 0 && color != base)
        base = compositedColor(base, color);
    return base;
}

void VLGridView::updateFontManager()
{
    VLFontManager::sharedFontManager().setDelegate(this);
}

VLUndoManager *VLGridView::editingUndoManager()
{
    if (!isEditing())
        return nullptr;
    if (!m_editingUndoManager)
        m_editingUndoManager = std::make_shared<VLUndoManager>();
    return m_editingUndoManager.get();
}

// ---- Changes of the selected cells ----

bool VLGridView::changeStyleOfCell(qint64 row, qint64 column, const CellStyleChange &change, bool fontChange,
    QList<VLUndoStyleDataObject> &records)
{
    VLRowInfo *info = rowInfoForRow(row);
    if (!info || !info->entry() || column < 0 || column >= columnCount())
        return false;
    const QString identifier = m_headerCells[size_t(column)]->identifier();
    const auto own = std::dynamic_pointer_cast<VLCellStyle>(info->cellStyles().value(identifier));
    const auto effective = own ? own : styleForCellAtRow(row, column);
    if (!effective)
        return false;
    // The entry keeps a copy of what it is given: the working style is ours.
    const std::shared_ptr<VLCellStyle> working = effective->copy();
    VLUpdateScope quiet(working.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    const bool changed = change(*working);
    quiet.restore();
    if (!changed)
        return false;
    records.append(VLUndoStyleDataObject(info->entry(), own, identifier, quint64(row)));
    const quint32 oldHeight = info->rowHeight();
    info->setStyle(working, identifier, m_currentTableName, m_displayConfig ? m_displayConfig->name() : QString());
    if (fontChange && info->rowHeight() != oldHeight)
        info->setScaledRowHeight(VLGridStylesScaledHeight(info->rowHeight(), m_scaleFactor));
    return true;
}

bool VLGridView::changeStylesOfSelection(const CellStyleChange &change, bool fontChange, VLGridStyleTarget target)
{
    QList<VLUndoStyleDataObject> records;
    records.reserve(10);
    switch (target) {
    case VLGridStyleTarget::Columns:
        for (const qint64 column : m_selectedCols) {
            for (size_t row = 0; row < m_rowInfos.size(); ++row)
                changeStyleOfCell(qint64(row), column, change, fontChange, records);
        }
        break;
    case VLGridStyleTarget::Rows:
        for (const qint64 row : m_selectedRows) {
            for (qint64 column = 0; column < columnCount(); ++column)
                changeStyleOfCell(row, column, change, fontChange, records);
        }
        break;
    case VLGridStyleTarget::Cells:
        for (const qint64 index : m_selectedCells) {
            qint64 row = 0;
            qint64 column = 0;
            if (getRowColumnForCellIndex(&row, &column, index))
                changeStyleOfCell(row, column, change, fontChange, records);
        }
        break;
    }
    if (records.isEmpty())
        return false;
    if (fontChange)
        refreshAfterFontChange();
    finishStyleChange(records);
    return true;
}

void VLGridView::refreshAfterFontChange()
{
    updateRowHints();
    updateSelectionPath();
    if (QWidget *indikator = indikatorView())
        indikator->update();
    rowHeightsChanged();
    updateRowHints();
    updateSelectionPath();
    update(visibleRect().toAlignedRect());
}

void VLGridView::finishStyleChange(const QList<VLUndoStyleDataObject> &records)
{
    if (records.isEmpty())
        return;
    if (VLUndoManager *manager = undoManager()) {
        // The step may outlive the grid (the window closed): it then does
        // nothing.
        const QPointer<VLGridView> grid(this);
        manager->registerUndo(this, [grid, records]() {
            if (grid)
                grid->undoCellStyleChange(records);
        });
        manager->setActionName(
            VLLocalizedString(VLGridStylesUndoTable, QStringLiteral("VLUndoActionSetCellStyle"), QString()));
    }
    VLNotificationCenter::defaultCenter().postNotification(VLGridEditStyleDidChangeNotification, m_document);
}

VLGridIndexSet VLGridView::cellIndexesForStyleChange() const
{
    return VLGridCellIndexesForStyleChange(*this);
}

void VLGridView::undoCellStyleChange(const QList<VLUndoStyleDataObject> &records)
{
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    QList<VLUndoStyleDataObject> inverse;
    inverse.reserve(records.size());
    for (const VLUndoStyleDataObject &record : records) {
        qint64 row = 0;
        VLRowInfo *info = rowInfoWithEntry(record.entry(), &row);
        // An entry no longer shown keeps its style; its redo record still
        // holds what it has.
        const auto current = std::dynamic_pointer_cast<VLCellStyle>(
            info ? info->cellStyles().value(record.columnName())
                 : record.entry()->cellStyle(record.columnName(), m_currentTableName, viewName));
        inverse.append(VLUndoStyleDataObject(record.entry(), current, record.columnName(), quint64(row)));
        if (!info)
            continue;
        const quint32 oldHeight = info->rowHeight();
        info->setStyle(record.cellStyle(), record.columnName(), m_currentTableName, viewName);
        if (info->rowHeight() != oldHeight)
            info->setScaledRowHeight(VLGridStylesScaledHeight(info->rowHeight(), m_scaleFactor));
    }
    if (inverse.isEmpty())
        return;
    refreshAfterFontChange();
    finishStyleChange(inverse);
}

// ---- The workers ----

namespace {

std::function<bool(VLCellStyle &)> VLGridStylesFontChange(const VLFontConverter &sender)
{
    return [&sender](VLCellStyle &style) {
        const std::optional<QFont> old = style.font();
        const std::optional<QFont> font = sender.convertFont(old.value_or(QFont()));
        if (!font || font == old)
            return false;
        style.setFont(font);
        return true;
    };
}

std::function<bool(VLCellStyle &)> VLGridStylesAttributesChange(const VLFontConverter &sender)
{
    return [&sender](VLCellStyle &style) {
        const VLTextAttributes old = style.textAttributes();
        const VLTextAttributes attributes = sender.convertAttributes(old);
        if (attributes == old)
            return false;
        style.setTextAttributes(attributes);
        return true;
    };
}

std::function<bool(VLCellStyle &)> VLGridStylesColorChange(const QColor &color, const QString &attribute)
{
    return [color, attribute](VLCellStyle &style) {
        if (attribute == VLDocumentBackgroundColorAttributeName) {
            if (style.cellColor() == color)
                return false;
            style.setCellColor(color);
            return true;
        }
        const QVariant old = style.textAttributes().value(attribute);
        if (old.canConvert<QColor>() && old.value<QColor>() == color)
            return false;
        if (!old.isValid() && !color.isValid())
            return false;
        if (attribute == VLForegroundColorAttributeName)
            style.setFontColor(color);
        else
            setColorAttribute(style.textAttributes(), attribute, color);
        return true;
    };
}

} // namespace

void VLGridView::changeFontOfCols(const VLFontConverter &sender)
{
    changeStylesOfSelection(VLGridStylesFontChange(sender), true, VLGridStyleTarget::Columns);
}

void VLGridView::changeFontOfRows(const VLFontConverter &sender)
{
    changeStylesOfSelection(VLGridStylesFontChange(sender), true, VLGridStyleTarget::Rows);
}

void VLGridView::changeFontOfCells(const VLFontConverter &sender)
{
    changeStylesOfSelection(VLGridStylesFontChange(sender), true, VLGridStyleTarget::Cells);
}

void VLGridView::changeAttributesOfCols(const VLFontConverter &sender)
{
    changeStylesOfSelection(VLGridStylesAttributesChange(sender), false, VLGridStyleTarget::Columns);
}

void VLGridView::changeAttributesOfRows(const VLFontConverter &sender)
{
    changeStylesOfSelection(VLGridStylesAttributesChange(sender), false, VLGridStyleTarget::Rows);
}

void VLGridView::changeAttributesOfCells(const VLFontConverter &sender)
{
    changeStylesOfSelection(VLGridStylesAttributesChange(sender), false, VLGridStyleTarget::Cells);
}

void VLGridView::changeColColor(const QColor &color, const QString &attribute)
{
    changeStylesOfSelection(VLGridStylesColorChange(color, attribute), false, VLGridStyleTarget::Columns);
}

void VLGridView::changeRowColor(const QColor &color, const QString &attribute)
{
    changeStylesOfSelection(VLGridStylesColorChange(color, attribute), false, VLGridStyleTarget::Rows);
}

void VLGridView::changeCellColor(const QColor &color, const QString &attribute)
{
    changeStylesOfSelection(VLGridStylesColorChange(color, attribute), false, VLGridStyleTarget::Cells);
}

void VLGridView::setTextShadow(const std::optional<VLShadow> &shadow)
{
    if (isEditing()) {
        setEditorShadow(shadow);
        return;
    }
    const CellStyleChange change = [&shadow](VLCellStyle &style) {
        if (style.shadow() == shadow)
            return false;
        style.setShadow(shadow);
        return true;
    };
    QList<VLUndoStyleDataObject> records;
    records.reserve(10);
    for (const qint64 index : cellIndexesForStyleChange()) {
        qint64 row = 0;
        qint64 column = 0;
        if (getRowColumnForCellIndex(&row, &column, index))
            changeStyleOfCell(row, column, change, false, records);
    }
    if (records.isEmpty())
        return;
    update();
    finishStyleChange(records);
}

void VLGridView::clearCellStyles()
{
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    QList<VLUndoStyleDataObject> records;
    records.reserve(10);
    for (const qint64 index : cellIndexesForStyleChange()) {
        qint64 row = 0;
        qint64 column = 0;
        if (!getRowColumnForCellIndex(&row, &column, index))
            continue;
        VLRowInfo *info = rowInfoForRow(row);
        if (!info || !info->entry())
            continue;
        const QString identifier = m_headerCells[size_t(column)]->identifier();
        const auto own = std::dynamic_pointer_cast<VLCellStyle>(info->cellStyles().value(identifier));
        if (!own)
            continue;
        records.append(VLUndoStyleDataObject(info->entry(), own, identifier, quint64(row)));
        info->setStyle(nullptr, identifier, m_currentTableName, viewName);
        info->setScaledRowHeight(VLGridStylesScaledHeight(info->rowHeight(), m_scaleFactor));
    }
    if (records.isEmpty())
        return;
    updateRowHints();
    updateSelectionPath();
    update();
    if (parentWidget())
        parentWidget()->update();
    if (QWidget *indikator = indikatorView())
        indikator->update();
    finishStyleChange(records);
}

void VLGridView::makeCellStyles()
{
    const auto model = VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    if (!model)
        return;
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    QList<VLUndoStyleDataObject> records;
    records.reserve(10);
    for (const qint64 index : cellIndexesForStyleChange()) {
        qint64 row = 0;
        qint64 column = 0;
        if (!getRowColumnForCellIndex(&row, &column, index))
            continue;
        VLRowInfo *info = rowInfoForRow(row);
        if (!info || !info->entry())
            continue;
        const QString identifier = m_headerCells[size_t(column)]->identifier();
        if (info->cellStyles().contains(identifier))
            continue;
        records.append(VLUndoStyleDataObject(info->entry(), nullptr, identifier, quint64(row)));
        info->setStyle(model->copy(), identifier, m_currentTableName, viewName);
    }
    if (records.isEmpty())
        return;
    update();
    finishStyleChange(records);
}

// ---- The dispatchers ----

void VLGridView::changeFont(const VLFontConverter &sender)
{
    if (isEditing()) {
        // The request's sender converts: the panel or the inspector's picker
        // that sent it.
        const QVariantMap attributes = VLGridStylesEditorAttributes(*m_textObject);
        if (const std::optional<QFont> font = sender.convertFont(fontAttribute(attributes).value_or(QFont())))
            setEditorFont(*font);
        return;
    }
    if (const auto kind = VLGridStylesKindOf(*this))
        changeStylesOfSelection(VLGridStylesFontChange(sender), true, *kind);
}

void VLGridView::changeAttributes(const VLFontConverter &sender)
{
    if (isEditing()) {
        setEditorAttributes(sender.convertAttributes(VLGridStylesEditorAttributes(*m_textObject)));
        return;
    }
    // The panel acts on the grid whose selection moved last.
    auto *delegate = dynamic_cast<VLGridView *>(VLFontManager::sharedFontManager().delegate());
    if (delegate && delegate != this) {
        delegate->changeAttributes(sender);
        return;
    }
    if (const auto kind = VLGridStylesKindOf(*this))
        changeStylesOfSelection(VLGridStylesAttributesChange(sender), false, *kind);
    update(selectedRect().toAlignedRect());
}

void VLGridView::changeColor(const QColor &color)
{
    setColor(color, VLForegroundColorAttributeName);
}

void VLGridView::setColor(const QColor &color, const QString &attribute)
{
    if (isEditing()) {
        VLTextView &editor = *m_textObject;
        if (attribute == VLDocumentBackgroundColorAttributeName) {
            const QColor old = editor.realBackgroundColor();
            if (old == color)
                return;
            editor.setRealBackgroundColor(color);
            editor.setBackgroundColor(cellBgColorForColor(color, m_focusedCell.y));
            textDidChange();
            VLGridStylesRegisterEditorUndo(
                *this, [this, old]() { setColor(old, VLDocumentBackgroundColorAttributeName); },
                QStringLiteral("VLUndoActionSetCellColor"));
            update(rectForCellAtRow(m_focusedCell.y, m_focusedCell.x).toAlignedRect());
            return;
        }
        QVariantMap attributes = VLGridStylesEditorAttributes(editor);
        if (attribute != VLForegroundColorAttributeName) {
            setColorAttribute(attributes, attribute, color);
            setEditorAttributes(attributes);
            return;
        }
        const QColor old = foregroundColorAttribute(attributes);
        if (old == color)
            return;
        setColorAttribute(attributes, VLForegroundColorAttributeName, color);
        VLGridStylesSetEditorAttributes(editor, attributes);
        textDidChange();
        VLGridStylesRegisterEditorUndo(*this, [this, old]() { setColor(old, VLForegroundColorAttributeName); },
            QStringLiteral("VLUndoActionSetCellFontColor"));
        return;
    }
    if (const auto kind = VLGridStylesKindOf(*this))
        changeStylesOfSelection(VLGridStylesColorChange(color, attribute), false, *kind);
    update(selectedRect().toAlignedRect());
}

// ---- The running edit ----

void VLGridView::setEditorFont(const QFont &font)
{
    if (!isEditing())
        return;
    QVariantMap attributes = VLGridStylesEditorAttributes(*m_textObject);
    const QFont old = fontAttribute(attributes).value_or(QFont());
    if (old == font)
        return;
    attributes.insert(VLFontAttributeName, font);
    VLGridStylesSetEditorAttributes(*m_textObject, attributes);
    textDidChange();
    VLGridStylesRegisterEditorUndo(
        *this, [this, old]() { setEditorFont(old); }, QStringLiteral("VLUndoActionSetCellFont"));
}

void VLGridView::setEditorAttributes(const QVariantMap &attributes)
{
    if (!isEditing())
        return;
    const QVariantMap old = VLGridStylesEditorAttributes(*m_textObject);
    if (old == attributes)
        return;
    VLGridStylesSetEditorAttributes(*m_textObject, attributes);
    textDidChange();
    VLGridStylesRegisterEditorUndo(
        *this, [this, old]() { setEditorAttributes(old); }, QStringLiteral("VLUndoActionSetCellTextAttributes"));
}

void VLGridView::setEditorShadow(const std::optional<VLShadow> &shadow)
{
    if (!isEditing())
        return;
    QVariantMap attributes = VLGridStylesEditorAttributes(*m_textObject);
    const std::optional<VLShadow> old = shadowAttribute(attributes);
    if (old == shadow)
        return;
    if (shadow)
        attributes.insert(VLShadowAttributeName, QVariant::fromValue(*shadow));
    else
        attributes.remove(VLShadowAttributeName);
    VLGridStylesSetEditorAttributes(*m_textObject, attributes);
    textDidChange();
    VLGridStylesRegisterEditorUndo(
        *this, [this, old]() { setEditorShadow(old); }, QStringLiteral("VLUndoActionSetCellSchadow"));
}

// ---- For the pages that show the formats ----

VLGridIndexSet VLGridCellIndexesForStyleChange(const VLGridView &grid)
{
    if (!grid.selectedCells().empty())
        return grid.selectedCells();
    VLGridIndexSet cells;
    if (!grid.selectedCols().empty()) {
        const qint64 rows = grid.rowCount();
        for (const qint64 column : grid.selectedCols()) {
            for (qint64 row = 0; row < rows; ++row)
                cells.insert(grid.cellIndexForRow(row, column));
        }
        return cells;
    }
    const qint64 columns = grid.columnCount();
    for (const qint64 row : grid.selectedRows()) {
        for (qint64 column = 0; column < columns; ++column)
            cells.insert(grid.cellIndexForRow(row, column));
    }
    return cells;
}

QVariantMap VLGridEditorAttributes(const VLGridView &grid)
{
    return grid.currentEditor() ? VLGridStylesEditorAttributes(*grid.currentEditor()) : QVariantMap();
}
