// A content view that is never smaller than its content nor than the view it
// sits in (the viewport of its scroll view): the grid keeps the minimum view
// size at the size of its rows and columns. Painting runs under the one
// drawing lock that every such view shares.
#pragma once

#include "VLContentClientView.h"

class VLPresevingContentView : public VLContentClientView
{
public:
    explicit VLPresevingContentView(QWidget *parent = nullptr);

    QSizeF minimumViewSize() const { return m_minimumViewSize; }
    void setMinimumViewSize(const QSizeF &size) { m_minimumViewSize = size; }
    // Grows or shrinks the view to the greater of the minimum view size and
    // its parent's size, in each direction.
    void checkViewSize();
    QSize previousFrameSize() const { return m_previousFrameSize; }
    // Records the old size, then takes the new one.
    virtual void setFrameSize(const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The view's drawing, in its own coordinates (y grows downwards).
    virtual void drawContentInRect(QPainter &painter, const QRectF &dirtyRect);

private:
    QSizeF m_minimumViewSize;
    QSize m_previousFrameSize;
};
