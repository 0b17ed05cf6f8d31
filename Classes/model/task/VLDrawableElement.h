// The cell-like base of an entry that draws itself in a chart: the view
// that shows it, its bounds as a cell and whether its row is highlighted.
// A highlighted task strokes the shapes at its bar's ends with the wider
// highlight line (VLTaskDrawing). The drawing itself is done through
// records (VLDrawingRecord.h), so the base keeps no painting hooks.
#pragma once

#include "VLBlockOnWrite.h"
#include "VLEntry.h"

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

class QObject;

class VLDrawableElement : public VLEntry
{
public:
    bool isHighlighted() const { return VLBlockOrDefaults(m_drawing).isHighlighted; }
    void setHighlighted(bool highlighted)
    {
        if (m_drawing || highlighted)
            VLBlockForWriting(m_drawing).isHighlighted = highlighted;
    }

    // The view that shows the element; not owned.
    QObject *controlView() const { return VLBlockOrDefaults(m_drawing).controlView; }
    void setControlView(QObject *view)
    {
        if (m_drawing || view)
            VLBlockForWriting(m_drawing).controlView = view;
    }

    // The bounds as a cell; setting them makes them current until invalidated.
    QRectF bounds() const { return VLBlockOrDefaults(m_drawing).bounds; }
    void setBounds(const QRectF &bounds)
    {
        DrawingState &drawing = VLBlockForWriting(m_drawing);
        drawing.bounds = bounds;
        drawing.boundsValid = true;
    }
    bool boundsValid() const { return m_drawing && m_drawing->boundsValid; }
    void invalidateBounds()
    {
        if (m_drawing)
            m_drawing->boundsValid = false;
    }

    // The size the element asks for as a cell.
    virtual QSizeF cellSize() const { return QSizeF(0, 0); }

private:
    // Only entries that a view draws as cells have this state, and every
    // task, resource and assignment carries the base: one pointer instead
    // of the state itself keeps the plain records small.
    struct DrawingState {
        QObject *controlView = nullptr;
        QRectF bounds;
        bool isHighlighted = false;
        bool boundsValid = false;
    };
    std::unique_ptr<DrawingState> m_drawing;
};
