#include "VLTextGridCell.h"

#include "VLCellStyle.h"
#include "VLFontSubstitution.h"
#include "VLGridCellFormatter.h"
#include "VLPointPaintDevice.h"
#include "VLRowInfo.h"
#include "VLStandardGridCells.h"
#include "VLTextView.h"

#include <QtCore/QHash>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

#include <cmath>

namespace {

QHash<QString, std::function<std::unique_ptr<VLTextGridCell>()>> &VLTextGridCellClasses()
{
    static QHash<QString, std::function<std::unique_ptr<VLTextGridCell>()>> classes;
    return classes;
}

const QString VLTextGridCellClassName = QStringLiteral("VLTextGridCell");

// The style's font as the desktop draws it (its face substituted, its size
// scaled); without one, the desktop's default text.
QFont VLTextGridCellFont(const VLTextAttributes &attributes)
{
    return VLRenderingFont(fontAttribute(attributes).value_or(VLDefaultCellFont()));
}

// The font of the field editor, so the text keeps its size when editing
// starts. The grid's editor lays its text out in points, as the cell draws
// it: there the cell's font is the editor's. An editor laid out on the
// screen takes the font at the screen's resolution.
QFont VLTextGridCellEditorFont(const VLTextAttributes &attributes, const VLTextView *editor)
{
    QFont font = VLTextGridCellFont(attributes);
    if (editor && editor->document()->documentLayout()->paintDevice() == &VLPointPaintDevice())
        return font;
    const int dpi = editor ? editor->logicalDpiY() : 72;
    if (dpi > 0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 72.0 / dpi);
    return font;
}

qint32 VLTextGridCellLineBreakMode(const VLTextAttributes &attributes, const VLParagraphStyle &fallback)
{
    return paragraphStyleAttribute(attributes).value_or(fallback).lineBreakMode;
}

qreal VLTextGridCellAlignedX(qint32 alignment, qreal containerWidth, qreal lineWidth)
{
    switch (alignment) {
    case VLRightTextAlignment:
        return containerWidth - lineWidth;
    case VLCenterTextAlignment:
        return (containerWidth - lineWidth) / 2;
    default:
        return 0;
    }
}

bool VLTextGridCellIsParagraphBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

struct VLTextGridCellParagraph {
    qsizetype start;
    qsizetype length;
};

// The paragraphs of the text, at most maxCount of them: the text after the
// last one is not read.
QList<VLTextGridCellParagraph> VLTextGridCellParagraphs(const QString &text, qsizetype maxCount)
{
    QList<VLTextGridCellParagraph> paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!VLTextGridCellIsParagraphBreak(text.at(i)))
            continue;
        paragraphs.append({ start, i - start });
        if (paragraphs.size() >= maxCount)
            return paragraphs;
        // A carriage return with its line feed ends one paragraph.
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size() || paragraphs.isEmpty())
        paragraphs.append({ start, text.size() - start });
    return paragraphs;
}

qsizetype VLTextGridCellLongestTextLaidOut = 0;

// The most characters of a paragraph that lines of the width can show: every
// character is taken as wide as the narrowest common glyph, so a shown line
// is not short of text; one more makes the line overflow and end in an
// ellipsis. A value of millions of characters never reaches a layout whole.
qsizetype VLTextGridCellCharactersForLines(const QFontMetricsF &metrics, qreal width, qsizetype lines)
{
    static const QString narrow = QStringLiteral(" .,'il|");
    qreal narrowest = metrics.averageCharWidth();
    for (const QChar c : narrow)
        narrowest = std::min(narrowest, metrics.horizontalAdvance(c));
    narrowest = std::max<qreal>(narrowest, 0.5);
    const qreal perLine = std::ceil(std::max<qreal>(width, 0) / narrowest) + 1;
    return qsizetype(std::min<qreal>(perLine * qreal(std::max<qsizetype>(lines, 1)), 1.0e9));
}

// The paragraph's text up to the bound; a cut one ends in an ellipsis, which
// the lines then show or cut as the end of the text.
QString VLTextGridCellBoundedText(const QString &text, qsizetype start, qsizetype length, qsizetype bound)
{
    if (length <= bound) {
        VLTextGridCellLongestTextLaidOut = std::max(VLTextGridCellLongestTextLaidOut, length);
        return text.mid(start, length);
    }
    VLTextGridCellLongestTextLaidOut = std::max(VLTextGridCellLongestTextLaidOut, bound + 1);
    return text.mid(start, bound) + QChar(0x2026);
}

// A single line of text laid out at the point device, for drawing and for
// character positions.
struct VLTextGridCellSingleLine {
    QTextLayout layout;
    QTextLine line;
    VLTextGridCellSingleLine(const QString &text, const QFont &font)
        : layout(text, font, &VLPointPaintDevice())
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(1.0e6);
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
    }
};

} // namespace

VLTextGridCell::VLTextGridCell() = default;
VLTextGridCell::~VLTextGridCell() = default;

std::unique_ptr<VLTextGridCell> VLTextGridCell::cellWithClassName(const QString &className)
{
    // Registered here, not by static objects of their files: nothing else
    // would pull those files out of the library.
    static const bool standardCellsRegistered = (VLRegisterStandardGridCells(), true);
    Q_UNUSED(standardCellsRegistered);
    const auto &classes = VLTextGridCellClasses();
    const auto make = classes.constFind(className);
    if (make != classes.constEnd())
        return make.value()();
    return std::make_unique<VLTextGridCell>();
}

void VLTextGridCell::registerCellClass(
    const QString &className, std::function<std::unique_ptr<VLTextGridCell>()> make)
{
    VLTextGridCellClasses().insert(className, std::move(make));
}

QString VLTextGridCell::className() const
{
    return VLTextGridCellClassName;
}

std::unique_ptr<VLTextGridCell> VLTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLTextGridCell>();
}

std::unique_ptr<VLTextGridCell> VLTextGridCell::copy() const
{
    std::unique_ptr<VLTextGridCell> copied = makeEmptyCopy();
    copied->updateValues(*this);
    return copied;
}

void VLTextGridCell::updateValues(const VLTextGridCell &other)
{
    setIdentifier(other.identifier());
    setPlacehoderString(other.placehoderString());
    // The formatter first: the display string of the value depends on it.
    setFormatter(other.formatter());
    setObjectValue(other.objectValue());
    setWraps(other.wraps());
    setIsEnabled(other.isEnabled());
    setIsEditable(other.isEditable());
    setInEditing(other.inEditing());
    setFocused(other.focused());
    setSelected(other.selected());
    setIsPastLastData(other.isPastLastData());
    setWidth(other.width());
    setPrintWidth(other.printWidth());
    setFrame(other.frame());
    setParagraphStyle(other.paragraphStyle());
    setCellStyle(other.cellStyle());
    setScaleFactor(other.scaleFactor());
    m_minimumLineHeight = other.m_minimumLineHeight;
    setColumnDescription(other.columnDescription());
    setDocument(other.document());
    setPrinting(other.printing());
}

void VLTextGridCell::setObjectValue(const QVariant &value)
{
    m_objectValue = value;
    if (m_formatter) {
        m_contents = m_formatter->stringForObjectValue(value);
        return;
    }
    if (!value.isValid() || value.isNull()) {
        m_contents = QString();
        return;
    }
    if (value.canConvert<QString>()) {
        m_contents = value.toString();
        // An empty text is still a value: keep it apart from none.
        if (m_contents.isNull())
            m_contents = QLatin1String("");
        return;
    }
    m_contents = QString::fromLatin1(value.typeName());
}

void VLTextGridCell::setStringValue(const QString &string)
{
    if (!string.isNull())
        setObjectValue(string);
}

void VLTextGridCell::setCellStyle(VLCellStyle *style)
{
    m_cellStyle = style;
    m_paragraphStyle.lineBreakMode = m_wraps ? VLLineBreakByWordWrapping : VLLineBreakByTruncatingTail;
    rebuildAttributes();
}

void VLTextGridCell::rebuildAttributes()
{
    m_editingAttributes = m_cellStyle ? m_cellStyle->textAttributes() : VLTextAttributes();
    m_editingAttributes.insert(VLParagraphStyleAttributeName, QVariant::fromValue(m_paragraphStyle));
    m_displayAttributes = m_editingAttributes;
    m_placeholderAttributes = m_editingAttributes;
    setColorAttribute(m_placeholderAttributes, VLForegroundColorAttributeName, VLDisabledControlTextColor());
    if (!m_wraps) {
        // The editor scrolls sideways instead of cutting the text.
        VLParagraphStyle clipping = m_paragraphStyle;
        clipping.lineBreakMode = VLLineBreakByClipping;
        m_editingAttributes.insert(VLParagraphStyleAttributeName, QVariant::fromValue(clipping));
    }
    if (!m_isEnabled)
        setColorAttribute(m_displayAttributes, VLForegroundColorAttributeName, VLDisabledControlTextColor());
}

void VLTextGridCell::setParagraphStyle(const VLParagraphStyle &style)
{
    m_paragraphStyle = style;
    const QVariant shown = QVariant::fromValue(m_paragraphStyle);
    if (!m_displayAttributes.isEmpty())
        m_displayAttributes.insert(VLParagraphStyleAttributeName, shown);
    if (!m_placeholderAttributes.isEmpty())
        m_placeholderAttributes.insert(VLParagraphStyleAttributeName, shown);
    if (m_editingAttributes.isEmpty())
        return;
    VLParagraphStyle editing = m_paragraphStyle;
    if (!m_wraps)
        editing.lineBreakMode = VLLineBreakByClipping;
    m_editingAttributes.insert(VLParagraphStyleAttributeName, QVariant::fromValue(editing));
}

void VLTextGridCell::setWraps(bool wraps)
{
    m_wraps = wraps;
    m_paragraphStyle.lineBreakMode = wraps ? VLLineBreakByWordWrapping : VLLineBreakByClipping;
}

void VLTextGridCell::setIsEnabled(bool enabled)
{
    if (m_isEnabled == enabled)
        return;
    m_isEnabled = enabled;
    // The grid loads the flag after the style: the colour must follow it.
    if (!m_displayAttributes.isEmpty())
        rebuildAttributes();
}

bool VLTextGridCell::haveRightAlignment() const
{
    return paragraphStyleAttribute(m_editingAttributes).value_or(m_paragraphStyle).alignment
        == VLRightTextAlignment;
}

QRectF VLTextGridCell::textRectForCellRect(const QRectF &cellRect) const
{
    return cellRect.adjusted(2, 1, -2, -1);
}

void VLTextGridCell::rememberView(const QRectF &cellRect, QWidget *view)
{
    m_controlView = view;
    m_lastValidFrame = cellRect;
}

bool VLTextGridCell::shownText(QString *text, const VLTextAttributes **attributes) const
{
    if (!m_contents.isEmpty()) {
        *text = m_contents;
        *attributes = &m_displayAttributes;
        return true;
    }
    if (m_placeholderString.isEmpty())
        return false;
    *text = m_placeholderString;
    *attributes = &m_placeholderAttributes;
    return true;
}

QSizeF VLTextGridCell::containerSizeForCellRect(const QRectF &cellRect) const
{
    const QRectF textRect = textRectForCellRect(cellRect);
    return QSizeF(textRect.width() / m_scaleFactor - 1, textRect.height() / m_scaleFactor + 2);
}

QList<VLTextGridCell::TextLine> VLTextGridCell::layoutLinesForSize(
    const QSizeF &containerSize, bool widenEmptyLines) const
{
    QString text;
    const VLTextAttributes *attributes = nullptr;
    if (!shownText(&text, &attributes))
        return {};
    const QFont font = VLTextGridCellFont(*attributes);
    const QFontMetricsF metrics(font, &VLPointPaintDevice());
    const VLParagraphStyle paragraphStyle = paragraphStyleAttribute(*attributes).value_or(m_paragraphStyle);
    const qint32 mode = VLTextGridCellLineBreakMode(*attributes, m_paragraphStyle);
    const qreal width = containerSize.width();
    const qreal height = containerSize.height();
    // No more lines than the height holds (one more shows the overflow),
    // and no more characters than those lines can show.
    const qsizetype maxLines = metrics.height() > 0
        ? qsizetype(std::min<qreal>(std::floor(std::max<qreal>(height, 0) / metrics.height()), 1.0e6)) + 1
        : 1;
    const qsizetype lineCharacters = VLTextGridCellCharactersForLines(metrics, width, 1);
    const QList<VLTextGridCellParagraph> paragraphs = VLTextGridCellParagraphs(text, maxLines);

    // One line per paragraph, cut with an ellipsis (or clipped), for as
    // many paragraphs as fit the height.
    const auto singleLine = [&](const VLTextGridCellParagraph &paragraph, qsizetype start, qreal y) {
        TextLine line;
        line.start = start;
        line.length = paragraph.start + paragraph.length - start;
        const QString source = VLTextGridCellBoundedText(text, start, line.length, lineCharacters);
        line.length = std::min(line.length, lineCharacters);
        line.shown = mode == VLLineBreakByClipping ? source : metrics.elidedText(source, Qt::ElideRight, width);
        const qreal lineWidth = metrics.horizontalAdvance(line.shown);
        line.used = QRectF(VLTextGridCellAlignedX(paragraphStyle.alignment, width, lineWidth), y, lineWidth,
            metrics.height());
        return line;
    };

    QList<TextLine> lines;
    if (!m_wraps || mode != VLLineBreakByWordWrapping) {
        qreal y = 0;
        for (const VLTextGridCellParagraph &paragraph : paragraphs) {
            if (y + metrics.height() > height)
                break;
            lines.append(singleLine(paragraph, paragraph.start, y));
            y += metrics.height();
        }
        return lines;
    }

    // Wrapped: every line of every paragraph, then the last line that fits
    // becomes a paragraph of its own cut with an ellipsis.
    struct Wrapped {
        TextLine line;
        qsizetype paragraph;
    };
    QList<Wrapped> wrapped;
    qreal y = 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (qsizetype p = 0; p < paragraphs.size() && wrapped.size() <= maxLines; ++p) {
        const VLTextGridCellParagraph &paragraph = paragraphs.at(p);
        const qsizetype linesLeft = maxLines - wrapped.size() + 1;
        const QString shownParagraph = VLTextGridCellBoundedText(text, paragraph.start, paragraph.length,
            VLTextGridCellCharactersForLines(metrics, width, linesLeft));
        QTextLayout layout(shownParagraph, font, &VLPointPaintDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine textLine = layout.createLine(); textLine.isValid(); textLine = layout.createLine()) {
            any = true;
            textLine.setLineWidth(width);
            textLine.setPosition(QPointF(0, y));
            Wrapped entry;
            entry.paragraph = p;
            entry.line.start = paragraph.start + textLine.textStart();
            // The ellipsis that stands for a cut paragraph's rest is no
            // character of the value.
            entry.line.length = std::min<qsizetype>(textLine.textLength(),
                paragraph.start + paragraph.length - entry.line.start);
            entry.line.shown = shownParagraph.mid(textLine.textStart(), textLine.textLength());
            const qreal lineWidth = textLine.naturalTextWidth();
            // Every line is one font line high, wrapped or not.
            entry.line.used = QRectF(VLTextGridCellAlignedX(paragraphStyle.alignment, width, lineWidth), y,
                lineWidth, metrics.height());
            wrapped.append(entry);
            y += metrics.height();
            if (wrapped.size() > maxLines)
                break;
        }
        layout.endLayout();
        if (!any) {
            Wrapped entry { { paragraph.start, 0, QString(), QRectF(0, y, 0, metrics.height()) }, p };
            wrapped.append(entry);
            y += metrics.height();
        }
    }
    const QRectF container(0, 0, width, height);
    qsizetype overflow = -1;
    for (qsizetype i = 0; i < wrapped.size(); ++i) {
        QRectF used = wrapped.at(i).line.used;
        if (widenEmptyLines && used.width() == 0 && used.height() > 0)
            used.setWidth(1);
        if (used.isEmpty() || !container.contains(used)) {
            overflow = i;
            break;
        }
    }
    if (overflow < 0) {
        for (const Wrapped &entry : std::as_const(wrapped))
            lines.append(entry.line);
        return lines;
    }
    for (qsizetype i = 0; i + 1 < overflow; ++i)
        lines.append(wrapped.at(i).line);
    const Wrapped &last = wrapped.at(overflow > 0 ? overflow - 1 : 0);
    lines.append(singleLine(paragraphs.at(last.paragraph), last.line.start, last.line.used.y()));
    return lines;
}

qsizetype VLTextGridCell::longestTextLaidOut()
{
    return VLTextGridCellLongestTextLaidOut;
}

void VLTextGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    rememberView(cellRect, view);
    if (m_isPastLastData || (m_inEditing && m_focused))
        return;
    QString text;
    const VLTextAttributes *attributes = nullptr;
    if (!shownText(&text, &attributes))
        return;
    painter.save();
    painter.setClipRect(cellRect, Qt::IntersectClip);
    const QRectF textRect = textRectForCellRect(cellRect);
    const QPointF origin(textRect.x() / m_scaleFactor, textRect.y() / m_scaleFactor);
    const QList<TextLine> lines = layoutLinesForSize(containerSizeForCellRect(cellRect));
    if (m_scaleFactor != 1)
        painter.scale(m_scaleFactor, m_scaleFactor);
    const QColor color = foregroundColorAttribute(*attributes);
    painter.setPen(color.isValid() ? color : VLControlTextColor());
    const QFont font = VLTextGridCellFont(*attributes);
    for (const TextLine &line : lines) {
        VLTextGridCellSingleLine laidOut(line.shown, font);
        laidOut.layout.draw(&painter, origin + line.used.topLeft());
    }
    painter.restore();
}

void VLTextGridCell::drawDownArrowInRect(const QRectF &rect, QPainter &painter) const
{
    drawDownArrow(rect, m_scaleFactor, painter);
}

void VLTextGridCell::drawDownArrow(const QRectF &rect, double scaleFactor, QPainter &painter)
{
    qreal w = 7;
    qreal h = 10;
    if (scaleFactor < 1) {
        w *= scaleFactor;
        h *= scaleFactor;
    }
    const QPointF left(rect.x() + (rect.width() - w) / 2, rect.y() + rect.height() - h);
    QPainterPath triangle;
    triangle.moveTo(left);
    triangle.lineTo(left + QPointF(w, 0));
    triangle.lineTo(left + QPointF(w / 2, h / 2));
    triangle.closeSubpath();
    painter.fillPath(triangle, Qt::black);
}

QSizeF VLTextGridCell::naturalSize()
{
    if (!isSearchable() || m_contents.isEmpty())
        return QSizeF();
    const qreal width = textRectForCellRect(QRectF(0, 0, qreal(m_width), 1000)).width() - 1;
    // No row is taller than the tallest row: neither is the text measured.
    const QList<TextLine> lines = layoutLinesForSize(QSizeF(width, qreal(VLRowInfo::maximumRowHeight)));
    QRectF used;
    for (const TextLine &line : lines)
        used = used.isNull() ? line.used : used.united(line.used);
    return used.size();
}

QList<QRectF> VLTextGridCell::rectsForGlyphRange(qsizetype location, qsizetype length, const QRectF &cellRect)
{
    if (!isSearchable() || m_contents.isEmpty())
        return {};
    const QRectF textRect = textRectForCellRect(cellRect);
    const QList<TextLine> lines = layoutLinesForSize(containerSizeForCellRect(cellRect), false);
    const VLTextAttributes *attributes = &m_displayAttributes;
    const QFont font = VLTextGridCellFont(*attributes);
    QList<QRectF> rects;
    const qsizetype end = location + length;
    for (const TextLine &line : lines) {
        const qsizetype from = std::max(location, line.start);
        const qsizetype to = std::min(end, line.start + line.length);
        if (from >= to)
            continue;
        VLTextGridCellSingleLine laidOut(line.shown, font);
        const auto xAt = [&](qsizetype index) {
            const int column = int(std::min<qsizetype>(index - line.start, line.shown.size()));
            return laidOut.line.isValid() ? laidOut.line.cursorToX(column) : 0.0;
        };
        QRectF rect(line.used.x() + xAt(from), line.used.y(), xAt(to) - xAt(from), line.used.height());
        rect = QRectF(rect.x() * m_scaleFactor, rect.y() * m_scaleFactor, rect.width() * m_scaleFactor,
            rect.height() * m_scaleFactor);
        rect.translate(textRect.x(), cellRect.y() + 1);
        const qreal left = std::floor(rect.left());
        const qreal top = std::floor(rect.top());
        rects.append(QRectF(left, top, std::ceil(rect.right()) - left, std::ceil(rect.bottom()) - top));
    }
    return rects;
}

VLTextView *VLTextGridCell::setUpFieldEditorAttributes(VLTextView *editor) const
{
    if (!editor)
        return nullptr;
    editor->clear();
    editor->setAcceptRichText(false);
    editor->setDrawsBackground(false);
    editor->setReadOnly(!m_isEditable);
    editor->setUndoRedoEnabled(true);
    editor->setUsesFontPanel(false);
    editor->document()->setDocumentMargin(0);
    const VLParagraphStyle paragraph = paragraphStyleAttribute(m_editingAttributes).value_or(m_paragraphStyle);
    const Qt::Alignment alignment = paragraph.alignment == VLRightTextAlignment ? Qt::AlignRight
        : paragraph.alignment == VLCenterTextAlignment                          ? Qt::AlignHCenter
                                                                                : Qt::AlignLeft;
    QTextOption option = editor->document()->defaultTextOption();
    option.setAlignment(alignment);
    option.setWrapMode(m_wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    editor->document()->setDefaultTextOption(option);
    editor->setLineWrapMode(m_wraps ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    const QFont font = VLTextGridCellEditorFont(m_editingAttributes, editor);
    editor->document()->setDefaultFont(font);
    editor->setCurrentFont(font);
    const QColor color = foregroundColorAttribute(m_editingAttributes);
    editor->setTextColor(color.isValid() ? color : VLControlTextColor());
    editor->setAlignment(alignment);
    editor->applySpellingDefaults();
    return editor;
}

void VLTextGridCell::updateFieldEditor(VLTextView *editor, bool resize) const
{
    if (!editor)
        return;
    const QString shown = stringValue();
    if (editor->toPlainText() == shown)
        return;
    editor->setPlainText(shown);
    QTextCharFormat format;
    format.setFont(VLTextGridCellEditorFont(m_editingAttributes, editor));
    const QColor color = foregroundColorAttribute(m_editingAttributes);
    format.setForeground(color.isValid() ? color : VLControlTextColor());
    QTextCursor all(editor->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    if (!resize)
        return;
    const QSizeF used = editor->document()->size();
    const qreal textWidth = textRectForCellRect(m_lastValidFrame).width();
    editor->resize(int(std::ceil(std::max(textWidth, used.width() * m_scaleFactor))),
        int(std::ceil(used.height() * m_scaleFactor)));
}

bool VLTextGridCell::isEntryAcceptable(const QString &string, QVariant *newObject, QString *errorDescription) const
{
    if (!m_formatter || string.isEmpty()) {
        if (newObject)
            *newObject = string;
        return true;
    }
    QVariant parsed;
    QString error;
    const bool accepted = m_formatter->getObjectValue(&parsed, string, &error);
    if (newObject)
        *newObject = parsed;
    if (errorDescription)
        *errorDescription = error;
    return accepted;
}

bool VLTextGridCell::shouldChangeText(const QString &replacement) const
{
    if (m_wraps)
        return true;
    return replacement != QLatin1String("\n") && replacement != QString(QChar::LineSeparator);
}

bool VLTextGridCell::trackMouse(const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    return false;
}

bool VLTextGridCell::keyDown(const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    return false;
}

bool VLTextGridCell::isActionKeyText(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(3);
    });
}
