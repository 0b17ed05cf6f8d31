// The persisted settings of one view of a document: its name, the standard
// view it derives from, its filter and sort order and its switches. The
// project keeps one per view by name.
//
// This is the part of the view configuration the model relies on today
// (identity, switches, filter, order, timeline and table capabilities);
// colours, print settings and the archive arrive with the view configuration
// itself.
#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// The user-info key under which notifications name the configuration.
inline const QString VLDisplayConfigKey = QStringLiteral("VLDisplayConfig");

class VLColumnDescription;
class VLContentViewDisplayConfig;
class VLDocument;
class VLProject;

// Where a configuration's tables held a column: table name → position (from
// 0). Kept when a custom column is removed, so that undo puts it back.
struct VLDisplayConfigColumnPositions {
    std::shared_ptr<VLContentViewDisplayConfig> config; // "VLDisplayConfig"
    QMap<QString, qint64> tables; // "VLTables"
};

class VLContentViewDisplayConfig : public std::enable_shared_from_this<VLContentViewDisplayConfig>
{
public:
    VLContentViewDisplayConfig(const QString &name, VLProject *project);
    virtual ~VLContentViewDisplayConfig();
    VLContentViewDisplayConfig(const VLContentViewDisplayConfig &) = delete;
    VLContentViewDisplayConfig &operator=(const VLContentViewDisplayConfig &) = delete;

    VLProject *project() const { return m_project; }
    virtual void setProject(VLProject *project) { m_project = project; }
    // The project's document; none while the project has none.
    VLDocument *document() const;

    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &standardViewName() const { return m_standardViewName; }
    void setStandardViewName(const QString &name) { m_standardViewName = name; }
    bool isCustomView() const { return m_isCustomView; }
    void setIsCustomView(bool isCustomView) { m_isCustomView = isCustomView; }

    // The name of the filter the view applies; empty for none. The name
    // refers to the task or the resource filters by filterType().
    const QString &currentFilterName() const { return m_currentFilterName; }
    // One undo step ("VLUndoActionChangeCurrentFilter"), even for the name
    // already set; with notify on, the project re-applies the current view's
    // filter and VLCurrentFilterDidChangeNotification goes out. Without a
    // document the name is only stored.
    void setCurrentFilterName(const QString &name);
    // The undo and redo step: registers its inverse, stores, re-applies and
    // posts whatever registerUndo and notify say.
    void _setCurrentFilterName(const QString &name);

    // The view's own sort order ("column|asc" or "column|desc", most
    // significant first). Setting it registers no undo step and posts nothing
    // of its own; a task or resource view has the project re-sort its rows.
    const QStringList &orderByColumnNames() const { return m_orderByColumnNames; }
    void setOrderByColumnNames(const QStringList &order);
    void clearOrderBy() { m_orderByColumnNames.clear(); }
    bool showsProjectSummary() const { return m_showsProjectSummary; }
    // One undo step ("VLUndoActionToggleProjectSummary") unless the flag is
    // unchanged; the project rebuilds its task rows (also with notify off)
    // and, with notify on, VLCurrentFilterDidChangeNotification goes out.
    void setShowsProjectSummary(bool shows);

    // 0 no filter kind, 1 task filters, 2 resource filters.
    virtual qint32 filterType() const { return 0; }
    virtual bool hasTables() const { return false; }
    virtual bool hasTimeline() const { return false; }

    // Custom columns going and coming back; a view without tables has
    // nothing to do. Appends where the tables hold the column, if they do.
    virtual void willRemoveCustomColumnWithName(const QString &, QList<VLDisplayConfigColumnPositions> &) { }
    // Takes the first occurrence of the column out of every table.
    virtual void didRemoveCustomColumnWithName(const QString &) { }
    // Puts the column back at the recorded position of every recorded table
    // the configuration still has.
    virtual void didAddCustomColumn(const std::shared_ptr<VLColumnDescription> &, const QMap<QString, qint64> &) { }

protected:
    void postCurrentFilterDidChange();
    // The step as an undo record keeps it: a configuration the project holds
    // may be dropped (a cleared project, a replaced view) while the record
    // lives on, and the step then does nothing.
    template<class Step> auto guardedUndoStep(Step step)
    {
        const std::weak_ptr<VLContentViewDisplayConfig> self = weak_from_this();
        const bool held = !self.expired();
        return [self, held, step]() {
            if (!held || !self.expired())
                step();
        };
    }

    VLProject *m_project = nullptr;
    QString m_currentFilterName;
    QStringList m_orderByColumnNames;
    bool m_showsProjectSummary = false;
    bool m_registerUndo = true;
    bool m_notify = true;
    bool m_isCustomView = false;
    QString m_name;
    QString m_standardViewName;
};
