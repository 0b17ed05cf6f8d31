// A task's bar in the Gantt chart: its texts, display and tracking
// rectangles and mouse areas, and the figures of the task bar, progress bar,
// baseline bar, end shapes, rolled-up bars and deadline marker. The bar view
// places the rectangles; the task turns them into drawing records.
#include "VLTaskDrawing.h"

#include "VLBarPositions.h"
#include "VLBarStyle.h"
#include "VLBaseline.h"
#include "VLDrawingRecord.h"
#include "VLGridColumn.h"
#include "VLPlanServices.h"
#include "VLPresentation.h"
#include "VLTask.h"
#include "VLTaskSection.h"

#include <cmath>

namespace
{

qreal odd(qreal k)
{
    const qint64 value = qint64(k);
    return value % 2 != 0 ? value : value - 1;
}

// Whether a bar's start or end has a shape: codes above None.
bool hasEnding(qint64 shape)
{
    return shape > qint64(VLLineEndingShape::None);
}

bool hasBar(qint64 shape)
{
    return shape > qint64(VLBarShape::None);
}

bool isEndingOneOf(qint64 shape, std::initializer_list<VLLineEndingShape> shapes)
{
    for (const VLLineEndingShape one : shapes) {
        if (VLLineEndingShape(shape) == one)
            return true;
    }
    return false;
}

// The bar's sections are narrowed where an end shape sits inside the bar's ends.
bool narrowsStart(qint64 shape)
{
    using Shape = VLLineEndingShape;
    return isEndingOneOf(shape, { Shape::TriangleRight, Shape::TriangleLeft, Shape::LeftHalfDisc });
}

bool narrowsEnd(qint64 shape)
{
    using Shape = VLLineEndingShape;
    return isEndingOneOf(shape, { Shape::TriangleRight, Shape::TriangleLeft, Shape::RightHalfDisc });
}

// The shapes drawn over an opaque circle of their own.
bool isCircled(qint64 shape)
{
    using Shape = VLLineEndingShape;
    return isEndingOneOf(shape, { Shape::CircledDiamond, Shape::CircledArrowUp, Shape::CircledArrowDown });
}

// The positions in the order the texts are laid out.
constexpr VLBarTextPosition kLayoutOrder[] = { VLBarTextPosition::Inside, VLBarTextPosition::Left,
    VLBarTextPosition::Right, VLBarTextPosition::Top, VLBarTextPosition::Bottom };

// Where the drawing state keeps a position's text and its frame.
struct TextSlot {
    QString VLTaskBarRects::*text;
    QRectF VLTaskBarRects::*rect;
};

TextSlot slotOf(VLBarTextPosition position)
{
    switch (position) {
    case VLBarTextPosition::Left:
        return { &VLTaskBarRects::leftText, &VLTaskBarRects::leftTextRect };
    case VLBarTextPosition::Right:
        return { &VLTaskBarRects::rightText, &VLTaskBarRects::rightTextRect };
    case VLBarTextPosition::Top:
        return { &VLTaskBarRects::topText, &VLTaskBarRects::topTextRect };
    case VLBarTextPosition::Bottom:
        return { &VLTaskBarRects::bottomText, &VLTaskBarRects::bottomTextRect };
    case VLBarTextPosition::Inside:
        break;
    }
    return { &VLTaskBarRects::insideText, &VLTaskBarRects::insideTextRect };
}

VLFigureLook barLook(const VLBarStyle &style, int barType, qreal lineWidth)
{
    return { style.drawBarFillForBarType(barType), style.barFillColorForBarType(barType),
        style.drawBarStokeForBarType(barType), style.barStrokeColorForBarType(barType), lineWidth };
}

QPainterPath closedPolygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath circlePath(const QPointF &centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The outline of an end shape in its frame (y down); empty for unknown shapes.
QPainterPath lineEndingOutline(qint64 shape, const QRectF &f, int side, double s)
{
    const qreal S = std::floor(f.width());
    const qreal U = std::floor(S / 2);
    const qreal H2 = std::floor(f.height() / 2);
    const qreal cx = f.x() + U;
    const qreal b = f.bottom();
    const qreal k1 = std::floor(s), k2 = std::floor(2 * s), k3 = std::floor(3 * s), q = 4 * s;
    const qreal x = f.x(), y = f.y();
    using Shape = VLLineEndingShape;
    switch (Shape(shape)) {
    case Shape::PentagonUp:
        return closedPolygon({ { cx, y }, { x + S, y + S - H2 }, { x + S, y + S }, { x, y + S }, { x, y + S - H2 } });
    case Shape::PentagonDown:
        return closedPolygon({ { cx, b }, { x + S, b - (S - H2) }, { x + S, b - S }, { x, b - S }, { x, b - (S - H2) } });
    case Shape::Diamond:
        return closedPolygon({ { cx, y }, { x + 2 * U, y + U }, { cx, y + S }, { x, y + U } });
    case Shape::CircledDiamond:
        return closedPolygon({ { x + f.width() / 2, y + k3 }, { f.right() - k3, y + f.height() / 2 },
            { x + f.width() / 2, b - k3 }, { x + k3, y + f.height() / 2 } });
    case Shape::TriangleUp:
        return closedPolygon({ { x, b }, { x + S, b }, { cx, b - S } });
    case Shape::TriangleDown:
        return closedPolygon({ { x, y }, { x + S, y }, { cx, y + S } });
    case Shape::TriangleRight:
        return closedPolygon({ { x, y }, { x + S, y + U }, { x, y + S } });
    case Shape::TriangleLeft:
        return closedPolygon({ { f.right(), y }, { f.right(), y + S }, { f.right() - S, y + U } });
    case Shape::RightHalfDisc:
    case Shape::LeftHalfDisc: {
        // Half discs: the right half sits on the frame's middle at a bar's
        // start and on its left edge at the end; the left half mirrors it.
        qreal centreX = 0;
        const bool right = Shape(shape) == Shape::RightHalfDisc;
        if (right)
            centreX = side == 0 ? x + U : x;
        else
            centreX = side == 0 ? f.right() + 0.5 : f.right() + 0.5 - (U - 1);
        const QRectF disc(centreX - U, y, 2 * U, 2 * U);
        QPainterPath path;
        path.moveTo(centreX, y);
        path.arcTo(disc, 90, right ? -180 : 180);
        path.closeSubpath();
        return path;
    }
    case Shape::ArrowUp:
        return closedPolygon({ { cx, y }, { cx + U, y + U + 1 }, { cx + k2, y + U + 1 }, { cx + k2, y + S },
            { cx - k2, y + S }, { cx - k2, y + U + 1 }, { cx - U, y + U + 1 } });
    case Shape::ArrowDown:
        return closedPolygon({ { cx, b }, { cx + U, b - U - 1 }, { cx + k2, b - U - 1 }, { cx + k2, b - S },
            { cx - k2, b - S }, { cx - k2, b - U - 1 }, { cx - U, b - U - 1 } });
    case Shape::CircledArrowUp: {
        const qreal t = y + 1;
        return closedPolygon({ { cx, t }, { cx + U - 2.5, t + U - 1 }, { cx + k1, t + U - 0.5 },
            { cx + k1, t + S - 3.5 }, { cx - k1, t + S - 3.5 }, { cx - k1, t + U - 0.5 }, { cx - U + 2.5, t + U - 1 } });
    }
    case Shape::CircledArrowDown: {
        const qreal t = b - 1;
        return closedPolygon({ { cx, t }, { cx + U - 2.5, t - U + 1 }, { cx + k1, t - U + 0.5 },
            { cx + k1, t - S + 3.5 }, { cx - k1, t - S + 3.5 }, { cx - k1, t - U + 0.5 }, { cx - U + 2.5, t - U + 1 } });
    }
    case Shape::PointerDown:
        return closedPolygon({ { cx - q, y }, { cx + q, y }, { cx + q, y + odd(k3) }, { cx, y + 7 * s },
            { cx - q, y + odd(k3) } });
    case Shape::PointerUp:
        return closedPolygon({ { cx - q, b }, { cx + q, b }, { cx + q, b - odd(k3) }, { cx, b - 7 * s },
            { cx - q, b - odd(k3) } });
    case Shape::VerticalBar:
        return closedPolygon({ { cx - k2, y }, { cx + k2, y }, { cx + k2, y + S }, { cx - k2, y + S } });
    case Shape::Square: {
        QPainterPath path;
        path.addRect(QRectF(x + f.width() / 2 - k3 + 1, y + f.height() / 2 - k3, 2 * k3, 2 * k3));
        return path;
    }
    case Shape::Circle:
        return circlePath(QPointF(cx, y + U), U);
    case Shape::Star:
        return closedPolygon({ { cx, y }, { cx + U, y + S }, { cx - U, y + f.height() / 3 },
            { cx + U, y + f.height() / 3 }, { cx - U, y + S }, { cx, y } });
    case Shape::None:
        break;
    }
    return QPainterPath();
}

} // namespace

// ---- Texts ----

QString VLTaskDrawing::barTextStringWithFormat(const VLTask &task, const QString &format)
{
    if (format.isEmpty())
        return QString("");
    const VLPlanServices *project = task.project();
    VLPresentation *presentation = VLPresentation::ofPlan(project);
    const QStringList columns = presentation ? presentation->taskColumns().columnNames() : QStringList();
    QString result("");
    for (const QString &component : format.split(QLatin1Char(';'))) {
        const QString part = component.trimmed();
        if (part.isEmpty())
            continue;
        QString text;
        if (part.size() > 1 && part.startsWith(QLatin1Char('%')) && part.at(1) != QLatin1Char('%')) {
            const QString column = part.mid(1);
            if (columns.contains(column))
                text = textCutForChart(task.stringValueForColumn(column, QVariantMap()));
        } else if (part.startsWith(QLatin1Char('%'))) {
            text = part.mid(1);
        } else {
            text = part;
        }
        if (!text.isEmpty())
            result += text + QLatin1Char(' ');
    }
    return result;
}

VLTextAttributes VLTaskDrawing::scaledTextAttributes(const VLTextAttributes &attributes, double scaleFactor)
{
    VLTextAttributes scaled = attributes;
    if (scaleFactor == 1.0)
        return scaled;
    if (const auto font = fontAttribute(attributes))
        scaled.insert(VLFontAttributeName, convertFontToSize(*font, font->pointSizeF() * scaleFactor));
    return scaled;
}

QSizeF VLTaskDrawing::textSizeFor(const QString &text, const VLTextAttributes &attributes)
{
    if (text.isEmpty())
        return QSizeF();
    return sizeWithAttributes(text, attributes);
}

void VLTaskDrawing::updateBarTextStringsAndRectsWithBarStyle(
    const VLTask &task, VLTaskBarRects &drawing, const VLBarStyle &barStyle, double s)
{
    const QRectF bar = drawing.barRect;
    const qreal X = bar.x(), Y = bar.y(), W = bar.width(), H = bar.height();
    const qreal L1 = std::floor(barStyle.heightForLine(1) * s);
    const qreal L3 = std::floor(barStyle.heightForLine(3) * s);
    const qreal hH = std::ceil(H / 2);
    const qreal gap = 8 * s;
    const qint64 startShape = barStyle.startLineEndingShapeStyle();
    const qint64 endShape = barStyle.endLineEndingShapeStyle();

    drawing.currentBarStyle = &barStyle;
    for (VLBarTextPosition position : kLayoutOrder) {
        const TextSlot slot = slotOf(position);
        (drawing.*slot.text).clear();
        drawing.*slot.rect = QRectF();
        const QString format = barStyle.textFormat(position);
        if (format.isNull())
            continue;
        const QString text = barTextStringWithFormat(task, format);
        if (text.isEmpty())
            continue;
        const QSizeF size = textSizeFor(text, scaledTextAttributes(barStyle.textStyle(position), s));
        const qreal w = size.width(), h = size.height();
        const qreal vy = H >= h ? Y + std::floor((H - h) / 2) : Y - 1;
        QRectF rect;
        switch (position) {
        case VLBarTextPosition::Inside:
            rect = QRectF(X + 2, vy, w, H);
            break;
        case VLBarTextPosition::Left:
            rect = QRectF(X - gap - w - (hasEnding(startShape) ? hH : 0), vy, w, H);
            break;
        case VLBarTextPosition::Right:
            rect = QRectF(X + W + gap + (hasEnding(endShape) ? hH : 0), vy, w, H);
            break;
        case VLBarTextPosition::Top:
            rect = QRectF(X + 2, Y - L1 - 1, w, H);
            break;
        case VLBarTextPosition::Bottom:
            rect = QRectF(X + 2, Y + H + 2, w, H);
            break;
        }
        drawing.*slot.text = text;
        drawing.*slot.rect = rect;
    }

    // What the bar covers with its end shapes.
    QRectF display = bar;
    if (hasEnding(startShape) && !narrowsStart(startShape)) {
        display.setX(display.x() - hH);
        if (W <= 1)
            display.setWidth(display.width() + hH - 1);
    }
    if (hasEnding(endShape) && !narrowsEnd(endShape)) {
        display.setWidth(display.width() + hH);
        if (W <= 1) {
            display.moveLeft(display.x() - hH);
            display.setWidth(display.width() + hH - 3);
        }
    }
    drawing.trackingRect = display;

    // Everything the bar draws: progress and texts as well.
    display = display.united(drawing.progressRect);
    for (const QRectF &text : { drawing.leftTextRect, drawing.insideTextRect, drawing.rightTextRect })
        display.setHeight(std::max(display.height(), text.height()));
    display.setY(display.y() - L1);
    display.setHeight(display.height() + L3);
    for (const QRectF &text : { drawing.insideTextRect, drawing.topTextRect, drawing.bottomTextRect }) {
        if (!text.isNull() && text.right() > display.right())
            display.setRight(text.right());
    }
    // The left text lies left of the bar; the display takes it in whatever
    // sign the coordinates have near the view's edge.
    if (!drawing.leftTextRect.isNull() && drawing.leftTextRect.x() < display.x())
        display.setLeft(drawing.leftTextRect.x());
    if (!drawing.rightTextRect.isNull())
        display.setRight(drawing.rightTextRect.right());
    drawing.displayRect = QRectF(display.adjusted(-1, 0, 1, 0).toAlignedRect());

    // Mouse areas.
    drawing.progressTrackingRect = QRectF();
    drawing.moveAndLinkTrackingRect = QRectF();
    drawing.durationTrackingRect = QRectF();
    if (task.summary()) {
        drawing.moveAndLinkTrackingRect = bar;
        return;
    }
    QRectF progress = drawing.progressRect;
    if (task.percentComplete() >= 100) {
        progress.setWidth(W);
        drawing.progressTrackingRect = progress;
        return;
    }
    if (progress.width() == 0)
        progress.setWidth(3);
    const qreal d = W - progress.width();
    if (d < 3) {
        progress.setWidth(progress.width() - 3);
        drawing.moveAndLinkTrackingRect = bar;
    } else if (d > 5) {
        drawing.moveAndLinkTrackingRect = QRectF(X + W - d, Y, d - 3, H);
    } else {
        drawing.moveAndLinkTrackingRect = bar;
    }
    drawing.progressTrackingRect = progress;
    drawing.durationTrackingRect = QRectF(X + W - 3, Y, 6, H);
}

// ---- Geometry of bars and end shapes ----

QRectF VLTaskDrawing::barRectForBarShape(qint64 shape, const QRectF &r, double s)
{
    if (r.isNull())
        return r;
    // Shapes TopHalf to ThinBottom: a band at the top, in the middle or at
    // the bottom of the bar, half its height or a thin odd number of points
    // at the scale.
    enum Place { Top, Middle, Bottom };
    qreal thickness = r.height();
    Place place = Top;
    switch (VLBarShape(shape)) {
    case VLBarShape::TopHalf:
    case VLBarShape::BottomHalf:
        thickness = std::floor(r.height() / 2);
        place = VLBarShape(shape) == VLBarShape::TopHalf ? Top : Bottom;
        break;
    case VLBarShape::MiddleBand:
        thickness = odd(std::floor(5 * s));
        place = Middle;
        break;
    case VLBarShape::ThinTop:
        thickness = odd(std::floor(3 * s));
        place = Top;
        break;
    case VLBarShape::ThinMiddle:
        thickness = odd(std::floor(3 * s));
        place = Middle;
        break;
    case VLBarShape::ThinBottom:
        thickness = odd(std::floor(3 * s));
        place = Bottom;
        break;
    case VLBarShape::None:
    case VLBarShape::Full:
        break;
    }
    QRectF result = r;
    if (place == Middle)
        result.moveTop(r.y() + std::floor((r.height() - thickness) / 2));
    else if (place == Bottom)
        result.moveTop(r.y() + r.height() - thickness);
    result.setHeight(thickness > 0 ? thickness : 1);
    return result;
}

void VLTaskDrawing::drawLineEndingShape(VLDrawing &drawing, qint64 shape, const QRectF &frame, const VLFigureLook &look,
    bool highlight, const QColor &backgroundColor, const QColor &documentColor, int side, double scaleFactor)
{
    const QPainterPath outline = lineEndingOutline(shape, frame, side, scaleFactor);
    if (outline.isEmpty())
        return;
    const VLDrawnPart part = side == 0 ? VLDrawnPart::StartShape : VLDrawnPart::EndShape;
    if (isCircled(shape)) {
        // The circle is painted on its own, opaque, so that the figure in
        // it reads on any row colour.
        QColor circleColor;
        if (backgroundColor.isValid() && backgroundColor.alpha() == 255) {
            circleColor = backgroundColor;
        } else {
            circleColor = documentColor.isValid() && documentColor.alpha() == 255 ? documentColor : QColor(Qt::white);
            if (backgroundColor.isValid())
                circleColor = compositedColor(circleColor, backgroundColor);
        }
        const qreal U = std::floor(std::floor(frame.width()) / 2);
        VLDrawnFigure circle = VLDrawnFigure::of(
            VLDrawnPart::ShapeCircle, nullptr, circlePath(QPointF(frame.x() + U, frame.y() + U), U), true);
        circle.fillColor = circleColor;
        if (look.stroke)
            circle.strokeColor = look.strokeColor;
        circle.lineWidth = 1.0;
        drawing.figures.append(circle);
    }
    VLDrawnFigure drawn = VLDrawnFigure::of(part, nullptr, outline, true);
    drawn.lineWidth = highlight ? 1.5 : look.lineWidth;
    if (look.fill) {
        drawn.underColor = Qt::white;
        drawn.fillColor = look.fillColor;
    } else if (look.stroke) {
        drawn.underColor = Qt::white;
        drawn.fillColor = backgroundColor;
    }
    if (look.stroke)
        drawn.strokeColor = look.strokeColor;
    drawing.figures.append(drawn);
}

void VLTaskDrawing::drawBarSections(VLDrawing &drawing, const VLTask &task, VLDrawnPart part,
    const VLTaskSectionList &sections, const QList<QRectF> &sectionRects, const QRectF &R, const VLFigureLook &look, qint64 startShape, qint64 endShape,
    double hl)
{
    if (sections.size() >= 2) {
        // The dashed line under the whole bar tells a split task.
        QPainterPath line;
        line.moveTo(R.x(), R.bottom());
        line.lineTo(R.right(), R.bottom());
        VLDrawnFigure connector = VLDrawnFigure::of(VLDrawnPart::SectionConnector, &task, line, false);
        connector.strokeColor = look.strokeColor;
        connector.lineWidth = look.lineWidth;
        connector.dashPattern = { 2, 2 };
        drawing.figures.append(connector);
    }
    const qreal narrowing = hl - 1;
    QList<QRectF> rects;
    if (sections.isEmpty()) {
        QRectF rect = R;
        if (narrowsStart(startShape)) {
            rect.setX(rect.x() + narrowing);
        }
        if (narrowsEnd(endShape))
            rect.setWidth(rect.width() - narrowing);
        rect.setWidth(std::max<qreal>(rect.width(), 0));
        rects.append(rect);
    } else {
        for (qsizetype i = 0; i < sections.size(); ++i) {
            const VLTaskSection &section = *sections.at(i);
            if (section.isSplit())
                continue;
            const QRectF placed = sectionRects.value(i);
            QRectF rect(placed.x() + 0.5, R.y(), placed.width(), R.height());
            if (rect.x() >= R.right())
                break;
            if (rect.right() > R.right())
                rect.setRight(R.right());
            if (rects.isEmpty() && narrowsStart(startShape))
                rect.setX(rect.x() + narrowing);
            if (i == sections.size() - 1 && narrowsEnd(endShape))
                rect.setWidth(rect.width() - narrowing);
            rect.setWidth(std::max<qreal>(rect.width(), 0));
            rects.append(rect);
        }
    }
    for (const QRectF &rect : std::as_const(rects)) {
        QPainterPath path;
        path.addRect(rect);
        VLDrawnFigure drawn = VLDrawnFigure::of(part, &task, path, false);
        if (look.fill)
            drawn.fillColor = look.fillColor;
        if (look.stroke)
            drawn.strokeColor = look.strokeColor;
        drawn.lineWidth = look.lineWidth;
        drawing.figures.append(drawn);
    }
}

// ---- Drawing a bar ----

VLDrawing VLTaskDrawing::drawBarInView(const VLTask &task, const VLTaskBarRects &state, const VLBarStyle &style,
    const VLBarDrawOptions &options, const VLTaskBarRects *rollupRects)
{
    VLDrawing drawing;
    const VLTaskSectionList &sections = task.taskSections();
    const double s = options.scaleFactor;
    const qreal lineWidth = options.strokeLineWidth();

    QRectF M = state.barRect;
    if (!sections.isEmpty() && task.duration() != 0) {
        M = state.taskSectionRects.value(0);
        if (sections.size() > 1)
            M = M.united(state.taskSectionRects.value(sections.size() - 1));
    }
    QRectF P = state.progressRect;
    QRectF B = state.baseRect;

    qreal tH = 0, lH = 0;
    if (options.isEdit) {
        tH = style.editHeightForLine(1);
        lH = style.editHeightForLine(2);
    } else {
        tH = state.topTextRect.height();
        lH = state.barRect.height();
        if (rollupRects) {
            // A rolled-up child is drawn in its summary's row.
            const QRectF summaryBar = rollupRects->barRect;
            M.setY(summaryBar.y());
            M.setHeight(summaryBar.height());
        }
    }
    const QRectF M0 = M;
    const qreal hl = std::ceil(lH / 2);
    QRectF startFrame(M.x() - hl, M.y(), M.height() - 1, M.height() - 1);
    QRectF endFrame(M.right() - hl + 1, M.y(), M.height() - 1, M.height() - 1);

    M = barRectForBarShape(style.barShapeStyleForBarType(VLBarTypeTask), M, s);
    P = barRectForBarShape(style.barShapeStyleForBarType(VLBarTypeProgress), P, s);
    B = barRectForBarShape(style.barShapeStyleForBarType(VLBarTypeBaseline), B, s);
    for (QRectF *rect : { &M, &P }) {
        rect->setHeight(rect->height() - 0.5);
        if (rect->height() > 1)
            rect->setHeight(rect->height() - 0.5);
    }
    // Half-point offsets keep one-point lines sharp without antialiasing.
    for (QRectF *rect : { &M, &startFrame, &endFrame, &P, &B })
        rect->translate(0.5, 0.5);
    if (task.milestone() && M.width() == 1)
        endFrame.translate(-2, 0);

    if (style.drawBarShadow() && style.barShadow()) {
        VLShadow shadow = *style.barShadow();
        if (options.printPreview)
            shadow.offset.setY(-shadow.offset.y());
        drawing.shadow = shadow;
    }

    const qint64 startShape = style.startLineEndingShapeStyle();
    const qint64 endShape = style.endLineEndingShapeStyle();
    if (hasBar(style.barShapeStyleForBarType(VLBarTypeTask))) {
        drawBarSections(drawing, task, VLDrawnPart::TaskBar, sections, state.taskSectionRects, M, barLook(style, VLBarTypeTask, lineWidth), startShape, endShape, hl);
    }
    if (options.drawProgress && task.actualDuration() > 0) {
        P.setWidth(std::min(P.width(), M.width()));
        if (hasBar(style.barShapeStyleForBarType(VLBarTypeProgress))) {
            drawBarSections(drawing, task, VLDrawnPart::Progress, sections, state.taskSectionRects, P, barLook(style, VLBarTypeProgress, lineWidth),
                startShape, endShape, hl);
        }
    }
    if (options.drawBaseline && hasBar(style.barShapeStyleForBarType(VLBarTypeBaseline))) {
        const VLBaseline *baseline = task.existingCurrentBaseline();
        if (baseline && !baseline->isEmpty()) {
            drawBarSections(drawing, task, VLDrawnPart::Baseline, task.baseSections(), state.baseSectionRects, B, barLook(style, VLBarTypeBaseline, lineWidth),
                startShape, endShape, hl);
        }
    }

    const QColor background = style.backgroundColor().isValid() ? style.backgroundColor() : options.backgroundColor;
    if (hasEnding(startShape) && (style.drawStartLineEndingStroke() || style.drawStartLineEndingFill())) {
        const VLFigureLook look { style.drawStartLineEndingFill(), style.startLineEndingFillColor(),
            style.drawStartLineEndingStroke(), style.startLineEndingStrokeColor(), lineWidth };
        drawLineEndingShape(drawing, startShape, startFrame, look, task.isHighlighted(), background, options.documentColor,
            0, s);
    }
    if (hasEnding(endShape) && (style.drawEndLineEndingStroke() || style.drawEndLineEndingFill())) {
        const VLFigureLook look { style.drawEndLineEndingFill(), style.endLineEndingFillColor(),
            style.drawEndLineEndingStroke(), style.endLineEndingStrokeColor(), lineWidth };
        drawLineEndingShape(drawing, endShape, endFrame, look, task.isHighlighted(), background, options.documentColor, 1,
            s);
    }
    for (VLDrawnFigure &drawn : drawing.figures)
        drawn.task = &task;

    const auto addText = [&](VLBarTextPosition position, const QString &text, const QRectF &rect, double scale) {
        VLDrawnText drawn;
        drawn.task = &task;
        drawn.text = text;
        drawn.rect = rect;
        drawn.attributes = scaledTextAttributes(style.textStyle(position), scale);
        drawn.flipShadow = options.printPreview;
        drawing.texts.append(drawn);
    };
    if (options.isEdit) {
        // The style editor shows what each position would hold.
        const qreal d = M0.y() - tH;
        for (VLBarTextPosition position : kLayoutOrder) {
            if (position == VLBarTextPosition::Inside && options.highlightPart == qint64(VLBarStylePart::Bar))
                continue;
            const QString text = style.editText(position, VLBarTextColumns());
            const QSizeF size = textSizeFor(text, style.textStyle(position));
            const qreal w = size.width(), h = size.height();
            const qreal y = M0.y() + (lH - h) / 2 - 1;
            QRectF rect;
            switch (position) {
            case VLBarTextPosition::Left:
                rect = QRectF(startFrame.x() - 10 - w, y, w, h + 2);
                break;
            case VLBarTextPosition::Inside:
                rect = QRectF(startFrame.right() + 2, y, endFrame.x() - startFrame.right() - 2, h + 2);
                break;
            case VLBarTextPosition::Right:
                rect = QRectF(endFrame.right() + 10, y, w, h + 2);
                break;
            case VLBarTextPosition::Top:
                rect = QRectF(startFrame.right() + 2, d - 5, w, h + 2);
                break;
            case VLBarTextPosition::Bottom:
                rect = QRectF(startFrame.right() + 2, M0.y() + lH + 1, w, h + 2);
                break;
            }
            addText(position, text, rect, 1.0);
        }
    } else if (options.drawText) {
        // The texts were laid out with the style last used for the layout.
        const auto *layoutStyle = dynamic_cast<const VLBarStyle *>(state.currentBarStyle);
        const VLBarStyle &textStyle = layoutStyle ? *layoutStyle : style;
        for (VLBarTextPosition position : kLayoutOrder) {
            const TextSlot slot = slotOf(position);
            const QString &text = state.*slot.text;
            const QRectF &rect = state.*slot.rect;
            if (text.isEmpty() || rect.isNull())
                continue;
            VLDrawnText drawn;
            drawn.task = &task;
            drawn.text = text;
            drawn.rect = QRectF(rect.topLeft(), QSizeF(rect.width(), rect.height() + 2));
            drawn.attributes = scaledTextAttributes(textStyle.textStyle(position), s);
            drawn.flipShadow = options.printPreview;
            drawing.texts.append(drawn);
        }
    }
    return drawing;
}

VLDrawing VLTaskDrawing::drawInView(
    const VLTask &task, const VLTaskBarRects &rects, const VLBarStyle *barStyle, const VLBarDrawOptions &options)
{
    if (!barStyle)
        return VLDrawing();
    VLBarDrawOptions bar = options;
    bar.drawText = true;
    bar.highlightPart = qint64(VLBarStylePart::None);
    bar.isEdit = false;
    return drawBarInView(task, rects, *barStyle, bar, nullptr);
}

VLTaskBarRects VLTaskDrawing::demoBarRects(const VLTask &task)
{
    VLTaskBarRects rects;
    rects.barRect = rects.baseRect = QRectF(0, 0, 150, 17);
    rects.progressRect = QRectF(0, 0, 75, 17);
    Q_UNUSED(task);
    return rects;
}

VLDrawing VLTaskDrawing::drawDemoInView(
    const VLTask &task, VLTaskBarRects &rects, const VLBarStyle *barStyle, const VLBarDrawOptions &options)
{
    if (!barStyle)
        return VLDrawing();
    // The sample's one section is its bar.
    if (!task.taskSections().isEmpty()) {
        if (rects.taskSectionRects.isEmpty())
            rects.taskSectionRects.append(QRectF());
        rects.taskSectionRects[0] = rects.barRect;
    }
    updateBarTextStringsAndRectsWithBarStyle(task, rects, *barStyle, 1.0);
    VLBarDrawOptions demo = options;
    demo.drawProgress = true;
    demo.drawBaseline = true;
    demo.scaleFactor = 1.0;
    return drawBarInView(task, rects, *barStyle, demo, nullptr);
}

QList<VLDrawing> VLTaskDrawing::drawRollupInView(
    const VLTask &task, const VLBarPositions &positions, const VLBarDrawOptions &options)
{
    QList<VLDrawing> drawings;
    const VLTaskBarRects &summary = positions.of(&task);
    for (const VLTaskPtr &child : task.rollupTasks()) {
        if (!child || child->summary())
            continue;
        const VLTaskBarRects *rects = positions.find(child.get());
        const auto *style = rects ? dynamic_cast<const VLBarStyle *>(rects->currentBarStyle) : nullptr;
        if (!style)
            continue;
        VLBarDrawOptions rollup = options;
        rollup.drawText = true;
        rollup.highlightPart = qint64(VLBarStylePart::None);
        rollup.isEdit = false;
        drawings.append(drawBarInView(*child, *rects, *style, rollup, &summary));
    }
    return drawings;
}

VLDrawing VLTaskDrawing::drawDeadlineIndicatorInView(
    const VLTask &task, const VLTaskBarRects &rects, const VLBarDrawOptions &options)
{
    VLDrawing drawing;
    const QRectF deadline = rects.deadlineRect;
    if (deadline.isNull())
        return drawing;
    const qreal side = deadline.height() - 1;
    const QRectF frame = QRectF(deadline.x(), deadline.y(), side, side).translated(0.5, 0.5);
    const VLFigureLook look { true, QColor(255, 227, 125), true, QColor(Qt::black), options.strokeLineWidth() };
    drawLineEndingShape(drawing, qint64(VLLineEndingShape::ArrowDown), frame, look, false, options.backgroundColor, options.documentColor, 0,
        options.scaleFactor);
    for (VLDrawnFigure &drawn : drawing.figures) {
        drawn.part = VLDrawnPart::Deadline;
        drawn.task = &task;
    }
    return drawing;
}
