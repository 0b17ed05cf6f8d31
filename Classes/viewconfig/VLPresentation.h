// How one plan is shown: its views by name with their display configurations
// and the current view, the column families and custom columns, the style
// manager and the formatting of entries, the summary graphs, the print
// settings, the images and attachments of entries, and the window's
// container state.
//
// The presentation knows its plan and changes it only through the plan's own
// interface; the plan knows it only as its VLPlanPresentation, through which
// its commands tell the views what they must follow (removed tasks' graphs,
// the timeline range, the summary graphs after a recalculation) and ask the
// current view's filter, order and project summary setting.
//
// The presentation is spread over several source files, one per concern;
// each keeps its declarations under its own marked section below.
#pragma once

#include "VLColumnDescription.h"
#include "VLDateTime.h"
#include "VLEntry.h"
#include "VLPlanPresentation.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class VLArchiveDecoder;
class VLArchiveEncoder;
class VLAssignment;
class VLContentViewDisplayConfig;
class VLEntryStyleEnvironment;
struct VLCustomColumnUndoRecord;
class VLFileLink;
class VLGridAssignmentColumns;
class VLGridResourceColumns;
class VLGridTaskColumns;
class VLPlanServices;
class VLPrintInfo;
class VLProject;
class VLResource;
class VLStyleManager;
class VLSummaryGraph;
class VLTask;

// A custom column was registered ("VLAction" "add", the column under
// "VLColumnDescription") or removed ("VLAction" "delete").
inline const QString VLNumberOfCustomColumnsDidChangeNotification = QStringLiteral("VLNumberOfCustomColumnsDidChange");
// The current view's tables lost or got back a column ("VLDisplayConfig").
inline const QString VLNumberOfColumnsDidChangeNotification = QStringLiteral("VLNumberOfColumnsDidChange");

// The seven standard views, in menu order; the first is current in a new
// project.
inline const QString VLTaskGanttViewName = QStringLiteral("VLTaskGantt");
inline const QString VLTaskGanttTrackingViewName = QStringLiteral("VLTaskGanttTracking");
inline const QString VLTaskNetworkDiagramViewName = QStringLiteral("VLTaskNetworkDiagram");
inline const QString VLTaskSheetViewName = QStringLiteral("VLTaskSheet");
inline const QString VLTaskUsageViewName = QStringLiteral("VLTaskUsage");
inline const QString VLResourceSheetViewName = QStringLiteral("VLResourceSheet");
inline const QString VLResourceUsageViewName = QStringLiteral("VLResourceUsage");
// Posted with the document as object when another view became current.
inline const QString VLCurrentViewDidChangeNotification = QStringLiteral("VLCurrentViewDidChange");
inline const QString VLNumberOfViewsDidChangeNotification = QStringLiteral("VLNumberOfViewsDidChange");
inline const QString VLCustomViewDidRenameNotification = QStringLiteral("VLCustomViewDidRename");
inline const QString VLProjectDisplayConfigsKey = QStringLiteral("DisplayConfigs");
inline const QString VLProjectCustomViewNamesKey = QStringLiteral("CustomViewNames");
inline const QString VLProjectCurrentViewNameKey = QStringLiteral("CurrentViewName");
inline const QString VLProjectPrintInfoKey = QStringLiteral("ProjectPrintInfo");

// User defaults of the side panels.
inline const QString VLNavigationContainerVisibleKey = QStringLiteral("VLNavigationContainerVisible");
inline const QString VLInspectorContainerVisibleKey = QStringLiteral("VLInspectorContainerVisible");
inline const QString VLNavigationContainerWidthKey = QStringLiteral("VLNavigationContainerWidth");
inline const QString VLInspectorContainerWidthKey = QStringLiteral("VLInspectorContainerWidth");

// What undoing a custom view's removal puts back: the view and the
// formatting its entries kept for it.
struct VLCustomViewUndoRecord {
    std::shared_ptr<VLContentViewDisplayConfig> config; // "VLDisplayConfig"
    qsizetype position = -1; // where it stood among the custom views
    VLEntryStyleUndoArray tasks; // "VLTasks"
    VLEntryStyleUndoArray resources; // "VLResources"
    VLEntryStyleUndoArray assignments; // "VLAssignments"
};

class VLPresentation : public VLPlanPresentation
{
public:
    // =====================================================================
    // The presentation, its plan, formatters and window state
    // (VLPresentation.cpp)
    // =====================================================================

    // Made by whoever shows the plan (its document), after the plan: it
    // attaches itself to the plan with the standard views and fresh columns,
    // and detaches when it goes. When the plan starts over (commonInit) the
    // views and columns start over too.
    explicit VLPresentation(VLProject &plan);
    ~VLPresentation() override;
    VLPresentation(const VLPresentation &) = delete;
    VLPresentation &operator=(const VLPresentation &) = delete;

    VLProject &plan() const { return m_plan; }

    // The presentation of the plan (none for a plan without one); for code
    // that holds only the plan or one of its entities.
    static VLPresentation *ofPlan(const VLPlanServices *plan);
    // The same for code that only runs while the plan is shown; a plan
    // without a presentation there is a programming error.
    static VLPresentation &of(const VLProject &plan);

    // The steps of the plan's fresh start, in the plan's order: no views and
    // fresh column families first, then the standard views (the Gantt view
    // current) and the side-panel state from the user defaults once the plan
    // has its summary task.
    void clearViewsAndColumns() override;
    void initViewsAndPanels() override;

    // Side-panel state read from the user defaults.
    bool navigationContainerVisible() const { return m_navigationContainerVisible; }
    bool inspectorContainerVisible() const { return m_inspectorContainerVisible; }
    double navigationContainerWidth() const { return m_navigationContainerWidth; }
    double inspectorContainerWidth() const { return m_inspectorContainerWidth; }
    void setNavigationContainerVisible(bool visible) { m_navigationContainerVisible = visible; }
    void setInspectorContainerVisible(bool visible) { m_inspectorContainerVisible = visible; }
    void setNavigationContainerWidth(double width) { m_navigationContainerWidth = width; }
    void setInspectorContainerWidth(double width) { m_inspectorContainerWidth = width; }

    // The last preview picture: the one a save stored, or the one a read
    // file held.
    const QImage &lastImageRep() const { return m_lastImageRep; }
    void setLastImageRep(const QImage &image) { m_lastImageRep = image; }

    // =====================================================================
    // Columns and custom columns (VLPresentationColumns.cpp)
    // =====================================================================

    // The standard column families, made with the plan.
    VLGridTaskColumns &taskColumns() const { return *m_taskColumns; }
    VLGridResourceColumns &resourceColumns() const { return *m_resourceColumns; }
    VLGridAssignmentColumns &assignmentsColumns() const { return *m_assignmentsColumns; }

    // The user-defined columns by identifier.
    using CustomColumnMap = QMap<QString, std::shared_ptr<VLColumnDescription>>;
    const CustomColumnMap &customTaskColumns() const { return m_customTaskColumns; }
    const CustomColumnMap &customResourceColumns() const { return m_customResourceColumns; }
    QStringList customTaskColumnNames() const { return m_customTaskColumns.keys(); }
    QStringList customResourceColumnNames() const { return m_customResourceColumns.keys(); }
    // Ordered by localized title.
    QList<std::shared_ptr<VLColumnDescription>> sortedTaskCustomColumns() const;
    QList<std::shared_ptr<VLColumnDescription>> sortedResourceCustomColumns() const;
    // A registered task or resource custom column; none for anything else.
    std::shared_ptr<VLColumnDescription> customColumnDescriptionWithName(const QString &identifier) const;
    // The cell type of the task or resource custom column of that identifier
    // (0 text, 1 date, 2 duration, 3 currency, 4 number, 5 flag), -1 for a
    // name that is no registered custom column.
    qint32 customColumnCellType(const QString &identifier) const override;
    // The caption of the column of any family or of a custom column; for an
    // identifier none of them holds, its text in the column names table.
    QString localizedNameForColumnWithName(const QString &identifier) const;

    // A new text column titled "VLNewColumnName", registered under a fresh
    // identifier; one undo step. It is in no table yet.
    std::shared_ptr<VLColumnDescription> addNewTaskCustomColumn();
    std::shared_ptr<VLColumnDescription> addNewResourceCustomColumn();
    // Registers a column that comes from elsewhere (pasted values): none for
    // an identifier without the family's custom prefix; the registered column
    // when one with the identifier exists already (nothing changes).
    std::shared_ptr<VLColumnDescription> addTaskCustomColumn(const std::shared_ptr<VLColumnDescription> &column);
    std::shared_ptr<VLColumnDescription> addResourceCustomColumn(const std::shared_ptr<VLColumnDescription> &column);
    // Removes a custom column from the registry, every entry (values and
    // cell styles) and every view's tables; one undo step.
    void removeCustomColumnWithName(const QString &identifier);
    // Takes the column out of every view's tables.
    void didRemoveCustomColumnWithName(const QString &identifier);
    VLCustomColumnUndoRecord undoDictionaryForCustomColumn(const std::shared_ptr<VLColumnDescription> &column) const;
    // The undo and redo steps of adding and removing; each registers the other.
    void _addCustomColumn(const VLCustomColumnUndoRecord &record);
    void _removeCustomColumn(const std::shared_ptr<VLColumnDescription> &column);

    // The edits of a column's properties, standard or custom: each is one
    // undo step (an unchanged value changes nothing) and posts
    // VLColumnsDidChangeNotification. A blank title brings the standard name
    // back (a custom column's caption becomes empty).
    void setColumnTitle(const std::shared_ptr<VLColumnDescription> &column, const QString &title);
    void setColumnWidth(const std::shared_ptr<VLColumnDescription> &column, qint64 width);
    void setColumnHeaderAlignment(const std::shared_ptr<VLColumnDescription> &column, quint64 alignment);
    void setColumnDataAlignment(const std::shared_ptr<VLColumnDescription> &column, quint64 alignment);
    // A standard column back to its family's title, width and alignments.
    void resetColumnToDefault(const std::shared_ptr<VLColumnDescription> &column);
    // A custom column's kind of value; every task (or resource) and every
    // assignment loses its value in the column, and undo brings them back.
    void changeCustomColumnCellType(const QString &identifier, qint32 cellType);

    // Archive: the three families (after the styles) and the two custom
    // column registries. Loading lays the stored family values over the live
    // descriptions and replaces a registry the archive holds; stored custom
    // columns that are not of the registry's kind are dropped.
    void saveColumnsWithCoder(VLArchiveEncoder &coder) const;
    void loadColumnsWithCoder(VLArchiveDecoder &coder);
    void saveCustomColumnsWithCoder(VLArchiveEncoder &coder) const;
    void loadCustomColumnsWithCoder(VLArchiveDecoder &coder);

    // =====================================================================
    // Views (VLPresentationViews.cpp)
    // =====================================================================

    // ---- Views by name ----
    // The display configuration of every view, by view name.
    const QHash<QString, std::shared_ptr<VLContentViewDisplayConfig>> &viewDisplayConfigs() const
    {
        return m_viewDisplayConfigs;
    }
    VLContentViewDisplayConfig *displayConfigForViewWithName(const QString &name) const;
    // Registers a view's configuration under its name (replacing one of the
    // same name) and makes the plan its project.
    void setDisplayConfigForViewWithName(
        const std::shared_ptr<VLContentViewDisplayConfig> &config, const QString &name);
    QString currentViewName() const override { return m_currentViewName; }
    const QStringList &customViewNames() const { return m_customViewNames; }

    // ---- Standard views and the current view ----
    // The standard view names in menu order.
    static QStringList standartViewNames();
    // A new configuration of the standard view's kind (not registered); none
    // for any other name.
    std::shared_ptr<VLContentViewDisplayConfig> displayConfigWithStandardView(const QString &name);
    // Registers a fresh configuration under every standard view name.
    void initStandartViews();
    // The configuration registered under currentViewName; none when none is.
    VLContentViewDisplayConfig *currentConfig() const;
    // Makes the view current and applies its own filter and order (no undo).
    void setCurrentViewName(const QString &name);
    // The undoable switch: registers the way back whenever there is a
    // document and posts whatever notify says.
    void _setCurrentViewName(const QString &name);
    // The standard view names as the user reads them ("VLViewsStrings").
    static QStringList localizedStandartViewNames();
    // A user-defined name without a text comes back as it is.
    static QString localizedNameForView(const QString &name);

    // ---- User-defined views ----
    // Registers the configuration as a custom view under a name no other
    // custom view has ("N", "N 2", …); a view with tables but no custom
    // table gets one ("Table") as its current table. One undo step.
    void addCustomView(const std::shared_ptr<VLContentViewDisplayConfig> &config, const QString &name);
    // Takes the custom view and every entry's formatting for it away; the
    // first standard view replaces it as the current view. One undo step.
    void removeCustomView(const QString &name);
    // False, changing nothing, for a blank name or one that is no custom
    // view; the name given comes back in newName. One undo step.
    bool renameCustomViewWithName(const QString &oldName, QString &newName);
    // Every task, then every resource, then every assignment of the plan,
    // with its kind (0, 1, 2): the order in which the undo records of custom
    // views and tables keep what entries had for them.
    void forEachEntry(const std::function<void(VLEntry &, int)> &visit) const;
    VLCustomViewUndoRecord undoDictionaryForCustomView(const std::shared_ptr<VLContentViewDisplayConfig> &config) const;
    void _addCustomView(const VLCustomViewUndoRecord &record);
    void _removeCustomView(const std::shared_ptr<VLContentViewDisplayConfig> &config);
    // Undo puts the name back where it stood among the custom views.
    void _renameCustomViewWithName(const QString &oldName, const QString &newName, qsizetype position = -1);

    // ---- Print settings ----
    // The settings of every view without its own; made on first request
    // when the plan has a document, else none.
    const std::shared_ptr<VLPrintInfo> &printInfo();
    // Stores a copy; one undo step.
    void setPrintInfo(const std::shared_ptr<VLPrintInfo> &printInfo);
    void _undoPrintInfoChange(const std::shared_ptr<VLPrintInfo> &printInfo);

    // ---- Archive of the views ----
    // The configurations by view name ("DisplayConfigs"), the custom view
    // names ("CustomViewNames"), the current view ("CurrentViewName") and
    // the print settings ("ProjectPrintInfo"). Loading needs the column
    // families and custom columns loaded first; the standard views the
    // archive lacks, and a current view it does not name, are made again.
    void saveViewsWithCoder(VLArchiveEncoder &coder) const;
    void loadViewsWithCoder(VLArchiveDecoder &coder);

    // ---- The current view's filter and order ----
    // Each view keeps its filter name and its order in its configuration;
    // these answer for the current one (empty, 0 or false without one). The
    // two setters hand on to the configuration's own (an undoable filter
    // change that re-applies; an order change without undo that re-sorts).
    QString currentFilterName() const override;
    void setCurrentFilterName(const QString &name);
    // The family of filters the current view uses: 1 tasks, 2 resources, 0 none.
    VLFilterType currentViewFilterType() const override;
    bool currentViewHasTables() const;
    QStringList orderByColumnNames() const;
    void setOrderByColumnNames(const QStringList &order);
    // Empties the current view's order without telling anyone.
    void clearOrderBy() override;
    // The order the rows of the current view follow: its own order when it
    // shows tables, else none (the default order by ID).
    QStringList currentViewOrder() const override;
    // The current view's filter name and project summary setting changed as
    // part of a plan command: the configuration records and posts nothing.
    void clearCurrentFilterNameQuietly() override;
    std::optional<bool> currentViewShowsProjectSummary() const override;
    void setCurrentViewShowsProjectSummaryQuietly(bool shows) override;

    // =====================================================================
    // Summary graphs of the current view (VLPresentationSummaryGraphs.cpp)
    // =====================================================================

    // Fills the tiles of every graph of the current view from the usage
    // values of its tasks, resources and assignments; nothing for a view
    // without a timeline or without graphs.
    void updateSummaryGraphs() override;
    // Takes the task graphs of the task out of every view with a timeline,
    // recording each with its position for the undo.
    void checkSummaryGraphsForTaskDeletion(VLTask *task, VLTaskUndoDictionary &dictionary) override;
    // Likewise the resource graphs of a resource.
    void checkResourceUsageGraphsForResourceDeletion(
        VLResource *resource, VLResourceUndoDictionary &dictionary) override;
    // Takes every graph that matches out of every timeline view, recording
    // each with its position before the removal; puts recorded graphs back.
    void takeOutSummaryGraphs(
        const std::function<bool(const VLSummaryGraph &)> &matches, QList<VLSummaryGraphRecord> &records);
    void putBackSummaryGraphs(const QList<VLSummaryGraphRecord> &records) override;
    // Posts the graph-count change when the current view shows its graphs.
    void postSummaryGraphCountChangeIfShown(bool changed) const override;
    // Every view with a timescale recomputes its range; with notify the
    // current view hears of it (while the document is not being read, and
    // only a view that follows the plan).
    void updateTimelineRangeAndNotifiy(bool notify) override;
    void notifyTimelineRangeUpdate() override;
    // Only the first automatic resource-usage graph that has a resource, its
    // tiles starting at calendar periods.
    void updateAutoResourceGraph();
    // Adds the contributions of the task's subtree (or, with onlySums, of the
    // task itself) for the tile [fromDate, toDate) to tile detailIndex of
    // every series of the graph.
    void processChildTasksOfTask(VLTask *task, VLSummaryGraph *graph, VLDateTime fromDate, VLDateTime toDate,
        qint32 unitType, quint64 detailIndex, bool needsBaseline, bool onlySums);
    // The same for the assignments of a resource.
    void processAssignmentsOfResource(VLResource *resource, VLSummaryGraph *graph, VLDateTime fromDate,
        VLDateTime toDate, qint32 unitType, quint64 detailIndex, bool needsBaseline);

    // =====================================================================
    // Styles and the formatting of entries (VLPresentationEntryFormatting.cpp)
    // =====================================================================

    // The document's named styles, made on first use.
    VLStyleManager *styleManager();
    // The entries' formatting environment: the one the document installed,
    // else the one of the style manager.
    VLEntryStyleEnvironment *entryStyleEnvironment() override;
    // Each takes the formatting or the notes away from the selected entries
    // in one undoable step: the cell styles of the current view's current
    // table (nothing in a view without tables), the bar or box style of the
    // current view, all of the view's formatting (custom style name, bar and
    // box styles, and the table's cell styles where the view has tables), or
    // the notes. Resources and assignments have no bars or boxes. Entries
    // without the item are left out; when none had it nothing is registered
    // or posted. Undo and redo alternate for as long as the history keeps them.
    void clearCellStylesOfTasksAtRows(const std::set<qint64> &rows);
    void clearBarStyleOfTasksAtRows(const std::set<qint64> &rows);
    void clearBoxStyleOfTasksAtRows(const std::set<qint64> &rows);
    void clearFormatsOfTasksAtRows(const std::set<qint64> &rows);
    void clearNotesOfTasksAtRows(const std::set<qint64> &rows);
    void clearCellStylesOfResourcesAtRows(const std::set<qint64> &rows);
    void clearFormatsOfResourcesAtRows(const std::set<qint64> &rows);
    void clearNotesOfResourcesAtRows(const std::set<qint64> &rows);
    void clearCellStylesOfAssignments(const QList<VLAssignment *> &assignments);
    void clearFormatsOfAssignments(const QList<VLAssignment *> &assignments);
    void clearNotesOfAssignments(const QList<VLAssignment *> &assignments);

    // =====================================================================
    // Images and attachments of entries (VLPresentationImagesAndAttachments.cpp)
    // =====================================================================

    // Entry GUID and what the entry had before (a null image or no link for
    // none), in the order the entries were met.
    using ImageSnapshot = QList<std::pair<QString, QImage>>;
    using AttachmentSnapshot = QList<std::pair<QString, std::shared_ptr<VLFileLink>>>;

    // The rows are visible rows of the task or resource sheet. Giving images
    // and attachments runs an open panel and acts when the user chose a
    // file: every entry gets its own image (none when the file is no image;
    // a task stops being a blank row) or its own embedded copy of the file.
    // Taking away changes only entries that had something. Each change is
    // one undo step that posts the entries' change notification.
    void addImageToTasksAtRows(const std::set<qint64> &rows);
    void removeImageFromTasksAtRows(const std::set<qint64> &rows);
    void addImageToResourcesAtRows(const std::set<qint64> &rows);
    void removeImageFromResourcesAtRows(const std::set<qint64> &rows);
    void addImageToAssignments(const QList<VLAssignment *> &assignments);
    void removeImageFromAssignments(const QList<VLAssignment *> &assignments);
    // The image of the first row's entry, written as the bitmap type picked
    // in the save panel (TIFF, BMP, GIF, JPEG, PNG); nothing without an image.
    void saveImageOfTasksAtRows(const std::set<qint64> &rows);
    void saveImageOfResourcesAtRows(const std::set<qint64> &rows);
    void saveImageOfAssignments(const QList<VLAssignment *> &assignments);
    void _undoChangeImages(const ImageSnapshot &snapshot);
    void _undoChangeResourceImages(const ImageSnapshot &snapshot);
    void _undoChangeAssignmentImages(const ImageSnapshot &snapshot);

    void addAttachmentToTasksAtRows(const std::set<qint64> &rows);
    void removeAttachmentFromTasksAtRows(const std::set<qint64> &rows);
    void _undoChangeAttachments(const AttachmentSnapshot &snapshot);
    // One row: a save panel proposing the attachment's name. Several: a
    // folder panel; each attachment goes into the folder under its name,
    // numbered ("report 1.pdf") past names taken, the number counting on
    // across the tasks. Only files actually written are opened afterwards.
    void saveAttachmentsOfTaskAtRow(const std::set<qint64> &rows, bool open);
    // Embedded attachments are written to a private temporary folder and
    // opened from there; linked ones are opened where they are.
    void openAttachmentsOfTaskAtRow(const std::set<qint64> &rows);
    // The stored name as a plain file name: directories stripped; empty for
    // a name that is empty, absolute, or climbs out with "..".
    static QString safeAttachmentFileName(const QString &storedName);
    // Where the attachment goes in the folder (see saveAttachmentsOfTaskAtRow);
    // empty when its name is refused.
    static QString attachmentDestinationInFolder(const QString &folder, const QString &storedName, quint64 &counter);

private:
    // The program's own archives write the preview picture and start the
    // style manager afresh when they refuse a file.
    friend class VLNativeProjectFormat;

    // Fresh column families and no custom columns (VLPresentationColumns.cpp).
    void initColumns();

    // The images and attachments commands' shared steps.
    void addImageToEntries(int kind, const QList<VLEntry *> &entries);
    void removeImageFromEntries(int kind, const QList<VLEntry *> &entries);
    void finishImageChange(int kind, const ImageSnapshot &snapshot, const char *actionKey);
    void _undoChangeEntryImages(int kind, const ImageSnapshot &snapshot);
    static void saveImageOfEntry(VLEntry *entry);
    static std::shared_ptr<VLFileLink> attachmentOf(const VLTask &task);
    void finishAttachmentChange(const AttachmentSnapshot &snapshot, const char *actionKey);
    static bool putAttachmentAt(const VLFileLink &link, const QString &destination);

    VLProject &m_plan;

    // Views.
    QStringList m_customViewNames;
    QHash<QString, std::shared_ptr<VLContentViewDisplayConfig>> m_viewDisplayConfigs;
    QString m_currentViewName;
    std::shared_ptr<VLPrintInfo> m_printInfo;
    std::unique_ptr<VLStyleManager> m_styleManager;

    // Column families and custom columns.
    std::unique_ptr<VLGridTaskColumns> m_taskColumns;
    std::unique_ptr<VLGridResourceColumns> m_resourceColumns;
    std::unique_ptr<VLGridAssignmentColumns> m_assignmentsColumns;
    CustomColumnMap m_customTaskColumns;
    CustomColumnMap m_customResourceColumns;

    // Window state.
    QImage m_lastImageRep;
    bool m_navigationContainerVisible = false;
    bool m_inspectorContainerVisible = false;
    double m_navigationContainerWidth = 0;
    double m_inspectorContainerWidth = 0;
};
