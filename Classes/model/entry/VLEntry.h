// The base of every row that a sheet, chart or usage view shows: tasks,
// resources and assignments. It keeps what all rows share (project, IDs, notes,
// image, custom column values, per-view styles and row heights, earned-value
// sums, the undo and notify switches) and defines the common interface through
// which views, inspectors, the scheduling passes and the file writers treat any
// row alike. Every operation answers a neutral default here; the subclasses
// override what applies to them.
#pragma once

#include "VLBlockOnWrite.h"
#include "VLChangeOptions.h"
#include "VLCommons.h"
#include "VLDateTime.h"
#include "VLEntryStyle.h"
#include "VLEntryStyleUndoDictionary.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>

class VLArchiveDecoder;
class VLArchiveEncoder;
class VLBaseline;
class VLCalendar;
class VLDocument;
class VLEntryDisplayConfig;
class VLEntryStyleEnvironment;
class VLPlanServices;
class VLTimephasedData;
class VLUndoManager;
struct VLEntryStyleArchiveKeys;
enum class VLResourceKind : qint32;
enum class VLTaskKind : qint32;

// The stored codes of durations, lags and leveling delays (MS Project's
// duration formats): a unit's elapsed form follows its working form (days 7,
// elapsed days 8), and an estimated format is its plain one plus 32. A file
// may hold another number; it is kept as it is.
enum class VLDurationFormat : qint32 {
    Minutes = 3,
    ElapsedMinutes = 4,
    Hours = 5,
    ElapsedHours = 6,
    Days = 7,
    ElapsedDays = 8,
    Weeks = 9,
    ElapsedWeeks = 10,
    Months = 11,
    ElapsedMonths = 12,
    Percent = 19,
    ElapsedPercent = 20,
    Null = 21,
    EstimatedMinutes = 35,
    EstimatedElapsedMinutes = 36,
    EstimatedHours = 37,
    EstimatedElapsedHours = 38,
    EstimatedDays = 39,
    EstimatedElapsedDays = 40,
    EstimatedWeeks = 41,
    EstimatedElapsedWeeks = 42,
    EstimatedMonths = 43,
    EstimatedElapsedMonths = 44,
    EstimatedPercent = 51,
    EstimatedElapsedPercent = 52,
    EstimatedNull = 53,
};

// Every code above the plain ones counts as estimated.
constexpr bool isEstimatedDurationFormat(VLDurationFormat format)
{
    return format >= VLDurationFormat::EstimatedMinutes;
}

// Whether the format counts calendar time, which the scheduling record calls
// enumerated.
inline bool isEnumeratedDurationFormat(VLDurationFormat format)
{
    return isEnumeratedDurationFormat(qint64(format));
}

// The format with the estimated mark set or taken away.
constexpr VLDurationFormat estimatedDurationFormat(VLDurationFormat format, bool estimated)
{
    if (estimated == isEstimatedDurationFormat(format))
        return format;
    return static_cast<VLDurationFormat>(qint32(format) + (estimated ? 32 : -32));
}

// The stored codes of the time unit of work texts, rates and material amounts
// (MS Project's work formats, rate formats and rate scales number them
// alike). A fixed material amount has no unit, and the rate of a material or
// cost resource no time unit; a rate format of 6 names none of the units.
enum class VLUnitFormat : qint32 {
    None = 0,
    Minutes = 1,
    Hours = 2,
    Days = 3,
    Weeks = 4,
    Months = 5,
    Undefined = 6,
    Years = 7,
    NoTimeUnit = 8,
};

// When a task's fixed cost or a resource's cost falls due. MS Project's files
// number end and prorated the other way round.
enum class VLCostAccrual : qint32 { Start = 1, Prorated = 2, End = 3 };

// Entry types (entryType).
enum : qint64 {
    VLEntryTypeTask = 0,
    VLEntryTypeResource = 1,
    VLEntryTypeAssignment = 2,
};

// The private pasteboard type of rows being moved or copied between views.
inline const QString VLEntryMovingPBoardType = QStringLiteral("application/x-velaro-entry-moving");
// The private pasteboard type of a copied style set (Copy Styles).
inline const QString VLEntryStylePBoardType = QStringLiteral("application/x-velaro-entry-styles");

// Posted with the project's document as object and the entry under
// VLEntryKey: a style, style set or custom style name of the entry changed,
// or one of its row heights.
inline const QString VLEntryStyleDidChangeNotification = QStringLiteral("VLEntryStyleDidChange");
inline const QString VLGridRowHeightDidChangedNotification = QStringLiteral("VLTableRowHeightDidChanged");
inline const QString VLEntryKey = QStringLiteral("VLEntry");

// Keys of the style set that Copy Styles and Paste Styles move between rows.
inline const QString VLCellStylesArchiveKey = QStringLiteral("VLCellStylesArchive");
inline const QString VLBarStyleArchiveKey = QStringLiteral("VLBarStyleArchive");
inline const QString VLBoxStyleArchiveKey = QStringLiteral("VLBoxStyleArchive");
inline const QString VLCustomStyleNameKey = QStringLiteral("VLCustomStyleName");
inline const QString VLStyleArchiveKey = QStringLiteral("VLStyleArchive");
inline const QString VLViewNameKey = QStringLiteral("VLViewName");
inline const QString VLTableNameKey = QStringLiteral("VLTableName");

struct VLEntryAttachments;

// Per view (and per table of a view): custom style names, bar, box and cell
// styles, fitted and user-set row heights.
struct VLEntryStyleValues {
    QHash<QString, QString> customStyles;
    VLEntryCellStyles cellStyles;
    VLEntryViewStyles barStyles;
    VLEntryViewStyles boxStyles;
    VLEntryRowHeights rowHeights;
    VLEntryRowHeights customRowHeights;
};

class VLEntry
{
public:
    using CompletionHandler = std::function<void(bool written)>;

    VLEntry();
    virtual ~VLEntry();
    VLEntry(const VLEntry &) = delete;
    VLEntry &operator=(const VLEntry &) = delete;

    // ---- Operations the subclasses override (neutral defaults) ----

    // Called once on every entry after a document has been read, before the
    // first recalculation.
    virtual void loadComplete() { }
    virtual quint64 durationInMinutesForDate(VLDateTime) { return 0; }
    virtual double maxWorkInMinutesForDate(VLDateTime) { return 0.0; }
    virtual void clearUsageDetailValues() { }
    virtual void initUsageDetailValues() { }
    virtual void calculateEVValues();

    virtual QString guid() const { return QString(""); }
    virtual void setUid(quint64) { }
    virtual quint64 uid() const { return 0; }
    virtual qint64 entryType() const { return 0; }
    virtual QString entryTypeString() const { return QString(""); }
    static QStringList entryStyles() { return {}; }

    virtual void setTaskType(VLTaskKind) { }
    virtual VLTaskKind taskType() const;
    virtual VLResourceKind resourceType() const;
    virtual bool shouldAdjustWork() const { return false; }
    virtual bool shouldRoundWork() const { return true; }
    virtual void setCritical(bool) { }
    virtual bool critical() const { return false; }
    virtual void setOverAllocated(bool) { }
    virtual bool overAllocated() const { return false; }
    virtual QString caption() const { return QString(""); }

    virtual void setStart(VLDateTime) { }
    virtual VLDateTime start() const { return nullDate; }
    virtual void setFinish(VLDateTime) { }
    virtual VLDateTime finish() const { return nullDate; }
    virtual void setCompleteThrough(VLDateTime) { }
    virtual VLDateTime completeThrough() const { return start(); }
    virtual void setResume(VLDateTime) { }
    virtual VLDateTime resume() const { return start(); }

    virtual void setDuration(qint64) { }
    virtual qint64 duration() const { return 0; }
    virtual void setSplitDuration(qint64) { }
    virtual qint64 splitDuration() const { return 0; }
    virtual void setActualDuration(qint64) { }
    virtual qint64 actualDuration() const { return 0; }
    virtual qint64 remainingDuration() const { return 0; }

    virtual void setWork(double) { }
    virtual double work() const { return 0.0; }
    virtual void setActualWork(double) { }
    virtual double actualWork() const { return 0.0; }
    virtual double remainingWork() const { return 0.0; }
    virtual void setOvertimeWork(double) { }
    virtual double overtimeWork() const { return 0.0; }
    virtual void setActualOvertimeWork(double) { }
    virtual double actualOvertimeWork() const { return 0.0; }
    virtual double remainingOvertimeWork() const { return 0.0; }
    virtual void setWorkBudget(double) { }
    virtual void setCostBudget(double) { }
    virtual double workBudget() const { return 0.0; }
    virtual double costBudget() const { return 0.0; }

    virtual double acwp() const { return 0.0; }
    virtual double bcwp() const { return 0.0; }
    virtual double bcws() const { return 0.0; }
    virtual double cv() const { return 0.0; }
    virtual double sv() const { return 0.0; }
    virtual double vac() const { return 0.0; }
    virtual double cpi() const { return 0.0; }
    virtual double cvPercent() const { return 0.0; }
    virtual double eac() const { return 0.0; }
    virtual double spi() const { return 0.0; }
    virtual double svPercent() const { return 0.0; }
    virtual double tcpi() const { return 0.0; }

    virtual void setPeakUnits(double) { }
    virtual double peakUnits() const { return 1.0; }
    virtual void setUnits(double) { }
    virtual double units() const { return 1.0; }
    virtual double calcUnits() const { return 1.0; }
    virtual double overtimeWorkRatio() const { return 0.0; }
    virtual void setDurationFormat(VLDurationFormat) { }
    virtual VLDurationFormat durationFormat() const { return VLDurationFormat::EstimatedDays; }
    virtual void setDurationEnumerated(bool) { }
    virtual bool durationEnumerated() const { return false; }

    virtual VLCalendar *calendar() const { return nullptr; }
    virtual VLCalendar *calcCalendar() const { return nullptr; }
    virtual VLTimephasedData *timephasedData() const { return nullptr; }
    virtual void updateProjectState() { }

    virtual VLDateTime defaultDateForColumn(const QString &) const { return nullDate; }
    virtual bool setStringValue(const QString &, const QString &, const QVariantMap &) { return false; }
    virtual QString stringValueForColumn(const QString &, const QVariantMap &) const { return QString(); }
    virtual QVariantMap undoValuesForColumn(const QString &) const { return {}; }

    // A column write. Answers whether the value was accepted or handed on to a
    // validating chain; the handler, when given, is called exactly once with
    // whether the value was finally written. The base class writes nothing and
    // does not call the handler.
    virtual bool setValue(const QVariant &, const QString &, VLChangeOptions, CompletionHandler) { return true; }
    virtual void setValue(const QVariant &, const VLEntryStylePtr &, quint64, const QString &, const QString &,
        const QString &, VLChangeOptions)
    {
    }
    virtual QVariant valueForColumn(const QString &) const { return QVariant(); }
    // The number the row header shows for the entry: its value in the
    // EntryId column, answered without the column look-up where the entry
    // keeps it as a member (a grid reads it for every row it lays out).
    virtual qint64 rowNumber() const;
    virtual bool isValidValue(const QVariant &, const QString &, QString *) const { return true; }
    virtual bool isFieldEditable(const QString &) const { return false; }

    // The usage views' questions for one cell: the value of a detail over a
    // date range in a timescale unit (a VLUsageUnitType), and whether typed
    // work may go there. Rows without values per period answer none and NO.
    virtual bool isUsageDetailEditable(const QString &, VLDateTime, VLDateTime, qint32) const { return false; }
    virtual bool isValidUsageDetailValue(const QVariant &, const QString &, QString *) const { return true; }
    virtual QVariant usageDetailValueForDetail(const QString &, VLDateTime, VLDateTime, qint32) const
    {
        return QVariant();
    }

    virtual QList<std::shared_ptr<VLBaseline>> baselines() const { return {}; }
    virtual VLBaseline *baselineAtIndex(quint64) const { return nullptr; }
    // The baseline only when its owner has made it; none reads as an empty
    // baseline. For questions asked of every entry, which must not make
    // baselines that nobody saved.
    virtual const VLBaseline *existingBaselineAtIndex(quint64 index) const { return baselineAtIndex(index); }
    virtual void saveBaseline(quint64) { }
    // Clears the baseline at the index (see VLBaseline::clear); an index
    // beyond the eleven changes nothing.
    void clearBaseline(quint64 index);
    virtual void clearAllBaselines() { }

    // ---- Operations of the base class itself ----

    // The notes: plain text, plus the formatted form an editor may keep
    // alongside (an opaque rich-text blob, empty when the notes carry no
    // formatting). Setting plain text drops the formatting.
    void setNotes(const QString &notes);
    QString notes() const;
    QByteArray notesRichText() const;
    void setNotes(const QString &notes, const QByteArray &richText);

    void setImage(const QImage &image);
    QImage image() const;

    // Not owned: the project owns its entries.
    void setProject(VLPlanServices *project) { m_project = project; }
    VLPlanServices *project() const { return m_project; }
    VLDocument *document() const;
    VLUndoManager *undoManager() const;

    QString iCalIdentifier() const;
    void setICalIdentifier(const QString &identifier);
    // Whether the block of the calendar identity, notes, formatted notes and image
    // has been made: only a write of a value to one of them makes it.
    bool hasAttachments() const;

    virtual bool estimated() const { return m_estimated; }

    qint64 entryId() const { return m_ID; }
    void setEntryId(qint64 entryId) { m_ID = entryId; }
    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }
    // An entry is made and decoded quietly (no undo, no notifications: there
    // is nothing yet to undo or to tell) and speaks once it is whole.
    void beginQuietConstruction() { m_registerUndo = m_notify = false; }
    void finishConstruction() { m_registerUndo = m_notify = true; }

    // "<project GUID>|<row ID>": receivers split at the bar to tell whether
    // dragged or copied rows come from their own project and find them by ID.
    QString pasteboardIdentifier() const;

    // Custom columns are named by identifier. In a duration-type column the
    // value is typed text: it is stored as minutes, and its unit becomes the
    // entry's duration format (the column has no format of its own).
    void setCustomColumnValue(const QVariant &value, const QString &key);
    QVariant customColumnValueForKey(const QString &key) const;
    const QVariantMap &customColumnValues() const { return m_customColumnValues; }

    // Per-view formatting (the formatting operations build on these).
    const QHash<QString, QString> &customStyles() const { return styleValues().customStyles; }
    void setCustomStyleName(const QString &viewName, const QString &styleName);
    const VLEntryCellStyles &cellStyles() const { return styleValues().cellStyles; }
    // Stores private copies of the given styles.
    void setCellStyles(const VLEntryCellStyles &styles);
    void setCellStyle(
        const VLEntryStylePtr &style, const QString &column, const QString &table, const QString &viewName);
    VLEntryStylePtr cellStyle(const QString &column, const QString &table, const QString &viewName) const;
    const VLEntryViewStyles &barStyles() const { return styleValues().barStyles; }
    void setBarStyle(const VLEntryStylePtr &style, const QString &viewName);
    VLEntryStylePtr barStyle(const QString &viewName) const { return styleValues().barStyles.value(viewName); }
    const VLEntryViewStyles &boxStyles() const { return styleValues().boxStyles; }
    void setBoxStyle(const VLEntryStylePtr &style, const QString &viewName);
    VLEntryStylePtr boxStyle(const QString &viewName) const { return styleValues().boxStyles.value(viewName); }
    const VLEntryRowHeights &rowHeights() const { return styleValues().rowHeights; }
    void setRowHeight(qint64 height, const QString &table, const QString &viewName);
    const VLEntryRowHeights &customRowHeights() const { return styleValues().customRowHeights; }
    void setCustomRowHeight(qint64 height, const QString &table, const QString &viewName);

    // ---- Display formatting with undo and notification (VLEntryFormatting.cpp) ----
    // Heights and styles per view (and per table of a view). A height of 0 is
    // never stored and no inner dictionary is left empty; styles are kept as
    // private copies. With VLChange::RegisterUndo the inverse goes to the
    // project's undo manager; with VLChange::Notify the change is posted.

    void setRowHeight(quint64 height, const QString &table, const QString &viewName, VLChangeOptions options);
    quint64 rowHeightForTable(const QString &table, const QString &viewName) const;
    // A user-set height wins over the fitted one; setting it clears the fitted height.
    void setCustomRowHeight(quint64 height, const QString &table, const QString &viewName, VLChangeOptions options);
    quint64 customRowHeightForTable(const QString &table, const QString &viewName) const;
    void undoCustomRowHeight(quint64 customHeight, quint64 rowHeight, const QString &table, const QString &viewName);

    void setBarStyle(const VLEntryStylePtr &style, const QString &viewName, VLChangeOptions options);
    VLEntryStylePtr barStyleForView(const QString &viewName) const { return barStyle(viewName); }
    void setBoxStyle(const VLEntryStylePtr &style, const QString &viewName, VLChangeOptions options);
    VLEntryStylePtr boxStyleForView(const QString &viewName) const { return boxStyle(viewName); }
    void setCellStyle(const VLEntryStylePtr &style, const QString &column, const QString &table,
        const QString &viewName, VLChangeOptions options);
    VLEntryStylePtr cellStyleForColumn(const QString &column, const QString &table, const QString &viewName) const
    {
        return cellStyle(column, table, viewName);
    }
    // An empty dictionary removes the table's styles.
    void setCellStyles(const QHash<QString, VLEntryStylePtr> &styles, const QString &table, const QString &viewName,
        VLChangeOptions options);
    QHash<QString, VLEntryStylePtr> cellStylesOfTable(const QString &table, const QString &viewName) const;
    // Without undo.
    void resetCellStylesOfTable(const QString &table, const QString &viewName, bool notify);
    // A null name or one of only white space removes the custom style.
    void setCustomStyleName(const QString &name, const QString &viewName, VLChangeOptions options);
    QString customStyleNameForView(const QString &viewName) const
    {
        return styleValues().customStyles.value(viewName);
    }
    // The custom style of the view, else the style the configuration gives
    // the entry's type. The table plays no part.
    QString styleNameForView(
        const QString &viewName, const QString &table, const VLEntryDisplayConfig *displayConfig) const;
    // Whether dropping the style (none: the document's dragged style) would
    // change the style the entry shows in the current view.
    bool acceptStyleDrop(const void *draggingSource, const VLEntryStylePtr &style) const;

    // Copy Styles and Paste Styles: the style set of the current view and table.
    QVariantMap stylesDictionary() const;
    void setStylesDictionary(const QVariantMap &styles);
    void _undoSetStylesDictionary(const QVariantMap &styles);

    // Hooks of the style manager around removing custom styles.
    QHash<QString, QString> customStyleUndoDict() const { return styleValues().customStyles; }
    void didRemoveCustomStyle(const QString &styleName);
    void didUndoCustomStyles(const QHash<QString, QString> &customStyles);

    // Hooks of the project (custom views and columns) and of the grid display
    // configuration (custom tables). The will… hooks append what the entry
    // must keep, when anything, for the did-add hooks of the undo.
    void willRemoveCustomView(const QString &viewName, VLEntryStyleUndoArray &entryArray);
    void didRemoveCustomView(const QString &viewName);
    void didAddCustomView(const QString &viewName, const VLEntryStyleUndoDictionary &undoDictionary);
    void didRenameCustomView(const QString &oldName, const QString &newName);
    void willRemoveCustomTable(const QString &table, const QString &viewName, VLEntryStyleUndoArray &entryArray);
    void didRemoveCustomTable(const QString &table, const QString &viewName);
    void didAddCustomTable(
        const QString &table, const QString &viewName, const VLEntryStyleUndoDictionary &undoDictionary);
    void didRenameCustomTable(const QString &oldName, const QString &newName, const QString &viewName);
    void willRemoveCustomColumn(const QString &column, VLEntryStyleUndoArray &entryArray);
    void didRemoveCustomColumn(const QString &column);
    void didAddCustomColumn(const QString &column, const VLEntryStyleUndoDictionary &undoDictionary);
    void willChangeTypeOfCustomColumn(const QString &column, VLEntryStyleUndoArray &entryArray);
    void didChangeTypeOfCustomColumn(const QString &column);
    void didUndoChangeTypeOfCustomColumn(const QString &column, const VLEntryStyleUndoDictionary &undoDictionary);
    static void _addValue(const VLEntryStylePtr &value, VLEntryCellStyles &dictionary, const QString &column,
        const QString &table, const QString &viewName);

    // Baselines of the project's current index.
    quint64 currentBaselineIndex() const;
    VLBaseline *currentBaseline() const { return baselineAtIndex(currentBaselineIndex()); }
    const VLBaseline *existingCurrentBaseline() const { return existingBaselineAtIndex(currentBaselineIndex()); }
    // What saving a baseline writes for every kind of owner: the baseline at
    // the index takes the time of saving, the owner's dates, work and cost
    // and a copy of its distribution (none leaves the baseline's empty).
    // Answers the baseline for the owner's other values; none beyond the
    // eleven.
    VLBaseline *saveBaselineValues(quint64 index, VLDateTime start, VLDateTime finish, double work, double cost,
        const VLTimephasedData *distribution);

    // ---- Column values shared by every row kind (VLEntryColumnValues.cpp) ----
    // A QVariant that holds nothing or null (the platform's null object).
    static bool hasNoValue(const QVariant &value);
    // A date as a column value: a QDateTime in UTC, a null QVariant for nullDate.
    static QVariant dateColumnValue(VLDateTime date);
    // A column value as a date: nullDate for no value and for anything that
    // is not a valid QDateTime.
    static VLDateTime dateOfColumnValue(const QVariant &value);

protected:
    // The usage answers of a row that owns a distribution: those of its
    // timephased data, which knows the row's kind (none without data).
    QVariant timephasedUsageDetailValue(
        const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const;
    bool isTimephasedUsageDetailEditable(
        const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const;
    // The current baseline when it was saved and holds dates; values per
    // period of a baseline never made or cleared are none.
    VLBaseline *savedCurrentBaseline() const;

    // A column edit's undo step: `replay` goes to the undo manager of the
    // project's document with this entry as target, and the step is named by
    // the "VLUndoActionStrings" text of actionKey formatted with the column's
    // localized name. Nothing without a document.
    void registerColumnEditUndo(const std::function<void()> &replay, const QString &actionKey, const QString &column);
    // Replays the undo record of a column edit (its inverse registers
    // itself): a single undo value is unwrapped, a grid cell commit's record
    // ("VLCellStyle" present) goes back through the cell commit, any other
    // through setValue() without notification and without a handler.
    void replayColumnUndoRecord(const QVariantMap &record, const QString &column);
    // The formatting operations' notifications, undo and document services.
    void postEntryNotification(const QString &name);
    // Registers the inverse (an empty action key names no action); the
    // inverse keeps a task alive while the undo manager holds it.
    void registerFormattingUndo(const std::function<void(VLEntry *)> &inverse, const QString &actionKey);
    VLEntryStyleEnvironment *styleEnvironment() const;
    // The style set of a view (and of one of its tables when hasTable).
    QVariantMap styleSetForView(const QString &viewName, bool hasTable, const QString &table) const;
    // Puts a style set's styles in place for the view (and table), adding a
    // custom style the document lacks when addCustomStyles.
    void applyStyleSet(const QVariantMap &styles, const QString &viewName, bool hasTable, const QString &table,
        bool addCustomStyles);

    // Copies custom column values, custom style names and row heights from
    // another entry, and merges its cell, bar and box styles: a style this
    // entry has takes the other's attributes, a missing one becomes a private
    // copy of the other's, and keys the other lacks are dropped at every level.
    void updateEntryValues(const VLEntry &source);

    static void mergeViewStyles(VLEntryViewStyles &target, const VLEntryViewStyles &source);
    static void mergeCellStyles(VLEntryCellStyles &target, const VLEntryCellStyles &source);

    // The custom style names, styles and row heights in the keyed archive,
    // under the keys of the entry's kind (VLEntryCoding.cpp).
    void encodeStyles(VLArchiveEncoder &coder, const VLEntryStyleArchiveKeys &keys) const;
    void decodeStyles(VLArchiveDecoder &coder, const VLEntryStyleArchiveKeys &keys);

    VLPlanServices *m_project = nullptr;
    // The calendar identity, the formatted notes and the image, which few
    // entries have: made by the first write of a value to one of them.
    std::unique_ptr<VLEntryAttachments> m_attachments;
    VLEntryAttachments &attachments();
    QVariantMap m_customColumnValues;
    // The custom style names, styles and row heights, which few entries
    // have: made by the first write of one of them. Removals from an absent
    // block make none.
    std::unique_ptr<VLEntryStyleValues> m_styleValues;
    const VLEntryStyleValues &styleValues() const { return VLBlockOrDefaults(m_styleValues); }
    VLEntryStyleValues &writableStyleValues() { return VLBlockForWriting(m_styleValues); }
    double m_acwp = 0.0;
    double m_bcwp = 0.0;
    double m_bcws = 0.0;
    qint64 m_ID = 0;
    bool m_registerUndo = false;
    bool m_notify = false;
    bool m_estimated = false;
    qint64 m_UID = 0;
};
