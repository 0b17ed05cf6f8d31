// Text attributes as the styles keep them: a QVariantMap from attribute name to
// value (a QFont, a QColor, a VLShadow, a VLParagraphStyle; callers may add
// others), the font-manager conversions the styles apply to fonts, font
// metrics in points, the few named colours the styles use, and the keyed
// archive forms of colours, fonts, shadows, paragraph styles and attribute
// dictionaries.
#pragma once

#include "VLCommons.h"

#include <QtCore/QMetaType>
#include <QtCore/QSizeF>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <optional>

class VLArchiveEncoder;
class VLArchiveDecoder;
struct VLShadow;

using VLTextAttributes = QVariantMap;

inline const QString VLFontAttributeName = QStringLiteral("NSFont");
inline const QString VLForegroundColorAttributeName = QStringLiteral("NSColor");
inline const QString VLParagraphStyleAttributeName = QStringLiteral("NSParagraphStyle");

// Alignment and line-break codes keep the numbers stored in files.
enum VLTextAlignment : qint32 {
    VLLeftTextAlignment = 0,
    VLRightTextAlignment = 1,
    VLCenterTextAlignment = 2,
    VLJustifiedTextAlignment = 3,
    VLNaturalTextAlignment = 4,
};
enum VLLineBreakMode : qint32 {
    VLLineBreakByWordWrapping = 0,
    VLLineBreakByCharWrapping = 1,
    VLLineBreakByClipping = 2,
    VLLineBreakByTruncatingHead = 3,
    VLLineBreakByTruncatingTail = 4,
    VLLineBreakByTruncatingMiddle = 5,
};

struct VLParagraphStyle {
    qint32 alignment = VLNaturalTextAlignment;
    qint32 lineBreakMode = VLLineBreakByWordWrapping;
    bool operator==(const VLParagraphStyle &other) const = default;
};
Q_DECLARE_METATYPE(VLParagraphStyle)

// The attribute of that kind, none when absent or of another type.
std::optional<QFont> fontAttribute(const VLTextAttributes &attributes);
QColor foregroundColorAttribute(const VLTextAttributes &attributes); // invalid when absent
std::optional<VLShadow> shadowAttribute(const VLTextAttributes &attributes);
std::optional<VLParagraphStyle> paragraphStyleAttribute(const VLTextAttributes &attributes);
// Stores the value, or removes the key for none (an invalid colour).
void setColorAttribute(VLTextAttributes &attributes, const QString &name, const QColor &color);

// ---- Colours ----

// The colours the styles name. Text colours follow the desktop's
// conventions: dark text, greyed text for disabled rows, white on selection.
QColor VLControlTextColor();
QColor VLDisabledControlTextColor();
QColor VLAlternateSelectedControlTextColor();
QColor VLOrangeColor();
QColor VLGrayColor();
QColor VLBlackColor();
QColor VLRedColor();
// The outline blue of bars and boxes, (0, 80, 210)/255.
QColor VLStyleBlueColor();
// The colour blended toward white by the level (0 unchanged, 1 white),
// alpha kept.
QColor highlightWithLevel(const QColor &color, qreal level);
// The opaque colour a pixel gets when the colour is painted over the base.
QColor compositedColor(const QColor &base, const QColor &color);

// ---- Fonts ----

// A font of the family with the desktop platform's weight hint (0 to 15, 5
// regular, 9 bold), bold and italic traits and point size.
QFont fontWithFamily(const QString &family, int weightHint, bool bold, bool italic, qreal pointSize);
// The system font at the small system size (11 points).
QFont smallSystemFont();
QFont convertFontToSize(const QFont &font, qreal pointSize);
QFont convertFontToFamily(const QFont &font, const QString &family);
QFont convertFontToHaveBoldTrait(const QFont &font);

// Metrics in points (one point per unit, as the views draw): the ascender
// above and the descender below the baseline (negative).
qreal fontAscender(const QFont &font);
qreal fontDescender(const QFont &font);
// The size of one line of text drawn with the attributes' font (the
// application font when there is none).
QSizeF sizeWithAttributes(const QString &text, const VLTextAttributes &attributes);
// The text as one line of at most `width` points in the attributes' font:
// whole where it fits, else cut at its end with an ellipsis.
QString elidedWithAttributes(const QString &text, const VLTextAttributes &attributes, qreal width);
// Charts show a value on one line some hundreds of points wide: a longer
// value is cut to `characters` and ended with an ellipsis before anything
// measures or lays it out, so that a value of millions of characters (a
// name in a damaged or hostile file) costs what one line costs.
inline constexpr qsizetype VLLongestChartText = 1000;
QString textCutForChart(const QString &text, qsizetype characters = VLLongestChartText);

// ---- Keyed archive ----

// An invalid colour writes nothing and reads back invalid; a value of
// another kind or a damaged colour reads back invalid too.
void encodeColor(VLArchiveEncoder &coder, const QString &key, const QColor &color);
QColor decodeColor(VLArchiveDecoder &coder, const QString &key);
void encodeShadow(VLArchiveEncoder &coder, const QString &key, const std::optional<VLShadow> &shadow);
std::optional<VLShadow> decodeShadow(VLArchiveDecoder &coder, const QString &key);
// Fonts, colours, shadows and paragraph styles travel as archived objects,
// texts and numbers as they are; values of other types are left out. On
// reading, an entry whose value cannot be understood is left out.
void encodeTextAttributes(VLArchiveEncoder &coder, const QString &key, const VLTextAttributes &attributes);
VLTextAttributes decodeTextAttributes(VLArchiveDecoder &coder, const QString &key);
