#include "VLSortDescriptor.h"

#include <QtCore/QDateTime>

VLSortDescriptor VLSortDescriptor::fromString(const QString &descriptor)
{
    VLSortDescriptor result;
    const qsizetype firstBar = descriptor.indexOf(u'|');
    if (firstBar < 0) {
        result.column = descriptor;
        return result;
    }
    result.column = descriptor.left(firstBar);
    result.descending = descriptor.mid(descriptor.lastIndexOf(u'|') + 1) == QLatin1String("desc");
    return result;
}

QList<VLSortDescriptor> VLSortDescriptor::sortOrder(const QStringList &order, const QString &defaultColumn)
{
    QList<VLSortDescriptor> result;
    if (order.isEmpty()) {
        result.append(fromString(QStringLiteral("%1|asc").arg(defaultColumn)));
        return result;
    }
    for (qsizetype i = 0; i < order.size() && i < 3; ++i)
        result.append(fromString(order.at(i)));
    return result;
}

QString VLSortDescriptor::toString() const
{
    return column + (descending ? QStringLiteral("|desc") : QStringLiteral("|asc"));
}

bool VLSortValueIsBlank(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.metaType().id() == QMetaType::QString)
        return value.toString().isEmpty();
    if (value.metaType().id() == QMetaType::QDateTime)
        return !value.toDateTime().isValid();
    return false;
}
