// A text view that shows a grey placeholder while it is empty and does not
// have the focus.
#pragma once

#include <QTextEdit>

class VLPlaceholderTextView : public QTextEdit
{
public:
    explicit VLPlaceholderTextView(QWidget *parent = nullptr);

    QString placeholder() const { return m_placeholder; }
    // A placeholder of nothing but white space shows nothing.
    void setPlaceholder(const QString &placeholder);
    // Whether the placeholder is drawn in the view's current state.
    bool showsPlaceholder() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_placeholder;
    QString m_shownPlaceholder;
};
