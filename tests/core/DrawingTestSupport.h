// Shared helpers of the drawing tests.
#pragma once

#include "VLDrawingRecord.h"

#include <QtCore/QList>

class VLTask;

// The figures of one part in a view's drawings, of one task or of all.
inline QList<VLDrawnFigure> figuresOf(const QList<VLDrawing> &drawings, VLDrawnPart part, const VLTask *task = nullptr)
{
    QList<VLDrawnFigure> found;
    for (const VLDrawing &drawing : drawings) {
        for (const VLDrawnFigure &figure : drawing.figuresOf(part)) {
            if (!task || figure.task == task)
                found.append(figure);
        }
    }
    return found;
}
