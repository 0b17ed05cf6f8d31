// The field editor a grid uses to edit one cell in place. Beyond a plain text
// edit it survives a click on its cell's drop-down button or a drop-down
// window taking the focus, refuses to give up the focus for a click elsewhere
// in its own cell, lets a delegate decide what a double click selects, hands
// font and colour changes to the view that holds it, lets its delegate handle
// copy, cut and paste first, and remembers the spelling switches for every
// later edit.
#pragma once

#include "VLTextRange.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QTextEdit>

#include <optional>

class QFont;
class VLTextView;
class VLUserDefaults;

inline const QString VLCheckSpellingWhileTypingKey = QStringLiteral("VLCheckSpellingWhileTyping");
inline const QString VLCheckGrammarWithSpellingKey = QStringLiteral("VLCheckGrammarWithSpelling");
inline const QString VLCorrectSpellingAutomaticallyKey = QStringLiteral("VLCorrectSpellingAutomatically");

enum class VLTextViewCommand { Copy, Cut, Paste };
enum class VLSelectionGranularity { Character, Word, Paragraph };

// What the editor does when asked to give up the focus.
enum class VLResignAnswer {
    KeepEditing, // let the focus go, the cell stays in edit
    Refuse,      // keep the focus (the click is dropped)
    EndEditing,  // the ordinary resign: the edit ends
};

class VLTextViewSelectionDelegate
{
public:
    virtual ~VLTextViewSelectionDelegate() = default;
    virtual VLTextRange selectionRangeForProposedRange(const VLTextRange &proposed) = 0;
};

// Kept for the grid; the editor itself calls nothing on it.
class VLTextViewButtonDelegate
{
public:
    virtual ~VLTextViewButtonDelegate() = default;
};

// The grid cell that attached the editor.
class VLTextViewDelegate
{
public:
    virtual ~VLTextViewDelegate() = default;
    // Asked before copy, cut and paste run; true when the delegate did the work.
    virtual bool doCommandBySelector(VLTextView *editor, VLTextViewCommand command);
    // The editor gave up the focus the ordinary way, which ends the edit.
    virtual void textDidEndEditing(VLTextView *editor);
};

// A view holding the editor that takes the font and colour panels' changes
// for the cells it shows, instead of the text.
class VLTextViewFormatTarget
{
public:
    virtual ~VLTextViewFormatTarget() = default;
    virtual void changeFont(const QFont &font) = 0;
    virtual void changeAttributes(const QVariantMap &attributes) = 0;
    virtual void changeColor(const QColor &color) = 0;
};

class VLTextView : public QTextEdit
{
public:
    // defaults: where the spelling switches live; the standard defaults when null.
    explicit VLTextView(QWidget *parent = nullptr, VLUserDefaults *defaults = nullptr);
    ~VLTextView() override;

    // The view that holds the editor: its parent, or the scroll area whose
    // viewport is its parent. cellRect and buttonRect are in its coordinates.
    QWidget *holderView() const;

    QRect cellRect() const { return m_cellRect; }
    void setCellRect(const QRect &rect) { m_cellRect = rect; }
    QRect buttonRect() const { return m_buttonRect; }
    void setButtonRect(const QRect &rect) { m_buttonRect = rect; }
    bool popUpWillShow() const { return m_popUpWillShow; }
    void setPopUpWillShow(bool willShow) { m_popUpWillShow = willShow; }

    QColor realBackgroundColor() const { return m_realBackgroundColor; }
    void setRealBackgroundColor(const QColor &color) { m_realBackgroundColor = color; }
    VLTextViewSelectionDelegate *selectionDelegate() const { return m_selectionDelegate; }
    void setSelectionDelegate(VLTextViewSelectionDelegate *delegate) { m_selectionDelegate = delegate; }
    VLTextViewButtonDelegate *buttonDelegate() const { return m_buttonDelegate; }
    void setButtonDelegate(VLTextViewButtonDelegate *delegate) { m_buttonDelegate = delegate; }
    VLTextViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(VLTextViewDelegate *delegate) { m_delegate = delegate; }

    // Whether giving up the focus now ends the edit. leftClickInHolder is the
    // location of the left mouse-down that takes the focus away, if any.
    // Consumes popUpWillShow.
    VLResignAnswer resignFirstResponder(const std::optional<QPoint> &leftClickInHolder);
    VLTextRange selectionRangeForProposedRange(const VLTextRange &proposed, VLSelectionGranularity granularity);

    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool draws);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    bool isOpaque() const;

    bool usesFontPanel() const { return m_usesFontPanel; }
    void setUsesFontPanel(bool uses) { m_usesFontPanel = uses; }
    void changeFont(const QFont &font);
    void changeAttributes(const QVariantMap &attributes);
    void changeColor(const QColor &color);
    // The colour picker sets this while it holds the shared colour panel; the
    // editor then ignores the panel's colour changes.
    static bool colorPanelHeldByPicker();
    static void setColorPanelHeldByPicker(bool held);

    void copy();
    void cut();
    void paste();

    bool isContinuousSpellCheckingEnabled() const { return m_continuousSpellChecking; }
    void setContinuousSpellCheckingEnabled(bool enabled);
    bool isGrammarCheckingEnabled() const { return m_grammarChecking; }
    void setGrammarCheckingEnabled(bool enabled);
    bool isAutomaticSpellingCorrectionEnabled() const { return m_automaticSpellingCorrection; }
    void setAutomaticSpellingCorrectionEnabled(bool enabled);
    // Takes the spelling switches from the defaults; run when an edit is set up.
    void applySpellingDefaults();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    VLTextViewFormatTarget *formatTarget() const;
    bool runCommand(VLTextViewCommand command);
    VLUserDefaults &defaults() const;

    VLUserDefaults *m_defaults;
    QColor m_realBackgroundColor;
    VLTextViewSelectionDelegate *m_selectionDelegate = nullptr;
    VLTextViewButtonDelegate *m_buttonDelegate = nullptr;
    VLTextViewDelegate *m_delegate = nullptr;
    QRect m_cellRect;
    QRect m_buttonRect;
    bool m_popUpWillShow = false;
    bool m_drawsBackground = true;
    bool m_usesFontPanel = true;
    bool m_continuousSpellChecking = false;
    bool m_grammarChecking = false;
    bool m_automaticSpellingCorrection = false;
    // Set by a click that lets the focus go while the edit goes on.
    bool m_keepEditOnFocusOut = false;
    bool m_filtering = false;
};
