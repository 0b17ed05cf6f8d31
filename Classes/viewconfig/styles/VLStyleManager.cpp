#include "VLStyleManager.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLProjectStyleEnvironment.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

namespace
{

const QString kAdd = QStringLiteral("add");
const QString kDelete = QStringLiteral("delete");
const QString kChange = QStringLiteral("change");

} // namespace

VLStyleManager::VLStyleManager(VLProject *document)
    : m_standardStyleNames(standardStyleKeys())
    , m_document(document)
{
    // Setting up the standard styles is no step to undo.
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo);
    for (const QString &key : std::as_const(m_standardStyleNames)) {
        StylePtr style = VLStyle::defaultStyleForEntryType(key);
        style->setDocument(m_document);
        m_standardStyles.insert(key, style);
    }
}

VLStyleManager::~VLStyleManager() = default;

// ---- Lookups ----

QList<VLStyleManager::StylePtr> VLStyleManager::sortedCustomStyles() const
{
    QList<StylePtr> styles = m_customStyles.values();
    std::stable_sort(styles.begin(), styles.end(), &VLStyle::compareName);
    return styles;
}

VLStyleManager::StylePtr VLStyleManager::styleWithName(const QString &key) const
{
    return isCustomStyleKey(key) ? m_customStyles.value(key) : m_standardStyles.value(key);
}

// ---- Undo and notifications ----

VLUndoManager *VLStyleManager::undoManager() const
{
    return m_document ? m_document->documentUndoManager() : nullptr;
}

void VLStyleManager::registerUndoStep(std::function<void()> inverse, const QString &actionKey)
{
    VLUndoManager *manager = undoManager();
    if (!manager)
        return;
    manager->registerUndo(this, std::move(inverse));
    if (!actionKey.isEmpty())
        manager->setActionName(VLLocalizedString(VLUndoActionStringTable, actionKey));
}

void VLStyleManager::post(const QString &name, const QVariantMap &userInfo) const
{
    VLNotificationCenter::defaultCenter().postNotification(
        name, m_document ? m_document->notificationObject() : nullptr, userInfo);
}

void VLStyleManager::postAdded(const QString &key, const StylePtr &style) const
{
    post(VLNumberOfStylesDidChangeNotification,
        { { VLStyleKeyUserInfoKey, key }, { VLStyleUserInfoKey, QVariant::fromValue(style) }, { VLActionUserInfoKey, kAdd } });
}

// ---- Adding ----

QString VLStyleManager::addCustomStyle(const StylePtr &style)
{
    if (!style)
        return QString();
    QString key = style->key();
    if (key.isEmpty())
        key = newCustomStyleKey();
    else if (m_customStyles.contains(key) || !isCustomStyleKey(key))
        return QString();
    style->setDocument(m_document);
    style->setKey(key);
    insertCustomStyle(style, QStringLiteral("VLUndoActionAddCustomStyle"));
    return key;
}

QString VLStyleManager::keyForDroppedStyle(const StylePtr &style)
{
    if (!style)
        return QString();
    const QString key = style->key();
    const StylePtr local = key.isEmpty() ? nullptr : styleWithName(key);
    // This document's own style, one of the same name that looks the same,
    // or a standard style every document has.
    if (local && (local == style || (local->name() == style->name() && local->isEqual(*style)) || !isCustomStyleKey(key)))
        return key;
    StylePtr copy = style->copy();
    if (local) {
        // Another look under a key this document uses: a key of its own.
        const VLUpdateScope quiet(copy.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
        copy->setKey(QString());
    }
    return addCustomStyle(copy);
}

VLStyleManager::StylePtr VLStyleManager::addNewCustomStyle()
{
    return addNewCustomStyleBasedOn(nullptr);
}

VLStyleManager::StylePtr VLStyleManager::addNewCustomStyleBasedOn(const StylePtr &base)
{
    StylePtr style = base ? base->copy() : VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    style->setDocument(m_document);
    {
        // Naming and keying the new style is part of adding it, not a step of its own.
        const VLUpdateScope quiet(style.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
        style->setName(VLLocalizedString(VLLibrariesStringTable, QStringLiteral("NewStyle"), QStringLiteral("New Style")));
        style->setKey(newCustomStyleKey());
    }
    insertCustomStyle(style, QStringLiteral("VLUndoActionAddCustomStyle"));
    return style;
}

void VLStyleManager::insertCustomStyle(const StylePtr &style, const QString &actionKey)
{
    const QString key = style->key();
    m_customStyles.insert(key, style);
    if (m_registerUndo)
        registerUndoStep([this, key]() { undoAddCustomStyle(key); }, actionKey);
    if (m_notify)
        postAdded(key, style);
}

void VLStyleManager::undoAddCustomStyle(const QString &key)
{
    // Entries cannot have used a style that was only just added.
    const StylePtr style = m_customStyles.take(key);
    if (!style)
        return;
    registerUndoStep([this, style]() { redoAddCustomStyle(style); }, QString());
    post(VLNumberOfStylesDidChangeNotification, { { VLActionUserInfoKey, kDelete } });
}

void VLStyleManager::redoAddCustomStyle(const StylePtr &style)
{
    const QString key = style->key();
    m_customStyles.insert(key, style);
    registerUndoStep([this, key]() { undoAddCustomStyle(key); }, QString());
    postAdded(key, style);
}

// ---- Removing ----

QList<VLEntry *> VLStyleManager::entries() const
{
    QList<VLEntry *> result;
    if (!m_document)
        return result;
    for (const auto &task : m_document->tasks())
        result.append(task.get());
    for (const auto &resource : m_document->resources())
        result.append(resource.get());
    for (const auto &assignment : m_document->assignments())
        result.append(assignment.get());
    return result;
}

VLStyleManager::CustomStyleUndo VLStyleManager::customStyleUndo(const QString &key) const
{
    CustomStyleUndo undo { key, m_customStyles.value(key), {} };
    for (VLEntry *entry : entries())
        undo.entries.append({ entry, entry->customStyleUndoDict() });
    return undo;
}

void VLStyleManager::removeCustomStyle(const QString &key)
{
    if (!m_customStyles.contains(key))
        return;
    const CustomStyleUndo undo = customStyleUndo(key);
    if (m_registerUndo)
        registerUndoStep([this, undo]() { restoreCustomStyle(undo); }, QStringLiteral("VLUndoActionRemoveCustomStyle"));
    m_customStyles.remove(key);
    for (VLEntry *entry : entries())
        entry->didRemoveCustomStyle(key);
    if (m_notify)
        post(VLNumberOfStylesDidChangeNotification, { { VLActionUserInfoKey, kDelete } });
}

void VLStyleManager::restoreCustomStyle(const CustomStyleUndo &undo)
{
    m_customStyles.insert(undo.key, undo.style);
    const CustomStyleUndo redo = customStyleUndo(undo.key);
    for (const auto &[entry, customStyles] : undo.entries)
        entry->didUndoCustomStyles(customStyles);
    registerUndoStep([this, redo]() { removeRestoredCustomStyle(redo); }, QString());
    postAdded(undo.key, undo.style);
}

void VLStyleManager::removeRestoredCustomStyle(const CustomStyleUndo &undo)
{
    const CustomStyleUndo restore = customStyleUndo(undo.key);
    m_customStyles.remove(undo.key);
    for (const auto &[entry, customStyles] : undo.entries)
        entry->didUndoCustomStyles(customStyles);
    registerUndoStep([this, restore]() { restoreCustomStyle(restore); }, QString());
    post(VLNumberOfStylesDidChangeNotification, { { VLActionUserInfoKey, kDelete } });
}

// ---- Updating ----

void VLStyleManager::applyStyle(const StylePtr &target, const StylePtr &source)
{
    // The target stays filed under its key; a standard style also keeps the
    // name of its row type.
    const QString key = target->key();
    const QString name = target->name();
    target->updateValues(*source);
    target->setKey(key);
    if (!target->isCustomStyle()) {
        const VLUpdateScope quiet(target.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
        target->setName(name);
    }
}

void VLStyleManager::updateStyle(const StylePtr &target, const StylePtr &source)
{
    if (!target || !source)
        return;
    const StylePtr before = target->copy();
    applyStyle(target, source);
    if (m_registerUndo)
        registerUndoStep([this, target, before]() { undoUpdateStyle(target, before); },
            QStringLiteral("VLUndoActionChangeStyle"));
    if (m_notify)
        post(VLStylesDidChangeNotification,
            { { VLStyleKeyUserInfoKey, target->key() }, { VLStyleUserInfoKey, QVariant::fromValue(target) },
                { VLActionUserInfoKey, kChange } });
}

void VLStyleManager::undoUpdateStyle(const StylePtr &target, const StylePtr &source)
{
    const StylePtr before = target->copy();
    applyStyle(target, source);
    registerUndoStep([this, target, before]() { undoUpdateStyle(target, before); }, QString());
    post(VLStylesDidChangeNotification,
        { { VLStyleKeyUserInfoKey, target->key() }, { VLStyleUserInfoKey, QVariant::fromValue(target) },
            { VLActionUserInfoKey, kChange } });
}

void VLStyleManager::changeFontFamily(const QString &family)
{
    VLUndoManager *manager = undoManager();
    if (manager)
        manager->beginUndoGrouping();
    for (const QString &key : std::as_const(m_standardStyleNames)) {
        if (const StylePtr style = m_standardStyles.value(key))
            style->changeFontFamily(family);
    }
    for (const StylePtr &style : sortedCustomStyles())
        style->changeFontFamily(family);
    if (manager) {
        manager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionChangeFontFamily")));
        manager->endUndoGrouping();
    }
}

// ---- Archive ----

void VLStyleManager::saveStylesWithCoder(VLArchiveEncoder &coder) const
{
    const auto archived = [](const QHash<QString, StylePtr> &styles) {
        QVariantMap map;
        for (auto it = styles.cbegin(); it != styles.cend(); ++it)
            map.insert(it.key(), VLCoding::toVariant(*it));
        return map;
    };
    coder.encodeVariant(VLStyleManagerStandardStylesKey, archived(m_standardStyles));
    coder.encodeVariant(VLStyleManagerCustomStylesKey, archived(m_customStyles));
}

void VLStyleManager::loadStylesWithCoder(VLArchiveDecoder &coder)
{
    // Entries of another kind are dropped; a style is filed under the key
    // of the dictionary it comes from, which it is given as its own.
    const auto decoded = [this, &coder](const QString &dictionaryKey) {
        QHash<QString, StylePtr> styles;
        const QVariantMap map = coder.decodeVariant(dictionaryKey).toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            StylePtr style = VLCoding::fromVariant<VLStyle>(*it);
            if (!style)
                continue;
            style->setKey(it.key());
            style->setDocument(m_document);
            styles.insert(it.key(), style);
        }
        return styles;
    };
    QHash<QString, StylePtr> custom = decoded(VLStyleManagerCustomStylesKey);
    for (auto it = custom.begin(); it != custom.end();) {
        if (isCustomStyleKey(it.key()))
            ++it;
        else
            it = custom.erase(it);
    }
    if (!custom.isEmpty())
        m_customStyles = custom;
    const QHash<QString, StylePtr> standard = decoded(VLStyleManagerStandardStylesKey);
    for (auto it = standard.cbegin(); it != standard.cend(); ++it) {
        if (m_standardStyles.contains(it.key()))
            m_standardStyles.insert(it.key(), *it);
    }
}

VLEntryStyleEnvironment *VLStyleManager::entryStyleEnvironment()
{
    if (!m_entryStyleEnvironment && m_document)
        m_entryStyleEnvironment = std::make_unique<VLProjectStyleEnvironment>(*m_document);
    return m_entryStyleEnvironment.get();
}
