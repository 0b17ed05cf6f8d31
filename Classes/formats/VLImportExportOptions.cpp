#include "VLImportExportOptions.h"

#include "VLDateTexts.h"

#include <QtCore/QLocale>

namespace VLImportExportOptions
{

ExportType exportType(const QVariantMap &options)
{
    const QVariant value = options.value(VLMappingInfoExportTypeKey);
    if (!value.isValid())
        return ExportAll;
    switch (value.toInt()) {
    case ExportAll:
        return ExportAll;
    case ExportSelected:
        return ExportSelected;
    default:
        return ExportVisible;
    }
}

VLIndexSet selectedEntries(const QVariantMap &options)
{
    const QVariant value = options.value(VLMappingInfoSelectedEntriesKey);
    return value.canConvert<VLIndexSet>() ? value.value<VLIndexSet>() : VLIndexSet();
}

void setSelectedEntries(QVariantMap &options, const VLIndexSet &rows)
{
    options.insert(VLMappingInfoSelectedEntriesKey, QVariant::fromValue(rows));
}

QList<qint64> exportedRows(const QVariantMap &options, qint64 visibleCount)
{
    QList<qint64> rows;
    const VLIndexSet selection = exportType(options) == ExportSelected ? selectedEntries(options) : VLIndexSet();
    for (qint64 row = 0; row < visibleCount; ++row) {
        if (selection.empty() || selection.count(row))
            rows.append(row);
    }
    return rows;
}

QString fileExtension(const QVariantMap &options)
{
    return options.value(VLMappingInfoFileExtensionKey).toString().toLower();
}

QString textQualifier(const QVariantMap &options)
{
    const QString qualifier = options.value(VLMappingInfoTextQualifierKey).toString();
    return qualifier.isEmpty() ? QStringLiteral("\"") : qualifier;
}

static bool flag(const QVariantMap &options, const QString &key)
{
    const QVariant value = options.value(key);
    return value.isValid() ? value.toBool() : true;
}

bool fourDigitYear(const QVariantMap &options)
{
    return flag(options, VLMappingInfoFourDigitYearKey);
}

bool leadingZeros(const QVariantMap &options)
{
    return flag(options, VLMappingInfoDateLeadingZerosKey);
}

unsigned textEncoding(const QVariantMap &options)
{
    bool ok = false;
    const unsigned encoding = options.value(VLMappingInfoTextEncodingKey).toUInt(&ok);
    return ok ? encoding : VLUTF8StringEncoding;
}

static QString textOr(const QVariantMap &options, const QString &key, const QString &fallback)
{
    // A field the user touched and emptied counts with its (empty) value.
    const QVariant value = options.value(key);
    return value.isValid() ? value.toString() : fallback;
}

QString dateDelimiter(const QVariantMap &options)
{
    return textOr(options, VLMappingInfoDateDelimiterKey, dateTimeFormats().value(VLDateSeparatorKey).toString());
}

QString timeDelimiter(const QVariantMap &options)
{
    return textOr(options, VLMappingInfoTimeDelimiterKey, dateTimeFormats().value(VLTimeSeparatorKey).toString());
}

QString decimalSymbol(const QVariantMap &options)
{
    return textOr(options, VLMappingInfoDecimalSymbolKey, QLocale().decimalPoint());
}

DateOrder dateOrder(const QVariantMap &options)
{
    QVariant value = options.value(VLMappingInfoDateOrderKey);
    if (!value.isValid())
        value = dateTimeFormats().value(VLDateOrderKey);
    const int order = value.toInt();
    return order == DateOrderDMY ? DateOrderDMY : order == DateOrderYMD ? DateOrderYMD : DateOrderMDY;
}

bool isPaste(const QVariantMap &options)
{
    return options.value(VLMappingInfoIsPasteKey).toBool();
}

QString exportedColumnIdentifier(const QString &identifier)
{
    static const QHash<QString, QString> replacements = {
        { QStringLiteral("VLTaskNameForDisclosure"), QStringLiteral("VLTaskName") },
        { QStringLiteral("VLTaskDurationString"), QStringLiteral("VLTaskDuration") },
        { QStringLiteral("VLTaskActualDurationString"), QStringLiteral("VLTaskActualDuration") },
        { QStringLiteral("VLTaskRemainingDurationString"), QStringLiteral("VLTaskRemainingDuration") },
    };
    return replacements.value(identifier, identifier);
}

QList<QString> fieldMappings(const QVariantMap &options)
{
    QList<QString> mappings;
    const QVariantList list = options.value(VLMappingInfoFieldMappingListKey).toList();
    mappings.reserve(list.size());
    for (const QVariant &entry : list)
        mappings.append(entry.isNull() ? QString() : entry.toString());
    return mappings;
}

} // namespace VLImportExportOptions
