#include "VLTextAttributes.h"

#include "VLPointPaintDevice.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCoding.h"
#include "VLShadow.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace
{

const QString kColorSpaceKey = QStringLiteral("NSColorSpace");
const QString kRGBKey = QStringLiteral("NSRGB");
const QString kWhiteKey = QStringLiteral("NSWhite");
const QString kFontNameKey = QStringLiteral("NSName");
const QString kFontSizeKey = QStringLiteral("NSSize");
const QString kFontWeightKey = QStringLiteral("VLFontWeight");
const QString kFontItalicKey = QStringLiteral("VLFontItalic");
const QString kShadowHorizKey = QStringLiteral("NSShadowHoriz");
const QString kShadowVertKey = QStringLiteral("NSShadowVert");
const QString kShadowBlurKey = QStringLiteral("NSShadowBlurRadius");
const QString kShadowColorKey = QStringLiteral("NSShadowColor");
const QString kAlignmentKey = QStringLiteral("NSAlignment");
const QString kLineBreakKey = QStringLiteral("NSLineBreakMode");

// Colour spaces of the archive: calibrated and device RGB, calibrated and
// device white.
enum ColorSpace { CalibratedRGB = 1, DeviceRGB = 2, CalibratedWhite = 3, DeviceWhite = 4 };

QByteArray componentText(std::initializer_list<float> components)
{
    QByteArray text;
    for (float component : components) {
        if (!text.isEmpty())
            text += ' ';
        text += QByteArray::number(component, 'g', 9);
    }
    // The components are written as a C string.
    text += '\0';
    return text;
}

// Components in 0 … 1; none when a number is missing or not a number.
std::optional<QList<float>> componentsOf(const QByteArray &data, int least)
{
    QList<float> components;
    const QList<QByteArray> parts = data.left(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0'))
                                        .simplified()
                                        .split(' ');
    for (const QByteArray &part : parts) {
        bool ok = false;
        const float value = part.toFloat(&ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        components.append(std::clamp(value, 0.0f, 1.0f));
    }
    if (components.size() < least)
        return std::nullopt;
    return components;
}

class ArchivedColor : public VLCoding
{
public:
    ArchivedColor() = default;
    explicit ArchivedColor(const QColor &color)
        : color(color)
    {
    }
    QString archiveClassName() const override { return QStringLiteral("NSColor"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        const QColor rgb = color.toRgb();
        coder.encodeInt(kColorSpaceKey, CalibratedRGB);
        coder.encodeData(kRGBKey,
            rgb.alphaF() < 1 ? componentText({ rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF() })
                             : componentText({ rgb.redF(), rgb.greenF(), rgb.blueF() }));
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        const QVariant space = coder.decodeVariant(kColorSpaceKey);
        switch (space.toInt()) {
        case CalibratedRGB:
        case DeviceRGB:
            if (const auto c = componentsOf(coder.decodeVariant(kRGBKey).toByteArray(), 3))
                color = QColor::fromRgbF((*c)[0], (*c)[1], (*c)[2], c->size() > 3 ? (*c)[3] : 1.0f);
            break;
        case CalibratedWhite:
        case DeviceWhite:
            if (const auto c = componentsOf(coder.decodeVariant(kWhiteKey).toByteArray(), 1))
                color = QColor::fromRgbF((*c)[0], (*c)[0], (*c)[0], c->size() > 1 ? (*c)[1] : 1.0f);
            break;
        default:
            break;
        }
    }
    QColor color;
};

class ArchivedFont : public VLCoding
{
public:
    ArchivedFont() = default;
    explicit ArchivedFont(const QFont &font)
        : font(font)
    {
    }
    QString archiveClassName() const override { return QStringLiteral("NSFont"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        if (!font)
            return;
        coder.encodeString(kFontNameKey, font->family());
        coder.encodeDouble(kFontSizeKey, font->pointSizeF());
        coder.encodeInt(kFontWeightKey, font->weight());
        coder.encodeBool(kFontItalicKey, font->italic());
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        const QString family = coder.decodeVariant(kFontNameKey).toString();
        if (family.isEmpty())
            return;
        double size = coder.decodeVariant(kFontSizeKey).toDouble();
        // A damaged size falls back on the platform's standard size.
        if (!std::isfinite(size) || size <= 0 || size > 1000)
            size = 12;
        QFont decoded(family);
        decoded.setPointSizeF(size);
        const int weight = coder.decodeVariant(kFontWeightKey).toInt();
        decoded.setWeight(QFont::Weight(weight >= 1 && weight <= 1000 ? weight : int(QFont::Normal)));
        decoded.setItalic(coder.decodeVariant(kFontItalicKey).toBool());
        font = decoded;
    }
    std::optional<QFont> font;
};

class ArchivedShadow : public VLCoding
{
public:
    ArchivedShadow() = default;
    explicit ArchivedShadow(const VLShadow &shadow)
        : shadow(shadow)
    {
    }
    QString archiveClassName() const override { return QStringLiteral("NSShadow"); }
    // Files keep the vertical offset upwards, drawing code downwards.
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeDouble(kShadowHorizKey, shadow.offset.x());
        coder.encodeDouble(kShadowVertKey, -shadow.offset.y());
        coder.encodeDouble(kShadowBlurKey, shadow.blurRadius);
        encodeColor(coder, kShadowColorKey, shadow.color);
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        const auto finite = [](double value) { return std::isfinite(value) ? value : 0.0; };
        shadow.offset = QPointF(finite(coder.decodeVariant(kShadowHorizKey).toDouble()),
            -finite(coder.decodeVariant(kShadowVertKey).toDouble()));
        shadow.blurRadius = std::max(0.0, finite(coder.decodeVariant(kShadowBlurKey).toDouble()));
        const QColor color = decodeColor(coder, kShadowColorKey);
        if (color.isValid())
            shadow.color = color;
    }
    VLShadow shadow;
};

class ArchivedParagraphStyle : public VLCoding
{
public:
    ArchivedParagraphStyle() = default;
    explicit ArchivedParagraphStyle(const VLParagraphStyle &style)
        : style(style)
    {
    }
    QString archiveClassName() const override { return QStringLiteral("NSParagraphStyle"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInt32(kAlignmentKey, style.alignment);
        coder.encodeInt32(kLineBreakKey, style.lineBreakMode);
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        const qint64 alignment = coder.decodeVariant(kAlignmentKey).toLongLong();
        const qint64 lineBreak = coder.decodeVariant(kLineBreakKey).toLongLong();
        style.alignment = alignment >= 0 && alignment <= VLNaturalTextAlignment ? qint32(alignment)
                                                                              : VLNaturalTextAlignment;
        style.lineBreakMode = lineBreak >= 0 && lineBreak <= VLLineBreakByTruncatingMiddle
            ? qint32(lineBreak)
            : VLLineBreakByWordWrapping;
    }
    VLParagraphStyle style;
};

const VLStartupAction textAttributesArchiveClasses([] {
    auto &registry = VLArchiveClassRegistry::shared();
    registry.registerClass<ArchivedColor>(QStringLiteral("NSColor"));
    registry.registerClass<ArchivedFont>(QStringLiteral("NSFont"));
    registry.registerClass<ArchivedShadow>(QStringLiteral("NSShadow"));
    registry.registerClass<ArchivedParagraphStyle>(QStringLiteral("NSParagraphStyle"));
    registry.setClass(QStringLiteral("NSParagraphStyle"), QStringLiteral("NSMutableParagraphStyle"));
});

template<class Archived> std::shared_ptr<Archived> archivedAt(VLArchiveDecoder &coder, const QString &key)
{
    // A value of another kind under the key is damage of that one value.
    return VLCoding::fromVariant<Archived>(coder.decodeVariant(key));
}

} // namespace

// One unit per point: font sizes in points measure in points.
const QImage &VLPointPaintDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}


// ---- Attributes ----

std::optional<QFont> fontAttribute(const VLTextAttributes &attributes)
{
    const QVariant value = attributes.value(VLFontAttributeName);
    if (value.metaType() != QMetaType::fromType<QFont>())
        return std::nullopt;
    return value.value<QFont>();
}

QColor foregroundColorAttribute(const VLTextAttributes &attributes)
{
    const QVariant value = attributes.value(VLForegroundColorAttributeName);
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}

std::optional<VLShadow> shadowAttribute(const VLTextAttributes &attributes)
{
    const QVariant value = attributes.value(VLShadowAttributeName);
    if (value.metaType() != QMetaType::fromType<VLShadow>())
        return std::nullopt;
    return value.value<VLShadow>();
}

std::optional<VLParagraphStyle> paragraphStyleAttribute(const VLTextAttributes &attributes)
{
    const QVariant value = attributes.value(VLParagraphStyleAttributeName);
    if (value.metaType() != QMetaType::fromType<VLParagraphStyle>())
        return std::nullopt;
    return value.value<VLParagraphStyle>();
}

void setColorAttribute(VLTextAttributes &attributes, const QString &name, const QColor &color)
{
    if (color.isValid())
        attributes.insert(name, color);
    else
        attributes.remove(name);
}

// ---- Colours ----

QColor VLControlTextColor()
{
    return QColor::fromRgbF(0, 0, 0, 0.85f);
}

QColor VLDisabledControlTextColor()
{
    return QColor::fromRgbF(0, 0, 0, 0.25f);
}

QColor VLAlternateSelectedControlTextColor()
{
    return QColor(Qt::white);
}

QColor VLOrangeColor()
{
    return QColor::fromRgbF(1.0f, 0.5f, 0.0f);
}

QColor VLGrayColor()
{
    return QColor::fromRgbF(0.5f, 0.5f, 0.5f);
}

QColor VLBlackColor()
{
    return QColor(Qt::black);
}

QColor VLRedColor()
{
    return QColor(Qt::red);
}

QColor VLStyleBlueColor()
{
    return QColor::fromRgbF(0.0f, 80.0f / 255.0f, 210.0f / 255.0f);
}

QColor highlightWithLevel(const QColor &color, qreal level)
{
    if (!color.isValid())
        return color;
    const QColor rgb = color.toRgb();
    const auto toWhite = [level](float component) { return float(component + (1.0 - component) * level); };
    return QColor::fromRgbF(toWhite(rgb.redF()), toWhite(rgb.greenF()), toWhite(rgb.blueF()), rgb.alphaF());
}

QColor compositedColor(const QColor &base, const QColor &color)
{
    // One pixel painted with the base and then the colour, as a bitmap the
    // printer receives would be: the result never needs compositing again.
    QImage pixel(1, 1, QImage::Format_RGBA8888);
    pixel.fill(base.isValid() ? base : QColor(Qt::white));
    QPainter painter(&pixel);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(QRect(0, 0, 1, 1), color);
    painter.end();
    QColor result = pixel.pixelColor(0, 0);
    result.setAlpha(255);
    return result;
}

// ---- Fonts ----

QFont fontWithFamily(const QString &family, int weightHint, bool bold, bool italic, qreal pointSize)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    // The hint runs from 0 (ultralight) to 15 (heaviest); 4 and 5 are the
    // regular face, 8 and 9 bold.
    static constexpr QFont::Weight weights[16] = { QFont::Thin, QFont::ExtraLight, QFont::Light, QFont::Light,
        QFont::Normal, QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::Bold, QFont::ExtraBold,
        QFont::ExtraBold, QFont::Black, QFont::Black, QFont::Black, QFont::Black };
    font.setWeight(bold ? QFont::Bold : weights[std::clamp(weightHint, 0, 15)]);
    font.setItalic(italic);
    return font;
}

QFont smallSystemFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(11);
    return font;
}

QFont convertFontToSize(const QFont &font, qreal pointSize)
{
    QFont converted(font);
    converted.setPointSizeF(pointSize > 0 ? pointSize : font.pointSizeF());
    return converted;
}

QFont convertFontToFamily(const QFont &font, const QString &family)
{
    QFont converted(font);
    converted.setFamilies({ family });
    converted.setFamily(family);
    return converted;
}

QFont convertFontToHaveBoldTrait(const QFont &font)
{
    QFont converted(font);
    converted.setWeight(QFont::Bold);
    return converted;
}

qreal fontAscender(const QFont &font)
{
    return QFontMetricsF(font, &VLPointPaintDevice()).ascent();
}

qreal fontDescender(const QFont &font)
{
    return -QFontMetricsF(font, &VLPointPaintDevice()).descent();
}

QSizeF sizeWithAttributes(const QString &text, const VLTextAttributes &attributes)
{
    const QFont font = fontAttribute(attributes).value_or(QGuiApplication::font());
    const QFontMetricsF metrics(font, &VLPointPaintDevice());
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

QString elidedWithAttributes(const QString &text, const VLTextAttributes &attributes, qreal width)
{
    const QFont font = fontAttribute(attributes).value_or(QGuiApplication::font());
    const QFontMetricsF metrics(font, &VLPointPaintDevice());
    return metrics.elidedText(text, Qt::ElideRight, width);
}

QString textCutForChart(const QString &text, qsizetype characters)
{
    if (text.size() <= characters)
        return text;
    qsizetype cut = std::max<qsizetype>(characters, 0);
    // Never between the halves of a surrogate pair.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

// ---- Keyed archive ----

void encodeColor(VLArchiveEncoder &coder, const QString &key, const QColor &color)
{
    if (color.isValid())
        coder.encodeObject(key, std::make_shared<ArchivedColor>(color));
}

QColor decodeColor(VLArchiveDecoder &coder, const QString &key)
{
    const auto archived = archivedAt<ArchivedColor>(coder, key);
    return archived ? archived->color : QColor();
}

void encodeShadow(VLArchiveEncoder &coder, const QString &key, const std::optional<VLShadow> &shadow)
{
    if (shadow)
        coder.encodeObject(key, std::make_shared<ArchivedShadow>(*shadow));
}

std::optional<VLShadow> decodeShadow(VLArchiveDecoder &coder, const QString &key)
{
    const auto archived = archivedAt<ArchivedShadow>(coder, key);
    if (!archived)
        return std::nullopt;
    return archived->shadow;
}

void encodeTextAttributes(VLArchiveEncoder &coder, const QString &key, const VLTextAttributes &attributes)
{
    QVariantMap archived;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        const QMetaType type = it->metaType();
        if (type == QMetaType::fromType<QFont>())
            archived.insert(it.key(), VLCoding::toVariant(std::make_shared<ArchivedFont>(it->value<QFont>())));
        else if (type == QMetaType::fromType<QColor>() && it->value<QColor>().isValid())
            archived.insert(it.key(), VLCoding::toVariant(std::make_shared<ArchivedColor>(it->value<QColor>())));
        else if (type == QMetaType::fromType<VLShadow>())
            archived.insert(it.key(), VLCoding::toVariant(std::make_shared<ArchivedShadow>(it->value<VLShadow>())));
        else if (type == QMetaType::fromType<VLParagraphStyle>())
            archived.insert(it.key(),
                VLCoding::toVariant(std::make_shared<ArchivedParagraphStyle>(it->value<VLParagraphStyle>())));
        else if (type == QMetaType::fromType<QString>() || type == QMetaType::fromType<bool>()
            || type == QMetaType::fromType<int>() || type == QMetaType::fromType<qint64>()
            || type == QMetaType::fromType<double>())
            archived.insert(it.key(), *it);
    }
    coder.encodeVariant(key, archived);
}

VLTextAttributes decodeTextAttributes(VLArchiveDecoder &coder, const QString &key)
{
    VLTextAttributes attributes;
    const QVariantMap archived = coder.decodeVariant(key).toMap();
    for (auto it = archived.cbegin(); it != archived.cend(); ++it) {
        if (!VLCoding::holdsObject(*it)) {
            if (it->isValid())
                attributes.insert(it.key(), *it);
            continue;
        }
        const VLCodingPtr object = VLCoding::fromVariant(*it);
        if (auto font = std::dynamic_pointer_cast<ArchivedFont>(object); font && font->font)
            attributes.insert(it.key(), *font->font);
        else if (auto color = std::dynamic_pointer_cast<ArchivedColor>(object); color && color->color.isValid())
            attributes.insert(it.key(), color->color);
        else if (auto shadow = std::dynamic_pointer_cast<ArchivedShadow>(object))
            attributes.insert(it.key(), QVariant::fromValue(shadow->shadow));
        else if (auto paragraph = std::dynamic_pointer_cast<ArchivedParagraphStyle>(object))
            attributes.insert(it.key(), QVariant::fromValue(paragraph->style));
    }
    return attributes;
}
