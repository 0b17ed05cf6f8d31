// The drop-down button of combo and date cells: a press on it is followed
// until the mouse goes up; released over the button, the grid starts an edit
// of the focused cell that opens the cell's list or calendar.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>

class QString;
class QWidget;
class VLTextGridCell;
class VLTextView;
struct VLTextRange;

// The field editor's text as the drop-down cells change it: the whole text
// replaced in the typing attributes (one change the editor reports), and
// selections given as character ranges.
VLTextRange VLGridEditorSelection(const VLTextView *editor);
void VLGridEditorSelect(VLTextView *editor, const VLTextRange &range);
void VLGridEditorReplaceText(VLTextView *editor, const QString &text, const VLTextRange &selection);

class VLGridDropDownButton
{
public:
    virtual ~VLGridDropDownButton() = default;

    // A press at the point (the view's coordinates): answers whether the
    // cell takes it. A press in the text, or outside the button, is the
    // grid's; a cell that already edits consumes it.
    bool mouseDownAtPoint(const QPointF &point, const QRectF &cellRect, QWidget *view);
    bool isTrackingButton() const { return m_tracking; }
    void mouseDraggedToPoint(const QPointF &point) { m_lastPoint = point; }
    // Released over the button: the grid edits the focused cell with its
    // pop-up. Answers whether it did.
    bool mouseUpAtPoint(const QPointF &point);

protected:
    virtual VLTextGridCell &dropDownCell() = 0;

private:
    QPointer<QWidget> m_view;
    QRectF m_buttonRect;
    QPointF m_lastPoint;
    bool m_tracking = false;
};
