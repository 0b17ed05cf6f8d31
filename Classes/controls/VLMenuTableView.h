// The rows of the own menu, painted by the list itself: item titles with
// their images 15 points in, separators as a thin line, disabled items in
// the disabled text colour and the selected row on a blue gradient with
// light text. The pointer selects the enabled row under it; the list never
// takes the keyboard focus.
#pragma once

#include <QtWidgets/QWidget>

class VLMenu;

class VLMenuTableView : public QWidget
{
public:
    static constexpr int leftPadding = 15;

    explicit VLMenuTableView(VLMenu *menu, QWidget *parent = nullptr);

    int selectedRow() const { return m_selectedRow; }
    // Selects a row the menu allows (or none with -1) and shows it.
    void selectRow(int row);
    void deselectAll() { selectRow(-1); }
    int rowAtPoint(const QPoint &point) const;
    QRect rectOfRow(int row) const;
    // Nothing when the row under the point is selected already; deselects
    // when there is no row there; else selects it if the menu allows.
    void selectRowAtPoint(const QPoint &point);
    // The list's height for its items.
    int documentHeight() const;
    void reloadData();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool pointIsVisible(const QPoint &point) const;

    VLMenu *m_menu;
    int m_selectedRow = -1;
};
