// How a task draws itself: its Gantt bar (task, progress and baseline bars
// made of the sections between splits, end shapes, five texts around it),
// the rolled-up bars of a collapsed summary, the deadline marker and its
// network box. A bar layout places the task's rectangles in the table of
// whoever drew (VLBarPositions, see VLBarLayout); these lay out the texts
// and mouse areas there and answer drawing records that the views paint.
#pragma once

#include "VLTextAttributes.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <memory>
#include <utility>

class QColor;
class VLBarStyle;
class VLBoxStyle;
class VLTask;
class VLBarPositions;
class VLTaskSection;
struct VLTaskBarRects;
enum class VLDrawnPart;
struct VLBarDrawOptions;
struct VLDrawing;
struct VLFigureLook;

// The text of a network box and where its title and property lines lie
// in it, as (start, length). The network view builds it once per box.
struct VLTaskBoxText {
    QString text;
    std::pair<qint64, qint64> titleRange { 0, 0 };
    std::pair<qint64, qint64> propsRange { 0, 0 };
};

namespace VLTaskDrawing
{

// ---- Bar texts and layout ----

// The bar text of a format: ";"-separated parts, each a "%" field reference
// to a task column, a "%%" literal or plain text; every text is followed by
// a space.
QString barTextStringWithFormat(const VLTask &task, const QString &format);
// The attributes with the font scaled by the factor.
VLTextAttributes scaledTextAttributes(const VLTextAttributes &attributes, double scaleFactor);
QSizeF textSizeFor(const QString &text, const VLTextAttributes &attributes);
// Lays the five texts, the display and tracking rectangles and the mouse
// areas out around the bar and progress rectangles the view has placed,
// and remembers the style as the task's current bar style.
void updateBarTextStringsAndRectsWithBarStyle(
    const VLTask &task, VLTaskBarRects &rects, const VLBarStyle &barStyle, double scaleFactor);

// ---- Geometry ----

// The part of the bar a bar shape (1 to 7) fills.
QRectF barRectForBarShape(qint64 shape, const QRectF &barRect, double scaleFactor);
// The figures of a line-ending shape in its frame; side 0 the bar's start, 1 its end.
void drawLineEndingShape(VLDrawing &drawing, qint64 shape, const QRectF &frame, const VLFigureLook &look,
    bool highlight, const QColor &backgroundColor, const QColor &documentColor, int side, double scaleFactor);
// The sections in the rectangle: a dashed connector under a split bar and
// one rectangle per stretch of work (where the layout put the section, index
// for index), narrowed where an end shape sits inside.
void drawBarSections(VLDrawing &drawing, const VLTask &task, VLDrawnPart part,
    const QList<std::shared_ptr<VLTaskSection>> &sections, const QList<QRectF> &sectionRects, const QRectF &barRect,
    const VLFigureLook &look,
    qint64 startShapeStyle, qint64 endShapeStyle, double halfLineHeight);

// ---- Bars ----

// The bar in the rectangles a layout gave it; with the rectangles of a
// summary that rolls it up, in that summary's row.
VLDrawing drawBarInView(const VLTask &task, const VLTaskBarRects &rects, const VLBarStyle &barStyle,
    const VLBarDrawOptions &options, const VLTaskBarRects *rollupRects);
// The Gantt view's entry point; nothing without a style.
VLDrawing drawInView(
    const VLTask &task, const VLTaskBarRects &rects, const VLBarStyle *barStyle, const VLBarDrawOptions &options);
// Where the style preview's sample bar lies: 150 by 17 points, the progress
// half as long.
VLTaskBarRects demoBarRects(const VLTask &task);
// The style preview's sample bar (see demoBarRects), laid out and drawn at
// scale 1.
VLDrawing drawDemoInView(
    const VLTask &task, VLTaskBarRects &rects, const VLBarStyle *barStyle, const VLBarDrawOptions &options);
// The bars of the rolled-up tasks that are no summaries, each with the
// style it was last laid out with in the table, in this summary's row.
QList<VLDrawing> drawRollupInView(const VLTask &summary, const VLBarPositions &positions,
    const VLBarDrawOptions &options);
// The down arrow at the deadline; nothing without one.
VLDrawing drawDeadlineIndicatorInView(const VLTask &task, const VLTaskBarRects &rects, const VLBarDrawOptions &options);

// ---- Network box ----

VLTaskBoxText updateBoxStringWithBoxStyle(const VLTask &task, const VLBoxStyle &boxStyle);
// The box in the frame; the text is built when none (or an empty one) is given.
VLDrawing drawBoxWithFrame(const VLTask &task, const QRectF &frame, const VLBoxStyle &boxStyle, double scaleFactor,
    bool selected, bool isPrinting, const VLTaskBoxText *text = nullptr);
// Where characters (start, length) of the box text lie in the box.
QList<QRectF> boxStringRectsForCharacterRange(const VLTaskBoxText &text, std::pair<qint64, qint64> range,
    const QRectF &frame, const VLBoxStyle &boxStyle, double scaleFactor);

} // namespace VLTaskDrawing
