// One column a task, resource or assignment table can show: the field it
// shows (its identifier, the same string that names the field on the entry,
// as an archive key and as a filter field), its header title, the grid cell
// class that shows and edits it, whether it is read-only, its widths, the
// alignment of header and values, the kind of value filters and sorting see
// and, for a user-defined (custom) column, the kind of value it holds.
//
// Standard descriptions are made by the column families (VLGridColumn.h),
// custom ones by the project. They are archived with the document and changed
// with undo through undoValues(); observers hear VLColumnsDidChangeNotification.
#pragma once

#include "VLCoding.h"
#include "VLEntryStyleUndoDictionary.h"
#include "VLPlanServices.h" // VLCustomColumnCellType

#include <QtCore/QString>

#include <memory>
#include <optional>

class VLProject;
class VLColumnDescription;

using VLColumnDescriptionPtr = std::shared_ptr<VLColumnDescription>;

// Posted with the document as object and the description under
// VLColumnDescriptionKey whenever a description's values changed through
// undoValues() (a user's edit, its undo or redo).
inline const QString VLColumnsDidChangeNotification = QStringLiteral("VLColumnsDidChangeNotification");
inline const QString VLColumnDescriptionKey = QStringLiteral("VLColumnDescription");

// Prefixes of the identifiers of user-defined columns.
inline const QString VLTaskCustomColumnIdentifierPrefix = QStringLiteral("VLTaskCustomColumn");
inline const QString VLResourceCustomColumnIdentifierPrefix = QStringLiteral("VLResourceCustomColumn");
inline const QString VLAssignmentCustomColumnIdentifierPrefix = QStringLiteral("VLAssignmentCustomColumn");

// The grid cell class of every user-defined column.
inline const QString VLCustomGridCellClass = QStringLiteral("VLCustomGridCell");

// The kind of value filters and sorting see in a column.
enum class VLFilterDataType : qint32 {
    None = 0, // neither filtered nor sorted
    Text = 1,
    Duration = 2,
    Work = 3,
    WholeNumber = 4,
    DecimalNumber = 5,
    Date = 6,
    Flag = 7,
    TaskType = 8,
    ConstraintType = 9,
    ResourceType = 10,
    CostAccrual = 11,
};

// Text alignment codes of header and values.
enum class VLColumnAlignment : quint64 { Left = 0, Right = 1, Center = 2 };

// A change of a description's values and what undoing it needs: every value
// that is present is set. undoValues() registers the inverse change.
struct VLColumnChange {
    // The project whose document's undo manager takes the inverse and whose
    // document the notification names; none registers nothing.
    VLProject *project = nullptr;
    // The title to set; a blank text clears it (the standard name shows).
    std::optional<QString> caption;
    // For inverses: the title is put back exactly as it was (none when it
    // was unset), so that undo restores the stored description byte for byte.
    std::optional<std::optional<QString>> exactTitle;
    std::optional<qint32> cellType;
    // With a cell type change: what each entry kept of its value in the column.
    VLEntryStyleUndoArray entries;
    std::optional<qint64> width;
    std::optional<quint64> headerAlignment;
    std::optional<quint64> dataAlignment;
};

class VLColumnDescription : public VLCoding, public std::enable_shared_from_this<VLColumnDescription>
{
public:
    static constexpr qint64 standardMaximumWidth = 1000;
    static constexpr qint32 noCellType = -1;

    // An empty description, for decoding.
    VLColumnDescription();
    // Stores every value as given (the title unchanged, also when empty),
    // looks the localized name up and derives the custom flag.
    VLColumnDescription(const QString &identifier, const std::optional<QString> &title, const QString &cellClass,
        bool readOnly, qint64 standardWidth, qint64 minimumWidth, qint64 maximumWidth, qint64 width,
        quint64 headerAlignment, quint64 dataAlignment, qint32 filterDataType, qint32 cellType);
    ~VLColumnDescription() override;

    // A standard column: no title, cell type -1.
    static VLColumnDescriptionPtr columnDescription(const QString &identifier, const QString &cellClass,
        bool readOnly, qint64 standardWidth, qint64 minimumWidth, qint64 maximumWidth, qint64 width,
        quint64 headerAlignment, quint64 dataAlignment, qint32 filterDataType);
    // A user-defined column: the custom grid cell, editable, the filter data
    // type its cell type gives.
    static VLColumnDescriptionPtr customColumn(const QString &identifier, const std::optional<QString> &title,
        qint64 standardWidth, qint64 minimumWidth, qint64 maximumWidth, qint64 width, quint64 headerAlignment,
        quint64 dataAlignment, qint32 cellType);
    // 0 text → 1, 1 date → 6, 2 duration → 1, 3 cost and 4 number → 5,
    // 5 flag → 7, anything else → 0.
    static qint32 filterDataTypeForCellType(qint32 cellType);
    static bool isCustomColumnIdentifier(const QString &identifier);

    VLColumnDescriptionPtr copy() const;
    // Takes every value of the other description (identifier included) and
    // looks the localized name up again.
    void loadValues(const VLColumnDescription &other);
    // Takes what a user can change of a column (title, width, alignments)
    // from the other description; the width is kept within this column's
    // limits and an unknown alignment code leaves the alignment as it is.
    void loadUserValues(const VLColumnDescription &other);

    // Equal identifiers make equal descriptions.
    bool operator==(const VLColumnDescription &other) const { return m_identifier == other.m_identifier; }
    // Every stored value is the same.
    bool hasSameValues(const VLColumnDescription &other) const;

    // Titles.
    const std::optional<QString> &title() const { return m_title; }
    // A blank text clears the title.
    void setTitle(const std::optional<QString> &title);
    // The title when one is set; else empty for a custom column, else the
    // localized name.
    QString caption() const;
    // A custom column's title or a standard column's localized name; empty
    // when that is blank.
    QString localizedTitle() const;
    // The stored localized name.
    const QString &description() const { return m_localizedTitle; }
    // "Task", "Resource" or "Assignment" by the identifier's prefix, localized.
    QString localizedParentName() const;
    // The explanatory text of a standard column; empty for a custom one.
    QString localizedDescription() const;
    // Orders by localizedTitle(); true when this one comes first.
    bool compareLocalizedTitle(const VLColumnDescription &other) const;

    // Plain accessors: no undo, no notification.
    const QString &identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    // The name of the grid cell class; empty when the stored name named none.
    const QString &cellClass() const { return m_cellClass; }
    bool readOnly() const { return m_readOnly; }
    qint64 standardWidth() const { return m_standardWidth; }
    qint64 minimumWidth() const { return m_minimumWidth; }
    qint64 maximumWidth() const { return m_maximumWidth; }
    qint64 width() const { return m_width; }
    void setWidth(qint64 width) { m_width = width; }
    quint64 headerAlignment() const { return m_headerAlignment; }
    void setHeaderAlignment(quint64 alignment) { m_headerAlignment = alignment; }
    quint64 dataAlignment() const { return m_dataAlignment; }
    void setDataAlignment(quint64 alignment) { m_dataAlignment = alignment; }
    qint32 filterDataType() const { return m_filterDataType; }
    bool isCustomColumn() const { return m_isCustomColumn; }
    qint32 cellType() const { return m_cellType; }
    void setCellType(qint32 cellType) { m_cellType = cellType; }

    // A standard column takes its family's standard width and alignments and
    // loses its title; a custom column and an identifier its family does not
    // hold stay as they are. No undo, no notification.
    void resetToDefault();
    // Applies the change, registers the inverse on the project's document's
    // undo manager (when anything changed) and posts
    // VLColumnsDidChangeNotification.
    void undoValues(const VLColumnChange &change);

    // Archive.
    QString archiveClassName() const override;
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    static void registerArchiveClasses();

private:
    void lookUpLocalizedTitle();

    QString m_localizedTitle;
    std::optional<QString> m_title;
    qint64 m_width = 0;
    quint64 m_headerAlignment = 0;
    quint64 m_dataAlignment = 0;
    bool m_readOnly = false;
    bool m_isCustomColumn = false;
    qint32 m_filterDataType = 0;
    qint32 m_cellType = noCellType;
    QString m_identifier;
    QString m_cellClass;
    qint64 m_standardWidth = 0;
    qint64 m_minimumWidth = 0;
    qint64 m_maximumWidth = standardMaximumWidth;
};

// The names of the grid cell classes a column may name. A stored name outside
// this list names no class: a file never chooses what gets instantiated.
namespace VLGridCellClasses {
bool isKnown(const QString &className);
} // namespace VLGridCellClasses
