#include "VLBarStyle.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnDescription.h"
#include "VLGridColumn.h"
#include "VLLocalizedString.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUpdateScope.h"

#include <cmath>

namespace
{

const VLStartupAction barStyleArchiveClasses(
    [] { VLArchiveClassRegistry::shared().registerClass<VLBarStyle>(QStringLiteral("VLBarStyle")); });

const QString kPrefix = QStringLiteral("VLBarStyle");
// Archive, undo-action and editor names of the text positions, in the
// order of VLBarTextPosition.
const char *const kPositionNames[VLBarStyle::textPositionCount] = { "Left", "Right", "Top", "Bottom", "Inside" };
const char *const kPositionTitles[VLBarStyle::textPositionCount]
    = { "Left text", "Right text", "Top text", "Bottom text", "Inside text" };

QString barKey(const char *name)
{
    return kPrefix + QLatin1String(name);
}

// Bar types are numbered from 1 in the archive.
QString barKey(const char *name, int barType)
{
    return kPrefix + QLatin1String(name) + QString::number(barType + 1);
}

QString positionKey(int position, const char *what)
{
    return kPrefix + QLatin1String(kPositionNames[position]) + QLatin1String(what);
}

constexpr VLBarTextPosition kPositions[] = { VLBarTextPosition::Left, VLBarTextPosition::Right,
    VLBarTextPosition::Top, VLBarTextPosition::Bottom, VLBarTextPosition::Inside };

// Odd heights centre a bar on a whole point.
qint64 madeOdd(qint64 value)
{
    return value > 0 && value % 2 == 0 ? value + 1 : value;
}

QFont defaultTextFont()
{
    return fontWithFamily(QStringLiteral("Helvetica Neue"), 4, false, false, 7);
}

VLTextAttributes defaultTextStyle(VLBarTextPosition position)
{
    VLParagraphStyle paragraph;
    paragraph.lineBreakMode = VLLineBreakByClipping;
    paragraph.alignment = position == VLBarTextPosition::Left ? VLRightTextAlignment : VLLeftTextAlignment;
    return { { VLFontAttributeName, defaultTextFont() },
        { VLForegroundColorAttributeName,
            position == VLBarTextPosition::Inside ? VLAlternateSelectedControlTextColor() : VLControlTextColor() },
        { VLParagraphStyleAttributeName, QVariant::fromValue(paragraph) } };
}

QString fieldReference(const QString &identifier)
{
    return QLatin1Char('%') + identifier;
}

// Keeps the white space around the trimmed part of a component.
QString replacingTrimmed(const QString &component, const QString &trimmed, const QString &replacement)
{
    const qsizetype at = component.indexOf(trimmed);
    return component.left(at) + replacement + component.mid(at + trimmed.size());
}

} // namespace

VLBarStyle::VLBarStyle()
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    const QColor blue = VLStyleBlueColor();
    m_bars[VLBarTypeTask] = Bar { qint64(VLBarShape::Full), true, true, 1.0, blue, highlightWithLevel(blue, 0.8) };
    m_bars[VLBarTypeProgress] = Bar { qint64(VLBarShape::Full), false, true, 1.0, blue, blue };
    m_bars[VLBarTypeBaseline] = Bar { qint64(VLBarShape::ThinBottom), false, true, 1.0, VLGrayColor(), VLGrayColor() };
    for (LineEnding *ending : { &m_start, &m_end }) {
        ending->strokeColor = blue;
        ending->fillColor = blue;
    }
    for (VLBarTextPosition position : kPositions)
        m_texts[int(position)].style = defaultTextStyle(position);
    updateLineHeights();
    updateMinimumRowHeight();
}

VLBarStyle::Ptr VLBarStyle::defaultStyleForEntryType(const QString &key)
{
    const bool summary = key == VLTaskTypeSummaryKey || key == VLTaskTypeProjectSummaryKey;
    if (key != VLTaskTypeNormalKey && key != VLTaskTypeMilestoneKey && !summary)
        return nullptr;
    auto style = std::make_shared<VLBarStyle>();
    const VLUpdateScope quiet(style.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    if (key == VLTaskTypeMilestoneKey) {
        const QColor orange = VLOrangeColor();
        for (int barType = 0; barType < barTypeCount; ++barType)
            style->setBarShapeStyle(qint64(VLBarShape::None), barType);
        style->setEndLineEndingShapeStyle(qint64(VLLineEndingShape::Diamond));
        for (const VLBarType barType : { VLBarTypeTask, VLBarTypeProgress }) {
            style->setBarFillColor(orange, barType);
            style->setBarStrokeColor(orange, barType);
        }
        style->setStartLineEndingStrokeColor(orange);
        style->setEndLineEndingStrokeColor(orange);
        style->setRightTextFormat(fieldReference(VLTaskFinish));
    } else {
        if (summary) {
            const QColor color = key == VLTaskTypeSummaryKey ? VLBlackColor() : VLGrayColor();
            style->setBarShapeStyle(qint64(VLBarShape::TopHalf), VLBarTypeTask);
            style->setBarShapeStyle(qint64(VLBarShape::TopHalf), VLBarTypeProgress);
            style->setStartLineEndingShapeStyle(qint64(VLLineEndingShape::PentagonDown));
            style->setEndLineEndingShapeStyle(qint64(VLLineEndingShape::PentagonDown));
            style->setBarFillColor(highlightWithLevel(color, 0.8), VLBarTypeTask);
            style->setBarFillColor(color, VLBarTypeProgress);
            style->setBarStrokeColor(color, VLBarTypeTask);
            style->setBarStrokeColor(color, VLBarTypeProgress);
            style->setStartLineEndingStrokeColor(color);
            style->setEndLineEndingStrokeColor(color);
            VLTextAttributes inside = style->insideTextStyle();
            inside.insert(VLFontAttributeName, defaultTextFont());
            inside.insert(VLForegroundColorAttributeName, VLBlackColor());
            style->setInsideTextStyle(inside);
        }
        style->setRightTextFormat(fieldReference(VLTaskResourceNames));
    }
    style->setDefaultStyleName(key);
    style->updateLineHeights();
    style->updateMinimumRowHeight();
    return style;
}

// ---- Setters ----

template<class T>
void VLBarStyle::change(T &field, const T &value, std::function<void(const T &)> restore, const char *actionKey)
{
    const T oldValue = field;
    field = value;
    registerInverse([restore = std::move(restore), oldValue]() { restore(oldValue); }, QLatin1String(actionKey));
    changed();
}

void VLBarStyle::setBarShapeStyle(qint64 shape, int barType)
{
    change<qint64>(m_bars[index(barType)].shape, shape,
        [this, barType](const qint64 &old) { setBarShapeStyle(old, barType); }, "VLUndoActionSetBarStyleBarShape");
}

void VLBarStyle::setDrawBarStroke(bool draw, int barType)
{
    change<bool>(m_bars[index(barType)].drawStroke, draw,
        [this, barType](const bool &old) { setDrawBarStroke(old, barType); },
        "VLUndoActionSetBarStyleBarDrawBarStroke");
}

void VLBarStyle::setDrawBarFill(bool draw, int barType)
{
    change<bool>(m_bars[index(barType)].drawFill, draw,
        [this, barType](const bool &old) { setDrawBarFill(old, barType); }, "VLUndoActionSetBarStyleBarDrawBarFill");
}

void VLBarStyle::setBarStrokeLineWidth(double width, int barType)
{
    change<double>(m_bars[index(barType)].lineWidth, width,
        [this, barType](const double &old) { setBarStrokeLineWidth(old, barType); },
        "VLUndoActionSetBarStyleBarStrokeLineWidth");
}

void VLBarStyle::setBarStrokeColor(const QColor &color, int barType)
{
    change<QColor>(m_bars[index(barType)].strokeColor, color,
        [this, barType](const QColor &old) { setBarStrokeColor(old, barType); },
        "VLUndoActionSetBarStyleBarStrokeColor");
}

void VLBarStyle::setBarFillColor(const QColor &color, int barType)
{
    change<QColor>(m_bars[index(barType)].fillColor, color,
        [this, barType](const QColor &old) { setBarFillColor(old, barType); }, "VLUndoActionSetBarStyleBarFillColor");
}

QColor VLBarStyle::barStrokeColorForBarType(int barType) const
{
    // The baseline keeps its colours: it shows the plan, not the marking.
    if (useAttentionColor() && index(barType) < 2)
        return attentionColor();
    return m_bars[index(barType)].strokeColor;
}

QColor VLBarStyle::barFillColorForBarType(int barType) const
{
    if (useAttentionColor() && index(barType) == 0)
        return highlightWithLevel(attentionColor(), 0.8);
    if (useAttentionColor() && index(barType) == 1)
        return attentionColor();
    return m_bars[index(barType)].fillColor;
}

QColor VLBarStyle::endingColor(const QColor &stored) const
{
    return useAttentionColor() ? attentionColor() : stored;
}

void VLBarStyle::setStartLineEndingShapeStyle(qint64 shape)
{
    change<qint64>(m_start.shape, shape, [this](const qint64 &old) { setStartLineEndingShapeStyle(old); },
        "VLUndoActionSetBarStyleBarStartShape");
}

void VLBarStyle::setEndLineEndingShapeStyle(qint64 shape)
{
    change<qint64>(m_end.shape, shape, [this](const qint64 &old) { setEndLineEndingShapeStyle(old); },
        "VLUndoActionSetBarStyleBarEndShape");
}

void VLBarStyle::setLineEndingColors(bool start, const QColor &stroke, const QColor &fill, const char *actionKey)
{
    LineEnding &ending = start ? m_start : m_end;
    const QColor oldStroke = ending.strokeColor;
    const QColor oldFill = ending.fillColor;
    ending.strokeColor = stroke;
    ending.fillColor = fill;
    registerInverse([this, start, oldStroke, oldFill, actionKey]() {
        setLineEndingColors(start, oldStroke, oldFill, actionKey);
    }, QLatin1String(actionKey));
    changed();
}

void VLBarStyle::setStartLineEndingStrokeColor(const QColor &color)
{
    setLineEndingColors(true, color, color, "VLUndoActionSetBarStyleBarStartStrokeColor");
}

void VLBarStyle::setStartLineEndingFillColor(const QColor &color)
{
    change<QColor>(m_start.fillColor, color, [this](const QColor &old) { setStartLineEndingFillColor(old); },
        "VLUndoActionSetBarStyleBarStartFillColor");
}

void VLBarStyle::setEndLineEndingStrokeColor(const QColor &color)
{
    setLineEndingColors(false, color, color, "VLUndoActionSetBarStyleBarEndStrokeColor");
}

void VLBarStyle::setEndLineEndingFillColor(const QColor &color)
{
    change<QColor>(m_end.fillColor, color, [this](const QColor &old) { setEndLineEndingFillColor(old); },
        "VLUndoActionSetBarStyleBarEndFillColor");
}

void VLBarStyle::setDrawStartLineEndingStroke(bool draw)
{
    change<bool>(m_start.drawStroke, draw, [this](const bool &old) { setDrawStartLineEndingStroke(old); },
        "VLUndoActionSetBarStyleBarDrawBarStartStroke");
}

void VLBarStyle::setDrawStartLineEndingFill(bool draw)
{
    change<bool>(m_start.drawFill, draw, [this](const bool &old) { setDrawStartLineEndingFill(old); },
        "VLUndoActionSetBarStyleBarDrawBarStartFill");
}

void VLBarStyle::setDrawEndLineEndingStroke(bool draw)
{
    change<bool>(m_end.drawStroke, draw, [this](const bool &old) { setDrawEndLineEndingStroke(old); },
        "VLUndoActionSetBarStyleBarDrawBarEndStroke");
}

void VLBarStyle::setDrawEndLineEndingFill(bool draw)
{
    change<bool>(m_end.drawFill, draw, [this](const bool &old) { setDrawEndLineEndingFill(old); },
        "VLUndoActionSetBarStyleBarDrawBarEndFill");
}

void VLBarStyle::setStartLineEndingStrokeLineWidth(double width)
{
    change<double>(m_start.lineWidth, width, [this](const double &old) { setStartLineEndingStrokeLineWidth(old); },
        "VLUndoActionSetBarStyleBarStartStrokeLineWidth");
}

void VLBarStyle::setEndLineEndingStrokeLineWidth(double width)
{
    change<double>(m_end.lineWidth, width, [this](const double &old) { setEndLineEndingStrokeLineWidth(old); },
        "VLUndoActionSetBarStyleBarEndStrokeLineWidth");
}

void VLBarStyle::setBackgroundColor(const QColor &color)
{
    if (m_backgroundColor == color)
        return;
    change<QColor>(m_backgroundColor, color, [this](const QColor &old) { setBackgroundColor(old); },
        "VLUndoActionSetBarStyleBackgroundColor");
}

void VLBarStyle::updateEffectiveBgColor()
{
    m_effectiveBackgroundColor = effectiveColorFor(m_backgroundColor);
}

void VLBarStyle::setDrawBarShadow(bool draw)
{
    change<bool>(m_drawBarShadow, draw, [this](const bool &old) { setDrawBarShadow(old); },
        "VLUndoActionSetBarStyleBarDrawShadow");
}

void VLBarStyle::setBarShadow(const std::optional<VLShadow> &shadow)
{
    change<std::optional<VLShadow>>(m_barShadow, shadow,
        [this](const std::optional<VLShadow> &old) { setBarShadow(old); }, "VLUndoActionSetBarStyleBarShadow");
}

// ---- Bar texts ----

void VLBarStyle::setTextStyle(VLBarTextPosition position, const VLTextAttributes &style)
{
    Text &text = m_texts[int(position)];
    const VLTextAttributes oldStyle = text.style;
    text.style = style;
    textsChanged();
    registerInverse([this, position, oldStyle]() { setTextStyle(position, oldStyle); },
        QStringLiteral("VLUndoActionSetBarStyle%1TextStyle").arg(QLatin1String(kPositionNames[int(position)])));
    changed();
}

void VLBarStyle::setTextFormat(VLBarTextPosition position, const QString &format)
{
    Text &text = m_texts[int(position)];
    const QString oldFormat = text.format;
    text.format = format;
    textsChanged();
    registerInverse([this, position, oldFormat]() { setTextFormat(position, oldFormat); },
        QStringLiteral("VLUndoActionSetBarStyle%1TextFormat").arg(QLatin1String(kPositionNames[int(position)])));
    changed();
}

void VLBarStyle::textsChanged()
{
    updateLineHeights();
    updateMinimumRowHeight();
}

QString VLBarStyle::editText(VLBarTextPosition position, const VLBarTextColumns &columns) const
{
    const QString format = textFormat(position);
    if (format.isEmpty()) {
        const QString title = QLatin1String(kPositionTitles[int(position)]);
        return VLLocalizedString(QStringLiteral("LocalizableStrings"), title, title);
    }
    if (!columns.isEmpty())
        return displayValueForFormat(format, columns);
    // Without columns given, the fields are named as the style's plan
    // titles its task columns.
    VLBarTextColumns planColumns;
    if (VLPresentation *presentation = VLPresentation::ofPlan(document())) {
        for (const VLColumnDescriptionPtr &column : presentation->taskColumns().sortedColumns()) {
            if (column && !column->caption().isEmpty())
                planColumns.append({ column->identifier(), column->caption() });
        }
    }
    return displayValueForFormat(format, planColumns);
}

QString VLBarStyle::displayValueForFormat(const QString &format, const VLBarTextColumns &columns)
{
    if (format.isEmpty())
        return QString();
    const QStringList components = format.split(QLatin1Char(';'));
    QString result;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString &component = components[i];
        const QString trimmed = component.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(QLatin1String("%%"))) {
            // Literal text shown as the bar shows it, with one sign.
            result += replacingTrimmed(component, trimmed, trimmed.mid(1));
        } else if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('%'))) {
            const QString identifier = trimmed.mid(1);
            const auto column = std::find_if(columns.cbegin(), columns.cend(),
                [&identifier](const VLBarTextColumn &c) { return c.identifier == identifier; });
            // A field without a title keeps its reference, so that saving
            // the edited text does not lose it.
            result += column != columns.cend() && !column->caption.isEmpty()
                ? replacingTrimmed(component, trimmed, column->caption)
                : component;
        } else if (trimmed != QLatin1String("%")) {
            result += component;
        }
        if (i < components.size() - 1)
            result += QLatin1Char(';');
    }
    return result;
}

QString VLBarStyle::formatForDisplayValue(const QString &text, const VLBarTextColumns &columns)
{
    if (text.isEmpty())
        return QString();
    const QStringList components = text.split(QLatin1Char(';'));
    QString result;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString &component = components[i];
        const QString trimmed = component.trimmed();
        if (trimmed.isEmpty())
            continue;
        QString replacement = trimmed;
        if (trimmed.startsWith(QLatin1Char('%'))) {
            // A shown field reference (a field without a title) stays one;
            // any other text with a leading sign is literal.
            if (!trimmed.startsWith(QLatin1String("%VLTask")))
                replacement = QLatin1Char('%') + trimmed;
        } else {
            const auto column = std::find_if(columns.cbegin(), columns.cend(),
                [&trimmed](const VLBarTextColumn &c) { return !c.caption.isEmpty() && c.caption == trimmed; });
            if (column != columns.cend())
                replacement = fieldReference(column->identifier);
        }
        result += replacingTrimmed(component, trimmed, replacement);
        if (i < components.size() - 1)
            result += QLatin1Char(';');
    }
    return result;
}

// ---- Heights ----

qint64 VLBarStyle::fontHeight(VLBarTextPosition position, double scaleFactor) const
{
    QFont font = fontAttribute(m_texts[int(position)].style).value_or(defaultTextFont());
    if (scaleFactor != 1.0)
        font = convertFontToSize(font, font.pointSizeF() * scaleFactor);
    return qint64(std::floor(fontAscender(font) - fontDescender(font)));
}

void VLBarStyle::updateLineHeights()
{
    m_lineHeights[0] = hasText(VLBarTextPosition::Top) ? madeOdd(fontHeight(VLBarTextPosition::Top)) : 0;
    m_lineHeights[2] = hasText(VLBarTextPosition::Bottom) ? madeOdd(fontHeight(VLBarTextPosition::Bottom)) : 0;
    qint64 barLine = 8;
    for (VLBarTextPosition position : { VLBarTextPosition::Inside, VLBarTextPosition::Left, VLBarTextPosition::Right }) {
        if (hasText(position))
            barLine = std::max(barLine, fontHeight(position));
    }
    barLine = std::max<qint64>(barLine, 5);
    m_lineHeights[1] = barLine % 2 == 0 ? barLine + 1 : barLine;
}

double VLBarStyle::heightForLine(int line) const
{
    return line >= 1 && line <= 3 ? double(m_lineHeights[line - 1]) : 0.0;
}

void VLBarStyle::updateMinimumRowHeight()
{
    double height = 0;
    for (qint64 line : m_lineHeights) {
        if (line > 0)
            height += double(line);
    }
    m_minimumRowHeight = height + 6;
    if (parent())
        parent()->updateMinimumRowHeight();
}

double VLBarStyle::editHeightForLine(int line) const
{
    const auto height = [this](VLBarTextPosition position) {
        return std::ceil(sizeWithAttributes(QStringLiteral("Aj"), textStyle(position)).height());
    };
    double result = 0;
    if (line == 1)
        result = height(VLBarTextPosition::Top);
    else if (line == 3)
        result = height(VLBarTextPosition::Bottom);
    else if (line == 2)
        result = std::max({ height(VLBarTextPosition::Left), height(VLBarTextPosition::Inside),
            height(VLBarTextPosition::Right) });
    else
        return 1;
    return double(madeOdd(qint64(result)) + (result == 0 ? 1 : 0));
}

double VLBarStyle::heightForLine(int line, double scaleFactor) const
{
    if (scaleFactor == 1.0)
        return heightForLine(line);
    if (line == 1 || line == 3) {
        const VLBarTextPosition position = line == 1 ? VLBarTextPosition::Top : VLBarTextPosition::Bottom;
        return hasText(position) ? double(madeOdd(fontHeight(position, scaleFactor))) : 0.0;
    }
    if (line != 2)
        return 0;
    qint64 barLine = 0;
    for (VLBarTextPosition position : { VLBarTextPosition::Inside, VLBarTextPosition::Left, VLBarTextPosition::Right }) {
        if (hasText(position))
            barLine = std::max(barLine, fontHeight(position, scaleFactor));
    }
    // A bar without texts is as high as its inside text would be.
    if (barLine == 0)
        barLine = std::max<qint64>(0, fontHeight(VLBarTextPosition::Inside, scaleFactor));
    return double(madeOdd(barLine));
}

double VLBarStyle::minimumRowHeightForScaleFactor(double scaleFactor, double minimumTableRowHeight) const
{
    if (scaleFactor == 1.0)
        return std::max(minimumTableRowHeight, m_minimumRowHeight);
    const double top = std::floor(heightForLine(1) * scaleFactor);
    const double bar = double(madeOdd(qint64(std::floor(heightForLine(2) * scaleFactor))));
    const double bottom = std::floor(heightForLine(3) * scaleFactor);
    double height = 6;
    for (double line : { top, bar, bottom }) {
        if (line > 0)
            height += line;
    }
    return std::max(height, std::ceil(minimumTableRowHeight * scaleFactor));
}

double VLBarStyle::minimumPrintRowHeightForScaleFactor(double scaleFactor) const
{
    if (scaleFactor == 1.0)
        return m_minimumRowHeight - 2;
    qint64 margin = qint64(std::floor(4 * scaleFactor));
    if (margin % 2 != 0)
        --margin;
    double height = double(std::max<qint64>(margin, 2));
    for (int line = 1; line <= 3; ++line) {
        const double lineHeight = heightForLine(line, scaleFactor);
        if (lineHeight > 0)
            height += lineHeight;
    }
    return height;
}

void VLBarStyle::changeFontFamily(const QString &family)
{
    for (VLBarTextPosition position : kPositions) {
        VLTextAttributes style = textStyle(position);
        const std::optional<QFont> font = fontAttribute(style);
        if (!font)
            continue;
        style.insert(VLFontAttributeName, convertFontToFamily(*font, family));
        setTextStyle(position, style);
    }
}

// ---- Taking over values ----

void VLBarStyle::updateStyles(const VLBarStyle &other)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    setStartLineEndingStrokeColor(other.startLineEndingStrokeColor());
    setStartLineEndingFillColor(other.startLineEndingFillColor());
    setEndLineEndingStrokeColor(other.endLineEndingStrokeColor());
    setEndLineEndingFillColor(other.endLineEndingFillColor());
    setBackgroundColor(other.m_backgroundColor);
    m_effectiveBackgroundColor = other.m_effectiveBackgroundColor;
    setBarShadow(other.m_barShadow);
    setDrawBarShadow(other.m_drawBarShadow);
    for (int barType = 0; barType < barTypeCount; ++barType) {
        setBarStrokeColor(other.barStrokeColorForBarType(barType), barType);
        setBarFillColor(other.barFillColorForBarType(barType), barType);
        setBarShapeStyle(other.barShapeStyleForBarType(barType), barType);
        setDrawBarStroke(other.drawBarStokeForBarType(barType), barType);
        setDrawBarFill(other.drawBarFillForBarType(barType), barType);
        setBarStrokeLineWidth(other.barStrokeLineWidthForBarType(barType), barType);
    }
    for (VLBarTextPosition position : kPositions)
        setTextStyle(position, other.textStyle(position));
    for (VLBarTextPosition position : kPositions)
        setTextFormat(position, other.textFormat(position));
    setDefaultStyleName(other.defaultStyleName());
    setStartLineEndingShapeStyle(other.m_start.shape);
    setEndLineEndingShapeStyle(other.m_end.shape);
    setDrawStartLineEndingStroke(other.m_start.drawStroke);
    setDrawStartLineEndingFill(other.m_start.drawFill);
    setDrawEndLineEndingStroke(other.m_end.drawStroke);
    setDrawEndLineEndingFill(other.m_end.drawFill);
    setStartLineEndingStrokeLineWidth(other.m_start.lineWidth);
    setEndLineEndingStrokeLineWidth(other.m_end.lineWidth);
}

void VLBarStyle::updateStyles(const VLEntryStyle &other)
{
    if (auto *bar = dynamic_cast<const VLBarStyle *>(&other))
        updateStyles(*bar);
}

void VLBarStyle::updateValues(const VLBarStyle &other)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    setAttentionColor(other.attentionColor());
    setUseAttentionColor(other.useAttentionColor());
    m_bars = other.m_bars;
    m_start = other.m_start;
    m_end = other.m_end;
    m_backgroundColor = other.m_backgroundColor;
    m_effectiveBackgroundColor = other.m_effectiveBackgroundColor;
    m_drawBarShadow = other.m_drawBarShadow;
    m_barShadow = other.m_barShadow;
    m_texts = other.m_texts;
    setDefaultStyleName(other.defaultStyleName());
    updateLineHeights();
    updateMinimumRowHeight();
}

VLBarStyle::Ptr VLBarStyle::copy() const
{
    auto style = std::make_shared<VLBarStyle>();
    style->updateValues(*this);
    style->setDocument(document());
    return style;
}

void VLBarStyle::resetStyles()
{
    // Styles of other row types (resources) have no bars of their own to go back to.
    const Ptr reference = defaultStyleForEntryType(defaultStyleName());
    if (!reference || isEqual(*reference))
        return;
    const Ptr before = copy();
    updateStyles(*reference);
    registerInverse([this, before]() { undoResetStyles(*before); }, QStringLiteral("VLUndoActionResetBarStyle"));
    changed();
}

void VLBarStyle::undoResetStyles(const VLBarStyle &other)
{
    const Ptr before = copy();
    updateStyles(other);
    if (!document())
        return;
    registerInverse([this, before]() { undoResetStyles(*before); }, QString(), true);
    postChange(VLBarStyleDidChangeNotification, VLBarStyleUserInfoKey, true);
}

void VLBarStyle::changed()
{
    postChange(VLBarStyleDidChangeNotification, VLBarStyleUserInfoKey);
}

bool VLBarStyle::isEqual(const VLBarStyle &other) const
{
    if (this == &other)
        return true;
    const auto colorsMatch = [](const QColor &a, const QColor &b) { return a.isValid() && b.isValid() && a == b; };
    if (!colorsMatch(startLineEndingStrokeColor(), other.startLineEndingStrokeColor())
        || !colorsMatch(startLineEndingFillColor(), other.startLineEndingFillColor())
        || !colorsMatch(endLineEndingStrokeColor(), other.endLineEndingStrokeColor())
        || !colorsMatch(endLineEndingFillColor(), other.endLineEndingFillColor()))
        return false;
    if (m_backgroundColor != other.m_backgroundColor || m_barShadow != other.m_barShadow
        || m_drawBarShadow != other.m_drawBarShadow)
        return false;
    for (int barType = 0; barType < barTypeCount; ++barType) {
        const Bar &mine = m_bars[barType];
        const Bar &theirs = other.m_bars[barType];
        if (barStrokeColorForBarType(barType) != other.barStrokeColorForBarType(barType)
            || barFillColorForBarType(barType) != other.barFillColorForBarType(barType) || mine.shape != theirs.shape
            || mine.drawStroke != theirs.drawStroke || mine.drawFill != theirs.drawFill
            || mine.lineWidth != theirs.lineWidth)
            return false;
    }
    for (int position = 0; position < textPositionCount; ++position) {
        if (m_texts[position].style != other.m_texts[position].style
            || m_texts[position].format != other.m_texts[position].format)
            return false;
    }
    return m_start.shape == other.m_start.shape && m_end.shape == other.m_end.shape
        && m_start.drawStroke == other.m_start.drawStroke && m_start.drawFill == other.m_start.drawFill
        && m_end.drawStroke == other.m_end.drawStroke && m_end.drawFill == other.m_end.drawFill
        && m_start.lineWidth == other.m_start.lineWidth && m_end.lineWidth == other.m_end.lineWidth;
}

// ---- Archive ----

void VLBarStyle::encodeWithCoder(VLArchiveEncoder &coder) const
{
    if (parent())
        coder.encodeConditionalObject(barKey("Parent"), parent()->codingPointer());
    coder.encodeString(barKey("DefaultStyleName"), defaultStyleName());
    encodeColor(coder, barKey("StartLineEndingStrokeColor"), m_start.strokeColor);
    encodeColor(coder, barKey("StartLineEndingFillColor"), m_start.fillColor);
    encodeColor(coder, barKey("EndLineEndingStrokeColor"), m_end.strokeColor);
    encodeColor(coder, barKey("EndLineEndingFillColor"), m_end.fillColor);
    for (int barType = 0; barType < barTypeCount; ++barType)
        encodeColor(coder, barKey("BarStrokeColor", barType), m_bars[barType].strokeColor);
    for (int barType = 0; barType < barTypeCount; ++barType)
        encodeColor(coder, barKey("BarFillColor", barType), m_bars[barType].fillColor);
    encodeColor(coder, barKey("BackgroundColor"), m_backgroundColor);
    coder.encodeBool(barKey("DrawBarShadow"), m_drawBarShadow);
    encodeShadow(coder, barKey("BarShadow"), m_barShadow);
    for (int position = 0; position < textPositionCount; ++position)
        encodeTextAttributes(coder, positionKey(position, "TextStyle"), m_texts[position].style);
    for (int position = 0; position < textPositionCount; ++position)
        coder.encodeString(positionKey(position, "TextFormat"), m_texts[position].format);
    coder.encodeDouble(barKey("MinimumRowHeight"), m_minimumRowHeight);
    for (int line = 0; line < 3; ++line)
        coder.encodeDouble(barKey("LineHeight", line), double(m_lineHeights[line]));
    coder.encodeInteger(barKey("StartLineEndingShapeStyle"), m_start.shape);
    coder.encodeInteger(barKey("EndLineEndingShapeStyle"), m_end.shape);
    for (int barType = 0; barType < barTypeCount; ++barType)
        coder.encodeInteger(barKey("BarShapeStyle", barType), m_bars[barType].shape);
    for (int barType = 0; barType < barTypeCount; ++barType)
        coder.encodeBool(barKey("DrawBarStroke", barType), m_bars[barType].drawStroke);
    for (int barType = 0; barType < barTypeCount; ++barType)
        coder.encodeBool(barKey("DrawBarFill", barType), m_bars[barType].drawFill);
    coder.encodeBool(barKey("DrawStartLineEndingStroke"), m_start.drawStroke);
    coder.encodeBool(barKey("DrawStartLineEndingFill"), m_start.drawFill);
    coder.encodeBool(barKey("DrawEndLineEndingStroke"), m_end.drawStroke);
    coder.encodeBool(barKey("DrawEndLineEndingFill"), m_end.drawFill);
    for (int barType = 0; barType < barTypeCount; ++barType)
        coder.encodeDouble(barKey("BarStrokeLineWidth", barType), m_bars[barType].lineWidth);
    coder.encodeDouble(barKey("StartLineEndingStrokeLineWidth"), m_start.lineWidth);
    coder.encodeDouble(barKey("EndLineEndingStrokeLineWidth"), m_end.lineWidth);
}

namespace
{

// Readers that keep the value already there (the defaults of a new style)
// when the key is missing or holds something of another kind.
struct LenientReader {
    VLArchiveDecoder &coder;

    QVariant value(const QString &key) const { return coder.decodeVariant(key); }
    void color(const QString &key, QColor &field) const
    {
        const QColor color = decodeColor(coder, key);
        if (color.isValid())
            field = color;
    }
    void flag(const QString &key, bool &field) const
    {
        const QVariant v = value(key);
        if (v.isValid() && v.canConvert<bool>())
            field = v.toBool();
    }
    void integer(const QString &key, qint64 &field, qint64 lowest, qint64 highest) const
    {
        const QVariant v = value(key);
        bool ok = false;
        const qint64 number = v.toLongLong(&ok);
        if (ok && number >= lowest && number <= highest)
            field = number;
    }
    void real(const QString &key, double &field) const
    {
        const QVariant v = value(key);
        bool ok = false;
        const double number = v.toDouble(&ok);
        if (ok && std::isfinite(number) && number >= 0)
            field = number;
    }
};

} // namespace

void VLBarStyle::initWithCoder(VLArchiveDecoder &coder)
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    setDocument(documentOfDecoder(coder));
    const LenientReader read { coder };
    const QVariant name = read.value(barKey("DefaultStyleName"));
    if (name.metaType() == QMetaType::fromType<QString>() && !name.toString().isEmpty())
        setDefaultStyleName(name.toString());
    read.color(barKey("StartLineEndingStrokeColor"), m_start.strokeColor);
    read.color(barKey("StartLineEndingFillColor"), m_start.fillColor);
    read.color(barKey("EndLineEndingStrokeColor"), m_end.strokeColor);
    read.color(barKey("EndLineEndingFillColor"), m_end.fillColor);
    for (int barType = 0; barType < barTypeCount; ++barType) {
        read.color(barKey("BarStrokeColor", barType), m_bars[barType].strokeColor);
        read.color(barKey("BarFillColor", barType), m_bars[barType].fillColor);
    }
    read.color(barKey("BackgroundColor"), m_backgroundColor);
    read.flag(barKey("DrawBarShadow"), m_drawBarShadow);
    m_barShadow = decodeShadow(coder, barKey("BarShadow"));
    for (int position = 0; position < textPositionCount; ++position) {
        const VLTextAttributes style = decodeTextAttributes(coder, positionKey(position, "TextStyle"));
        if (!style.isEmpty())
            m_texts[position].style = style;
        const QVariant format = read.value(positionKey(position, "TextFormat"));
        m_texts[position].format = format.metaType() == QMetaType::fromType<QString>() ? format.toString() : QString();
    }
    constexpr qint64 lastEnding = qint64(VLLineEndingShape::Star);
    read.integer(barKey("StartLineEndingShapeStyle"), m_start.shape, qint64(VLLineEndingShape::None), lastEnding);
    read.integer(barKey("EndLineEndingShapeStyle"), m_end.shape, qint64(VLLineEndingShape::None), lastEnding);
    for (int barType = 0; barType < barTypeCount; ++barType) {
        read.integer(barKey("BarShapeStyle", barType), m_bars[barType].shape, qint64(VLBarShape::None),
            qint64(VLBarShape::ThinBottom));
        read.flag(barKey("DrawBarStroke", barType), m_bars[barType].drawStroke);
        read.flag(barKey("DrawBarFill", barType), m_bars[barType].drawFill);
        read.real(barKey("BarStrokeLineWidth", barType), m_bars[barType].lineWidth);
    }
    read.flag(barKey("DrawStartLineEndingStroke"), m_start.drawStroke);
    read.flag(barKey("DrawStartLineEndingFill"), m_start.drawFill);
    read.flag(barKey("DrawEndLineEndingStroke"), m_end.drawStroke);
    read.flag(barKey("DrawEndLineEndingFill"), m_end.drawFill);
    read.real(barKey("StartLineEndingStrokeLineWidth"), m_start.lineWidth);
    read.real(barKey("EndLineEndingStrokeLineWidth"), m_end.lineWidth);
    // Heights are kept as stored: a file made where fonts measure
    // differently lays its rows out as it was saved. Missing or damaged
    // heights are measured again.
    double minimumRowHeight = 0;
    read.real(barKey("MinimumRowHeight"), minimumRowHeight);
    std::array<double, 3> lines { -1, -1, -1 };
    for (int line = 0; line < 3; ++line)
        read.real(barKey("LineHeight", line), lines[line]);
    if (minimumRowHeight > 0 && lines[0] >= 0 && lines[1] > 0 && lines[2] >= 0) {
        for (int line = 0; line < 3; ++line)
            m_lineHeights[line] = qint64(lines[line]);
        m_minimumRowHeight = minimumRowHeight;
    } else {
        updateLineHeights();
        updateMinimumRowHeight();
    }
    setAttentionColor(VLRedColor());
    setUseAttentionColor(false);
    m_effectiveBackgroundColor = QColor();
}
