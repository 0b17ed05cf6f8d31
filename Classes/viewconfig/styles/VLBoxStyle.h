// The look of a task's box in the network diagram: the outline shape,
// whether and in which colours it is stroked and filled, the attributes of
// the title line and of the other lines, and whether dates show the time of
// day. Every box has the same size whatever its fonts.
#pragma once

#include "VLStyleComponent.h"
#include "VLTextAttributes.h"

#include <QtCore/QSizeF>

inline const QString VLBoxStyleDidChangeNotification = QStringLiteral("VLBoxStyleDidChange");
inline const QString VLBoxStyleUserInfoKey = QStringLiteral("VLBoxStyle");

inline const QString VLBoxStyleParentKey = QStringLiteral("VLBoxStyleParent");
inline const QString VLBoxStyleDefaultStyleNameKey = QStringLiteral("VLBoxStyleDefaultStyleName");
inline const QString VLBoxStyleBoxShapeTypeKey = QStringLiteral("VLBoxStyleBoxShapeType");
inline const QString VLBoxStyleDrawStrokeKey = QStringLiteral("VLBoxStyleDrawStroke");
inline const QString VLBoxStyleDrawFillKey = QStringLiteral("VLBoxStyleDrawFill");
inline const QString VLBoxStyleStrokeColorKey = QStringLiteral("VLBoxStyleStrokeColor");
inline const QString VLBoxStyleFillColorKey = QStringLiteral("VLBoxStyleFillColor");
inline const QString VLBoxStyleTitleTextAttributesKey = QStringLiteral("VLBoxStyleTitleTextAttributes");
inline const QString VLBoxStyleTextAttributesKey = QStringLiteral("VLBoxStyleTextAttributes");

// Outline shapes: a parallelogram slanted to the right, the rectangle, a
// hexagon with pointed ends.
enum VLBoxShape : qint32 { VLBoxShapeParallelogram = 0, VLBoxShapeRectangle = 1, VLBoxShapeHexagon = 2 };

class VLBoxStyle : public VLStyleComponent
{
public:
    using Ptr = std::shared_ptr<VLBoxStyle>;

    VLBoxStyle();

    static Ptr defaultStyleForEntryType(const QString &key);

    static QSizeF boxSize() { return QSizeF(220, 60); }
    static double minimumRowHeight() { return boxSize().height() + 10; }

    qint32 boxShapeType() const { return m_boxShapeType; }
    void setBoxShapeType(qint32 shape);
    bool drawStroke() const { return m_drawStroke; }
    void setDrawStroke(bool draw);
    bool drawFill() const { return m_drawFill; }
    void setDrawFill(bool draw);
    // The readers give the attention colours while those are on.
    QColor strokeColor() const;
    // Also fills the box with the colour lightened; undo brings back the
    // stroke and the fill the box had.
    void setStrokeColor(const QColor &color);
    QColor fillColor() const;
    void setFillColor(const QColor &color);

    const VLTextAttributes &titleTextAttributes() const { return m_titleTextAttributes; }
    const VLTextAttributes &textAttributes() const { return m_textAttributes; }
    // Takes the font (always at 8 points, the title in bold) and the text
    // colour of the attributes for both lines; other entries stay.
    void setTextAttributes(const VLTextAttributes &attributes);

    bool datesHaveTime() const { return m_datesHaveTime; }
    void setDatesHaveTime(bool datesHaveTime) { m_datesHaveTime = datesHaveTime; }

    void updateStyles(const VLBoxStyle &other);
    void updateValues(const VLBoxStyle &other);
    void resetStyles();
    void undoResetStyles(const VLBoxStyle &other);
    void changeFontFamily(const QString &family) override;
    void changed() override;

    bool isEqual(const VLBoxStyle &other) const;
    Ptr copy() const;

    // VLEntryStyle
    std::shared_ptr<VLEntryStyle> copyStyle() const override { return copy(); }
    void updateStyles(const VLEntryStyle &other) override;

    // VLCoding
    QString archiveClassName() const override { return QStringLiteral("VLBoxStyle"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    void setColors(const QColor &stroke, const QColor &fill, const QString &actionKey);
    // The font, colour and paragraph style of the other's attributes, each where present.
    static void takeOver(VLTextAttributes &target, const VLTextAttributes &source);

    qint32 m_boxShapeType = VLBoxShapeRectangle;
    bool m_drawStroke = true;
    bool m_drawFill = true;
    bool m_datesHaveTime = true;
    QColor m_strokeColor;
    QColor m_fillColor;
    VLTextAttributes m_titleTextAttributes;
    VLTextAttributes m_textAttributes;
};
