// What tasks, resources and assignments share of their column access: the
// value forms of "no value" and of dates, the undo step of a column edit and
// the replay of its record.
#include "VLEntry.h"

#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLUndoManager.h"

#include <QtCore/QDateTime>

bool VLEntry::hasNoValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

QVariant VLEntry::dateColumnValue(VLDateTime date)
{
    if (date == nullDate)
        return QVariant();
    const QDateTime value = dateFromVLDateTime(date);
    return value.isValid() ? QVariant(value) : QVariant();
}

VLDateTime VLEntry::dateOfColumnValue(const QVariant &value)
{
    if (hasNoValue(value) || value.metaType().id() != QMetaType::QDateTime)
        return nullDate;
    const QDateTime date = value.toDateTime();
    return date.isValid() ? VLDateTimeFromDate(date) : nullDate;
}

void VLEntry::registerColumnEditUndo(
    const std::function<void()> &replay, const QString &actionKey, const QString &column)
{
    VLUndoManager *manager = m_project ? m_project->documentUndoManager() : nullptr;
    if (!manager)
        return;
    manager->registerUndo(this, replay);
    const QString caption = VLLocalizedString(QStringLiteral("VLColumnNamesStrings"), column);
    manager->setActionName(VLLocalizedString(QStringLiteral("VLUndoActionStrings"), actionKey).arg(caption));
}

void VLEntry::replayColumnUndoRecord(const QVariantMap &record, const QString &column)
{
    QVariant value = record.value(VLUndoValueKey);
    if (value.metaType().id() == QMetaType::QVariantMap && value.toMap().size() == 1)
        value = value.toMap().value(column);
    if (record.contains(VLUndoCellStyleKey)) {
        const VLEntryStylePtr style = record.value(VLUndoCellStyleKey).value<VLEntryStylePtr>();
        setValue(value, style, record.value(VLUndoRowHeightKey).toULongLong(),
            record.value(VLUndoColumnNameKey).toString(), record.value(VLUndoTableNameKey).toString(),
            record.value(VLUndoViewNameKey).toString(), VLChange::RegisterUndo);
        return;
    }
    setValue(value, column, VLChange::RegisterUndo, nullptr);
}
