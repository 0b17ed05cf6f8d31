#include "VLTextView.h"

#include "VLFocusRing.h"
#include "VLUserDefaults.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <QWindow>

namespace {
bool textViewColorPanelHeld = false;
} // namespace

bool VLTextViewDelegate::doCommandBySelector(VLTextView *, VLTextViewCommand)
{
    return false;
}

void VLTextViewDelegate::textDidEndEditing(VLTextView *)
{
}

VLTextView::VLTextView(QWidget *parent, VLUserDefaults *defaults)
    : QTextEdit(parent)
    , m_defaults(defaults)
{
    // A field editor: plain text, no frame, and text that starts right at the
    // edge of the cell.
    setAcceptRichText(false);
    setFrameStyle(QFrame::NoFrame);
    document()->setDocumentMargin(0);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The editor lies exactly over the cell's text, so its focus ring goes
    // around it, into the cell's margin.
    VLFocusRing::attachOutside(this);
}

VLTextView::~VLTextView()
{
    if (m_filtering)
        qApp->removeEventFilter(this);
}

QWidget *VLTextView::holderView() const
{
    QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    // A viewport scrolls; the scroll area around it is the view that holds us.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(parent->parentWidget()); area && area->viewport() == parent)
        return area;
    return parent;
}

VLResignAnswer VLTextView::resignFirstResponder(const std::optional<QPoint> &leftClickInHolder)
{
    if (m_popUpWillShow) {
        m_popUpWillShow = false;
        return VLResignAnswer::KeepEditing;
    }
    if (leftClickInHolder) {
        if (m_buttonRect.contains(*leftClickInHolder))
            return VLResignAnswer::KeepEditing;
        if (m_cellRect.contains(*leftClickInHolder))
            return VLResignAnswer::Refuse;
    }
    return VLResignAnswer::EndEditing;
}

VLTextRange VLTextView::selectionRangeForProposedRange(const VLTextRange &proposed, VLSelectionGranularity granularity)
{
    if (granularity == VLSelectionGranularity::Word && m_selectionDelegate)
        return m_selectionDelegate->selectionRangeForProposedRange(proposed);
    return proposed;
}

void VLTextView::setDrawsBackground(bool draws)
{
    m_drawsBackground = draws;
    viewport()->setAutoFillBackground(draws);
    viewport()->update();
}

QColor VLTextView::backgroundColor() const
{
    return viewport()->palette().color(QPalette::Base);
}

void VLTextView::setBackgroundColor(const QColor &color)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    viewport()->setPalette(palette);
    viewport()->update();
}

bool VLTextView::isOpaque() const
{
    return m_drawsBackground && backgroundColor().alphaF() == 1.0f;
}

VLTextViewFormatTarget *VLTextView::formatTarget() const
{
    if (m_usesFontPanel)
        return nullptr;
    return dynamic_cast<VLTextViewFormatTarget *>(holderView());
}

void VLTextView::changeFont(const QFont &font)
{
    if (VLTextViewFormatTarget *target = formatTarget()) {
        target->changeFont(font);
        return;
    }
    setCurrentFont(font);
}

void VLTextView::changeAttributes(const QVariantMap &attributes)
{
    if (VLTextViewFormatTarget *target = formatTarget()) {
        target->changeAttributes(attributes);
        return;
    }
    // The text's own attributes: the ones a plain field editor can carry.
    QTextCharFormat format;
    if (const QVariant color = attributes.value(QStringLiteral("foregroundColor")); color.canConvert<QColor>())
        format.setForeground(color.value<QColor>());
    if (attributes.contains(QStringLiteral("underline")))
        format.setFontUnderline(attributes.value(QStringLiteral("underline")).toBool());
    mergeCurrentCharFormat(format);
}

void VLTextView::changeColor(const QColor &color)
{
    if (textViewColorPanelHeld)
        return;
    if (VLTextViewFormatTarget *target = formatTarget()) {
        target->changeColor(color);
        return;
    }
    setTextColor(color);
}

bool VLTextView::colorPanelHeldByPicker()
{
    return textViewColorPanelHeld;
}

void VLTextView::setColorPanelHeldByPicker(bool held)
{
    textViewColorPanelHeld = held;
}

bool VLTextView::runCommand(VLTextViewCommand command)
{
    return m_delegate && m_delegate->doCommandBySelector(this, command);
}

void VLTextView::copy()
{
    if (!runCommand(VLTextViewCommand::Copy))
        QTextEdit::copy();
}

void VLTextView::cut()
{
    if (!runCommand(VLTextViewCommand::Cut))
        QTextEdit::cut();
}

void VLTextView::paste()
{
    if (!runCommand(VLTextViewCommand::Paste))
        QTextEdit::paste();
}

VLUserDefaults &VLTextView::defaults() const
{
    return m_defaults ? *m_defaults : VLUserDefaults::standardUserDefaults();
}

void VLTextView::setContinuousSpellCheckingEnabled(bool enabled)
{
    defaults().setBool(enabled, VLCheckSpellingWhileTypingKey);
    m_continuousSpellChecking = enabled;
}

void VLTextView::setGrammarCheckingEnabled(bool enabled)
{
    defaults().setBool(enabled, VLCheckGrammarWithSpellingKey);
    m_grammarChecking = enabled;
}

void VLTextView::setAutomaticSpellingCorrectionEnabled(bool enabled)
{
    defaults().setBool(enabled, VLCorrectSpellingAutomaticallyKey);
    m_automaticSpellingCorrection = enabled;
}

void VLTextView::applySpellingDefaults()
{
    const VLUserDefaults &settings = defaults();
    m_continuousSpellChecking = settings.boolForKey(VLCheckSpellingWhileTypingKey);
    m_grammarChecking = settings.boolForKey(VLCheckGrammarWithSpellingKey);
    m_automaticSpellingCorrection = settings.boolForKey(VLCorrectSpellingAutomaticallyKey);
}

bool VLTextView::event(QEvent *event)
{
    // Insert belongs to the text being typed: the window's Insert command
    // (a new row) must not fire in the middle of an edit.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert && !(key->modifiers() & ~Qt::KeypadModifier)) {
            event->accept();
            return true;
        }
    }
    return QTextEdit::event(event);
}

bool VLTextView::eventFilter(QObject *watched, QEvent *event)
{
    // A press reaches the window before any widget moves the focus for it, so
    // this is where a click can still be refused.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWindowType())
        return false;
    auto *press = static_cast<QMouseEvent *>(event);
    const QPoint global = press->globalPosition().toPoint();
    if (rect().contains(mapFromGlobal(global)) && isVisible())
        return false;
    std::optional<QPoint> click;
    if (press->button() == Qt::LeftButton) {
        if (QWidget *holder = holderView())
            click = holder->mapFromGlobal(global);
    }
    // A press outside every cell ends the edit only once the focus moves.
    if (!click)
        return false;
    switch (resignFirstResponder(click)) {
    case VLResignAnswer::Refuse:
        return true;
    case VLResignAnswer::KeepEditing:
        m_keepEditOnFocusOut = true;
        return false;
    case VLResignAnswer::EndEditing:
        return false;
    }
    return false;
}

void VLTextView::focusInEvent(QFocusEvent *event)
{
    m_keepEditOnFocusOut = false;
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    QTextEdit::focusInEvent(event);
}

void VLTextView::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    // A window that only takes the keyboard for a moment (a menu, another
    // application) leaves the edit alone.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        m_popUpWillShow = false;
        return;
    }
    bool keep = m_keepEditOnFocusOut;
    m_keepEditOnFocusOut = false;
    if (!keep)
        keep = resignFirstResponder(std::nullopt) == VLResignAnswer::KeepEditing;
    if (!keep && m_delegate)
        m_delegate->textDidEndEditing(this);
}

void VLTextView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void VLTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const VLTextRange proposed {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    const VLTextRange chosen = selectionRangeForProposedRange(proposed, VLSelectionGranularity::Word);
    if (chosen == proposed)
        return;
    const qsizetype length = document()->characterCount() - 1;
    cursor.setPosition(int(std::clamp<qsizetype>(chosen.location, 0, length)));
    cursor.setPosition(int(std::clamp<qsizetype>(chosen.end(), 0, length)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}
