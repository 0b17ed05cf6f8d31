// The frame every sheet of the document window shares: a window-modal
// dialog on its document window (opened with QDialog::open(), so the window's
// event loop goes on), a bold title, the sheet's own controls, and OK and
// Cancel at the bottom right.
//
// What a sheet decides, in this order:
//   1. OK ends the editing in the sheet (the field with the focus gives up
//      its text), then asks validateSheet(). A sheet that refuses a value
//      calls refuseInput() for the field and returns false: the sheet stays
//      open, the field keeps the focus and the reason shows beside it.
//   2. Otherwise the sheet closes with code Accepted and then, with the
//      window free again, applySheet() makes the sheet's one call on the
//      plan (which registers its own undo step and recalculates once). A
//      question the plan asks from that call shows on the window as usual.
//   3. Cancel, Escape or closing the window end with code Rejected: the
//      plan is not touched.
//   4. sheetDidEnd(code) runs last either way; the sheet then deletes
//      itself.
//
// One sheet of a kind (its object name) is open on a window at a time:
// beginSheet() on a window that shows one already raises that one.
#pragma once

#include <QtWidgets/QDialog>

class QBoxLayout;
class QFormLayout;
class QLabel;
class QPushButton;

class VLSheetController : public QDialog
{
public:
    // The open sheet of that kind on the window, or none.
    static VLSheetController *visibleSheet(QWidget *window, const QString &kind);

    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QString sheetTitle() const;

protected:
    // kind is the sheet's object name; texts are keys of stringTable. The
    // window is the document window the sheet runs on (not owned).
    VLSheetController(QWidget *window, const QString &kind, const QString &stringTable);

    // Opens the sheet on its window and returns at once. False (and the
    // sheet deleted) when there is no window or one of the kind is open.
    static bool beginSheet(VLSheetController *sheet);

    // A text of the sheet's string table.
    QString localized(const QString &key) const;
    void setSheetTitle(const QString &text);
    // Where the sheet puts its controls, between the title and the buttons.
    QBoxLayout *contentLayout() const { return m_content; }
    // A two-column form of labelled rows, added to the content on first use.
    QFormLayout *formLayout();

    // Shows why the field's value was refused beside it, gives it the focus
    // and beeps; returns false so that validateSheet() can end with it.
    bool refuseInput(QWidget *field, const QString &message);
    // Closes the refusal shown (an accepted value).
    static void acceptInput();

    virtual bool validateSheet() { return true; }
    virtual void applySheet() {}
    virtual void sheetDidEnd(int code) { Q_UNUSED(code); }

private:
    void okClicked();
    void finishSheet(int code);

    QString m_stringTable;
    QLabel *m_title = nullptr;
    QBoxLayout *m_content = nullptr;
    QFormLayout *m_form = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
