#include "VLCustomGridCell.h"

#include "VLColumnDescription.h"
#include "VLGridCellFormatter.h"

VLCustomGridCell::VLCustomGridCell() = default;

VLCustomGridCell::~VLCustomGridCell() = default;

QString VLCustomGridCell::className() const
{
    return QStringLiteral("VLCustomGridCell");
}

std::unique_ptr<VLTextGridCell> VLCustomGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLCustomGridCell>();
}

QString VLCustomGridCell::cellClassNameForType(qint32 cellType)
{
    switch (VLCustomColumnCellType(cellType)) {
    case VLCustomColumnCellType::Text:
        return QStringLiteral("VLWrappingTextGridCell");
    case VLCustomColumnCellType::Date:
        return QStringLiteral("VLDatePickerGridCell");
    case VLCustomColumnCellType::Duration:
        return QStringLiteral("VLDurationTextGridCell");
    case VLCustomColumnCellType::Currency:
        return QStringLiteral("VLCurrencyTextGridCell");
    case VLCustomColumnCellType::Number:
        return QStringLiteral("VLDecimalTextGridCell");
    case VLCustomColumnCellType::YesNo:
        return QStringLiteral("VLCheckBoxGridCell");
    }
    return QString();
}

void VLCustomGridCell::setCellType(qint32 cellType)
{
    m_cellType = cellType;
    m_cell.reset();
    setObjectValue(QVariant());
    const QString className = cellClassNameForType(cellType);
    if (className.isEmpty())
        return;
    std::unique_ptr<VLTextGridCell> inner = VLTextGridCell::cellWithClassName(className);
    // The inner cell takes this cell's settings but keeps the formatter and
    // the wrapping its class gives it: a currency cell goes on parsing and
    // showing amounts, a text cell goes on wrapping.
    const std::shared_ptr<VLGridCellFormatter> formatter = inner->formatter();
    const bool wraps = inner->wraps();
    inner->updateValues(*this);
    inner->setIsEditable(VLTextGridCell::isEditable());
    inner->setWraps(wraps);
    if (inner->formatter() != formatter) {
        inner->setFormatter(formatter);
        inner->setObjectValue(inner->objectValue());
    }
    inner->setShowsDatesWithTime(m_showsDatesWithTime);
    setCell(std::move(inner));
}

void VLCustomGridCell::setCell(std::unique_ptr<VLTextGridCell> cell)
{
    m_cell = std::move(cell);
    if (m_cell)
        VLTextGridCell::setWraps(m_cell->wraps());
}

VLTextGridCell *VLCustomGridCell::preparedCell()
{
    pushSettings();
    return m_cell.get();
}

void VLCustomGridCell::updateValues(const VLTextGridCell &other)
{
    VLTextGridCell::updateValues(other);
    const auto *custom = dynamic_cast<const VLCustomGridCell *>(&other);
    if (!custom)
        return;
    // The new inner cell starts from this cell's settings; the value, which
    // a new type clears, is the other cell's too.
    const QVariant value = objectValue();
    m_showsDatesWithTime = custom->m_showsDatesWithTime;
    setCellType(custom->cellType());
    setObjectValue(value);
}

void VLCustomGridCell::pushSettings() const
{
    VLTextGridCell *inner = m_cell.get();
    if (!inner)
        return;
    inner->setIdentifier(identifier());
    inner->setPlacehoderString(placehoderString());
    inner->setColumnDescription(columnDescription());
    inner->setIsReadonly(isReadonly());
    inner->setIsEditable(VLTextGridCell::isEditable());
    inner->setIsEnabled(isEnabled());
    inner->setInEditing(inEditing());
    inner->setFocused(focused());
    inner->setSelected(selected());
    inner->setIsPastLastData(isPastLastData());
    inner->setPrinting(printing());
    inner->setWidth(width());
    inner->setPrintWidth(printWidth());
    inner->setFrame(frame());
    inner->setScaleFactor(scaleFactor());
    if (inner->minimumLineHeight() != minimumLineHeight())
        inner->setMinimumLineHeight(minimumLineHeight() + 2);
    // The alignment is the column's; the line breaking stays the inner
    // cell's own.
    VLParagraphStyle paragraph = inner->paragraphStyle();
    if (paragraph.alignment != paragraphStyle().alignment) {
        paragraph.alignment = paragraphStyle().alignment;
        inner->setParagraphStyle(paragraph);
    }
}

void VLCustomGridCell::pullState()
{
    if (!m_cell)
        return;
    rememberView(m_cell->lastValidFrame(), m_cell->controlView());
    setInEditing(m_cell->inEditing());
}

// ---- Settings kept here and passed on ----

void VLCustomGridCell::setDocument(VLDocument *document)
{
    VLTextGridCell::setDocument(document);
    if (m_cell)
        m_cell->setDocument(document);
}

void VLCustomGridCell::currentLocaleDidChange()
{
    if (m_cell)
        m_cell->currentLocaleDidChange();
}

void VLCustomGridCell::setObjectValue(const QVariant &value)
{
    VLTextGridCell::setObjectValue(value);
    if (m_cell)
        m_cell->setObjectValue(value);
}

void VLCustomGridCell::setCellStyle(VLCellStyle *style)
{
    VLTextGridCell::setCellStyle(style);
    if (m_cell)
        m_cell->setCellStyle(style);
}

// ---- Answers of the inner cell ----

QString VLCustomGridCell::stringValue() const
{
    return m_cell ? m_cell->stringValue() : VLTextGridCell::stringValue();
}

bool VLCustomGridCell::isEditable() const
{
    if (!m_cell)
        return false;
    pushSettings();
    return m_cell->isEditable();
}

bool VLCustomGridCell::isSearchable() const
{
    return m_cell ? m_cell->isSearchable() : VLTextGridCell::isSearchable();
}

bool VLCustomGridCell::drawsArrow() const
{
    return m_cell ? m_cell->drawsArrow() : VLTextGridCell::drawsArrow();
}

// ---- Operations of the inner cell alone ----

QRectF VLCustomGridCell::textRectForCellRect(const QRectF &cellRect) const
{
    if (!m_cell)
        return QRectF();
    pushSettings();
    return m_cell->textRectForCellRect(cellRect);
}

QRectF VLCustomGridCell::buttonRectForCellRect(const QRectF &cellRect) const
{
    if (!m_cell)
        return QRectF();
    pushSettings();
    return m_cell->buttonRectForCellRect(cellRect);
}

void VLCustomGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    if (!m_cell)
        return;
    pushSettings();
    m_cell->drawWithFrame(cellRect, view, painter);
    pullState();
}

void VLCustomGridCell::drawDownArrowInRect(const QRectF &rect, QPainter &painter) const
{
    if (m_cell)
        m_cell->drawDownArrowInRect(rect, painter);
}

VLTextView *VLCustomGridCell::setUpFieldEditorAttributes(VLTextView *editor) const
{
    if (!m_cell)
        return editor;
    pushSettings();
    return m_cell->setUpFieldEditorAttributes(editor);
}

void VLCustomGridCell::updateFieldEditor(VLTextView *editor, bool resize) const
{
    if (!m_cell)
        return;
    pushSettings();
    m_cell->updateFieldEditor(editor, resize);
}

bool VLCustomGridCell::isEntryAcceptable(const QString &string, QVariant *newObject, QString *errorDescription) const
{
    if (!m_cell)
        return false;
    pushSettings();
    return m_cell->isEntryAcceptable(string, newObject, errorDescription);
}

bool VLCustomGridCell::shouldChangeText(const QString &replacement) const
{
    return m_cell && m_cell->shouldChangeText(replacement);
}

bool VLCustomGridCell::trackMouse(const QRectF &cellRect, QWidget *view)
{
    if (!m_cell)
        return false;
    pushSettings();
    const bool took = m_cell->trackMouse(cellRect, view);
    pullState();
    return took;
}

bool VLCustomGridCell::keyDown(const QRectF &cellRect, QWidget *view)
{
    if (!m_cell)
        return false;
    pushSettings();
    const bool took = m_cell->keyDown(cellRect, view);
    pullState();
    return took;
}

void VLCustomGridCell::editWithFrame(const QRectF &cellRect, QWidget *view, VLTextView *editor, const QEvent *event,
    bool select, bool popup)
{
    if (!m_cell)
        return;
    pushSettings();
    m_cell->editWithFrame(cellRect, view, editor, event, select, popup);
    pullState();
}

void VLCustomGridCell::setupTextWithFrame(const QRectF &textRect, QWidget *view, VLTextView *editor,
    qsizetype location, qsizetype length)
{
    if (!m_cell)
        return;
    pushSettings();
    m_cell->setupTextWithFrame(textRect, view, editor, location, length);
    pullState();
}

void VLCustomGridCell::showEditor()
{
    if (!m_cell)
        return;
    pushSettings();
    m_cell->showEditor();
    pullState();
}

void VLCustomGridCell::scaleFactorDidChange(const QRectF &cellRect)
{
    if (!m_cell)
        return;
    pushSettings();
    m_cell->scaleFactorDidChange(cellRect);
    pullState();
}

void VLCustomGridCell::endEditing(VLTextView *editor)
{
    if (!m_cell)
        return;
    m_cell->endEditing(editor);
    pullState();
}

// The editor callbacks of list and date cells go to the inner cell alone;
// without one, typing changes nothing and no command is taken.
bool VLCustomGridCell::doCommandBySelector(VLTextView *editor, VLGridEditorCommand command)
{
    return m_cell && m_cell->doCommandBySelector(editor, command);
}

bool VLCustomGridCell::shouldChangeTextInRange(VLTextView *editor, const VLTextRange &range,
    const QString &replacement)
{
    return m_cell && m_cell->shouldChangeTextInRange(editor, range, replacement);
}

void VLCustomGridCell::textDidChange(VLTextView *editor)
{
    if (m_cell)
        m_cell->textDidChange(editor);
}

void VLCustomGridCell::textViewDidChangeSelection(VLTextView *editor, const VLTextRange &range)
{
    if (m_cell)
        m_cell->textViewDidChangeSelection(editor, range);
}

void VLCustomGridCell::editorSelectionDidChange(VLTextView *editor)
{
    if (m_cell)
        m_cell->editorSelectionDidChange(editor);
}

void VLCustomGridCell::takeEntryDefaults(const VLEntry *entry)
{
    if (m_cell)
        m_cell->takeEntryDefaults(entry);
}

void VLCustomGridCell::setShowsDatesWithTime(bool shows)
{
    m_showsDatesWithTime = shows;
    if (m_cell)
        m_cell->setShowsDatesWithTime(shows);
}
