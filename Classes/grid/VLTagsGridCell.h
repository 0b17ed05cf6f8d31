// An entry's colour tags as a row of overlapping dots. A pop-up menu at the
// button of the focused cell switches each of the seven standard tags on or
// off; every choice commits the tags at once through the grid. The entry
// keeps its tags as colour names; the cell reads names and colours alike.
#pragma once

#include "VLTextGridCell.h"

#include <QtGui/QColor>

class QAction;
class QMenu;

class VLTagsGridCell : public VLTextGridCell
{
public:
    VLTagsGridCell();
    ~VLTagsGridCell() override;
    QString className() const override;
    bool isEditable() const override { return false; }
    bool isSearchable() const override { return false; }

    // The seven standard tags in menu order: red, orange, yellow, green,
    // blue, purple, gray.
    static const QList<QColor> &tagColors();
    static QString tagTitleKey(qsizetype index);
    // The colours of a value (a list of colours or colour names); none for
    // anything else.
    static QList<QColor> colorsOfValue(const QVariant &value);
    QList<QColor> tagColorsOfValue() const { return colorsOfValue(objectValue()); }

    QMenu *contextMenu() const { return m_contextMenu.get(); }
    void buildContextMenu();

    // 13 points square (smaller below scale 1) at the bottom-right corner.
    double buttonSide() const;
    QRectF buttonRectForCellRect(const QRectF &cellRect) const override;
    QRectF textRectForCellRect(const QRectF &cellRect) const override;
    // The centres and radius of the dots drawn for the value.
    QList<QPointF> dotCentersForCellRect(const QRectF &cellRect, double *radius) const;
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;

    // The click on the button, tracked by the grid as press, moves and
    // release (points in the view's coordinates): a press outside the button
    // is not the cell's (false); released on the button of an enabled cell
    // the menu opens (true).
    bool mouseDownAtPoint(const QPointF &point, const QRectF &cellRect, QWidget *view);
    bool isTrackingButton() const { return m_tracking; }
    void mouseDraggedToPoint(const QPointF &point);
    bool mouseUpAtPoint(const QPointF &point);
    // Space, Return, line feed or Enter open the menu of the focused cell.
    bool keyDownWithText(const QString &text, const QRectF &cellRect, QWidget *view);
    // Checks the items of the value's tags and pops the menu up below the
    // cell.
    void showMenuWithFrame(const QRectF &cellRect, QWidget *view);
    // Switches the item's tag and commits the checked tags in menu order.
    void onMenuItemClicked(QAction *item);

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    std::unique_ptr<QMenu> m_contextMenu;
    bool m_tracking = false;
    QPointF m_lastTrackedPoint;
};
