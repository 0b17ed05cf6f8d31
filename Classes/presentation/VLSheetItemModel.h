// One sheet of a document as a Qt item model: the rows are the entries the
// plan shows for the view (its visible tasks or visible resources, as the
// current view's filter, sort order, project summary row and collapsed
// summaries leave them), the columns the view's current table.
//
// A flat table, not a tree: a row is the plan's row of the same number, the
// one that every row-based command of the core (inserting, removing, moving,
// indenting, collapsing) takes, and the rows of a filtered view are no tree
// (a task passes without its summary). The outline shows through
// OutlineLevelRole and IsSummaryRole, and collapsing is the core's command,
// whose removed rows the model reports like any others.
//
// Texts are the entries' own texts of a column (VLEntry::stringValueForColumn,
// what the grid copies as a cell's text); EditRole is the column's value
// (VLEntry::valueForColumn, what the grid's cells are given); setData writes
// through the entry's column write with undo and notification, the grid's
// own path, after the entry's validation, and refuses what the entry refuses.
//
// The core reports its changes after the fact; the model keeps the rows and
// columns it last reported, so that it can tell Qt what is about to change
// while the old rows are still what it answers. A load posts nothing: the
// shell calls reload() once a document was read into the plan, as it tells
// the grid.
#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>
#include <vector>

class VLColumnDescription;
class VLContentViewDisplayConfig;
class VLDocumentSignals;
class VLEntry;
class VLLink;
class VLProject;

class VLSheetItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        EntryRole = Qt::UserRole + 1, // the row's VLEntry *
        ColumnIdentifierRole, // the column's identifier (also of the header)
        OutlineLevelRole, // a task's level in the rows (0 for top-level tasks)
        IsSummaryRole, // whether a task row is a summary
    };
    enum class Kind { None, Tasks, Resources };

    // The sheet of the named view of the facade's document; a view the plan
    // lacks, or one without tables, gives an empty model.
    VLSheetItemModel(VLDocumentSignals *documentSignals, const QString &viewName, QObject *parent = nullptr);
    ~VLSheetItemModel() override;

    const QString &viewName() const { return m_viewName; }
    Kind kind() const { return m_kind; }
    VLEntry *entryAtRow(int row) const;
    // -1 when the entry is not a row.
    int rowOfEntry(const VLEntry *entry) const;
    VLColumnDescription *columnAt(int column) const;

    // Takes the plan's rows and the view's columns afresh (a reset).
    void reload();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    // setData was refused; the reason is the entry's text for it (may be
    // empty), for the window to show beside the cell.
    void editRefused(const QModelIndex &index, const QString &reason);

private:
    struct Row {
        VLEntry *entry = nullptr;
        std::weak_ptr<VLEntry> alive;
        // What a recalculation may change of the row, hashed: the core says
        // which entry a command changed, never which ones the schedule then
        // moved.
        size_t schedule = 0;
    };
    using ColumnList = QList<std::shared_ptr<VLColumnDescription>>;

    VLProject *currentProject() const;
    VLContentViewDisplayConfig *config() const;
    std::vector<Row> currentRows() const;
    ColumnList currentColumns() const;
    // The entry of a row while the plan the rows came from is there.
    VLEntry *liveEntry(int row) const;

    void resetAll();
    bool projectReplaced() const;
    void syncRows();
    void syncRowsAndLevels();
    void syncColumns();
    // Rows of the named entries (none: every row) and every row the schedule
    // moved, in runs of neighbouring rows.
    void entriesChanged(const std::vector<const VLEntry *> &entries, bool allRows);
    void linksChanged(const QList<VLLink *> &links);
    void emitRowRuns(const std::vector<int> &rows);
    void columnChanged(VLColumnDescription *column);
    void configRenamed(VLContentViewDisplayConfig *config);
    bool isOwnConfig(const VLContentViewDisplayConfig *config) const;

    QPointer<VLDocumentSignals> m_signals;
    QString m_viewName;
    Kind m_kind = Kind::None;
    VLProject *m_project = nullptr;
    std::vector<Row> m_rows;
    ColumnList m_columns;
    // Whether the rows began with the project summary row when levels were
    // last reported.
    bool m_showsProjectSummary = false;
};
