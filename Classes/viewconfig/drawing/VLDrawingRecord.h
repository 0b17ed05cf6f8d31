// What a view paints for a task: the figures (bars, sections, end shapes,
// markers, box outlines, link lines) and texts, in paint order, with every
// position, colour, line width and antialiasing switch already decided. The
// tasks and links compute these records from their rectangles and styles;
// the Gantt, network and print views only hand them to VLDrawingPainter.
// Coordinates are those of the view, with the y axis pointing down.
#pragma once

#include "VLShadow.h"
#include "VLTextAttributes.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>

#include <optional>

class VLTask;

// What a figure or text shows; tests and hit-testing tell parts apart by it.
enum class VLDrawnPart {
    TaskBar,
    Progress,
    Baseline,
    SectionConnector,
    StartShape,
    EndShape,
    ShapeCircle,
    Deadline,
    BarText,
    BoxOutline,
    BoxProgressMark,
    BoxSeparator,
    BoxTitle,
    BoxProperties,
    LinkLine,
    LinkArrow,
};

struct VLDrawnFigure {
    VLDrawnPart part = VLDrawnPart::TaskBar;
    const VLTask *task = nullptr; // the task the figure belongs to (a rolled-up child for its bars)
    QPainterPath path;
    // Painted inside the path before the fill, so that a translucent fill
    // does not let what lies below show through; invalid for none.
    QColor underColor;
    QColor fillColor; // invalid: not filled
    QColor strokeColor; // invalid: not stroked
    qreal lineWidth = 1.0;
    QList<qreal> dashPattern; // empty: a solid line
    bool antialiased = false;
    QRectF clip; // null: no clipping

    QRectF bounds() const { return path.boundingRect(); }

    static VLDrawnFigure of(VLDrawnPart part, const VLTask *task, const QPainterPath &path, bool antialiased)
    {
        VLDrawnFigure figure;
        figure.part = part;
        figure.task = task;
        figure.path = path;
        figure.antialiased = antialiased;
        return figure;
    }
};

struct VLDrawnText {
    VLDrawnPart part = VLDrawnPart::BarText;
    const VLTask *task = nullptr;
    QString text;
    QRectF rect; // the text's frame; the text starts at its top left
    VLTextAttributes attributes; // font, colour, shadow as scaled for the drawing
    bool flipShadow = false; // print preview: the shadow falls the other way
    QRectF clip;
};

// One drawing unit: a bar with its ends and texts, a deadline marker, a
// network box or a link. A shadow is cast by all figures of the unit together.
struct VLDrawing {
    QList<VLDrawnFigure> figures;
    QList<VLDrawnText> texts;
    std::optional<VLShadow> shadow;

    bool isEmpty() const { return figures.isEmpty() && texts.isEmpty(); }
    // The figures of one part, in paint order.
    QList<VLDrawnFigure> figuresOf(VLDrawnPart part) const;
    // The union of every figure's and text's bounds.
    QRectF bounds() const;
};

// How a bar, a section or an end shape is filled and stroked.
struct VLFigureLook {
    bool fill = true;
    QColor fillColor;
    bool stroke = true;
    QColor strokeColor;
    qreal lineWidth = 0.5;
};

// What a view asks of a task's bar drawing.
struct VLBarDrawOptions {
    bool drawText = true;
    bool drawProgress = true;
    bool drawBaseline = true;
    qint64 highlightPart = 0; // the part the style editor shows as chosen
    bool isEdit = false; // the style editor's sample: sample texts, edit line heights
    QColor backgroundColor;
    QColor documentColor;
    double scaleFactor = 1.0;
    bool printing = false; // bars and markers are stroked thinner on paper
    bool printPreview = false; // shadows fall the other way in the print preview

    // The stroke width of bars and markers.
    qreal strokeLineWidth() const { return printing ? 0.25 : 0.5; }
};
