#include "VLEntry.h"

#include "VLBaseline.h"
#include "VLBlockOnWrite.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <QtGui/QImage>

struct VLEntryAttachments {
    // Never null: a cleared note is empty, as a new entry's is.
    QString notes = QString("");
    QString iCalIdentifier;
    QByteArray notesRichText;
    QImage image;
};

VLEntry::VLEntry() = default;

VLEntry::~VLEntry() = default;

VLTaskKind VLEntry::taskType() const
{
    return VLTaskKind::FixedUnits;
}

VLResourceKind VLEntry::resourceType() const
{
    return VLResourceKind::Work;
}

QVariant VLEntry::timephasedUsageDetailValue(
    const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const
{
    const VLTimephasedData *data = timephasedData();
    return data ? data->usageDetailValueForDetail(detail, fromDate, toDate, unitType) : QVariant();
}

bool VLEntry::isTimephasedUsageDetailEditable(
    const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const
{
    const VLTimephasedData *data = timephasedData();
    return data && data->isUsageDetailEditable(detail, fromDate, toDate, unitType);
}

VLBaseline *VLEntry::savedCurrentBaseline() const
{
    // Asking for a baseline makes it; one not made yet is empty anyway.
    if (!existingCurrentBaseline())
        return nullptr;
    VLBaseline *baseline = currentBaseline();
    return baseline && !baseline->isEmpty() ? baseline : nullptr;
}

void VLEntry::calculateEVValues()
{
    m_acwp = 0.0;
    m_bcwp = 0.0;
    m_bcws = 0.0;
}

void VLEntry::clearBaseline(quint64 index)
{
    if (VLBaseline *baseline = baselineAtIndex(index))
        baseline->clear();
}

VLBaseline *VLEntry::saveBaselineValues(
    quint64 index, VLDateTime start, VLDateTime finish, double work, double cost, const VLTimephasedData *distribution)
{
    VLBaseline *baseline = baselineAtIndex(index);
    if (!baseline)
        return nullptr;
    baseline->setSaved(now());
    baseline->setStart(start);
    baseline->setFinish(finish);
    baseline->setBaseWork(work);
    baseline->setCost(cost);
    baseline->timephasedData()->updateValues(distribution);
    return baseline;
}

QString VLEntry::notes() const
{
    return VLBlockOrDefaults(m_attachments).notes;
}

void VLEntry::setNotes(const QString &notes)
{
    setNotes(notes, QByteArray());
}

void VLEntry::setNotes(const QString &notes, const QByteArray &richText)
{
    if (m_attachments || !notes.isEmpty())
        attachments().notes = notes.isNull() ? QString("") : notes;
    if (m_attachments || !richText.isEmpty())
        attachments().notesRichText = richText;
}

VLEntryAttachments &VLEntry::attachments()
{
    return VLBlockForWriting(m_attachments);
}

QByteArray VLEntry::notesRichText() const
{
    return m_attachments ? m_attachments->notesRichText : QByteArray();
}

void VLEntry::setImage(const QImage &image)
{
    if (m_attachments || !image.isNull())
        attachments().image = image;
}

QImage VLEntry::image() const
{
    return m_attachments ? m_attachments->image : QImage();
}

QString VLEntry::iCalIdentifier() const
{
    return m_attachments ? m_attachments->iCalIdentifier : QString();
}

void VLEntry::setICalIdentifier(const QString &identifier)
{
    if (m_attachments || !identifier.isNull())
        attachments().iCalIdentifier = identifier;
}

bool VLEntry::hasAttachments() const
{
    return m_attachments != nullptr;
}

VLDocument *VLEntry::document() const
{
    return m_project ? m_project->document() : nullptr;
}

VLUndoManager *VLEntry::undoManager() const
{
    return m_project ? m_project->undoManager() : nullptr;
}

QString VLEntry::pasteboardIdentifier() const
{
    const QString projectGuid = m_project ? m_project->guid() : QString();
    return QStringLiteral("%1|%2").arg(projectGuid).arg(m_ID);
}

quint64 VLEntry::currentBaselineIndex() const
{
    return m_project ? m_project->info().currentBaselineIndex() : 0;
}

void VLEntry::setCustomColumnValue(const QVariant &value, const QString &key)
{
    if (value.isNull()) {
        m_customColumnValues.remove(key);
        return;
    }
    if (m_project && m_project->customColumnCellType(key) == qint32(VLCustomColumnCellType::Duration)) {
        VLDurationFormat format = durationFormat();
        const qint64 minutes = VLTask::durationFromStringValue(value.toString(), &format, m_project);
        setDurationFormat(format);
        m_customColumnValues.insert(key, QVariant::fromValue<qint64>(minutes));
        return;
    }
    m_customColumnValues.insert(key, value);
}

QVariant VLEntry::customColumnValueForKey(const QString &key) const
{
    const auto found = m_customColumnValues.constFind(key);
    if (found == m_customColumnValues.constEnd())
        return QVariant();
    const QVariant &value = *found;
    if (m_project && m_project->customColumnCellType(key) == qint32(VLCustomColumnCellType::Duration)) {
        bool isNumber = false;
        const qint64 minutes = value.typeId() == QMetaType::QString ? 0 : value.toLongLong(&isNumber);
        if (isNumber)
            return VLTask::durationStringValue(minutes, durationFormat(), m_project);
    }
    return value;
}

void VLEntry::setCustomStyleName(const QString &viewName, const QString &styleName)
{
    if (styleName.isNull()) {
        if (m_styleValues)
            m_styleValues->customStyles.remove(viewName);
    } else {
        writableStyleValues().customStyles.insert(viewName, styleName);
    }
}

void VLEntry::setCellStyles(const VLEntryCellStyles &styles)
{
    if (m_styleValues)
        m_styleValues->cellStyles.clear();
    for (auto view = styles.cbegin(); view != styles.cend(); ++view) {
        for (auto table = view->cbegin(); table != view->cend(); ++table) {
            for (auto column = table->cbegin(); column != table->cend(); ++column) {
                if (*column)
                    writableStyleValues().cellStyles[view.key()][table.key()].insert(
                        column.key(), (*column)->copyStyle());
            }
        }
    }
}

void VLEntry::setCellStyle(
    const VLEntryStylePtr &style, const QString &column, const QString &table, const QString &viewName)
{
    if (!style) {
        if (!m_styleValues)
            return;
        VLEntryCellStyles &cellStyles = m_styleValues->cellStyles;
        auto view = cellStyles.find(viewName);
        if (view == cellStyles.end())
            return;
        auto tableStyles = view->find(table);
        if (tableStyles == view->end())
            return;
        tableStyles->remove(column);
        if (tableStyles->isEmpty())
            view->erase(tableStyles);
        if (view->isEmpty())
            cellStyles.erase(view);
        return;
    }
    writableStyleValues().cellStyles[viewName][table].insert(column, style->copyStyle());
}

VLEntryStylePtr VLEntry::cellStyle(const QString &column, const QString &table, const QString &viewName) const
{
    return styleValues().cellStyles.value(viewName).value(table).value(column);
}

void VLEntry::setBarStyle(const VLEntryStylePtr &style, const QString &viewName)
{
    if (style)
        writableStyleValues().barStyles.insert(viewName, style->copyStyle());
    else if (m_styleValues)
        m_styleValues->barStyles.remove(viewName);
}

void VLEntry::setBoxStyle(const VLEntryStylePtr &style, const QString &viewName)
{
    if (style)
        writableStyleValues().boxStyles.insert(viewName, style->copyStyle());
    else if (m_styleValues)
        m_styleValues->boxStyles.remove(viewName);
}

void VLEntry::setRowHeight(qint64 height, const QString &table, const QString &viewName)
{
    writableStyleValues().rowHeights[viewName].insert(table, height);
}

void VLEntry::setCustomRowHeight(qint64 height, const QString &table, const QString &viewName)
{
    writableStyleValues().customRowHeights[viewName].insert(table, height);
}

void VLEntry::mergeViewStyles(VLEntryViewStyles &target, const VLEntryViewStyles &source)
{
    for (auto it = target.begin(); it != target.end();) {
        if (!source.value(it.key()))
            it = target.erase(it);
        else
            ++it;
    }
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        if (!*it)
            continue;
        VLEntryStylePtr &mine = target[it.key()];
        // Never store the other entry's object: the two rows would share it.
        if (mine && mine != *it)
            mine->updateStyles(**it);
        else
            mine = (*it)->copyStyle();
    }
}

void VLEntry::mergeCellStyles(VLEntryCellStyles &target, const VLEntryCellStyles &source)
{
    for (auto view = target.begin(); view != target.end();) {
        if (!source.contains(view.key())) {
            view = target.erase(view);
            continue;
        }
        const auto &sourceTables = source[view.key()];
        for (auto table = view->begin(); table != view->end();) {
            if (!sourceTables.contains(table.key()))
                table = view->erase(table);
            else
                ++table;
        }
        ++view;
    }
    for (auto view = source.cbegin(); view != source.cend(); ++view) {
        for (auto table = view->cbegin(); table != view->cend(); ++table)
            mergeViewStyles(target[view.key()][table.key()], *table);
    }
}

void VLEntry::updateEntryValues(const VLEntry &source)
{
    m_customColumnValues = source.m_customColumnValues;
    if (!m_styleValues && !source.m_styleValues)
        return;
    VLEntryStyleValues &mine = writableStyleValues();
    const VLEntryStyleValues &theirs = source.styleValues();
    mine.customStyles = theirs.customStyles;
    mine.rowHeights = theirs.rowHeights;
    mine.customRowHeights = theirs.customRowHeights;
    mergeCellStyles(mine.cellStyles, theirs.cellStyles);
    mergeViewStyles(mine.barStyles, theirs.barStyles);
    mergeViewStyles(mine.boxStyles, theirs.boxStyles);
}

qint64 VLEntry::rowNumber() const
{
    return valueForColumn(VLEntryIdColumn).toLongLong();
}
