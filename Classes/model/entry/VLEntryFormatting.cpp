// Per-row formatting of an entry with undo and notification: row heights,
// cell, bar and box styles and the custom style name per view, the style set
// of Copy Styles and Paste Styles, and the hooks that keep the formatting in
// step with custom views, tables, columns and styles.
#include "VLEntry.h"

#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLEntryDisplayConfig.h"
#include "VLEntryStyleEnvironment.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLTask.h"
#include "VLUndoManager.h"

namespace
{

const QString kUndoActionTable = QStringLiteral("VLUndoActionStrings");

// Stores a height, or removes it for 0 together with a view left without heights.
void storeHeight(VLEntryRowHeights &heights, quint64 height, const QString &table, const QString &viewName)
{
    if (height != 0) {
        heights[viewName].insert(table, qint64(height));
        return;
    }
    auto view = heights.find(viewName);
    if (view == heights.end())
        return;
    view->remove(table);
    if (view->isEmpty())
        heights.erase(view);
}

quint64 heightIn(const VLEntryRowHeights &heights, const QString &table, const QString &viewName)
{
    const qint64 height = heights.value(viewName).value(table);
    return height > 0 ? quint64(height) : 0;
}

VLEntryStylePtr copyOf(const VLEntryStylePtr &style)
{
    return style ? style->copyStyle() : nullptr;
}

QHash<QString, VLEntryStylePtr> copiesOf(const QHash<QString, VLEntryStylePtr> &styles)
{
    QHash<QString, VLEntryStylePtr> copies;
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        if (*it)
            copies.insert(it.key(), (*it)->copyStyle());
    }
    return copies;
}

// Styles travel in the style set as keyed archives; a style that cannot be
// archived is left out of the set.
QByteArray archivedStyle(const VLEntryStylePtr &style)
{
    auto coding = std::dynamic_pointer_cast<VLCoding>(style);
    if (!coding)
        return QByteArray();
    try {
        return VLArchiveEncoder::archivedDataWithRootObject(coding);
    } catch (const VLArchiveException &) {
        return QByteArray();
    }
}

QByteArray archivedStyles(const QHash<QString, VLEntryStylePtr> &styles)
{
    QVariantMap map;
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        if (auto coding = std::dynamic_pointer_cast<VLCoding>(*it))
            map.insert(it.key(), VLCoding::toVariant(coding));
    }
    if (map.isEmpty())
        return QByteArray();
    try {
        return VLArchiveEncoder::archivedDataWithRootObject(QVariant(map));
    } catch (const VLArchiveException &) {
        return QByteArray();
    }
}

QVariant unarchived(const VLEntryStyleEnvironment *environment, const QVariant &data)
{
    const QByteArray bytes = data.toByteArray();
    if (bytes.isEmpty())
        return QVariant();
    return environment ? environment->unarchiveStyleData(bytes) : VLEntryStyleEnvironment::decodeStyleData(bytes);
}

VLEntryStylePtr unarchivedStyle(const VLEntryStyleEnvironment *environment, const QVariant &data)
{
    return std::dynamic_pointer_cast<VLEntryStyle>(VLCoding::fromVariant(unarchived(environment, data)));
}

QHash<QString, VLEntryStylePtr> unarchivedStyles(const VLEntryStyleEnvironment *environment, const QVariant &data)
{
    QHash<QString, VLEntryStylePtr> styles;
    const QVariantMap map = unarchived(environment, data).toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (auto style = std::dynamic_pointer_cast<VLEntryStyle>(VLCoding::fromVariant(*it)))
            styles.insert(it.key(), style);
    }
    return styles;
}

// Removes empty inner dictionaries from the inside out.
void pruneCellStyles(VLEntryCellStyles &styles, const QString &viewName)
{
    auto view = styles.find(viewName);
    if (view == styles.end())
        return;
    for (auto table = view->begin(); table != view->end();) {
        if (table->isEmpty())
            table = view->erase(table);
        else
            ++table;
    }
    if (view->isEmpty())
        styles.erase(view);
}

} // namespace

// ---- Notifications and undo ----

void VLEntry::postEntryNotification(const QString &name)
{
    VLNotificationCenter::defaultCenter().postNotification(
        name, m_project ? m_project->notificationObject() : nullptr, { { VLEntryKey, QVariant::fromValue(this) } });
}

void VLEntry::registerFormattingUndo(const std::function<void(VLEntry *)> &inverse, const QString &actionKey)
{
    VLUndoManager *manager = undoManager();
    if (!manager)
        return;
    // A removed task stays alive while an undo record needs it.
    std::shared_ptr<const void> keeper;
    if (auto *task = dynamic_cast<VLTask *>(this))
        keeper = task->weak_from_this().lock();
    VLEntry *self = this;
    manager->registerUndo(this, [self, keeper, inverse]() { inverse(self); });
    if (!actionKey.isEmpty())
        manager->setActionName(VLLocalizedString(kUndoActionTable, actionKey));
}

VLEntryStyleEnvironment *VLEntry::styleEnvironment() const
{
    return m_project ? m_project->entryStyleEnvironment()
                     : VLEntryStyleEnvironment::environmentForDocument(document());
}

// ---- Row heights ----

void VLEntry::setRowHeight(quint64 height, const QString &table, const QString &viewName, VLChangeOptions options)
{
    const quint64 oldHeight = rowHeightForTable(table, viewName);
    if (m_styleValues || height != 0)
        storeHeight(writableStyleValues().rowHeights, height, table, viewName);
    if (options.testFlag(VLChange::RegisterUndo)) {
        registerFormattingUndo(
            [oldHeight, table, viewName](VLEntry *entry) {
                entry->setRowHeight(oldHeight, table, viewName, VLChange::RegisterUndo | VLChange::Notify);
            },
            QStringLiteral("VLUndoActionChangeHeightOfRow"));
    }
    if (options.testFlag(VLChange::Notify))
        postEntryNotification(VLGridRowHeightDidChangedNotification);
}

quint64 VLEntry::rowHeightForTable(const QString &table, const QString &viewName) const
{
    return heightIn(styleValues().rowHeights, table, viewName);
}

void VLEntry::setCustomRowHeight(quint64 height, const QString &table, const QString &viewName, VLChangeOptions options)
{
    const quint64 oldCustomHeight = customRowHeightForTable(table, viewName);
    const quint64 oldRowHeight = rowHeightForTable(table, viewName);
    setRowHeight(0, table, viewName, VLChange::None);
    if (m_styleValues || height != 0)
        storeHeight(writableStyleValues().customRowHeights, height, table, viewName);
    if (options.testFlag(VLChange::RegisterUndo)) {
        registerFormattingUndo(
            [oldCustomHeight, oldRowHeight, table, viewName](
                VLEntry *entry) { entry->undoCustomRowHeight(oldCustomHeight, oldRowHeight, table, viewName); },
            QStringLiteral("VLUndoActionChangeHeightOfRow"));
    }
    if (options.testFlag(VLChange::Notify))
        postEntryNotification(VLGridRowHeightDidChangedNotification);
}

quint64 VLEntry::customRowHeightForTable(const QString &table, const QString &viewName) const
{
    return heightIn(styleValues().customRowHeights, table, viewName);
}

void VLEntry::undoCustomRowHeight(
    quint64 customHeight, quint64 rowHeight, const QString &table, const QString &viewName)
{
    const quint64 replacedCustomHeight = customRowHeightForTable(table, viewName);
    const quint64 replacedRowHeight = rowHeightForTable(table, viewName);
    if (m_styleValues || customHeight != 0)
        storeHeight(writableStyleValues().customRowHeights, customHeight, table, viewName);
    setRowHeight(rowHeight, table, viewName, VLChange::None);
    registerFormattingUndo(
        [replacedCustomHeight, replacedRowHeight, table, viewName](
            VLEntry *entry) { entry->undoCustomRowHeight(replacedCustomHeight, replacedRowHeight, table, viewName); },
        QString());
    postEntryNotification(VLGridRowHeightDidChangedNotification);
}

// ---- Bar, box and cell styles ----

void VLEntry::setBarStyle(const VLEntryStylePtr &style, const QString &viewName, VLChangeOptions options)
{
    const VLEntryStylePtr oldStyle = copyOf(barStyle(viewName));
    setBarStyle(style, viewName);
    if (options.testFlag(VLChange::RegisterUndo)) {
        registerFormattingUndo(
            [oldStyle, viewName](
                VLEntry *entry) { entry->setBarStyle(oldStyle, viewName, VLChange::RegisterUndo | VLChange::Notify); },
            QStringLiteral("VLUndoActionSetBarStyle"));
    }
    if (options.testFlag(VLChange::Notify))
        postEntryNotification(VLEntryStyleDidChangeNotification);
}

void VLEntry::setBoxStyle(const VLEntryStylePtr &style, const QString &viewName, VLChangeOptions options)
{
    const VLEntryStylePtr oldStyle = copyOf(boxStyle(viewName));
    setBoxStyle(style, viewName);
    if (options.testFlag(VLChange::RegisterUndo)) {
        registerFormattingUndo(
            [oldStyle, viewName](
                VLEntry *entry) { entry->setBoxStyle(oldStyle, viewName, VLChange::RegisterUndo | VLChange::Notify); },
            QStringLiteral("VLUndoActionSetBoxStyle"));
    }
    if (options.testFlag(VLChange::Notify))
        postEntryNotification(VLEntryStyleDidChangeNotification);
}

void VLEntry::setCellStyle(const VLEntryStylePtr &style, const QString &column, const QString &table,
    const QString &viewName, VLChangeOptions options)
{
    // The old object leaves the entry, so the undo record may keep it itself.
    const VLEntryStylePtr oldStyle = cellStyle(column, table, viewName);
    setCellStyle(style, column, table, viewName);
    if (options.testFlag(VLChange::RegisterUndo)) {
        registerFormattingUndo(
            [oldStyle, column, table, viewName](VLEntry *entry) {
                entry->setCellStyle(oldStyle, column, table, viewName, VLChange::RegisterUndo | VLChange::Notify);
            },
            QStringLiteral("VLUndoActionSetCellStyle"));
    }
    if (options.testFlag(VLChange::Notify))
        postEntryNotification(VLEntryStyleDidChangeNotification);
}

void VLEntry::setCellStyles(const QHash<QString, VLEntryStylePtr> &styles, const QString &table,
    const QString &viewName, VLChangeOptions options)
{
    const QHash<QString, VLEntryStylePtr> oldStyles = cellStylesOfTable(table, viewName);
    // Private copies: the caller's dictionary may be another row's or the
    // pasteboard's, and formatting one row must never format another.
    const QHash<QString, VLEntryStylePtr> copies = copiesOf(styles);
    if (copies.isEmpty())
        resetCellStylesOfTable(table, viewName, false);
    else
        writableStyleValues().cellStyles[viewName].insert(table, copies);
    if (options.testFlag(VLChange::RegisterUndo)) {
        registerFormattingUndo(
            [oldStyles, table, viewName](VLEntry *entry) {
                entry->setCellStyles(oldStyles, table, viewName, VLChange::RegisterUndo | VLChange::Notify);
            },
            QStringLiteral("VLUndoActionSetEntryStyles"));
    }
    if (options.testFlag(VLChange::Notify))
        postEntryNotification(VLEntryStyleDidChangeNotification);
}

QHash<QString, VLEntryStylePtr> VLEntry::cellStylesOfTable(const QString &table, const QString &viewName) const
{
    return styleValues().cellStyles.value(viewName).value(table);
}

void VLEntry::resetCellStylesOfTable(const QString &table, const QString &viewName, bool notify)
{
    if (m_styleValues) {
        VLEntryCellStyles &cellStyles = m_styleValues->cellStyles;
        auto view = cellStyles.find(viewName);
        if (view != cellStyles.end())
            view->remove(table);
        pruneCellStyles(cellStyles, viewName);
    }
    if (notify)
        postEntryNotification(VLEntryStyleDidChangeNotification);
}

// ---- Custom style name ----

void VLEntry::setCustomStyleName(const QString &name, const QString &viewName, VLChangeOptions options)
{
    const QHash<QString, QString> &customStyles = styleValues().customStyles;
    const auto found = customStyles.constFind(viewName);
    const QString oldName = found != customStyles.constEnd() ? *found : QString();
    if (name.isNull() || name.trimmed().isEmpty()) {
        if (m_styleValues)
            m_styleValues->customStyles.remove(viewName);
    } else {
        writableStyleValues().customStyles.insert(viewName, name);
    }
    if (options.testFlag(VLChange::RegisterUndo)) {
        registerFormattingUndo(
            [oldName, viewName](VLEntry *entry) {
                entry->setCustomStyleName(oldName, viewName, VLChange::RegisterUndo | VLChange::Notify);
            },
            QStringLiteral("VLUndoActionChangeEntryStyle"));
    }
    if (options.testFlag(VLChange::Notify))
        postEntryNotification(VLEntryStyleDidChangeNotification);
}

QString VLEntry::styleNameForView(
    const QString &viewName, const QString &, const VLEntryDisplayConfig *displayConfig) const
{
    const QString custom = styleValues().customStyles.value(viewName);
    if (!custom.isEmpty())
        return custom;
    return displayConfig ? displayConfig->displayTypeForEntryType(entryTypeString()) : entryTypeString();
}

bool VLEntry::acceptStyleDrop(const void *, const VLEntryStylePtr &style) const
{
    VLEntryStyleEnvironment *environment = styleEnvironment();
    const VLEntryStylePtr dragged = style ? style : (environment ? environment->draggedStyle() : nullptr);
    if (!dragged)
        return false;
    const VLEntryDisplayConfig *config = environment ? environment->currentConfig() : nullptr;
    const QString viewName = config ? config->name() : (m_project ? m_project->currentViewName() : QString());
    const QString table = config ? config->currentTableName() : QString();
    return dragged->key() != styleNameForView(viewName, table, config);
}

// ---- Copy Styles and Paste Styles ----

QVariantMap VLEntry::styleSetForView(const QString &viewName, bool hasTable, const QString &table) const
{
    QVariantMap set;
    if (hasTable) {
        const QByteArray cells = archivedStyles(cellStylesOfTable(table, viewName));
        if (!cells.isEmpty())
            set.insert(VLCellStylesArchiveKey, cells);
    }
    const QByteArray bar = archivedStyle(barStyle(viewName));
    if (!bar.isEmpty())
        set.insert(VLBarStyleArchiveKey, bar);
    const QByteArray box = archivedStyle(boxStyle(viewName));
    if (!box.isEmpty())
        set.insert(VLBoxStyleArchiveKey, box);
    const QString customName = styleValues().customStyles.value(viewName);
    set.insert(VLCustomStyleNameKey, customName.isNull() ? QString("") : customName);
    if (!customName.isEmpty()) {
        VLEntryStyleEnvironment *environment = styleEnvironment();
        const QByteArray style = environment ? archivedStyle(environment->styleWithName(customName)) : QByteArray();
        if (!style.isEmpty())
            set.insert(VLStyleArchiveKey, style);
    }
    return set;
}

QVariantMap VLEntry::stylesDictionary() const
{
    VLEntryStyleEnvironment *environment = styleEnvironment();
    const VLEntryDisplayConfig *config = environment ? environment->currentConfig() : nullptr;
    const QString viewName = config ? config->name() : (m_project ? m_project->currentViewName() : QString());
    const bool hasTable = config && config->hasTables();
    return styleSetForView(viewName, hasTable, hasTable ? config->currentTableName() : QString());
}

void VLEntry::applyStyleSet(
    const QVariantMap &styles, const QString &viewName, bool hasTable, const QString &table, bool addCustomStyles)
{
    VLEntryStyleEnvironment *environment = styleEnvironment();
    if (hasTable) {
        const QHash<QString, VLEntryStylePtr> cells
            = unarchivedStyles(environment, styles.value(VLCellStylesArchiveKey));
        if (cells.isEmpty())
            resetCellStylesOfTable(table, viewName, false);
        else
            setCellStyles(cells, table, viewName, VLChange::None);
    }
    setBarStyle(unarchivedStyle(environment, styles.value(VLBarStyleArchiveKey)), viewName);
    setBoxStyle(unarchivedStyle(environment, styles.value(VLBoxStyleArchiveKey)), viewName);
    QString customName = styles.value(VLCustomStyleNameKey).toString();
    if (addCustomStyles && !customName.isEmpty() && environment && !environment->styleWithName(customName)) {
        // The set comes from another document: bring its style along once.
        if (VLEntryStylePtr style = unarchivedStyle(environment, styles.value(VLStyleArchiveKey))) {
            const QString key = environment->addCustomStyle(style);
            if (!key.isEmpty())
                customName = key;
        }
    }
    setCustomStyleName(customName, viewName, VLChange::None);
}

void VLEntry::setStylesDictionary(const QVariantMap &styles)
{
    VLEntryStyleEnvironment *environment = styleEnvironment();
    const VLEntryDisplayConfig *config = environment ? environment->currentConfig() : nullptr;
    const QString viewName = config ? config->name() : (m_project ? m_project->currentViewName() : QString());
    const bool hasTable = config && config->hasTables();
    const QString table = hasTable ? config->currentTableName() : QString();

    QVariantMap undoSet = styleSetForView(viewName, hasTable, table);
    undoSet.insert(VLViewNameKey, viewName);
    if (hasTable)
        undoSet.insert(VLTableNameKey, table);
    applyStyleSet(styles, viewName, hasTable, table, true);
    if (m_registerUndo) {
        registerFormattingUndo([undoSet](VLEntry *entry) { entry->_undoSetStylesDictionary(undoSet); },
            QStringLiteral("VLUndoActionSetEntryStyles"));
    }
    if (m_notify)
        postEntryNotification(VLEntryStyleDidChangeNotification);
}

void VLEntry::_undoSetStylesDictionary(const QVariantMap &styles)
{
    const QString viewName = styles.value(VLViewNameKey).toString();
    const QString table = styles.value(VLTableNameKey).toString();
    const bool hasTable = !table.isEmpty();
    QVariantMap redoSet = styleSetForView(viewName, hasTable, table);
    redoSet.insert(VLViewNameKey, viewName);
    if (hasTable)
        redoSet.insert(VLTableNameKey, table);
    applyStyleSet(styles, viewName, hasTable, table, false);
    registerFormattingUndo([redoSet](VLEntry *entry) { entry->_undoSetStylesDictionary(redoSet); }, QString());
    postEntryNotification(VLEntryStyleDidChangeNotification);
}

// ---- Custom styles ----

void VLEntry::didRemoveCustomStyle(const QString &styleName)
{
    if (!m_styleValues)
        return;
    for (auto it = m_styleValues->customStyles.begin(); it != m_styleValues->customStyles.end();) {
        if (*it == styleName)
            it = m_styleValues->customStyles.erase(it);
        else
            ++it;
    }
}

void VLEntry::didUndoCustomStyles(const QHash<QString, QString> &customStyles)
{
    if (m_styleValues || !customStyles.isEmpty())
        writableStyleValues().customStyles = customStyles;
}

// ---- Custom views ----

void VLEntry::willRemoveCustomView(const QString &viewName, VLEntryStyleUndoArray &entryArray)
{
    VLEntryStyleUndoDictionary kept;
    if (styleValues().customStyles.contains(viewName))
        kept.customStyle = styleValues().customStyles.value(viewName);
    if (styleValues().cellStyles.contains(viewName))
        kept.cellStyles.insert(viewName, styleValues().cellStyles.value(viewName));
    kept.barStyle = barStyle(viewName);
    kept.boxStyle = boxStyle(viewName);
    if (styleValues().rowHeights.contains(viewName))
        kept.rowHeights.insert(viewName, styleValues().rowHeights.value(viewName));
    if (kept.isEmpty())
        return;
    kept.entry = this;
    entryArray.append(kept);
}

void VLEntry::didRemoveCustomView(const QString &viewName)
{
    if (!m_styleValues)
        return;
    m_styleValues->customStyles.remove(viewName);
    m_styleValues->cellStyles.remove(viewName);
    m_styleValues->barStyles.remove(viewName);
    m_styleValues->boxStyles.remove(viewName);
    m_styleValues->rowHeights.remove(viewName);
}

void VLEntry::didAddCustomView(const QString &viewName, const VLEntryStyleUndoDictionary &undoDictionary)
{
    if (undoDictionary.customStyle)
        writableStyleValues().customStyles.insert(viewName, *undoDictionary.customStyle);
    for (auto table = undoDictionary.cellStyles.value(viewName).cbegin();
         table != undoDictionary.cellStyles.value(viewName).cend(); ++table) {
        const auto copies = copiesOf(*table);
        if (!copies.isEmpty())
            writableStyleValues().cellStyles[viewName].insert(table.key(), copies);
    }
    if (undoDictionary.barStyle)
        setBarStyle(undoDictionary.barStyle, viewName);
    if (undoDictionary.boxStyle)
        setBoxStyle(undoDictionary.boxStyle, viewName);
    const auto heights = undoDictionary.rowHeights.value(viewName);
    for (auto height = heights.cbegin(); height != heights.cend(); ++height) {
        if (m_styleValues || *height > 0)
            storeHeight(writableStyleValues().rowHeights, quint64(std::max<qint64>(*height, 0)), height.key(), viewName);
    }
}

template<class Dictionary> static void moveKey(Dictionary &dictionary, const QString &oldKey, const QString &newKey)
{
    if (oldKey == newKey || !dictionary.contains(oldKey))
        return;
    dictionary.insert(newKey, dictionary.take(oldKey));
}

void VLEntry::didRenameCustomView(const QString &oldName, const QString &newName)
{
    if (!m_styleValues)
        return;
    moveKey(m_styleValues->customStyles, oldName, newName);
    moveKey(m_styleValues->cellStyles, oldName, newName);
    moveKey(m_styleValues->barStyles, oldName, newName);
    moveKey(m_styleValues->boxStyles, oldName, newName);
    moveKey(m_styleValues->rowHeights, oldName, newName);
}

// ---- Custom tables ----

void VLEntry::willRemoveCustomTable(const QString &table, const QString &viewName, VLEntryStyleUndoArray &entryArray)
{
    VLEntryStyleUndoDictionary kept;
    const auto viewStyles = styleValues().cellStyles.value(viewName);
    if (viewStyles.contains(table))
        kept.cellStyles[viewName].insert(table, viewStyles.value(table));
    const auto viewHeights = styleValues().rowHeights.value(viewName);
    if (viewHeights.contains(table))
        kept.rowHeights[viewName].insert(table, viewHeights.value(table));
    if (kept.isEmpty())
        return;
    kept.entry = this;
    entryArray.append(kept);
}

void VLEntry::didRemoveCustomTable(const QString &table, const QString &viewName)
{
    if (!m_styleValues)
        return;
    auto view = m_styleValues->cellStyles.find(viewName);
    if (view != m_styleValues->cellStyles.end())
        view->remove(table);
    pruneCellStyles(m_styleValues->cellStyles, viewName);
    storeHeight(m_styleValues->rowHeights, 0, table, viewName);
}

void VLEntry::didAddCustomTable(
    const QString &table, const QString &viewName, const VLEntryStyleUndoDictionary &undoDictionary)
{
    const auto copies = copiesOf(undoDictionary.cellStyles.value(viewName).value(table));
    if (!copies.isEmpty())
        writableStyleValues().cellStyles[viewName].insert(table, copies);
    const qint64 height = undoDictionary.rowHeights.value(viewName).value(table);
    if (height > 0)
        storeHeight(writableStyleValues().rowHeights, quint64(height), table, viewName);
}

void VLEntry::didRenameCustomTable(const QString &oldName, const QString &newName, const QString &viewName)
{
    if (!m_styleValues)
        return;
    auto styles = m_styleValues->cellStyles.find(viewName);
    if (styles != m_styleValues->cellStyles.end())
        moveKey(*styles, oldName, newName);
    auto heights = m_styleValues->rowHeights.find(viewName);
    if (heights != m_styleValues->rowHeights.end())
        moveKey(*heights, oldName, newName);
}

// ---- Custom columns ----

void VLEntry::_addValue(const VLEntryStylePtr &value, VLEntryCellStyles &dictionary, const QString &column,
    const QString &table, const QString &viewName)
{
    dictionary[viewName][table].insert(column, value);
}

void VLEntry::willRemoveCustomColumn(const QString &column, VLEntryStyleUndoArray &entryArray)
{
    VLEntryStyleUndoDictionary kept;
    for (auto view = styleValues().cellStyles.cbegin(); view != styleValues().cellStyles.cend(); ++view) {
        for (auto table = view->cbegin(); table != view->cend(); ++table) {
            const VLEntryStylePtr style = table->value(column);
            if (style)
                _addValue(style, kept.cellStyles, column, table.key(), view.key());
        }
    }
    if (m_customColumnValues.contains(column))
        kept.customColumnValue = m_customColumnValues.value(column);
    if (kept.isEmpty())
        return;
    kept.entry = this;
    entryArray.append(kept);
}

void VLEntry::didRemoveCustomColumn(const QString &column)
{
    if (m_styleValues) {
        VLEntryCellStyles &cellStyles = m_styleValues->cellStyles;
        const QStringList views = cellStyles.keys();
        for (const QString &viewName : views) {
            auto &tables = cellStyles[viewName];
            for (auto table = tables.begin(); table != tables.end(); ++table)
                table->remove(column);
            pruneCellStyles(cellStyles, viewName);
        }
    }
    m_customColumnValues.remove(column);
}

void VLEntry::didAddCustomColumn(const QString &column, const VLEntryStyleUndoDictionary &undoDictionary)
{
    for (auto view = undoDictionary.cellStyles.cbegin(); view != undoDictionary.cellStyles.cend(); ++view) {
        for (auto table = view->cbegin(); table != view->cend(); ++table) {
            if (const VLEntryStylePtr style = table->value(column))
                _addValue(style->copyStyle(), writableStyleValues().cellStyles, column, table.key(), view.key());
        }
    }
    if (undoDictionary.customColumnValue)
        m_customColumnValues.insert(column, *undoDictionary.customColumnValue);
}

void VLEntry::willChangeTypeOfCustomColumn(const QString &column, VLEntryStyleUndoArray &entryArray)
{
    VLEntryStyleUndoDictionary kept;
    kept.entry = this;
    if (m_customColumnValues.contains(column))
        kept.customColumnValue = m_customColumnValues.value(column);
    entryArray.append(kept);
}

void VLEntry::didChangeTypeOfCustomColumn(const QString &column)
{
    // A value of the old type would not read as the new one.
    m_customColumnValues.remove(column);
}

void VLEntry::didUndoChangeTypeOfCustomColumn(const QString &column, const VLEntryStyleUndoDictionary &undoDictionary)
{
    if (undoDictionary.customColumnValue)
        m_customColumnValues.insert(column, *undoDictionary.customColumnValue);
    else
        m_customColumnValues.remove(column);
}
