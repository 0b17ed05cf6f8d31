// The look of a task's bars in the Gantt chart: shape, outline and fill of
// the task's bar, its progress bar and its baseline bar (bar types 0, 1 and
// 2), the shapes and colours of the endings at the bar's start and end, an
// optional shadow and background, and five texts around the bar with their
// attributes and field formats. The texts' fonts give the heights of the
// three lines of a bar row (top text, bar, bottom text) and so the least
// height of the row, on screen and in print at any scale.
#pragma once

#include "VLShadow.h"
#include "VLStyleComponent.h"
#include "VLTextAttributes.h"

#include <array>
#include <optional>

inline const QString VLBarStyleDidChangeNotification = QStringLiteral("VLBarStyleDidChange");
inline const QString VLBarStyleUserInfoKey = QStringLiteral("VLBarStyle");

enum class VLBarTextPosition { Left, Right, Top, Bottom, Inside };

// The bar types of a style: the index of their settings (barTypeCount of them).
enum VLBarType : int { VLBarTypeTask = 0, VLBarTypeProgress = 1, VLBarTypeBaseline = 2 };

// The stored codes of a bar type's shape: the part of the bar's rectangle
// it fills. Codes other than None and 2 to 7 fill the whole rectangle.
enum class VLBarShape : qint64 {
    None = 0, // not drawn
    Full = 1,
    TopHalf = 2,
    MiddleBand = 3,
    BottomHalf = 4,
    ThinTop = 5,
    ThinMiddle = 6,
    ThinBottom = 7,
};

// The stored codes of the shapes at a bar's start and end. A code of no
// shape draws nothing.
enum class VLLineEndingShape : qint64 {
    None = 0,
    PentagonUp = 1,
    PentagonDown = 2,
    Diamond = 3,
    CircledDiamond = 4,
    TriangleUp = 5,
    TriangleDown = 6,
    TriangleRight = 7,
    TriangleLeft = 8,
    RightHalfDisc = 9,
    LeftHalfDisc = 10,
    ArrowUp = 11,
    ArrowDown = 12,
    CircledArrowUp = 13,
    CircledArrowDown = 14,
    PointerDown = 15,
    PointerUp = 16,
    VerticalBar = 17,
    Square = 18,
    Circle = 19,
    Star = 20,
};

// The parts of a bar the style editor lets the user pick and highlights.
enum class VLBarStylePart : qint64 {
    None = 0,
    StartEnding = 1,
    Bar = 2,
    EndEnding = 3,
    LeftText = 4,
    TopText = 5,
    InsideText = 6,
    BottomText = 7,
    RightText = 8,
};

// A task column a bar text can show: its identifier and the title the
// user edits the text with, in the order the columns are offered.
struct VLBarTextColumn {
    QString identifier;
    QString caption;
};
using VLBarTextColumns = QList<VLBarTextColumn>;

class VLBarStyle : public VLStyleComponent
{
public:
    using Ptr = std::shared_ptr<VLBarStyle>;
    static constexpr int barTypeCount = 3;
    static constexpr int textPositionCount = 5;

    VLBarStyle();

    static Ptr defaultStyleForEntryType(const QString &key);

    // ---- Bars, by bar type 0 (task), 1 (progress), 2 (baseline) ----
    qint64 barShapeStyleForBarType(int barType) const { return m_bars[index(barType)].shape; }
    void setBarShapeStyle(qint64 shape, int barType);
    bool drawBarStokeForBarType(int barType) const { return m_bars[index(barType)].drawStroke; }
    void setDrawBarStroke(bool draw, int barType);
    bool drawBarFillForBarType(int barType) const { return m_bars[index(barType)].drawFill; }
    void setDrawBarFill(bool draw, int barType);
    double barStrokeLineWidthForBarType(int barType) const { return m_bars[index(barType)].lineWidth; }
    void setBarStrokeLineWidth(double width, int barType);
    // The colour readers give the attention colours while those are on.
    QColor barStrokeColorForBarType(int barType) const;
    void setBarStrokeColor(const QColor &color, int barType);
    QColor barFillColorForBarType(int barType) const;
    void setBarFillColor(const QColor &color, int barType);

    // ---- Line endings ----
    qint64 startLineEndingShapeStyle() const { return m_start.shape; }
    void setStartLineEndingShapeStyle(qint64 shape);
    qint64 endLineEndingShapeStyle() const { return m_end.shape; }
    void setEndLineEndingShapeStyle(qint64 shape);
    QColor startLineEndingStrokeColor() const { return endingColor(m_start.strokeColor); }
    QColor startLineEndingFillColor() const { return endingColor(m_start.fillColor); }
    QColor endLineEndingStrokeColor() const { return endingColor(m_end.strokeColor); }
    QColor endLineEndingFillColor() const { return endingColor(m_end.fillColor); }
    // A new stroke colour fills the ending in the same colour; undo brings
    // back the stroke and the fill the ending had.
    void setStartLineEndingStrokeColor(const QColor &color);
    void setStartLineEndingFillColor(const QColor &color);
    void setEndLineEndingStrokeColor(const QColor &color);
    void setEndLineEndingFillColor(const QColor &color);
    bool drawStartLineEndingStroke() const { return m_start.drawStroke; }
    void setDrawStartLineEndingStroke(bool draw);
    bool drawStartLineEndingFill() const { return m_start.drawFill; }
    void setDrawStartLineEndingFill(bool draw);
    bool drawEndLineEndingStroke() const { return m_end.drawStroke; }
    void setDrawEndLineEndingStroke(bool draw);
    bool drawEndLineEndingFill() const { return m_end.drawFill; }
    void setDrawEndLineEndingFill(bool draw);
    double startLineEndingStrokeLineWidth() const { return m_start.lineWidth; }
    void setStartLineEndingStrokeLineWidth(double width);
    double endLineEndingStrokeLineWidth() const { return m_end.lineWidth; }
    void setEndLineEndingStrokeLineWidth(double width);

    // ---- Background and shadow ----
    QColor backgroundColor() const { return m_backgroundColor; }
    // Does nothing when the colour equals the stored one.
    void setBackgroundColor(const QColor &color);
    QColor effectiveBackgroundColor() const { return m_effectiveBackgroundColor; }
    void setEffectiveBackgroundColor(const QColor &color) { m_effectiveBackgroundColor = color; }
    void updateEffectiveBgColor();
    bool drawBarShadow() const { return m_drawBarShadow; }
    void setDrawBarShadow(bool draw);
    std::optional<VLShadow> barShadow() const { return m_barShadow; }
    void setBarShadow(const std::optional<VLShadow> &shadow);

    // ---- Bar texts ----
    VLTextAttributes textStyle(VLBarTextPosition position) const { return m_texts[int(position)].style; }
    void setTextStyle(VLBarTextPosition position, const VLTextAttributes &style);
    // A null text for none.
    QString textFormat(VLBarTextPosition position) const { return m_texts[int(position)].format; }
    void setTextFormat(VLBarTextPosition position, const QString &format);
    // Present and not empty.
    bool hasText(VLBarTextPosition position) const { return !m_texts[int(position)].format.isEmpty(); }

    VLTextAttributes leftTextStyle() const { return textStyle(VLBarTextPosition::Left); }
    VLTextAttributes rightTextStyle() const { return textStyle(VLBarTextPosition::Right); }
    VLTextAttributes topTextStyle() const { return textStyle(VLBarTextPosition::Top); }
    VLTextAttributes bottomTextStyle() const { return textStyle(VLBarTextPosition::Bottom); }
    VLTextAttributes insideTextStyle() const { return textStyle(VLBarTextPosition::Inside); }
    void setLeftTextStyle(const VLTextAttributes &s) { setTextStyle(VLBarTextPosition::Left, s); }
    void setRightTextStyle(const VLTextAttributes &s) { setTextStyle(VLBarTextPosition::Right, s); }
    void setTopTextStyle(const VLTextAttributes &s) { setTextStyle(VLBarTextPosition::Top, s); }
    void setBottomTextStyle(const VLTextAttributes &s) { setTextStyle(VLBarTextPosition::Bottom, s); }
    void setInsideTextStyle(const VLTextAttributes &s) { setTextStyle(VLBarTextPosition::Inside, s); }
    QString leftTextFormat() const { return textFormat(VLBarTextPosition::Left); }
    QString rightTextFormat() const { return textFormat(VLBarTextPosition::Right); }
    QString topTextFormat() const { return textFormat(VLBarTextPosition::Top); }
    QString bottomTextFormat() const { return textFormat(VLBarTextPosition::Bottom); }
    QString insideTextFormat() const { return textFormat(VLBarTextPosition::Inside); }
    void setLeftTextFormat(const QString &f) { setTextFormat(VLBarTextPosition::Left, f); }
    void setRightTextFormat(const QString &f) { setTextFormat(VLBarTextPosition::Right, f); }
    void setTopTextFormat(const QString &f) { setTextFormat(VLBarTextPosition::Top, f); }
    void setBottomTextFormat(const QString &f) { setTextFormat(VLBarTextPosition::Bottom, f); }
    void setInsideTextFormat(const QString &f) { setTextFormat(VLBarTextPosition::Inside, f); }

    // The text the editor shows for a position: the localized position name
    // when it has no text, else the format in column titles.
    QString editText(VLBarTextPosition position, const VLBarTextColumns &columns) const;
    // The format with its field references written as column titles, and
    // back. The round trip keeps every format as it was: literal text that
    // begins with "%" is stored with "%%" and shown with one sign, and a
    // reference to a field that has no title is shown as it is stored.
    static QString displayValueForFormat(const QString &format, const VLBarTextColumns &columns);
    static QString formatForDisplayValue(const QString &text, const VLBarTextColumns &columns);

    // ---- Heights, in points ----
    void updateLineHeights();
    // Line 1 (top text), 2 (bar) or 3 (bottom text); 0 for any other line.
    double heightForLine(int line) const;
    double heightForLine(int line, double scaleFactor) const;
    double editHeightForLine(int line) const;
    double minimumRowHeight() const { return m_minimumRowHeight; }
    void updateMinimumRowHeight();
    double minimumRowHeightForScaleFactor(double scaleFactor, double minimumTableRowHeight) const;
    double minimumPrintRowHeightForScaleFactor(double scaleFactor) const;

    void setUseAttentionColor(bool use) override { VLStyleComponent::setUseAttentionColor(use); }

    // ---- Taking over values ----
    // The other's look, through the setters but quietly.
    void updateStyles(const VLBarStyle &other);
    // Every value of the other, quietly.
    void updateValues(const VLBarStyle &other);
    void resetStyles();
    void undoResetStyles(const VLBarStyle &other);
    void changeFontFamily(const QString &family) override;
    void changed() override;

    bool isEqual(const VLBarStyle &other) const;
    Ptr copy() const;

    // VLEntryStyle
    std::shared_ptr<VLEntryStyle> copyStyle() const override { return copy(); }
    void updateStyles(const VLEntryStyle &other) override;

    // VLCoding
    QString archiveClassName() const override { return QStringLiteral("VLBarStyle"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    struct Bar {
        qint64 shape = qint64(VLBarShape::Full);
        bool drawStroke = true;
        bool drawFill = true;
        double lineWidth = 1.0;
        QColor strokeColor;
        QColor fillColor;
        bool operator==(const Bar &other) const = default;
    };
    struct LineEnding {
        qint64 shape = qint64(VLLineEndingShape::None);
        QColor strokeColor;
        QColor fillColor;
        bool drawStroke = true;
        bool drawFill = true;
        double lineWidth = 1.0;
    };
    struct Text {
        VLTextAttributes style;
        QString format;
    };

    // Bar types outside 0 … 2 are a caller's mistake; they read the task's bar.
    static int index(int barType) { return barType >= 0 && barType < barTypeCount ? barType : 0; }
    QColor endingColor(const QColor &stored) const;
    // Stores the value, registers the restoring call under the action key and posts.
    template<class T> void change(T &field, const T &value, std::function<void(const T &)> restore, const char *actionKey);
    void setLineEndingColors(bool start, const QColor &stroke, const QColor &fill, const char *actionKey);
    void textsChanged();
    qint64 fontHeight(VLBarTextPosition position, double scaleFactor = 1.0) const;

    std::array<Bar, barTypeCount> m_bars;
    LineEnding m_start;
    LineEnding m_end;
    QColor m_backgroundColor;
    QColor m_effectiveBackgroundColor;
    bool m_drawBarShadow = false;
    std::optional<VLShadow> m_barShadow;
    std::array<Text, textPositionCount> m_texts;
    std::array<qint64, 3> m_lineHeights { 0, 9, 0 };
    double m_minimumRowHeight = 15;
};
