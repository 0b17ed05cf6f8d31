// A row of an inspector outline (and of the libraries' group lists): a group
// header row or a content row of one or two columns. The row paints its
// background in its item's colour; a group row leaves the painting to its
// group view and shows the group's Show/Hide button only while the mouse is
// over it. The gradient (the colour at 90 % opacity fading to nothing) is
// the soft edge a floating group header draws under itself.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QLinearGradient>
#include <QtWidgets/QWidget>

class VLInspectorGroupView;

class VLInspectorRowView : public QWidget
{
public:
    explicit VLInspectorRowView(const QRect &frame = QRect(0, 0, 250, 20), QWidget *parent = nullptr);

    QColor customBackgroundColor() const { return m_customBackgroundColor; }
    // Rebuilds the gradient from the colour; none without one.
    void setCustomBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }
    // Rebuilds the gradient from it while no custom colour is set.
    void setBackgroundColor(const QColor &color);
    // The fill: the custom colour, else the background colour.
    QColor effectiveBackgroundColor() const;
    // From the colour at alpha 0.9 to the colour at alpha 0, top to bottom
    // of a strip of the given height; invalid (no stops) without a colour.
    QLinearGradient gradient(double top = 0, double height = 3) const;
    bool hasGradient() const { return m_gradientColor.isValid(); }

    bool isGroupRow() const { return m_isGroupRow; }
    void setIsGroupRow(bool group);
    QWidget *parentView() const { return m_parentView; }
    void setParentView(QWidget *view) { m_parentView = view; }
    virtual int numberOfColumns() const { return m_isGroupRow ? 1 : 2; }
    bool isOpaqueRow() const { return !m_isGroupRow; }
    bool isMouseInside() const { return m_mouseInside; }

    // The views the row shows: a group view, or a label and a data view
    // (none for the label of a spanning row). The row lays them out; it
    // does not own them.
    void setGroupView(VLInspectorGroupView *view);
    VLInspectorGroupView *groupView() const { return m_groupView; }
    void setCells(QWidget *labelView, QWidget *dataView);
    QWidget *labelView() const { return m_labelView; }
    QWidget *dataView() const { return m_dataView; }
    // The width of the label column; the outline sets it on every row.
    void setLabelColumnWidth(int width);
    int labelColumnWidth() const { return m_labelColumnWidth; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    virtual void layoutCells();

private:
    void setMouseInside(bool inside);

    QColor m_customBackgroundColor;
    QColor m_backgroundColor;
    QColor m_gradientColor;
    bool m_isGroupRow = false;
    bool m_mouseInside = false;
    QPointer<QWidget> m_parentView;
    QPointer<VLInspectorGroupView> m_groupView;
    QPointer<QWidget> m_labelView;
    QPointer<QWidget> m_dataView;
    int m_labelColumnWidth = 100;
};

// A content row of one column: its data view takes the whole row.
class VLInspectorSingleRowView : public VLInspectorRowView
{
public:
    using VLInspectorRowView::VLInspectorRowView;
    int numberOfColumns() const override { return 1; }

protected:
    void layoutCells() override;
};
