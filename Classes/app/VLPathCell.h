// The drawing, measuring and hit-testing of the toolbar path control: a
// pop-up for the current view and, for views with tables, a second pop-up
// for the current table, joined by a chevron. Each pop-up holds the items of
// its menu (identifier and title) and its selected item; choosing an item
// runs the pop-up's action with the item's index.
//
// Geometry is y-down; every measure is a pure function of the titles, the
// font and the frame, so that tests can check it without drawing.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainterPath>

#include <functional>

class QMenu;
class QPainter;
class QWidget;

class VLPathPopUp
{
public:
    // The items by identifier, and their titles (the identifiers themselves
    // where no title is given); selected is -1 for none.
    void setItems(const QStringList &identifiers, const QStringList &titles, int selected);
    void setItems(const QStringList &titles, int selected) { setItems(titles, titles, selected); }
    const QStringList &identifiers() const { return m_identifiers; }
    const QStringList &titles() const { return m_titles; }
    int numberOfItems() const { return int(m_titles.size()); }
    int indexOfSelectedItem() const { return m_selected; }
    void selectItemAtIndex(int index);
    // The title shown: the selected item's, else the first item's.
    QString titleOfSelectedItem() const;
    QString identifierOfSelectedItem() const;

    void setAction(std::function<void(int index)> action) { m_action = std::move(action); }
    // The user chose the item: it becomes selected and the action runs.
    void chooseItemAtIndex(int index);

    // A menu of the items with the selected one checked; choosing an entry
    // chooses the item. The caller owns the menu.
    QMenu *makeMenu(QWidget *parent) const;

private:
    QStringList m_identifiers;
    QStringList m_titles;
    int m_selected = -1;
    std::function<void(int)> m_action;
};

class VLPathCell
{
public:
    VLPathCell();

    VLPathPopUp &viewCell() { return m_views; }
    const VLPathPopUp &viewCell() const { return m_views; }
    VLPathPopUp &tableCell() { return m_tables; }
    const VLPathPopUp &tableCell() const { return m_tables; }
    bool tableCellVisible() const { return m_tableCellVisible; }
    void setTableCellVisible(bool visible) { m_tableCellVisible = visible; }

    // The font the titles are measured and drawn in: the menus' font.
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }

    // One title measured in the cell's font (one line).
    QSizeF sizeOfTitle(const QString &title) const;
    // The selected title plus 20 points of margin in width.
    QSizeF viewCellSize() const;
    QSizeF tableCellSize() const;
    // The views part and, while shown, the tables part, 4 points narrower
    // than the two together.
    QSizeF cellSize() const;
    // The width both titles need within bounds: views + 20 and, while the
    // tables part is shown, tables + 10 + 20.
    QSizeF cellSizeForBounds(const QRectF &bounds) const;

    // Where things go in the control's frame.
    struct Layout {
        QRectF bezel;
        QRectF content;
        QRectF viewTitle;
        QPointF chevronOrigin; // only while the tables part is shown
        QRectF tableTitle;
    };
    Layout layoutForFrame(const QRectF &frame) const;
    // Which part a press at point opens: 0 the views, 1 the tables, -1 none.
    int partAtPoint(const QPointF &point, const QRectF &frame) const;
    // The area that opens a part.
    QRectF partRect(int part, const QRectF &frame) const;
    // Where the focus ring of a part goes: inside the bezel, beside the chevron.
    QRectF focusRect(int part, const QRectF &frame) const;

    // The chevron, 8 × 16 points from its origin.
    static QPainterPath separatorPath();
    // Its inner and outer colours, active and inactive.
    static QColor separatorInnerColor() { return QColor(234, 234, 234); }
    static QColor separatorOuterColor(bool active) { return active ? QColor(60, 60, 60) : QColor(180, 180, 180); }

    void draw(QPainter &painter, const QRectF &frame, const QWidget *view, bool enabled, bool active) const;

private:
    VLPathPopUp m_views;
    VLPathPopUp m_tables;
    QFont m_font;
    bool m_tableCellVisible = false;
};
