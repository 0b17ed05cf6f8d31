// The persisted settings of one view of a document, standard or custom: its
// name and the standard view it derives from, the table and filter it shows,
// its sort order, colours, scale, the splitter between table and chart, four
// display switches and the view's own print settings. The project keeps one
// per view by name and archives them with the document.
//
// The root of the display-configuration tree: VLGridViewDisplayConfig adds
// tables and columns, the timeline, sheet and usage configurations derive
// from that; the network and report configurations derive from this class.
// User changes are undoable (current table, sort list and splitter aside)
// and announced; loading and building defaults turn both off.
#pragma once

#include "VLCoding.h"
#include "VLEntryDisplayConfig.h"
#include "VLFilterType.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <functional>
#include <memory>

// The user-info key under which notifications name the configuration.
inline const QString VLDisplayConfigKey = QStringLiteral("VLDisplayConfig");
inline const QString VLChangedValueKey = QStringLiteral("VLChangedValue");
inline const QString VLDisplayConfigDidChangedNotification = QStringLiteral("VLDisplayConfigDidChanged");
inline const QString VLViewsStringTable = QStringLiteral("VLViewsStrings");
inline const QString VLDefaultsDefaultZoomLevelKey = QStringLiteral("VLDefaultsDefaultZoomLevel");

inline const QString VLDisplayConfigNameKey = QStringLiteral("VLDisplayConfigName");
inline const QString VLDisplayConfigStandardViewNameKey = QStringLiteral("VLDisplayConfigStandardViewName");
inline const QString VLDisplayConfigIsCustomViewKey = QStringLiteral("VLDisplayConfigIsCustomView");
inline const QString VLDisplayConfigCanHaveCustomViewKey = QStringLiteral("VLDisplayConfigCanHaveCustomView");
inline const QString VLDisplayConfigCanHaveCustomTableKey = QStringLiteral("VLDisplayConfigCanHaveCustomTable");
inline const QString VLDisplayConfigScaleFactorKey = QStringLiteral("VLDisplayConfigScaleFactor");
inline const QString VLDisplayConfigSplitterPosKey = QStringLiteral("VLDisplayConfigSplitterPos");
inline const QString VLDisplayConfigCurrentTableNameKey = QStringLiteral("VLDisplayConfigCurrentTableName");
inline const QString VLDisplayConfigCurrentFilterNameKey = QStringLiteral("VLDisplayConfigCurrentFilterName");
inline const QString VLDisplayConfigOrderByKey = QStringLiteral("VLDisplayConfigOrderBy");
inline const QString VLDisplayConfigShowProjectSummaryKey = QStringLiteral("VLDisplayConfigShowProjectSummary");
inline const QString VLDisplayConfigShowDatesWithTimeKey = QStringLiteral("VLDisplayConfigShowDatesWithTime");
inline const QString VLDisplayConfigIndicateCriticalTasksKey = QStringLiteral("VLDisplayConfigIndicateCriticalTasks");
inline const QString VLDisplayConfigIndicateOverallocatedKey = QStringLiteral("VLDisplayConfigIndicateOverallocated");
inline const QString VLDisplayConfigBackgroundColorKey = QStringLiteral("VLDisplayConfigBackgroundColor");
inline const QString VLDisplayConfigGridColorKey = QStringLiteral("VLDisplayConfigGridColor");
inline const QString VLDisplayConfigTodayColorKey = QStringLiteral("VLDisplayConfigTodayColor");
inline const QString VLDisplayConfigWorkFreeColorKey = QStringLiteral("VLDisplayConfigWorkFreeColor");
inline const QString VLDisplayConfigProjectRangeColorKey = QStringLiteral("VLDisplayConfigProjectRangeColor");
inline const QString VLDisplayConfigAttentionColorKey = QStringLiteral("VLDisplayConfigAttentionColor");
inline const QString VLDisplayConfigPrintInfoKey = QStringLiteral("VLDisplayConfigPrintInfo");

class VLArchiveDecoder;
class VLColumnDescription;
class VLContentViewDisplayConfig;
class VLDocument;
class VLPrintInfo;
class VLProject;

// Where a configuration's tables held a column: table name → position (from
// 0). Kept when a custom column is removed, so that undo puts it back.
struct VLDisplayConfigColumnPositions {
    std::shared_ptr<VLContentViewDisplayConfig> config; // "VLDisplayConfig"
    QMap<QString, qint64> tables; // "VLTables"
};

// The fade at the clipped edge of the chart area: from the first colour to
// the second.
struct VLClippingGradient {
    QColor start;
    QColor end;
};

class VLContentViewDisplayConfig : public VLCoding,
                                   public VLEntryDisplayConfig,
                                   public std::enable_shared_from_this<VLContentViewDisplayConfig>
{
public:
    using ColumnDictionary = QMap<QString, std::shared_ptr<VLColumnDescription>>;

    VLContentViewDisplayConfig(const QString &name, VLProject *project);
    ~VLContentViewDisplayConfig() override;
    VLContentViewDisplayConfig(const VLContentViewDisplayConfig &) = delete;
    VLContentViewDisplayConfig &operator=(const VLContentViewDisplayConfig &) = delete;

    // The project the decoder reads for (a VLKeyedUnarchiver's), else none.
    static VLProject *projectOfDecoder(VLArchiveDecoder &coder);

    VLProject *project() const { return m_project; }
    virtual void setProject(VLProject *project) { m_project = project; }
    // The project's document; none while the project has none.
    VLDocument *document() const;

    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

    QString name() const override { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &standardViewName() const { return m_standardViewName; }
    void setStandardViewName(const QString &name) { m_standardViewName = name; }
    bool isCustomView() const { return m_isCustomView; }
    void setIsCustomView(bool isCustomView) { m_isCustomView = isCustomView; }
    bool canHaveCustomView() const { return m_canHaveCustomView; }
    void setCanHaveCustomView(bool can) { m_canHaveCustomView = can; }
    bool canHaveCustomTable() const { return m_canHaveCustomTable; }
    void setCanHaveCustomTable(bool can) { m_canHaveCustomTable = can; }

    // ---- Colours (one undo step each, VLDisplayConfigDidChangedNotification) ----
    const QColor &backgroundColor() const { return m_backgroundColor; }
    // Any colour object set counts as a change, even one equal to the current.
    void setBackgroundColor(const QColor &color);
    const QColor &gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color);
    const QColor &todayColor() const { return m_todayColor; }
    void setTodayColor(const QColor &color);
    const QColor &workfreeColor() const { return m_workfreeColor; }
    void setWorkfreeColor(const QColor &color);
    const QColor &projectRangeColor() const { return m_projectRangeColor; }
    const QColor &attentionColor() const { return m_attentionColor; }
    void setAttentionColor(const QColor &color);
    // The background as drawn (a translucent one over white), the contrast
    // colour over it and the fade at the clipped edge.
    const QColor &effectiveBackgroundColor() const { return m_effectiveBackgroundColor; }
    const QColor &backgroundOverlayColor() const { return m_backgroundOverlayColor; }
    const VLClippingGradient &clippingGradient() const { return m_clippingGradient; }
    void updateClippingGradient();

    // ---- Switches and scale ----
    bool showsProjectSummary() const { return m_showsProjectSummary; }
    // One undo step ("VLUndoActionToggleProjectSummary") unless the flag is
    // unchanged; the project rebuilds its task rows (also with notify off)
    // and, with notify on, VLCurrentFilterDidChangeNotification goes out.
    void setShowsProjectSummary(bool shows);
    bool showsDatesWithTime() const { return m_showsDatesWithTime; }
    void setShowsDatesWithTime(bool shows);
    bool indicateCriticalTasks() const { return m_indicateCriticalTasks; }
    void setIndicateCriticalTasks(bool indicate);
    bool indicateOverallocatedEntries() const { return m_indicateOverallocatedEntries; }
    void setIndicateOverallocatedEntries(bool indicate);
    double scaleFactor() const { return m_scaleFactor; }
    // The zoom: view state like the current table (see there), not undoable.
    void setScaleFactor(double factor);
    // Truncated on reading; stored only when it differs. No undo.
    quint64 splitterPos() const { return quint64(m_splitterPos); }
    void setSplitterPos(quint64 position);

    // ---- Table, filter and order ----
    QString currentTableName() const override { return m_currentTableName; }
    // Not undoable: marks a saved document changed (discardably) and posts
    // VLDisplayConfigDidChangedNotification with notify on.
    void setCurrentTableName(const QString &name);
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

    // ---- Print settings ----
    // The view's own settings; none when the project's apply.
    const std::shared_ptr<VLPrintInfo> &printInfo() const { return m_printInfo; }
    // Stores a copy (none stays none); one undo step, no notification.
    void setPrintInfo(const std::shared_ptr<VLPrintInfo> &printInfo);
    void _undoPrintInfoChange(const std::shared_ptr<VLPrintInfo> &printInfo);

    // ---- What the kind of view answers ----
    // 0 no filter kind, 1 task filters, 2 resource filters.
    virtual VLFilterType filterType() const { return VLNoFilterType; }
    // The image name that shows the table in the navigation panel.
    virtual QString tableImageForTable(const QString &) const { return QString(); }
    // A custom view's own name, else the text of its name in "VLViewsStrings".
    QString localizedName() const;
    // The class name of the content view that shows the view.
    virtual QString viewClass() const { return QString(); }
    bool hasTables() const override { return false; }
    virtual bool hasTimeline() const { return false; }
    virtual ColumnDictionary columns() const { return {}; }
    virtual QStringList standardTableNames() const { return {}; }
    virtual QStringList customTableNames() const { return {}; }
    // The text of the table in "VLViewsStrings"; a custom table's own name.
    QString localizedNameForTableWithName(const QString &table) const;
    QString localizedNameForCurrentTableView() const { return localizedNameForTableWithName(m_currentTableName); }
    // Rows take the style of their type: the view names no other.
    QString displayTypeForEntryType(const QString &entryType) const override { return entryType; }
    virtual bool currentTableContainsColumnWithName(const QString &) const { return true; }
    virtual bool tableWithName(const QString &, const QString &) const { return true; }
    virtual QString columnPrefix() const { return QString(); }
    virtual bool canInsertColumnWithName(const QString &) const { return false; }

    // Custom columns going and coming back; a view without tables has
    // nothing to do. Appends where the tables hold the column, if they do.
    virtual void willRemoveCustomColumnWithName(const QString &, QList<VLDisplayConfigColumnPositions> &) { }
    // Takes the first occurrence of the column out of every table.
    virtual void didRemoveCustomColumnWithName(const QString &) { }
    // Puts the column back at the recorded position of every recorded table
    // the configuration still has.
    virtual void didAddCustomColumn(const std::shared_ptr<VLColumnDescription> &, const QMap<QString, qint64> &) { }

    // ---- Archive ----
    QString archiveClassName() const override { return QStringLiteral("VLContentViewDisplayConfig"); }
    // Subclasses write and read their own keys after those of their base.
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

protected:
    void postCurrentFilterDidChange();
    // Posts to the default centre with the document (or none) as object.
    void postNotification(const QString &name, const QVariantMap &userInfo) const;
    // VLDisplayConfigDidChangedNotification naming this configuration.
    void postDisplayConfigDidChange() const;
    QVariant selfVariant() const;
    // How the plan is looked at changed (table, zoom): a discardable change
    // of a saved document with registerUndo on, new restorable state, and
    // VLDisplayConfigDidChangedNotification with notify on.
    void viewStateDidChange();

    // With registerUndo on and a document, records the step under the
    // action-name key of "VLUndoActionStrings" (none: keep the step's name).
    void registerUndoStep(std::function<void()> step, const QString &actionKey);
    // An undo or redo step's own inverse, recorded whatever registerUndo says.
    void registerInverseStep(std::function<void()> step);
    // The setter pattern for a plain value: unchanged, nothing; else undo
    // through the same setter, store, post VLDisplayConfigDidChangedNotification.
    template<class Config, class T>
    void changeValue(T Config::*field, const T &value, void (Config::*setter)(T), const QString &actionKey)
    {
        auto *self = static_cast<Config *>(this);
        if (self->*field == value)
            return;
        const T former = self->*field;
        registerUndoStep([self, setter, former]() { (self->*setter)(former); }, actionKey);
        self->*field = value;
        if (m_notify)
            postDisplayConfigDidChange();
    }
    template<class Config, class T>
    void changeValue(T Config::*field, const T &value, void (Config::*setter)(const T &), const QString &actionKey)
    {
        auto *self = static_cast<Config *>(this);
        if (self->*field == value)
            return;
        const T former = self->*field;
        registerUndoStep([self, setter, former]() { (self->*setter)(former); }, actionKey);
        self->*field = value;
        if (m_notify)
            postDisplayConfigDidChange();
    }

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
    QColor m_backgroundColor;
    QColor m_gridColor;
    QColor m_todayColor;
    QColor m_workfreeColor;
    QColor m_projectRangeColor;
    QColor m_attentionColor;
    QString m_currentTableName;
    QString m_currentFilterName;
    QStringList m_orderByColumnNames;
    bool m_showsProjectSummary = false;
    bool m_showsDatesWithTime = true;
    bool m_indicateCriticalTasks = false;
    bool m_indicateOverallocatedEntries = true;
    double m_scaleFactor = 1.5;
    double m_splitterPos = 0;
    QColor m_effectiveBackgroundColor;
    QColor m_backgroundOverlayColor;
    VLClippingGradient m_clippingGradient;
    std::shared_ptr<VLPrintInfo> m_printInfo;
    bool m_registerUndo = true;
    bool m_notify = true;
    bool m_isCustomView = false;
    bool m_canHaveCustomView = true;
    bool m_canHaveCustomTable = false;
    QString m_name;
    QString m_standardViewName;
};
