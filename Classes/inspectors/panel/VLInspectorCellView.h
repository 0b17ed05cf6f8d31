// The cell views of an inspector outline's rows. A content row shows a label
// view (the captions, left column) and a data view (the controls, right
// column), or one data view that spans the row; a group row shows a group
// view with the group's title. Every row after the first of its group draws
// a separator line at its top, so that the rows of a group read as one
// block.
#pragma once

#include "VLOutlineRowFocus.h"

#include <QtCore/QPointer>
#include <QtCore/QLineF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QToolButton;
class VLInspectorRowView;

class VLInspectorCellView : public QWidget, public VLOutlineRowCell
{
public:
    explicit VLInspectorCellView(QWidget *parent = nullptr);

    qint64 rowIndex() const { return m_rowIndex; }
    void setRowIndex(qint64 index);
    // A colour of the cell's own; invalid: the panel background.
    QColor backgroudColor() const { return m_backgroudColor; }
    void setBackgroudColor(const QColor &color);
    QColor effectiveBackgroundColor() const;

    // Where the separator runs in a cell of that width: 10 points in from
    // the row's left edge in the first column, 8 points short of the right
    // edge in the last. An empty line for the first row of a group.
    static QLineF separatorLine(const QRect &bounds, bool firstColumn, qint64 rowIndex);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroudColor;
    qint64 m_rowIndex = 1;
};

class VLInspectorLabelView : public VLInspectorCellView
{
public:
    using VLInspectorCellView::VLInspectorCellView;
    // The widest caption's natural width; 0 without captions.
    double maxLabelWidth() const;
};

class VLInspectorDataView : public VLInspectorCellView
{
public:
    using VLInspectorCellView::VLInspectorCellView;
};

// A data view that always spans its row.
class VLInspectorSingleRowDataView : public VLInspectorDataView
{
public:
    using VLInspectorDataView::VLInspectorDataView;
};

// The header of a group: its title, which is also the key-reachable toggle
// of the group, and a Show/Hide button that appears while the mouse is over
// the row.
class VLInspectorGroupView : public QWidget
{
public:
    explicit VLInspectorGroupView(QWidget *parent = nullptr);

    VLInspectorRowView *rowView() const { return m_rowView; }
    void setRowView(VLInspectorRowView *rowView) { m_rowView = rowView; }
    void setTitle(const QString &title);
    QString title() const;
    // Shown as expanded or collapsed; the toggle handler hears the user.
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    void setToggleHandler(std::function<void(bool expand)> handler) { m_toggle = std::move(handler); }
    QToolButton *titleButton() const { return m_titleButton; }
    QToolButton *hideShowButton() const { return m_hideShowButton; }
    void setHideShowButtonVisible(bool visible);

    // Whether the header sits at the top of a scrolled outline (drawn as a
    // floating header, with a soft edge below) and whether it
    // draws the line at its top: every header but the one at the very top.
    struct Look {
        bool floating = false;
        bool topLine = false;
    };
    static Look lookFor(int rowY, int visibleY, int scrollY);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void toggle();
    void updateTexts();

    QPointer<VLInspectorRowView> m_rowView;
    QToolButton *m_titleButton;
    QToolButton *m_hideShowButton;
    bool m_expanded = true;
    std::function<void(bool)> m_toggle;
};
