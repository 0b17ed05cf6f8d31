// A text cell of outlines and lists with a leading image or progress
// indicator, a left padding and a separator form. The holder sets the cell up
// for each row (image, padding, indicator) and has it draw into the row's
// frame; frames are in the holder's y-down coordinates.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

class QPainter;
class QWidget;

class VLImageAndTextCell
{
public:
    VLImageAndTextCell() = default;
    explicit VLImageAndTextCell(const QString &text)
        : m_text(text)
    {
    }
    // A copy shows the same image; it never shares the progress indicator.
    VLImageAndTextCell(const VLImageAndTextCell &other);
    VLImageAndTextCell &operator=(const VLImageAndTextCell &other);

    void setVlImage(const QImage &image) { m_image = image; }
    QImage vlImage() const { return m_image; }
    // Not owned; shown in place of the image.
    void setProgressIndicator(QWidget *indicator) { m_progressIndicator = indicator; }
    QWidget *progressIndicator() const { return m_progressIndicator; }
    void setPaddingLeft(qreal padding) { m_paddingLeft = padding; }
    qreal paddingLeft() const { return m_paddingLeft; }
    void setIsSeparatorItem(bool separator) { m_isSeparatorItem = separator; }
    bool isSeparatorItem() const { return m_isSeparatorItem; }
    void setDrawGradient(bool gradient) { m_drawGradient = gradient; }
    bool drawGradient() const { return m_drawGradient; }
    void setText(const QString &text) { m_text = text; }
    QString text() const { return m_text; }
    void setDrawsBackground(bool draws) { m_drawsBackground = draws; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    void setFont(const QFont &font) { m_font = font; }

    // The image's frame in a cell frame (the padding not applied); empty
    // without an image.
    QRect imageFrameForCellFrame(const QRect &frame) const;
    // Where an edit of the text runs: the frame less the image's slot.
    QRect editFrameForCellFrame(const QRect &frame) const;
    // The parts of a row after the padding: the image's or indicator's place
    // (empty without either) and the text part.
    struct Layout {
        QRect image;
        QRect indicator;
        QRect text;
    };
    Layout layoutForCellFrame(const QRect &frame) const;
    // The one-point line of a separator row.
    QRect separatorLineForCellFrame(const QRect &frame) const;

    // Draws the row; a progress indicator is placed in controlView.
    void drawWithFrame(QPainter &painter, const QRect &frame, QWidget *controlView) const;

private:
    QString m_text;
    QImage m_image;
    QWidget *m_progressIndicator = nullptr;
    qreal m_paddingLeft = 0;
    bool m_isSeparatorItem = false;
    bool m_drawGradient = false;
    bool m_drawsBackground = false;
    QColor m_backgroundColor = Qt::white;
    QColor m_textColor = Qt::black;
    QFont m_font;
};
