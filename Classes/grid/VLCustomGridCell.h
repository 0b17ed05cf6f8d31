// The cell of a user-defined column: it owns an inner cell of the class its
// cell type selects and hands every cell operation to it, so that the grid
// treats a custom column like any other.
//
//   VLCustomColumnCellType Text: wrapping text, Date: date picker, Duration,
//   Currency, Number: decimal, YesNo: check box; any other code (−1 after
//   creation) has no inner cell.
//
// Settings are kept by the custom cell and passed on to the inner cell; the
// inner cell keeps its own formatter and wrapping (a currency column parses
// and shows amounts, a text column wraps). Without an inner cell the cell
// draws nothing, takes no mouse or keys, is not editable and refuses every
// entry.
#pragma once

#include "VLColumnDescription.h"
#include "VLTextGridCell.h"

class VLCustomGridCell : public VLTextGridCell
{
public:
    VLCustomGridCell();
    ~VLCustomGridCell() override;
    QString className() const override;

    qint32 cellType() const { return m_cellType; }
    // Replaces the inner cell by a new one of the type's class, given this
    // cell's settings; the value is cleared.
    void setCellType(qint32 cellType);
    // The class name of a type's inner cell; empty for a type without one.
    static QString cellClassNameForType(qint32 cellType);
    VLTextGridCell *cell() const { return m_cell.get(); }
    // Replaces the inner cell; the type stays.
    void setCell(std::unique_ptr<VLTextGridCell> cell);
    // The inner cell with this cell's current settings, to which the grid
    // hands clicks and keys; none without an inner cell.
    VLTextGridCell *preparedCell();

    // A copy has an inner cell of its own, of the same class and value.
    void updateValues(const VLTextGridCell &other) override;

    void setDocument(VLDocument *document) override;
    void currentLocaleDidChange() override;
    void setObjectValue(const QVariant &value) override;
    QString stringValue() const override;
    void setCellStyle(VLCellStyle *style) override;
    bool isEditable() const override;
    bool isSearchable() const override;
    bool drawsArrow() const override;

    QRectF textRectForCellRect(const QRectF &cellRect) const override;
    QRectF buttonRectForCellRect(const QRectF &cellRect) const override;
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;
    void drawDownArrowInRect(const QRectF &rect, QPainter &painter) const override;
    VLTextView *setUpFieldEditorAttributes(VLTextView *editor) const override;
    void updateFieldEditor(VLTextView *editor, bool resize) const override;
    bool isEntryAcceptable(const QString &string, QVariant *newObject, QString *errorDescription) const override;
    bool shouldChangeText(const QString &replacement) const override;
    bool trackMouse(const QRectF &cellRect, QWidget *view) override;
    bool keyDown(const QRectF &cellRect, QWidget *view) override;
    void editWithFrame(const QRectF &cellRect, QWidget *view, VLTextView *editor, const QEvent *event, bool select,
        bool popup) override;
    void setupTextWithFrame(const QRectF &textRect, QWidget *view, VLTextView *editor, qsizetype location,
        qsizetype length) override;
    void showEditor() override;
    void scaleFactorDidChange(const QRectF &cellRect) override;
    void endEditing(VLTextView *editor) override;
    bool doCommandBySelector(VLTextView *editor, VLGridEditorCommand command) override;
    bool shouldChangeTextInRange(VLTextView *editor, const VLTextRange &range, const QString &replacement) override;
    void textDidChange(VLTextView *editor) override;
    void textViewDidChangeSelection(VLTextView *editor, const VLTextRange &range) override;
    void editorSelectionDidChange(VLTextView *editor) override;
    void takeEntryDefaults(const VLEntry *entry) override;
    void setShowsDatesWithTime(bool shows) override;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    // Passes the settings the grid gave this cell on to the inner cell
    // (the grid sets them on the cell it knows, this one).
    void pushSettings() const;
    // Takes over where the inner cell drew, tracked or edited.
    void pullState();

    qint32 m_cellType = VLColumnDescription::noCellType;
    bool m_showsDatesWithTime = true;
    std::unique_ptr<VLTextGridCell> m_cell;
};
