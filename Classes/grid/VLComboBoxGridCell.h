// The grid cell of columns whose values come from a list. A text cell with a
// list of items, a drop-down button drawn in the focused cell, completion of
// typed text against the list and the shared drop-down list window
// (VLComboWindow) that opens under the cell while the user edits.
//
// Three modes decide what the value is and what typed text is accepted: a
// plain combo accepts any text, a lookup combo stands for the index of one
// list item (a number), a list-only combo accepts only texts of its list.
// The items live in the cell or come from a data source.
#pragma once

#include "VLComboBoxCell.h"
#include "VLGridDropDownButton.h"
#include "VLTextGridCell.h"
#include "VLTextRange.h"

#include <QtCore/QSizeF>

#include <limits>
#include <memory>
#include <optional>

class VLComboBoxGridCell;
class VLComboWindow;

inline const QString VLComboBoxWillPopUpNotification = QStringLiteral("VLComboBoxWillPopUp");
inline const QString VLComboBoxWillDismissNotification = QStringLiteral("VLComboBoxWillDismiss");

// Where a combo cell in data-source mode takes its items from.
class VLComboBoxGridCellDataSource
{
public:
    virtual ~VLComboBoxGridCellDataSource() = default;
    virtual qint64 numberOfItemsInComboBoxCell(VLComboBoxGridCell *cell) = 0;
    virtual QVariant comboBoxCellObjectValueForItemAtIndex(VLComboBoxGridCell *cell, qint64 index) = 0;
    // Optional: the index of the item with that text, or VLComboBoxGridCell::NotFound.
    virtual std::optional<qint64> comboBoxCellIndexOfItemWithStringValue(VLComboBoxGridCell *, const QString &)
    {
        return std::nullopt;
    }
    // Optional: the completion of the typed text.
    virtual std::optional<QString> comboBoxCellCompletedString(VLComboBoxGridCell *, const QString &)
    {
        return std::nullopt;
    }
};

class VLComboBoxGridCell : public VLTextGridCell, public VLComboBoxCell, public VLGridDropDownButton
{
public:
    static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();
    // Width of the drop-down button at scale 1.
    static constexpr double ButtonWidth = 13;

    VLComboBoxGridCell();
    ~VLComboBoxGridCell() override;
    QString className() const override;
    void updateValues(const VLTextGridCell &other) override;

    // ---- Modes and list appearance ----
    bool usesDataSource() const { return m_usesDataSource; }
    void setUsesDataSource(bool uses) { m_usesDataSource = uses; }
    VLComboBoxGridCellDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(VLComboBoxGridCellDataSource *source) { m_dataSource = source; }
    bool completes() const { return m_completes; }
    void setCompletes(bool completes) { m_completes = completes; }
    bool isLookupCombo() const { return m_isLookupCombo; }
    void setIsLookupCombo(bool lookup) { m_isLookupCombo = lookup; }
    bool acceptsOnlyListEntries() const { return m_acceptsOnlyListEntries; }
    void setAcceptsOnlyListEntries(bool only) { m_acceptsOnlyListEntries = only; }
    // Only values above 10 are taken.
    void setNumberOfVisibleItems(int count);
    // Only heights above 14 points are taken.
    void setItemHeight(qreal height);
    void setIntercellSpacing(const QSizeF &spacing) { m_intercellSpacing = spacing; }
    void setHasVerticalScroller(bool has) { m_hasVerticalScroller = has; }

    // ---- The own list ----
    void addItemWithObjectValue(const QVariant &item);
    void addItemsWithObjectValues(const QVariantList &items);
    void insertItemWithObjectValue(const QVariant &item, qint64 index);
    void removeItemWithObjectValue(const QVariant &item);
    void removeItemAtIndex(qint64 index);
    void removeAllItems();
    const QVariantList &objectValues() const { return m_items; }
    QVariant itemObjectValueAtIndex(qint64 index) const;
    qint64 indexOfItemWithObjectValue(const QVariant &item) const;

    // ---- Selection ----
    void selectItemAtIndex(qint64 index);
    void deselectItemAtIndex(qint64 index);
    void selectItemWithObjectValue(const QVariant &item);
    void deselectAll();
    QVariant objectValueOfSelectedItem() const;

    // Passed on to the list window while it is open for this cell.
    void reloadData();
    void noteNumberOfItemsChanged();
    void scrollItemAtIndexToTop(qint64 index);
    void scrollItemAtIndexToVisible(qint64 index);

    // The item that completes the typed text (selecting it), or the text.
    virtual QString completedString(const QString &typed);
    // Opens the list window under the focused cell; returns when it closed.
    void popUp() override;
    // Whether the shared list window runs for this cell now.
    bool isPoppedUp() const override { return m_popUp != nullptr; }

    // ---- Text cell ----
    void setObjectValue(const QVariant &value) override;
    QRectF textRectForCellRect(const QRectF &cellRect) const override;
    QRectF buttonRectForCellRect(const QRectF &cellRect) const override;
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;
    void editWithFrame(const QRectF &cellRect, QWidget *view, VLTextView *editor, const QEvent *event, bool select,
        bool popup) override;
    void endEditing(VLTextView *editor) override;
    bool isEntryAcceptable(const QString &string, QVariant *newObject, QString *errorDescription) const override;
    bool doCommandBySelector(VLTextView *editor, VLGridEditorCommand command) override;
    void textViewDidChangeSelection(VLTextView *editor, const VLTextRange &oldSelection) override;
    void textDidChange(VLTextView *editor) override;

    // ---- VLComboBoxCell: what the list window asks while it is open ----
    int numberOfItems() const override;
    int numberOfVisibleItems() const override { return m_numberOfVisibleItems; }
    qreal itemHeight() const override { return m_itemHeight; }
    QSizeF intercellSpacing() const override { return m_intercellSpacing; }
    bool hasVerticalScroller() const override { return m_hasVerticalScroller; }
    QRect textCellRect() const override { return m_textArea.toAlignedRect(); }
    QWidget *controlView() const override { return VLTextGridCell::controlView(); }
    QWidget *fieldEditor() const override;
    void selectCompleted() override;
    int indexOfSelectedItem() const override { return int(m_selectedItem); }
    QString stringValueAtIndex(int index) const override;
    void setSelectedItem(int index) override { m_selectedItem = index; }
    void validateSelection() override;
    void selectionDidChange() override;
    void showEditor() override { VLTextGridCell::showEditor(); }

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
    VLTextGridCell &dropDownCell() override { return *this; }
    const VLTextRange &previousSelection() const { return m_previousSelection; }
    // Whether the text change being reported comes from a key the user
    // pressed (loading, choosing and completing text are no typing).
    bool takeTypedChange();
    // Replaces the editor's whole text with the selected item's text.
    void replaceEditorTextWithSelectedItem(VLTextView *editor);
    void clearListSelection();

private:
    qint64 stringIndexOf(const QString &text, Qt::CaseSensitivity sensitivity) const;
    bool mayCloseList() const;

    QVariantList m_items;
    bool m_usesDataSource = false;
    VLComboBoxGridCellDataSource *m_dataSource = nullptr;
    bool m_completes = false;
    bool m_isLookupCombo = false;
    bool m_acceptsOnlyListEntries = false;
    bool m_caseInsensitive = true;
    qint64 m_selectedItem = -1;
    int m_numberOfVisibleItems = 10;
    qreal m_itemHeight = 16;
    QSizeF m_intercellSpacing { 3, 2 };
    bool m_hasVerticalScroller = true;
    mutable QRectF m_textArea;
    VLTextRange m_previousSelection;
    bool m_keyPending = false;
    VLComboWindow *m_popUp = nullptr;
    bool m_changingText = false;
};
