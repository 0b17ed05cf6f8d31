// The question asked before deleting an item that others still use (a
// resource with assignments): a sheet on the document window with a bold
// title, the message, Yes and No, and for a question asked once per item of
// a list a check box that applies the answer to the remaining items. The
// same sheet with OK alone is a plain information.
#pragma once

#include "VLSheetController.h"

#include <functional>

class QCheckBox;
class QLabel;

// The title and the message, each wrapping to the sheet's width.
class VLDeleteWarningContentView : public QWidget
{
public:
    explicit VLDeleteWarningContentView(QWidget *parent = nullptr);
    QString title() const;
    void setTitle(const QString &title);
    QString message() const;
    void setMessage(const QString &message);

private:
    QLabel *m_title;
    QLabel *m_message;
};

class VLDeleteWarningController : public VLSheetController
{
public:
    enum SheetType { Confirmation = 0, Information = 1 };
    // 1 Yes, 2 Yes for all, 3 No, 4 No for all.
    using Completion = std::function<void(int answer)>;

    // Nothing without a window (the completion is not called). Returns the
    // sheet shown.
    static VLDeleteWarningController *showConfirmWithTitel(QWidget *window, const QString &title,
        const QString &message, bool multiple, Completion completion);
    static VLDeleteWarningController *showInfoWithTitel(QWidget *window, const QString &title, const QString &message);

    SheetType sheetType() const { return m_sheetType; }
    bool multiple() const;
    bool forAll() const;
    QString title() const { return m_contentView->title(); }
    QString message() const { return m_contentView->message(); }
    QCheckBox *forAllCheckBox() const { return m_cbMultiple; }
    // The answer of a confirmation ended with the code (QDialog::Accepted
    // for Yes).
    int answerForCode(int code) const;

private:
    explicit VLDeleteWarningController(QWidget *window);
    void setSheetType(SheetType type);
    void setMultiple(bool multiple);
    void sheetDidEnd(int code) override;

    VLDeleteWarningContentView *m_contentView;
    QCheckBox *m_cbMultiple;
    SheetType m_sheetType = Confirmation;
    Completion m_completion;
};
