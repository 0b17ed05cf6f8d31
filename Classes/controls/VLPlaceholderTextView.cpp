#include "VLPlaceholderTextView.h"

#include "VLControlColors.h"
#include "VLSharedColors.h"
#include "VLFocusRing.h"

#include <QPainter>

namespace {
bool placeholderTextIsBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}
} // namespace

VLPlaceholderTextView::VLPlaceholderTextView(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    // A notes field in a form: Tab moves on to the next control rather than
    // typing a tab character, and the shared ring shows where the keys go.
    setTabChangesFocus(true);
    VLFocusRing::attachOutside(this);
}

void VLPlaceholderTextView::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    m_shownPlaceholder = placeholderTextIsBlank(placeholder) ? QString() : placeholder;
    viewport()->update();
}

bool VLPlaceholderTextView::showsPlaceholder() const
{
    return !m_shownPlaceholder.isEmpty() && placeholderTextIsBlank(toPlainText()) && !hasFocus();
}

void VLPlaceholderTextView::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (!showsPlaceholder())
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    // A placeholder is read: secondary text, not the disabled grey.
    painter.setPen(VLSecondaryTextColor());
    const qreal margin = document()->documentMargin();
    painter.drawText(viewport()->rect().toRectF().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_shownPlaceholder);
}

void VLPlaceholderTextView::focusInEvent(QFocusEvent *event)
{
    viewport()->update();
    QTextEdit::focusInEvent(event);
}

void VLPlaceholderTextView::focusOutEvent(QFocusEvent *event)
{
    viewport()->update();
    QTextEdit::focusOutEvent(event);
}
