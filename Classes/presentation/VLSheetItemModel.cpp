#include "VLSheetItemModel.h"

#include "VLAssignment.h"
#include "VLChangeOptions.h"
#include "VLColumnDescription.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocumentSignals.h"
#include "VLEntry.h"
#include "VLFilterDescription.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QtCore/QHash>

#include <algorithm>
#include <optional>

namespace {

// The values a recalculation writes into a row, hashed.
size_t VLSheetScheduleHash(const VLEntry &entry)
{
    if (const auto *task = dynamic_cast<const VLTask *>(&entry)) {
        return qHashMulti(0, task->start(), task->finish(), task->duration(), task->actualDuration(), task->work(),
            task->actualWork(), task->cost(), task->lateStart(), task->lateFinish(), task->totalSlack(),
            task->freeSlack(), task->critical(), task->overAllocated(), task->percentComplete());
    }
    if (const auto *resource = dynamic_cast<const VLResource *>(&entry)) {
        return qHashMulti(0, resource->work(), resource->actualWork(), resource->cost(), resource->overAllocated(),
            resource->peakUnits(), resource->start(), resource->finish());
    }
    return 0;
}

// The positions of `whole` that `part` leaves out when it is `whole` with
// elements left out (both in the same order); none otherwise.
template<class List, class Same>
std::optional<std::vector<int>> VLSheetLeftOut(const List &part, const List &whole, Same same)
{
    std::vector<int> leftOut;
    size_t at = 0;
    for (size_t index = 0; index < whole.size(); ++index) {
        if (at < part.size() && same(part[at], whole[index]))
            ++at;
        else
            leftOut.push_back(int(index));
    }
    if (at != part.size())
        return std::nullopt;
    return leftOut;
}

// Runs of consecutive numbers in an ascending list, as (first, last).
std::vector<std::pair<int, int>> VLSheetRuns(const std::vector<int> &ascending)
{
    std::vector<std::pair<int, int>> runs;
    for (const int value : ascending) {
        if (!runs.empty() && runs.back().second + 1 == value)
            runs.back().second = value;
        else
            runs.emplace_back(value, value);
    }
    return runs;
}

} // namespace

VLSheetItemModel::VLSheetItemModel(VLDocumentSignals *documentSignals, const QString &viewName, QObject *parent)
    : QAbstractItemModel(parent)
    , m_signals(documentSignals)
    , m_viewName(viewName)
{
    resetAll();
    if (!documentSignals)
        return;
    VLDocumentSignals *s = documentSignals;
    // The rows: every change of the shown set is posted as one of these
    // (a command, a filter, a switch of view that filters the rows anew).
    connect(s, &VLDocumentSignals::taskListChanged, this, &VLSheetItemModel::syncRows);
    // A filter or another view may also show or hide the project summary
    // row, which moves every task's level.
    connect(s, &VLDocumentSignals::filterChanged, this, &VLSheetItemModel::syncRowsAndLevels);
    connect(s, &VLDocumentSignals::currentViewChanged, this, &VLSheetItemModel::syncRowsAndLevels);
    connect(s, &VLDocumentSignals::resourceListChanged, this, &VLSheetItemModel::syncRows);

    // The columns: the view's current table and its lists.
    connect(s, &VLDocumentSignals::columnsChanged, this, &VLSheetItemModel::syncColumns);
    connect(s, &VLDocumentSignals::columnMoved, this, &VLSheetItemModel::syncColumns);
    connect(s, &VLDocumentSignals::customColumnsChanged, this, &VLSheetItemModel::syncColumns);
    connect(s, &VLDocumentSignals::tableListChanged, this, &VLSheetItemModel::syncColumns);
    connect(s, &VLDocumentSignals::displayConfigChanged, this, [this](VLContentViewDisplayConfig *config) {
        if (!config || isOwnConfig(config))
            syncColumns();
    });
    connect(s, &VLDocumentSignals::columnChanged, this, &VLSheetItemModel::columnChanged);
    connect(s, &VLDocumentSignals::customViewRenamed, this, &VLSheetItemModel::configRenamed);
    connect(s, &VLDocumentSignals::viewListChanged, this, [this]() {
        // A removed view leaves no columns; one added again under the name
        // brings its own.
        syncColumns();
    });

    // The values.
    connect(s, &VLDocumentSignals::taskChanged, this, [this](VLTask *task) {
        if (m_kind == Kind::Tasks)
            syncRows();
        entriesChanged({ task }, task == nullptr);
    });
    connect(s, &VLDocumentSignals::resourceChanged, this, [this](VLResource *resource) {
        if (m_kind == Kind::Resources)
            syncRows();
        entriesChanged({ resource }, resource == nullptr);
    });
    // An assignment shows in its task's and its resource's rows (work, cost,
    // resource names); what else it moved, the schedule tells.
    connect(s, &VLDocumentSignals::assignmentChanged, this, [this](VLAssignment *assignment) {
        if (assignment)
            entriesChanged({ assignment->task(), assignment->resource() }, false);
        else
            entriesChanged({}, true);
    });
    connect(s, &VLDocumentSignals::assignmentListChanged, this, [this]() {
        syncRows();
        entriesChanged({}, true);
    });
    connect(s, &VLDocumentSignals::linksChanged, this, &VLSheetItemModel::linksChanged);
    // Texts of every row follow these: calendars, formats, the currency.
    for (const auto signal : { &VLDocumentSignals::calendarsChanged, &VLDocumentSignals::calendarListChanged,
             &VLDocumentSignals::projectInfoChanged, &VLDocumentSignals::projectOptionsChanged })
        connect(s, signal, this, [this]() { entriesChanged({}, true); });
}

VLSheetItemModel::~VLSheetItemModel() = default;

// ---- What the model shows ----

VLProject *VLSheetItemModel::currentProject() const
{
    return m_signals ? m_signals->project() : nullptr;
}

VLContentViewDisplayConfig *VLSheetItemModel::config() const
{
    VLPresentation *presentation = VLPresentation::ofPlan(currentProject());
    return presentation ? presentation->displayConfigForViewWithName(m_viewName) : nullptr;
}

bool VLSheetItemModel::isOwnConfig(const VLContentViewDisplayConfig *config) const
{
    return config && config == this->config();
}

std::vector<VLSheetItemModel::Row> VLSheetItemModel::currentRows() const
{
    std::vector<Row> rows;
    VLProject *project = currentProject();
    if (!project)
        return rows;
    const auto take = [&rows](const auto &entries) {
        rows.reserve(size_t(entries.size()));
        for (const auto &entry : entries)
            rows.push_back({ entry.get(), entry, VLSheetScheduleHash(*entry) });
    };
    if (m_kind == Kind::Tasks)
        take(project->visibleTasks());
    else if (m_kind == Kind::Resources)
        take(project->visibleResources());
    return rows;
}

VLSheetItemModel::ColumnList VLSheetItemModel::currentColumns() const
{
    const auto *grid = dynamic_cast<const VLGridViewDisplayConfig *>(config());
    if (!grid)
        return {};
    return grid->columnsForTableWithName(grid->currentTableName()).value_or(ColumnList());
}

VLEntry *VLSheetItemModel::entryAtRow(int row) const
{
    return liveEntry(row);
}

VLEntry *VLSheetItemModel::liveEntry(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size() || projectReplaced())
        return nullptr;
    // An entry the plan let go of while it posted nothing (a quiet load)
    // reads as no row until the next reload.
    return m_rows[size_t(row)].alive.expired() ? nullptr : m_rows[size_t(row)].entry;
}

int VLSheetItemModel::rowOfEntry(const VLEntry *entry) const
{
    if (!entry)
        return -1;
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [entry](const Row &row) { return row.entry == entry; });
    return found == m_rows.cend() ? -1 : int(found - m_rows.cbegin());
}

VLColumnDescription *VLSheetItemModel::columnAt(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).get() : nullptr;
}

// ---- Following the core ----

bool VLSheetItemModel::projectReplaced() const
{
    return currentProject() != m_project;
}

void VLSheetItemModel::reload()
{
    resetAll();
}

void VLSheetItemModel::resetAll()
{
    beginResetModel();
    m_project = currentProject();
    const VLContentViewDisplayConfig *config = this->config();
    const VLFilterType filterType = config ? config->filterType() : VLNoFilterType;
    m_kind = filterType == VLFilterDescription::TaskFilter  ? Kind::Tasks
        : filterType == VLFilterDescription::ResourceFilter ? Kind::Resources
                                                             : Kind::None;
    m_rows = currentRows();
    m_columns = currentColumns();
    m_showsProjectSummary = m_project && m_project->showsProjectSummary();
    endResetModel();
}

void VLSheetItemModel::syncRows()
{
    if (projectReplaced()) {
        resetAll();
        return;
    }
    std::vector<Row> fresh = currentRows();
    const auto same = [](const Row &a, const Row &b) { return a.entry == b.entry; };
    if (std::equal(fresh.cbegin(), fresh.cend(), m_rows.cbegin(), m_rows.cend(), same))
        return;
    if (const auto removed = VLSheetLeftOut(fresh, m_rows, same)) {
        // Rows went: report each run of them, the lowest last, so that the
        // rows above a run keep their numbers while it is reported.
        const auto runs = VLSheetRuns(*removed);
        for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
            beginRemoveRows(QModelIndex(), run->first, run->second);
            m_rows.erase(m_rows.begin() + run->first, m_rows.begin() + run->second + 1);
            endRemoveRows();
        }
        return;
    }
    if (const auto inserted = VLSheetLeftOut(m_rows, fresh, same)) {
        // Rows came: each run goes in at its final place, the topmost first,
        // so that the rows above a run are already those of the new list.
        for (const auto &[first, last] : VLSheetRuns(*inserted)) {
            beginInsertRows(QModelIndex(), first, last);
            m_rows.insert(m_rows.begin() + first, fresh.begin() + first, fresh.begin() + last + 1);
            endInsertRows();
        }
        return;
    }
    // Re-ordered, or rows came and went at once (a filter, a sort, a move).
    beginResetModel();
    m_rows = std::move(fresh);
    endResetModel();
}

void VLSheetItemModel::syncRowsAndLevels()
{
    syncRows();
    if (m_kind != Kind::Tasks || !m_project || m_project->showsProjectSummary() == m_showsProjectSummary)
        return;
    m_showsProjectSummary = m_project->showsProjectSummary();
    entriesChanged({}, true);
}

void VLSheetItemModel::syncColumns()
{
    if (projectReplaced()) {
        resetAll();
        return;
    }
    ColumnList fresh = currentColumns();
    if (fresh == m_columns)
        return;
    const qsizetype oldCount = m_columns.size();
    const qsizetype newCount = fresh.size();
    // One column came or went, or moved: the grid's column commands.
    if (newCount == oldCount + 1 || newCount + 1 == oldCount) {
        const bool added = newCount > oldCount;
        const ColumnList &longer = added ? fresh : m_columns;
        const ColumnList &shorter = added ? m_columns : fresh;
        qsizetype at = 0;
        while (at < shorter.size() && shorter.at(at) == longer.at(at))
            ++at;
        if (std::equal(shorter.cbegin() + at, shorter.cend(), longer.cbegin() + at + 1)) {
            if (added) {
                beginInsertColumns(QModelIndex(), int(at), int(at));
                m_columns = std::move(fresh);
                endInsertColumns();
            } else {
                beginRemoveColumns(QModelIndex(), int(at), int(at));
                m_columns = std::move(fresh);
                endRemoveColumns();
            }
            return;
        }
    } else if (newCount == oldCount) {
        qsizetype first = 0;
        while (fresh.at(first) == m_columns.at(first))
            ++first;
        qsizetype last = newCount - 1;
        while (fresh.at(last) == m_columns.at(last))
            --last;
        const auto equalRange = [](const ColumnList &a, qsizetype aFrom, const ColumnList &b, qsizetype bFrom,
                                    qsizetype count) {
            return std::equal(a.cbegin() + aFrom, a.cbegin() + aFrom + count, b.cbegin() + bFrom);
        };
        const qsizetype span = last - first;
        // The column at `first` went down to `last`, or the one at `last`
        // came up to `first`.
        const bool down = m_columns.at(first) == fresh.at(last) && equalRange(m_columns, first + 1, fresh, first, span);
        const bool up = m_columns.at(last) == fresh.at(first) && equalRange(m_columns, first, fresh, first + 1, span);
        if (down || up) {
            const int from = int(down ? first : last);
            beginMoveColumns(QModelIndex(), from, from, QModelIndex(), int(down ? last + 1 : first));
            m_columns = std::move(fresh);
            endMoveColumns();
            return;
        }
    }
    // A table switched or its list replaced: the rows stay, the columns are
    // new.
    beginResetModel();
    m_columns = std::move(fresh);
    endResetModel();
}

void VLSheetItemModel::entriesChanged(const std::vector<const VLEntry *> &entries, bool allRows)
{
    if (projectReplaced()) {
        resetAll();
        return;
    }
    if (m_rows.empty() || m_columns.isEmpty())
        return;
    std::vector<int> changed;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        Row &record = m_rows[row];
        const bool named = allRows
            || std::find(entries.cbegin(), entries.cend(), record.entry) != entries.cend();
        size_t schedule = record.schedule;
        if (!record.alive.expired())
            schedule = VLSheetScheduleHash(*record.entry);
        if (named || schedule != record.schedule)
            changed.push_back(int(row));
        record.schedule = schedule;
    }
    emitRowRuns(changed);
}

void VLSheetItemModel::emitRowRuns(const std::vector<int> &rows)
{
    const int lastColumn = int(m_columns.size()) - 1;
    for (const auto &[first, last] : VLSheetRuns(rows))
        Q_EMIT dataChanged(index(first, 0), index(last, lastColumn));
}

void VLSheetItemModel::linksChanged(const QList<VLLink *> &links)
{
    if (m_kind != Kind::Tasks)
        return;
    // Both ends of a link show it (predecessors, successors).
    std::vector<const VLEntry *> ends;
    for (const VLLink *link : links) {
        ends.push_back(link->predecessor());
        ends.push_back(link->successor());
    }
    entriesChanged(ends, links.isEmpty());
}

void VLSheetItemModel::columnChanged(VLColumnDescription *column)
{
    if (m_columns.isEmpty())
        return;
    if (!column) {
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
        return;
    }
    for (qsizetype at = 0; at < m_columns.size(); ++at) {
        if (m_columns.at(at).get() == column)
            Q_EMIT headerDataChanged(Qt::Horizontal, int(at), int(at));
    }
}

void VLSheetItemModel::configRenamed(VLContentViewDisplayConfig *config)
{
    // The model follows its view under the new name: the project keys its
    // views by name, and the old one no longer finds it.
    VLPresentation *presentation = VLPresentation::ofPlan(currentProject());
    if (!config || !presentation || presentation->displayConfigForViewWithName(config->name()) != config)
        return;
    if (config->name() != m_viewName && !presentation->displayConfigForViewWithName(m_viewName))
        m_viewName = config->name();
}

// ---- QAbstractItemModel ----

QModelIndex VLSheetItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || size_t(row) >= m_rows.size() || column >= m_columns.size())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex VLSheetItemModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int VLSheetItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int VLSheetItemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant VLSheetItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    VLEntry *entry = liveEntry(index.row());
    const VLColumnDescription *column = columnAt(index.column());
    if (!entry || !column)
        return QVariant();
    const QString &identifier = column->identifier();
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = entry->stringValueForColumn(identifier, {});
        return text.isNull() ? QString(QLatin1String("")) : text;
    }
    case Qt::EditRole:
        return entry->valueForColumn(identifier);
    case EntryRole:
        return QVariant::fromValue(entry);
    case ColumnIdentifierRole:
        return identifier;
    case OutlineLevelRole:
    case IsSummaryRole: {
        const auto *task = dynamic_cast<const VLTask *>(entry);
        if (!task)
            return QVariant();
        if (role == IsSummaryRole)
            return task->summary();
        // As the core counts a row's level: without the project summary row
        // the top-level tasks are level 0.
        return qint64(task->outlineLevel() - (m_project->showsProjectSummary() ? 0 : 1));
    }
    default:
        return QVariant();
    }
}

QVariant VLSheetItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const VLColumnDescription *column = columnAt(section);
        if (!column)
            return QVariant();
        if (role == Qt::DisplayRole)
            return column->caption();
        if (role == ColumnIdentifierRole)
            return column->identifier();
        return QVariant();
    }
    // The row header shows the entry's ID, as the grid's row numbers do.
    const VLEntry *entry = liveEntry(section);
    if (!entry || role != Qt::DisplayRole)
        return QVariant();
    return entry->stringValueForColumn(VLEntryIdColumn, {});
}

Qt::ItemFlags VLSheetItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const VLEntry *entry = liveEntry(index.row());
    const VLColumnDescription *column = columnAt(index.column());
    // The grid's rule: the column is not read-only and the entry lets the
    // field be edited now.
    if (entry && column && !column->readOnly() && entry->isFieldEditable(column->identifier()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool VLSheetItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    VLEntry *entry = liveEntry(index.row());
    const QString identifier = columnAt(index.column())->identifier();
    QString reason;
    if (!entry->isValidValue(value, identifier, &reason)) {
        Q_EMIT editRefused(index, reason);
        return false;
    }
    // The entry posts its change, which brings the rows' dataChanged; a
    // validating chain that asks the user may write later, or not at all.
    const QVariant kept = value;
    if (!entry->setValue(kept, identifier, VLChange::Notify | VLChange::RegisterUndo, nullptr)) {
        Q_EMIT editRefused(index, QString());
        return false;
    }
    return true;
}

QHash<int, QByteArray> VLSheetItemModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(EntryRole, "entry");
    names.insert(ColumnIdentifierRole, "columnIdentifier");
    names.insert(OutlineLevelRole, "outlineLevel");
    names.insert(IsSummaryRole, "isSummary");
    return names;
}
