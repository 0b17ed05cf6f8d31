// One token of a KWTokenField: a small rounded box with an optional icon at
// the left, the title, and an optional menu chevron at the right.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;
class QPainterPath;

// What a token stands for; the field asks it for the token's title and icon.
class KWTokenItemRepresentedObject
{
public:
    virtual ~KWTokenItemRepresentedObject() = default;
    virtual QString tokenTitle() const = 0;
    virtual QImage tokenImage() const = 0;
};

class KWTokenItem
{
public:
    enum DrawingMode : unsigned { Normal = 0, Hover = 1, Selected = 2 };

    KWTokenItem();

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    bool hasMenu() const { return m_hasMenu; }
    void setHasMenu(bool hasMenu) { m_hasMenu = hasMenu; }
    KWTokenItemRepresentedObject *representedObject() const { return m_representedObject; }
    void setRepresentedObject(KWTokenItemRepresentedObject *object) { m_representedObject = object; }
    QRectF itemRect() const { return m_itemRect; }
    void setItemRect(const QRectF &rect) { m_itemRect = rect; }
    unsigned drawingMode() const { return m_drawingMode; }
    void setDrawingMode(unsigned mode) { m_drawingMode = mode; }
    unsigned controlSize() const { return m_controlSize; }
    // Also picks the title font: the small size for any size but 0.
    void setControlSize(unsigned size);
    QFont titleFont() const { return m_titleFont; }

    QSizeF cellSize() const;
    QSizeF cellSizeForTitleSize(const QSizeF &titleSize) const;
    QRectF titleRectForBounds(const QRectF &bounds) const;
    QRectF imageRectForBounds(const QRectF &bounds) const;
    QRectF buttonRectForBounds(const QRectF &bounds) const;
    QPainterPath tokenPathForBounds(const QRectF &bounds) const;

    QColor tokenFillColorForDrawingMode() const;
    // Invalid when the mode draws no outline.
    QColor tokenStrokeColorForDrawingMode() const;
    QColor tokenTitleColorForDrawingMode() const;

    void drawWithFrame(QPainter &painter, const QRectF &frame) const;

private:
    void drawImageWithFrame(QPainter &painter, const QRectF &frame) const;
    void drawTitleWithFrame(QPainter &painter, const QRectF &frame) const;
    void drawDownButtonWithFrame(QPainter &painter, const QRectF &frame) const;

    QString m_title;
    QImage m_image;
    bool m_hasMenu = false;
    KWTokenItemRepresentedObject *m_representedObject = nullptr;
    QRectF m_itemRect;
    unsigned m_drawingMode = Normal;
    unsigned m_controlSize = 0;
    QFont m_titleFont;
};
