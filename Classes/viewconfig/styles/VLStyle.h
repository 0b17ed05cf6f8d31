// One named style of the document: the look of one kind of row wherever it
// is shown. It bundles the cell style of the row's table cells, a second one
// for its usage-detail cells, the bar style of its Gantt bar, the box style of
// its network box, and cell styles that replace the table cells' style in
// single columns. The style manager holds thirteen standard styles, one per
// style type key, and the user's custom styles ("VLCustomStyle" + UUID).
#pragma once

#include "VLCoding.h"
#include "VLEntryStyle.h"

#include <QtCore/QHash>
#include <QtGui/QColor>

class VLBarStyle;
class VLBoxStyle;
class VLCellStyle;
class VLProject;
class VLUndoManager;

inline const QString VLCustomStyleDidRenameNotification = QStringLiteral("VLCustomStyleDidRename");
inline const QString VLColumnStyleDidChangeNotification = QStringLiteral("VLColumnStyleDidChange");
inline const QString VLStyleUserInfoKey = QStringLiteral("VLStyle");

inline const QString VLStyleObjectVersionKey = QStringLiteral("VLObjectVersion");
inline const QString VLStyleColumnStylesKey = QStringLiteral("VLStyleColumnStyles");
inline const QString VLStyleMinimumRowHeightKey = QStringLiteral("VLStyleMinimumRowHeight");
inline const QString VLStyleMinimumTableRowHeightKey = QStringLiteral("VLStyleMinimumTableRowHeight");
inline const QString VLStyleDocumentKey = QStringLiteral("VLStyleDocument");
inline const QString VLStyleNameKey = QStringLiteral("VLStyleName");
inline const QString VLStyleKeyKey = QStringLiteral("VLStyleKey");
inline const QString VLStyleCellStyleKey = QStringLiteral("VLStyleCellStyle");
inline const QString VLUsageDetailStyleKey = QStringLiteral("VLUsageDetailStyle");
inline const QString VLStyleBarStyleKey = QStringLiteral("VLStyleBarStyle");
inline const QString VLStyleBoxStyleKey = QStringLiteral("VLStyleBoxStyle");

class VLStyle : public VLEntryStyle, public VLCoding, public std::enable_shared_from_this<VLStyle>
{
public:
    using Ptr = std::shared_ptr<VLStyle>;
    using CellStylePtr = std::shared_ptr<VLCellStyle>;
    static constexpr qint64 objectVersion = 2;

    VLStyle();
    ~VLStyle() override;

    // The standard look of a style type (cell, usage, bar and box defaults),
    // named from the entry types' string table.
    static Ptr defaultStyleForEntryType(const QString &key);

    // ---- Name and key ----
    QString name() const { return m_name; }
    QString description() const { return m_name; }
    void setName(const QString &name);
    QString key() const override { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    bool isCustomStyle() const;
    // Orders by name, ignoring case.
    static bool compareName(const Ptr &a, const Ptr &b);

    // ---- Document and switches ----
    VLProject *document() const { return m_document; }
    // Also gives the sub-styles and column styles the document, and turns
    // undo registration and notifications on exactly when there is one.
    void setDocument(VLProject *document);
    VLUndoManager *undoManager() const;
    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

    // ---- Sub-styles (plain setters: the caller adopts what it sets) ----
    std::shared_ptr<VLCellStyle> cellStyle() const { return m_cellStyle; }
    void setCellStyle(const std::shared_ptr<VLCellStyle> &style) { m_cellStyle = style; }
    std::shared_ptr<VLCellStyle> usageDetailStyle() const { return m_usageDetailStyle; }
    void setUsageDetailStyle(const std::shared_ptr<VLCellStyle> &style) { m_usageDetailStyle = style; }
    std::shared_ptr<VLBarStyle> barStyle() const { return m_barStyle; }
    void setBarStyle(const std::shared_ptr<VLBarStyle> &style) { m_barStyle = style; }
    std::shared_ptr<VLBoxStyle> boxStyle() const { return m_boxStyle; }
    void setBoxStyle(const std::shared_ptr<VLBoxStyle> &style) { m_boxStyle = style; }

    // ---- Column styles ----
    const QHash<QString, CellStylePtr> &columnStyles() const { return m_columnStyles; }
    // The column's own cell style, else the table cells' style.
    CellStylePtr cellStyleForColumnWithIdentifier(const QString &identifier) const;
    // None removes the column's style.
    void setColumnStyle(const CellStylePtr &style, const QString &identifier);
    void removeCellStyleForColumnWithIdentifier(const QString &identifier);
    void clearColumnStyles() { m_columnStyles.clear(); }
    // Copies of the given column styles, replacing this style's under the same identifiers.
    void copyColumnStyles(const QHash<QString, CellStylePtr> &styles);

    // ---- Heights, fonts, attention ----
    double minimumRowHeight() const { return m_minimumRowHeight; }
    double minimumTableRowHeight() const { return m_minimumTableRowHeight; }
    void updateMinimumRowHeight();
    void changeFontFamily(const QString &family);
    QColor attentionColor() const { return m_attentionColor; }
    void setAttentionColor(const QColor &color);
    bool useAttentionColor() const { return m_useAttentionColor; }
    void setUseAttentionColor(bool use);

    // ---- Copying and comparing ----
    // Takes every value of the other style quietly: copies of its sub-styles
    // and column styles, which this style adopts, its name, key and attention colour.
    void updateValues(const VLStyle &other);
    Ptr copy() const;
    // Equal sub-styles; name, key and column styles do not count.
    bool isEqual(const VLStyle &other) const;

    // VLEntryStyle
    std::shared_ptr<VLEntryStyle> copyStyle() const override { return copy(); }
    void updateStyles(const VLEntryStyle &other) override;

    // VLCoding
    QString archiveClassName() const override { return QStringLiteral("VLStyle"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    // This style as an archivable object; none while no shared pointer holds it.
    VLCodingPtr codingPointer() const;

private:
    // Makes this style the parent of the sub-styles and gives them the document.
    void adoptSubStyles();
    void restoreName(const QString &name);
    void postStyleNotification(const QString &name) const;

    QHash<QString, CellStylePtr> m_columnStyles;
    double m_minimumRowHeight = 0;
    double m_minimumTableRowHeight = 0;
    VLProject *m_document = nullptr; // not owned
    QString m_name;
    QColor m_attentionColor;
    bool m_useAttentionColor = false;
    bool m_registerUndo = true;
    bool m_notify = true;
    QString m_key;
    std::shared_ptr<VLCellStyle> m_cellStyle;
    std::shared_ptr<VLCellStyle> m_usageDetailStyle;
    std::shared_ptr<VLBarStyle> m_barStyle;
    std::shared_ptr<VLBoxStyle> m_boxStyle;
};

Q_DECLARE_METATYPE(VLStyle::Ptr)
