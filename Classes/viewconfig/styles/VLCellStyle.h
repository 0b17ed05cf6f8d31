// The look of one kind of text cell: its text attributes (font, text colour,
// shadow, and whatever else callers put in), the cell's own background colour
// and the opaque colour actually painted behind it, and the least row height
// its font needs. Named styles own one for their table cells, one for their
// usage-detail cells and any number for single columns; entries keep their
// own per view, table and column.
#pragma once

#include "VLStyleComponent.h"
#include "VLTextAttributes.h"

#include <optional>

inline const QString VLCellStyleDidChangeNotification = QStringLiteral("VLCellStyleDidChange");
inline const QString VLCellStyleUserInfoKey = QStringLiteral("VLCellStyle");

inline const QString VLCellStyleParentKey = QStringLiteral("VLCellStyleParent");
inline const QString VLCellStyleTextAttributesKey = QStringLiteral("VLCellStyleTextAttributes");
inline const QString VLCellStyleDefaultStyleNameKey = QStringLiteral("VLCellStyleDefaultStyleName");
inline const QString VLCellStyleBackgroundColorKey = QStringLiteral("VLCellStyleBackgroundColor");
inline const QString VLCellStyleMinimumRowHeightKey = QStringLiteral("VLCellStyleMinimumRowHeight");
inline const QString VLCellStyleIsUsageDetailKey = QStringLiteral("VLCellStyleIsUsageDetail");

class VLCellStyle : public VLStyleComponent
{
public:
    using Ptr = std::shared_ptr<VLCellStyle>;

    VLCellStyle();

    // The defaults of a style type key; none for a key without defaults.
    static Ptr defaultStyleForEntryType(const QString &key);
    static Ptr defaultUsageStyleForEntryType(const QString &key);

    // ---- Text attributes ----
    // The live dictionary; callers may change it in place.
    VLTextAttributes &textAttributes() { return m_attributes; }
    const VLTextAttributes &textAttributes() const { return m_attributes; }
    // Replaces the whole dictionary; no undo, no notification.
    void setTextAttributes(const VLTextAttributes &attributes);
    std::optional<QFont> font() const { return fontAttribute(m_attributes); }
    void setFont(const std::optional<QFont> &font);
    std::optional<VLShadow> shadow() const;
    void setShadow(const std::optional<VLShadow> &shadow);
    // The text colour drawn: the attention colour while that is on.
    QColor fontColor() const { return foregroundColorAttribute(m_attributes); }
    void setFontColor(const QColor &color);

    // ---- Background ----
    // The cell's own colour; invalid for none.
    QColor cellColor() const { return m_cellColor; }
    void setCellColor(const QColor &color);
    QColor effectiveBackgroundColor() const { return m_effectiveBackgroundColor; }
    void setEffectiveBackgroundColor(const QColor &color) { m_effectiveBackgroundColor = color; }
    void updateEffectiveBgColor();

    void setUseAttentionColor(bool use) override;

    bool isUsageStyle() const { return m_isUsageStyle; }
    void setIsUsageStyle(bool isUsageStyle) { m_isUsageStyle = isUsageStyle; }

    double minimumRowHeight() const { return m_minimumRowHeight; }
    void updateMinimumRowHeight();

    // ---- Taking over values ----
    // The look of the other style (cell colour and attributes), quietly.
    void updateStyles(const VLCellStyle &other);
    // Every value of the other style, quietly.
    void updateValues(const VLCellStyle &other);
    void resetStyles();
    void undoResetStyles(const VLCellStyle &other);
    void changeFontFamily(const QString &family) override;
    void changed() override;

    // Same cell colour and attributes.
    bool isEqual(const VLCellStyle &other) const;
    // A new style with this one's look and document, owned by no one yet.
    Ptr copy() const;

    // VLEntryStyle
    std::shared_ptr<VLEntryStyle> copyStyle() const override { return copy(); }
    void updateStyles(const VLEntryStyle &other) override;

    // VLCoding
    QString archiveClassName() const override { return QStringLiteral("VLCellStyle"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    static Ptr makeDefault(const QString &key, bool usage);
    // Stores the value under the attribute name, or removes the name for none.
    void storeAttribute(const QString &name, const QVariant &value);

    VLTextAttributes m_attributes;
    QColor m_cellColor;
    QColor m_effectiveBackgroundColor = Qt::white;
    // The user's text colour, kept apart so that it survives an attention highlight.
    QColor m_fontColor;
    double m_minimumRowHeight = 0;
    bool m_isUsageStyle = false;
};
