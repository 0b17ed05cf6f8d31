// Helpers of the style tests: archiving through the keyed archive and back,
// metrics in points as the styles measure, and a project that owns styles.
#pragma once

#include "CoreTestSupport.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLNotificationCenter.h"
#include "VLTextAttributes.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>

#include <cmath>

// The serif face the style tests set, at a size.
inline QFont serif(qreal size, bool bold = false)
{
    return fontWithFamily(QStringLiteral("DejaVu Serif"), 4, bold, false, size);
}

inline QByteArray archived(const VLCodingPtr &object)
{
    return VLArchiveEncoder::archivedDataWithRootObject(object);
}

template<class T> std::shared_ptr<T> unarchived(const QByteArray &data)
{
    return std::dynamic_pointer_cast<T>(VLArchiveDecoder::unarchiveObjectWithData(data));
}

// Font metrics at one unit per point, the way styles lay out rows.
inline QFontMetricsF pointMetrics(const QFont &font)
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    return QFontMetricsF(font, &device);
}

// The height a bar text's font takes in a bar row, before it is made odd.
inline qint64 barFontHeight(const QFont &font)
{
    const QFontMetricsF metrics = pointMetrics(font);
    return qint64(std::floor(metrics.ascent() + metrics.descent()));
}

inline qint64 madeOdd(qint64 value)
{
    return value > 0 && value % 2 == 0 ? value + 1 : value;
}

// A keyed archive of one object of the named class holding exactly the
// given keys: files written by other versions, or damaged ones.
struct RawArchivedObject : VLCoding {
    RawArchivedObject(QString className, QVariantMap keys)
        : className(std::move(className))
        , keys(std::move(keys))
    {
    }
    QString archiveClassName() const override { return className; }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            coder.encodeVariant(it.key(), *it);
    }
    QString className;
    QVariantMap keys;
};

inline QByteArray rawArchive(const QString &className, const QVariantMap &keys)
{
    return archived(std::make_shared<RawArchivedObject>(className, keys));
}

// How often the action posts the notification.
inline int postsOf(const QString &name, const std::function<void()> &action)
{
    int count = 0;
    const auto token
        = VLNotificationCenter::defaultCenter().addObserver(name, nullptr, [&count](const VLNotification &) { ++count; });
    action();
    VLNotificationCenter::defaultCenter().removeObserver(token);
    return count;
}
