// The swatch matrix of the colour pickers: 13 rows of 9 swatches that sit
// in one item of a picker's menu. Row 0 holds "no colour" and eight greys;
// each further row runs one of twelve hues from a pale tint through the pure
// hue to a dark shade. The pointer and the arrow keys move a focused swatch,
// a click or Return chooses it and tells the owner.
#pragma once

#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

class VLColorMatrix : public QWidget
{
public:
    static constexpr int columns = 9;
    static constexpr int rows = 13;
    static constexpr int swatchCount = columns * rows;
    static constexpr int swatchSize = 15;
    static constexpr int inset = 5;
    // The matrix is always this size, whatever its owner asks for.
    static constexpr int matrixWidth = 2 * inset + columns * swatchSize;
    static constexpr int matrixHeight = 2 * inset + rows * swatchSize;

    explicit VLColorMatrix(QWidget *parent = nullptr);

    // The swatch colours, shared by every matrix: index 0 is the clear colour
    // (no colour).
    static QColor colorAtIndex(int index);
    // What a screen reader says for the swatch ("No Color", "Grey 57%",
    // "Light Green").
    static QString colorNameAtIndex(int index);
    // The swatch a point of the matrix lies on, -1 outside the swatches.
    static int indexAtPoint(const QPointF &point);
    static QRect swatchRectForIndex(int index);
    static QRect contentRect() { return QRect(inset, inset, columns * swatchSize, rows * swatchSize); }
    // The swatch an arrow key moves the focus to from `index` (-1: none);
    // the same index when the key leaves it where it is.
    static int indexAfterKey(int index, int key);

    // The chosen swatch's colour, invalid while none was chosen since the
    // matrix was last shown.
    QColor selectedColor() const;
    int selectedIndex() const { return m_selectedIndex; }
    int focusedIndex() const { return m_focusedIndex; }
    void setFocusedIndex(int index);
    // Called with the matrix when a swatch is chosen.
    void setAction(std::function<void(VLColorMatrix *)> action) { m_action = std::move(action); }

    QSize sizeHint() const override { return QSize(matrixWidth, matrixHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void choose(int index);

    int m_focusedIndex = 0;
    int m_selectedIndex = -1;
    int m_lastFocusedIndex = 0;
    int m_pressedIndex = -1;
    std::function<void(VLColorMatrix *)> m_action;
};
