#include "VLEntryCoding.h"

#include <QtGui/QImage>

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLBaseline.h"
#include "VLCoding.h"
#include "VLCommons.h"
#include "VLEntryStyle.h"
#include "VLTimephasedData.h"

#include <algorithm>
#include <cmath>

namespace
{

// Styles travel as dictionaries of archivable objects, row heights as
// dictionaries of numbers: by view, and by table within the view.
QVariantMap encodedViewStyles(const VLEntryViewStyles &styles)
{
    QVariantMap map;
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        if (auto coding = std::dynamic_pointer_cast<VLCoding>(it.value()))
            map.insert(it.key(), VLCoding::toVariant(coding));
    }
    return map;
}

VLEntryViewStyles decodedViewStyles(const QVariant &value)
{
    VLEntryViewStyles styles;
    const QVariantMap map = value.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (auto style = std::dynamic_pointer_cast<VLEntryStyle>(VLCoding::fromVariant(it.value())))
            styles.insert(it.key(), style);
    }
    return styles;
}

// Cell styles and row heights are kept by view and by table within the
// view; leaf converts the value of one table.
template<class Value, class Leaf>
QVariantMap encodedByViewAndTable(const QHash<QString, QHash<QString, Value>> &byView, Leaf leaf)
{
    QVariantMap views;
    for (auto view = byView.cbegin(); view != byView.cend(); ++view) {
        QVariantMap tables;
        for (auto table = view.value().cbegin(); table != view.value().cend(); ++table)
            tables.insert(table.key(), leaf(table.value()));
        views.insert(view.key(), tables);
    }
    return views;
}

template<class Value, class Leaf>
QHash<QString, QHash<QString, Value>> decodedByViewAndTable(const QVariant &value, Leaf leaf)
{
    QHash<QString, QHash<QString, Value>> byView;
    const QVariantMap views = value.toMap();
    for (auto view = views.cbegin(); view != views.cend(); ++view) {
        const QVariantMap tables = view.value().toMap();
        for (auto table = tables.cbegin(); table != tables.cend(); ++table)
            byView[view.key()].insert(table.key(), leaf(table.value()));
    }
    return byView;
}

QVariant encodedRowHeight(qint64 height)
{
    return height;
}

qint64 decodedRowHeight(const QVariant &height)
{
    return height.toLongLong();
}

} // namespace

void VLEntry::encodeStyles(VLArchiveEncoder &coder, const VLEntryStyleArchiveKeys &keys) const
{
    // An absent key reads as no styles: most entries have none, and write none.
    const auto encodeUnlessEmpty = [&coder](const QString &key, const QVariantMap &map) {
        if (!map.isEmpty())
            coder.encodeVariant(key, map);
    };
    const VLEntryStyleValues &styles = styleValues();
    QVariantMap customStyles;
    for (auto it = styles.customStyles.cbegin(); it != styles.customStyles.cend(); ++it)
        customStyles.insert(it.key(), it.value());
    encodeUnlessEmpty(keys.customStyles, customStyles);
    encodeUnlessEmpty(keys.cellStyles, encodedByViewAndTable(styles.cellStyles, encodedViewStyles));
    if (!keys.barStyles.isNull())
        encodeUnlessEmpty(keys.barStyles, encodedViewStyles(styles.barStyles));
    if (!keys.boxStyles.isNull())
        encodeUnlessEmpty(keys.boxStyles, encodedViewStyles(styles.boxStyles));
    encodeUnlessEmpty(keys.rowHeights, encodedByViewAndTable(styles.rowHeights, encodedRowHeight));
    encodeUnlessEmpty(keys.customRowHeights, encodedByViewAndTable(styles.customRowHeights, encodedRowHeight));
}

void VLEntry::decodeStyles(VLArchiveDecoder &coder, const VLEntryStyleArchiveKeys &keys)
{
    // Decoded aside: most entries have none of them, and those keep no block.
    VLEntryStyleValues decoded = styleValues();
    decoded.customStyles.clear();
    const QVariantMap customStyles = coder.decodeVariant(keys.customStyles).toMap();
    for (auto it = customStyles.cbegin(); it != customStyles.cend(); ++it)
        decoded.customStyles.insert(it.key(), it.value().toString());
    decoded.cellStyles
        = decodedByViewAndTable<VLEntryViewStyles>(coder.decodeVariant(keys.cellStyles), decodedViewStyles);
    if (!keys.barStyles.isNull())
        decoded.barStyles = decodedViewStyles(coder.decodeVariant(keys.barStyles));
    if (!keys.boxStyles.isNull())
        decoded.boxStyles = decodedViewStyles(coder.decodeVariant(keys.boxStyles));
    decoded.rowHeights = decodedByViewAndTable<qint64>(coder.decodeVariant(keys.rowHeights), decodedRowHeight);
    decoded.customRowHeights
        = decodedByViewAndTable<qint64>(coder.decodeVariant(keys.customRowHeights), decodedRowHeight);
    if (decoded.customStyles.isEmpty() && decoded.cellStyles.isEmpty() && decoded.barStyles.isEmpty()
        && decoded.boxStyles.isEmpty() && decoded.rowHeights.isEmpty() && decoded.customRowHeights.isEmpty())
        m_styleValues.reset();
    else
        writableStyleValues() = std::move(decoded);
}

QImage archivedImage(const QByteArray &data)
{
    return data.isEmpty() ? QImage() : QImage::fromData(data);
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

double nonNegativeOrZero(double value)
{
    return std::isfinite(value) && value >= 0.0 ? value : 0.0;
}

qint64 durationOrNone(qint64 value)
{
    return value >= 0 && double(value) <= VLMaximumMinutes ? value : 0;
}

qint64 delayOrNone(qint64 value)
{
    return std::abs(double(value)) <= VLMaximumMinutes ? value : 0;
}

double workOrNone(double value)
{
    return value >= 0.0 && value <= VLMaximumWork ? value : 0.0;
}

qint64 workOrNone(qint64 value)
{
    return value >= 0 && double(value) <= VLMaximumWork ? value : 0;
}

VLDateTime supportedDate(VLDateTime date, const QString &key)
{
    if (!isSupportedDate(date))
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("\"%1\" holds a date beyond the supported years").arg(key));
    return date;
}

qint64 decodeCount(VLArchiveDecoder &coder, const QString &key, VLArchiveWidth width)
{
    return width == VLArchiveWidth::Narrow ? coder.decodeInt32(key) : coder.decodeInteger(key);
}

double decodeAmount(VLArchiveDecoder &coder, const QString &key, VLArchiveWidth width)
{
    return width == VLArchiveWidth::Narrow ? double(coder.decodeFloat(key)) : coder.decodeDouble(key);
}

std::shared_ptr<VLTimephasedData> decodeTimephasedData(
    VLArchiveDecoder &coder, const QString &key, VLTimephasedDataParent *parent)
{
    std::shared_ptr<VLTimephasedData> data = coder.decodeObject<VLTimephasedData>(key);
    if (!data)
        return std::make_shared<VLTimephasedData>(parent);
    data->setParent(parent);
    return data;
}

void moveTimephasedDataWithStart(VLTimephasedData &data, const VLMovedEntryDates &dates)
{
    if (dates.actualFinish != nullDate)
        dates.actualFinish = dates.finish;
    data.entryDidChangeStart();
    dates.start = data.start();
    dates.finish = data.finish();
    dates.completeThrough = data.completeThrough();
    dates.resume = data.resume();
}

void encodeEntryBaselines(VLArchiveEncoder &coder, const QString &key, const VLEntry &owner)
{
    for (quint64 index = 0; index < quint64(VLBaseline::VLBaselineCount); ++index) {
        const VLBaseline *baseline = owner.existingBaselineAtIndex(index);
        if (baseline && !baseline->holdsInitialValues()) {
            VLBaseline::encodeBaselineList(coder, key, owner.baselines());
            return;
        }
    }
}
