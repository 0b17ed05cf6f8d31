// The cell-like base of an entry that draws itself in a chart: the view
// that shows it, its bounds as a cell and whether its row is highlighted.
// A highlighted task strokes the shapes at its bar's ends with the wider
// highlight line (VLTaskDrawing). The drawing itself is done through
// records (VLDrawingRecord.h), so the base keeps no painting hooks.
#pragma once

#include "VLEntry.h"

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

class QObject;

class VLDrawableElement : public VLEntry
{
public:
    bool isHighlighted() const { return m_isHighlighted; }
    void setHighlighted(bool highlighted) { m_isHighlighted = highlighted; }

    // The view that shows the element; not owned.
    QObject *controlView() const { return m_controlView; }
    void setControlView(QObject *view) { m_controlView = view; }

    // The bounds as a cell; setting them makes them current until invalidated.
    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF &bounds)
    {
        m_bounds = bounds;
        m_boundsValid = true;
    }
    bool boundsValid() const { return m_boundsValid; }
    void invalidateBounds() { m_boundsValid = false; }

    // The size the element asks for as a cell.
    virtual QSizeF cellSize() const { return QSizeF(0, 0); }

private:
    QObject *m_controlView = nullptr;
    QRectF m_bounds;
    bool m_isHighlighted = false;
    bool m_boundsValid = false;
};
