// A task's box in the network diagram: its text (title, start and
// duration, finish, resources), the outline of the box style's shape with
// its fill, the progress marks and separators, and where a found text lies.
#include "VLTaskDrawing.h"

#include "VLBoxStyle.h"
#include "VLCommons.h"
#include "VLDrawingRecord.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLTask.h"
#include "VLTaskColumns.h"

#include <cmath>

namespace
{

QString label(const char *key)
{
    return VLLocalizedString(VLStandardStringTable, QLatin1String(key));
}

QString dateText(const VLPlanServices *project, const QVariant &value, bool withTime)
{
    const QDateTime date = value.toDateTime();
    if (!project || !date.isValid())
        return QString("");
    const VLICUDateFormat *formatter =
        withTime ? project->formatters().sharedLongDateFormatter() : project->formatters().sharedShortDateFormatter();
    return formatter ? formatter->format(date) : QString("");
}

// The box outline and the inner rectangle that holds marks, separators and text.
struct BoxShape {
    QPainterPath outline;
    QRectF inner;
};

BoxShape boxShape(qint32 type, const QRectF &B)
{
    const qreal half = B.height() / 2;
    BoxShape shape;
    QPolygonF polygon;
    switch (type) {
    case VLBoxShapeParallelogram:
        polygon << QPointF(B.x(), B.bottom()) << QPointF(B.x() + half, B.y()) << QPointF(B.right(), B.y())
                << QPointF(B.right() - half, B.bottom());
        shape.inner = B.adjusted(half, 0, -half, 0);
        break;
    case VLBoxShapeHexagon:
        polygon << QPointF(B.x(), B.y() + half) << QPointF(B.x() + half, B.y()) << QPointF(B.right() - half, B.y())
                << QPointF(B.right(), B.y() + half) << QPointF(B.right() - half, B.bottom())
                << QPointF(B.x() + half, B.bottom());
        shape.inner = B.adjusted(half, 0, -half, 0);
        break;
    default: {
        // The rectangle; box styles know no other shape, and a file that
        // names one gets the plain box.
        polygon << B.topLeft() << B.topRight() << B.bottomRight() << B.bottomLeft();
        const qreal inset = B.height() / 3.25;
        shape.inner = B.adjusted(inset, 0, -inset, 0);
        break;
    }
    }
    shape.outline.addPolygon(polygon);
    shape.outline.closeSubpath();
    return shape;
}

// One line of the box text as laid out from the text's top.
struct BoxLine {
    qint64 start = 0; // in the box text
    QString text;
    bool isTitle = false;
    qreal top = 0;
    VLTextAttributes attributes;
};

// The four lines of the box text go one into each of the four fields that
// the separators divide the inner rectangle into (fieldHeight apart), each
// centred in its field, the first no closer than 2s below the top: a line
// pitch of the fonts' height and a spacing of 5s fits the fields only where
// the fonts are exactly as tall as the box style's own, and elsewhere runs
// the lower lines into the separators.
QList<BoxLine> boxLines(const VLTaskBoxText &boxText, const VLBoxStyle &style, double s, qreal fieldHeight)
{
    QList<BoxLine> lines;
    const VLTextAttributes title = VLTaskDrawing::scaledTextAttributes(style.titleTextAttributes(), s);
    const VLTextAttributes properties = VLTaskDrawing::scaledTextAttributes(style.textAttributes(), s);
    qint64 start = 0;
    qreal field = 0;
    for (const QString &text : boxText.text.split(QLatin1Char('\n'))) {
        BoxLine line;
        line.start = start;
        line.text = text;
        line.isTitle = start < boxText.titleRange.first + boxText.titleRange.second;
        line.attributes = line.isTitle ? title : properties;
        const qreal height = sizeWithAttributes(text.isEmpty() ? QStringLiteral(" ") : text, line.attributes).height();
        // Measured from 2s below the inner rectangle's top.
        line.top = field + std::max<qreal>(2 * s, (fieldHeight - height) / 2) - 2 * s;
        lines.append(line);
        field += fieldHeight;
        start += text.size() + 1;
    }
    return lines;
}

// WCAG's relative luminance and contrast ratio of two colours.
qreal luminance(const QColor &color)
{
    const auto linear = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

qreal contrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor blendedWithGray(const QColor &color, qreal fraction)
{
    const QColor gray(128, 128, 128);
    const auto mix = [fraction](qreal a, qreal b) { return a * (1 - fraction) + b * fraction; };
    return QColor::fromRgbF(float(mix(color.redF(), gray.redF())), float(mix(color.greenF(), gray.greenF())),
        float(mix(color.blueF(), gray.blueF())), float(mix(color.alphaF(), gray.alphaF())));
}

QPainterPath line(const QPointF &from, const QPointF &to)
{
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

} // namespace

VLTaskBoxText VLTaskDrawing::updateBoxStringWithBoxStyle(const VLTask &task, const VLBoxStyle &boxStyle)
{
    const VLPlanServices *project = task.project();
    const bool withTime = boxStyle.datesHaveTime();
    VLTaskBoxText box;
    QString &text = box.text;
    text = QStringLiteral("(%1) %2\n").arg(QString::number(task.taskId()), textCutForChart(task.name().isNull() ? QString("") : task.name()));
    box.titleRange = { 0, text.size() };
    text += QStringLiteral("%1: %2 / %3\n")
                .arg(label("Start"), dateText(project, task.valueForColumn(VLTaskStart), withTime),
                    VLTask::durationStringValue(task.duration(), task.durationFormat(), project));
    text += QStringLiteral("%1: %2\n").arg(label("Finish"), dateText(project, task.valueForColumn(VLTaskFinish), withTime));
    text += QStringLiteral("%1: %2").arg(label("Res"), textCutForChart(task.resourceNames()));
    box.propsRange = { box.titleRange.second, text.size() - box.titleRange.second };
    return box;
}

VLDrawing VLTaskDrawing::drawBoxWithFrame(const VLTask &task, const QRectF &frame, const VLBoxStyle &boxStyle,
    double s, bool selected, bool isPrinting, const VLTaskBoxText *text)
{
    VLDrawing drawing;
    const BoxShape shape = boxShape(boxStyle.boxShapeType(), frame);

    VLDrawnFigure outline = VLDrawnFigure::of(VLDrawnPart::BoxOutline, &task, shape.outline, true);
    outline.lineWidth = isPrinting ? (s < 1 ? 0.5 : 1.0) : 1.7;
    const QColor fill = boxStyle.fillColor();
    if (fill.isValid() && boxStyle.drawFill())
        outline.fillColor = selected && !isPrinting ? blendedWithGray(fill, 0.7) : fill;
    const QColor stroke = boxStyle.strokeColor();
    if (stroke.isValid() && boxStyle.drawStroke())
        outline.strokeColor = stroke;
    drawing.figures.append(outline);

    const QRectF I = shape.inner;
    const qreal markWidth = isPrinting ? 0.25 : 0.5;
    if (task.actualDuration() > 0) {
        QColor markColor = stroke.isValid() ? stroke : QColor(Qt::black);
        markColor.setAlphaF(markColor.alphaF() * 0.5f);
        QPainterPath marks = line(I.topLeft(), I.bottomRight());
        if (task.percentComplete() >= 100)
            marks.addPath(line(I.topRight(), I.bottomLeft()));
        VLDrawnFigure mark = VLDrawnFigure::of(VLDrawnPart::BoxProgressMark, &task, marks, true);
        mark.strokeColor = markColor;
        mark.lineWidth = markWidth;
        drawing.figures.append(mark);
    }

    QRectF clip = I;
    clip.setHeight(clip.height() - 1);
    const qreal step = clip.height() / 4;
    for (int k = 1; k <= 3; ++k) {
        const qreal y = clip.y() + k * step;
        // Separators stay sharp: no antialiasing.
        VLDrawnFigure separator = VLDrawnFigure::of(
            VLDrawnPart::BoxSeparator, &task, line(QPointF(clip.x(), y), QPointF(clip.right(), y)), false);
        separator.strokeColor = Qt::black;
        separator.lineWidth = markWidth;
        separator.clip = clip;
        drawing.figures.append(separator);
    }

    // The selected fill is a mid grey: a text colour that would not stand out
    // on it (a light one from a dark desktop palette) gives way to black or
    // white, whichever reads better.
    QColor selectedTextColor;
    if (selected && !isPrinting && outline.fillColor.isValid()) {
        const QColor textColor = foregroundColorAttribute(boxStyle.textAttributes());
        if (textColor.isValid() && contrast(textColor, outline.fillColor) < 4.5)
            selectedTextColor = contrast(Qt::black, outline.fillColor) >= contrast(Qt::white, outline.fillColor)
                ? QColor(Qt::black)
                : QColor(Qt::white);
    }

    const VLTaskBoxText built = text && !text->text.isEmpty() ? VLTaskBoxText() : updateBoxStringWithBoxStyle(task, boxStyle);
    const VLTaskBoxText &boxText = text && !text->text.isEmpty() ? *text : built;
    const QPointF origin(clip.x(), clip.y() + 2 * s);
    const QRectF textClip = QRectF(origin, QSizeF(clip.width(), 4 * step)).intersected(clip);
    for (const BoxLine &boxLine : boxLines(boxText, boxStyle, s, step)) {
        VLDrawnText drawn;
        drawn.part = boxLine.isTitle ? VLDrawnPart::BoxTitle : VLDrawnPart::BoxProperties;
        drawn.task = &task;
        const QSizeF size = sizeWithAttributes(boxLine.text, boxLine.attributes);
        // A line longer than its field ends in an ellipsis, not cut mid-letter.
        drawn.text = size.width() > clip.width() ? elidedWithAttributes(boxLine.text, boxLine.attributes, clip.width())
                                                 : boxLine.text;
        drawn.rect = QRectF(origin.x(), origin.y() + boxLine.top, std::min(size.width(), clip.width()), size.height());
        drawn.attributes = boxLine.attributes;
        if (selectedTextColor.isValid())
            drawn.attributes.insert(VLForegroundColorAttributeName, QVariant::fromValue(selectedTextColor));
        drawn.clip = textClip;
        drawing.texts.append(drawn);
    }
    return drawing;
}

QList<QRectF> VLTaskDrawing::boxStringRectsForCharacterRange(const VLTaskBoxText &boxText,
    std::pair<qint64, qint64> range, const QRectF &frame, const VLBoxStyle &boxStyle, double s)
{
    QList<QRectF> rects;
    if (boxText.text.isEmpty() || range.second <= 0)
        return rects;
    const QRectF I = boxShape(boxStyle.boxShapeType(), frame).inner;
    const qreal height = I.height() / 4 - 4 * s;
    const qint64 end = range.first + range.second;
    for (const BoxLine &boxLine : boxLines(boxText, boxStyle, s, (I.height() - 1) / 4)) {
        const qint64 lineEnd = boxLine.start + boxLine.text.size();
        const qint64 from = std::max(range.first, boxLine.start);
        const qint64 to = std::min(end, lineEnd);
        if (from >= to)
            continue;
        const qreal x = sizeWithAttributes(boxLine.text.left(from - boxLine.start), boxLine.attributes).width();
        const qreal w = sizeWithAttributes(boxLine.text.mid(from - boxLine.start, to - from), boxLine.attributes).width();
        const QRectF rect(I.x() + x, I.y() + 2 * s + boxLine.top, w, height);
        rects.append(QRectF(rect.toAlignedRect()));
    }
    return rects;
}
