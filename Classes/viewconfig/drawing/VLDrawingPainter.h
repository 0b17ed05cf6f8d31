// Paints drawing records with a QPainter: figures with their antialiasing,
// under-colour, fill, stroke and dash pattern, then texts, and a unit's
// shadow as one shadow of all its figures. It decides nothing about where
// things are; that is in the records.
#pragma once

#include <QtCore/QList>

class QPainter;
struct VLDrawing;

namespace VLDrawingPainter
{
void paint(QPainter &painter, const VLDrawing &drawing);
void paint(QPainter &painter, const QList<VLDrawing> &drawings);
} // namespace VLDrawingPainter
