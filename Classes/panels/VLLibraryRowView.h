// The look of an ordinary row of a library list (and of a message line):
// while a context menu opened over the row is up, the row is framed, unless
// it is selected. The list view keeps one per marked row and draws it after
// the row's own drawing.
#pragma once

#include <QtCore/QRect>

class QPainter;

class VLLibraryRowView
{
public:
    bool rightMouseDown() const { return m_rightMouseDown; }
    void setRightMouseDown(bool down) { m_rightMouseDown = down; }

    // The frame of a row with these bounds: inset by 1.5 points on every
    // side, made integral outwards.
    static QRect contextFrameRect(const QRect &bounds);
    // The frame, 1.5 points wide in the accent colour, when the row is
    // marked and not selected.
    void draw(QPainter &painter, const QRect &bounds, bool selected) const;

private:
    bool m_rightMouseDown = false;
};
