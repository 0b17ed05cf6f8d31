// The content of the error and tooltip popovers: white text in the small
// system font, wrapped at a width of its own, with a margin of 5 around it.
// It never takes the keyboard focus.
#pragma once

#include <QtWidgets/QWidget>

class VLPopoverTextView : public QWidget
{
public:
    VLPopoverTextView(qreal wrapWidth, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    qreal wrapWidth() const { return m_wrapWidth; }
    // Sizes the view to its text: at least 70 × 23.
    void tile();
    // The size tile() gives a text in a font, wrapping at wrapWidth.
    static QSize sizeForText(const QString &text, const QFont &font, qreal wrapWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    qreal m_wrapWidth;
};
