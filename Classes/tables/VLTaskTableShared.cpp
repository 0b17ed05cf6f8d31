#include "VLTaskTableShared.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnPasteboardData.h"
#include "VLCopiedEntries.h"
#include "VLEntry.h"
#include "VLEntryPasteboardData.h"
#include "VLException.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLSmallSystemFont.h"
#include "VLStringExtensions.h"
#include "VLTextGridCell.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <QtCore/QDataStream>
#include <QtCore/QMimeData>
#include <QtGui/QCursor>
#include <QtGui/QDropEvent>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <cmath>

namespace VLEntryTables {

QString text(const char *key, const char *fallback)
{
    return VLLocalizedString(stringTable, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

namespace {

// Shows the alternates of a menu instead of the items above them while Alt is
// held, and the plain items again when it is let go.
class EntryTableMenuAlternates : public QObject
{
public:
    explicit EntryTableMenuAlternates(QMenu *menu)
        : QObject(menu)
        , m_menu(menu)
    {
        menu->installEventFilter(this);
        QObject::connect(menu, &QMenu::aboutToShow, this,
            [this] { show(QApplication::queryKeyboardModifiers() == Qt::AltModifier); });
    }

    void show(bool alternates)
    {
        const QList<QAction *> actions = m_menu->actions();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QAction *action = actions.at(i);
            const bool isAlternate = action->property("VLAlternate").toBool();
            const bool hasAlternate = i + 1 < actions.size() && actions.at(i + 1)->property("VLAlternate").toBool();
            if (isAlternate)
                action->setVisible(alternates);
            else if (hasAlternate)
                action->setVisible(!alternates);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Alt)
                show(event->type() == QEvent::KeyPress);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMenu *m_menu;
};

} // namespace

void fillMenu(QMenu *menu, const MenuItem *items, std::size_t count, const PerformAction &perform,
    const ValidateAction &validate)
{
    menu->setFont(VLSmallSystemFont());
    bool hasAlternates = false;
    for (std::size_t i = 0; i < count; ++i) {
        const MenuItem &item = items[i];
        if (!item.key) {
            menu->addSeparator();
            continue;
        }
        if (item.submenu) {
            QMenu *submenu = menu->addMenu(text(item.key, item.fallback));
            fillMenu(submenu, item.submenu, item.submenuCount, perform, validate);
            continue;
        }
        QAction *action = menu->addAction(text(item.key, item.fallback));
        const QString name = item.action ? QString::fromLatin1(item.action) : QString();
        const int tag = item.tag;
        action->setProperty("VLAction", name);
        action->setProperty("VLTag", tag);
        action->setProperty("VLAlternate", item.alternate);
        hasAlternates = hasAlternates || item.alternate;
        if (!name.isEmpty())
            QObject::connect(action, &QAction::triggered, menu, [perform, name, tag] { perform(name, tag); });
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, validate] {
        for (QAction *action : menu->actions()) {
            const QString name = action->property("VLAction").toString();
            if (!name.isEmpty())
                action->setEnabled(validate(name, action->property("VLTag").toInt()));
        }
    });
    if (hasAlternates)
        (new EntryTableMenuAlternates(menu))->show(false);
}

bool commandForKey(const QKeyEvent *event, QString *action, int *tag)
{
    struct KeyCommand {
        QKeySequence keys;
        const char *action;
        int tag;
    };
    const KeyCommand commands[] = {
        { QKeySequence::Copy, "copy", 0 },
        { QKeySequence::Paste, "paste", 0 },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), "paste", 1 },
        { QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Right), "tasksIndent", 0 },
        { QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Left), "tasksOutdent", 0 },
        { QKeySequence(Qt::CTRL | Qt::Key_F2), "tasksLink", 0 },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), "tasksUnlink", 0 },
    };
    const QKeySequence pressed(event->keyCombination());
    for (const KeyCommand &command : commands) {
        if (pressed == command.keys || (command.keys == QKeySequence(QKeySequence::Copy) && event->matches(QKeySequence::Copy))
            || (command.keys == QKeySequence(QKeySequence::Paste) && event->matches(QKeySequence::Paste))) {
            *action = QString::fromLatin1(command.action);
            *tag = command.tag;
            return true;
        }
    }
    return false;
}

qint64 insertRow(const VLGridView &grid, bool below)
{
    qint64 row = grid.entryCount();
    bool fromSelection = false;
    if (!grid.selectedEntries().empty()) {
        row = *grid.selectedEntries().rbegin();
        fromSelection = true;
    } else if (!grid.selectedCells().empty()) {
        qint64 cellRow = 0;
        qint64 column = 0;
        if (grid.getRowColumnForCellIndex(&cellRow, &column, *grid.selectedCells().begin())) {
            row = cellRow;
            fromSelection = true;
        }
    }
    if (below && fromSelection)
        ++row;
    return row;
}

bool insertsBelow(int tag, bool altAlone)
{
    return tag == 1 || altAlone;
}

qint64 pasteStartRow(const VLGridView &grid)
{
    if (!grid.selectedEntries().empty())
        return *grid.selectedEntries().begin();
    if (!grid.selectedCells().empty()) {
        qint64 row = 0;
        qint64 column = 0;
        if (grid.getRowColumnForCellIndex(&row, &column, *grid.selectedCells().begin()))
            return row;
    }
    return -1;
}

QVariantList pasteFieldMappings(const VLGridView &grid, const QString &text)
{
    qsizetype scan = 0;
    const QString first = getNextCSVLineWithScanPos(text, scan, QString(), QStringLiteral("\t"));
    const qsizetype fields = first.isNull() ? 0 : first.count(QLatin1Char('\t')) + 1;
    qint64 from = 0;
    if (grid.selectedEntries().empty() && !grid.selectedCells().empty()) {
        qint64 row = 0;
        if (!grid.getRowColumnForCellIndex(&row, &from, *grid.selectedCells().begin()))
            from = 0;
    }
    QVariantList mappings;
    const auto &cells = grid.dataCells();
    for (qint64 column = std::max<qint64>(from, 0); column < qint64(cells.size()) && mappings.size() < fields; ++column) {
        const auto &cell = cells[size_t(column)];
        mappings.append(cell ? VLGridView::columnNameForCopyAndPaste(cell->identifier()) : QString());
    }
    return mappings;
}

std::set<qint64> rowsOfSelection(const VLGridView &grid)
{
    if (!grid.selectedEntries().empty())
        return { grid.selectedEntries().begin(), grid.selectedEntries().end() };
    std::set<qint64> rows;
    for (const qint64 cell : grid.selectedCells()) {
        qint64 row = 0;
        qint64 column = 0;
        if (grid.getRowColumnForCellIndex(&row, &column, cell))
            rows.insert(row);
    }
    return rows;
}

void applyRowHeight(VLGridView &grid, VLRowInfo &info, const QString &table, const QString &viewName)
{
    VLEntry *entry = info.entry();
    info.updateMinHeight();
    const quint32 minimum = info.minimumRowHeight();
    quint32 height = info.customRowHeight();
    if (height == 0 && entry) {
        const quint64 stored = entry->rowHeightForTable(table, viewName);
        if (stored != 0) {
            height = quint32(std::min<quint64>(stored, VLRowInfo::maximumRowHeight));
        } else {
            const double needed = grid.getMaxTextHeightForRowInfo(&info);
            height = quint32(std::clamp(needed, 0.0, double(VLRowInfo::maximumRowHeight)));
            height = std::max(height, minimum);
            entry->setRowHeight(height == minimum ? 0 : height, table, viewName, VLChange::None);
        }
    }
    height = std::max(height, minimum);
    info.setRowHeight(height);
    info.setScaledRowHeight(quint32(std::ceil(double(height) * grid.scaleFactor())));
}

QList<std::shared_ptr<VLEntryPasteboardData>> copiedRecords(const QMimeData *data, const QString &type)
{
    QList<std::shared_ptr<VLEntryPasteboardData>> records;
    if (!data || !data->hasFormat(type))
        return records;
    VLArchiveClassRegistry classes;
    classes.registerClass<VLEntryPasteboardData>(QStringLiteral("VLEntryPasteboardData"));
    classes.registerClass<VLColumnPasteboardData>(QStringLiteral("VLColumnPasteboardData"));
    try {
        VLArchiveDecoder decoder(data->data(type));
        decoder.setClassRegistry(&classes);
        const QVariant root = decoder.decodeVariant(VLArchiveEncoder::rootKey);
        decoder.finishDecoding();
        for (const QVariant &item : root.toList()) {
            if (auto record = VLCoding::fromVariant<VLEntryPasteboardData>(item))
                records.append(record);
        }
    } catch (const VLException &) {
        // Another program may have put anything under the type.
        records.clear();
    }
    return records;
}

QStringList rowIdentifiers(const QByteArray &data)
{
    // A drag writes its items as a serialized list of byte arrays: a count,
    // then each item with its length. The count must fit the bytes there
    // are before a list is made for it: a copy's text lines read as a
    // count would ask for gigabytes.
    QList<QByteArray> items;
    QDataStream stream(data);
    quint32 count = 0;
    stream >> count;
    if (stream.status() == QDataStream::Ok && count <= quint32(data.size() - sizeof(count)) / sizeof(quint32)) {
        for (quint32 item = 0; item < count && stream.status() == QDataStream::Ok; ++item) {
            QByteArray bytes;
            stream >> bytes;
            items.append(bytes);
        }
    }
    if (stream.status() == QDataStream::Ok && stream.atEnd() && !items.isEmpty()) {
        QStringList names;
        for (const QByteArray &item : items)
            names.append(QString::fromUtf8(item).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        return names;
    }
    return QString::fromUtf8(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<std::shared_ptr<VLEntry>> copiedEntriesForIdentifiers(const QByteArray &identifiers)
{
    const QStringList names = rowIdentifiers(identifiers);
    const QList<std::shared_ptr<VLEntry>> listed = VLCopiedEntries::entries();
    QList<std::shared_ptr<VLEntry>> entries;
    for (const QString &name : names) {
        for (const std::shared_ptr<VLEntry> &entry : listed) {
            if (entry->pasteboardIdentifier() == name.trimmed()) {
                entries.append(entry);
                break;
            }
        }
    }
    return entries;
}

qint64 dropRow(const VLGridView &grid, const QDropEvent *event, bool belowGivesRowCount)
{
    QPointF location = grid.mapFromGlobal(QCursor::pos());
    if (event && !grid.rect().contains(location.toPoint()))
        location = event->position();
    const qint64 row = grid.rowIndexAtPoint(location);
    if (row != VLGridNotFound)
        return row;
    const qint64 rows = grid.rowCount();
    if (rows == 0 || location.y() >= grid.rectForRow(rows - 1).bottom())
        return belowGivesRowCount ? rows : (rows == 0 ? 0 : -1);
    return -1;
}

bool dropComesFromWindow(const VLGridView &grid, const QDropEvent *event)
{
    const auto *source = event ? qobject_cast<const QWidget *>(event->source()) : nullptr;
    return source && source->window() == grid.window();
}

bool dropComesFromIndicator(const VLGridView &grid, const QDropEvent *event)
{
    return event && event->source() && event->source() == static_cast<const QObject *>(grid.indikatorView());
}

Batch::Batch(VLProject *project, bool openUndoGroup)
    : m_project(project)
{
    m_scope = std::make_unique<VLUpdateScope>(project,
        VLUpdateMode::MultipleTasks | VLUpdateMode::MultipleResources | VLUpdateMode::MultipleAssignments
            | VLUpdateMode::NoNotify);
    if (openUndoGroup && project && project->documentUndoManager()) {
        m_undoManager = project->documentUndoManager();
        m_undoManager->beginUndoGrouping();
    }
}

Batch::~Batch()
{
    finish();
}

void Batch::finish()
{
    m_scope.reset();
    if (m_undoManager) {
        m_undoManager->endUndoGrouping();
        m_undoManager = nullptr;
    }
}

void ValueWalk::run(std::shared_ptr<Batch> batch, NextStep next, PrepareValue prepare, Finish finish,
    qint64 initialUpdateCount)
{
    auto walk = std::shared_ptr<ValueWalk>(new ValueWalk);
    walk->m_batch = std::move(batch);
    walk->m_next = std::move(next);
    walk->m_prepare = std::move(prepare);
    walk->m_finish = std::move(finish);
    walk->m_updateCount = initialUpdateCount;
    walk->advance();
}

void ValueWalk::advance()
{
    while (!m_finished) {
        const qsizetype valueCount = m_step.entry && m_step.record ? m_step.record->columnData().size() : 0;
        if (m_valueIndex >= valueCount) {
            m_step = WalkStep();
            m_valueIndex = 0;
            if (!m_next(m_step)) {
                m_finished = true;
                if (m_batch)
                    m_batch->finish();
                m_batch.reset();
                if (m_finish)
                    m_finish(m_updateCount);
                return;
            }
            if (m_step.isNew)
                ++m_updateCount;
            continue;
        }
        const auto &column = m_step.record->columnData().at(m_valueIndex++);
        if (!column)
            continue;
        const QString identifier = column->columnIdentifier();
        // Only what the user could type into the entry is written: a copied
        // read-only column (IDs, computed values) changes nothing.
        if (identifier.isEmpty() || !m_step.entry->isFieldEditable(identifier))
            continue;
        const QVariant value = m_prepare ? m_prepare(m_step.entry, identifier, column->value()) : column->value();
        const VLChangeOptions options = m_step.isNew ? VLChangeOptions(VLChange::None) : VLChange::RegisterUndo;
        m_inWrite = true;
        m_completedInWrite = false;
        const std::shared_ptr<ValueWalk> self = shared_from_this();
        const bool accepted = m_step.entry->setValue(
            value, identifier, options, [self](bool written) { self->completed(written); });
        m_inWrite = false;
        // A refused value, or one written at once, goes on with the next
        // value here; a value waiting for the user goes on from its
        // completion.
        if (!accepted || m_completedInWrite)
            continue;
        return;
    }
}

void ValueWalk::completed(bool written)
{
    if (written)
        ++m_updateCount;
    if (m_inWrite) {
        m_completedInWrite = true;
        return;
    }
    advance();
}

} // namespace VLEntryTables
