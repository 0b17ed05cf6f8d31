// Combo cells whose text is a list of several items separated by
// semicolons, such as the names of the resources assigned to a task.
// Completion works on the item being typed, the text is tidied into items
// joined by "; " while the user types, and choosing a row of the drop-down
// list puts it into the item at the caret or appends it. The cell accepts
// any text: the entry decides whether the items are valid.
#pragma once

#include "VLComboBoxGridCell.h"

class VLMultiComboBoxCellTextGridCell : public VLComboBoxGridCell
{
public:
    VLMultiComboBoxCellTextGridCell();
    QString className() const override;

    // The tidy form of a typed text, with the caret carried into it.
    struct TidyText {
        QString text;
        QStringList items; // the non-empty items, in order
        qsizetype caret = 0;
        // Items counted: the non-empty ones and an empty last one.
        qsizetype count = 0;
    };
    static TidyText tidyText(const QString &typed, qsizetype caret);
    // The text after choosing the item with the caret at c, and the new caret.
    static QString textWithChosenItem(const QString &text, qsizetype caret, const QString &item, qsizetype *newCaret);

    QString completedString(const QString &typed) override;
    void textDidChange(VLTextView *editor) override;
    void selectionDidChange() override {}
    void validateSelection() override;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    bool m_tidying = false;
};

// The names of the project's resources, in the project's order.
class VLResourcesTextGridCell : public VLMultiComboBoxCellTextGridCell
{
public:
    VLResourcesTextGridCell();
    ~VLResourcesTextGridCell() override;
    QString className() const override;
    void setDocument(VLDocument *document) override;
    void updateResources();

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
};
