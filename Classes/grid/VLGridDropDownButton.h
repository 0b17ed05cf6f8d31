// The drop-down button of combo and date cells: a press on it is followed
// until the mouse goes up; released over the button, the grid starts an edit
// of the focused cell that opens the cell's list or calendar.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>

#include <memory>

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
    virtual ~VLGridDropDownButton() { *m_alive = false; }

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
    // Opens the cell's list or calendar and returns when it closed.
    virtual void popUp() = 0;
    virtual bool isPoppedUp() const = 0;
    // Runs popUp once the current event is handled (after the delay), when
    // the cell still edits in its grid and nothing is open yet.
    void schedulePopUp(int delayMilliseconds);
    // The grid's rectangle of its focused cell becomes the cell's last frame.
    void rememberFocusedCellFrame();
    // Cleared when the cell goes away: a pop-up loop it started may outlive it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    bool m_popUpScheduled = false;
    QPointer<QWidget> m_view;
    QRectF m_buttonRect;
    QPointF m_lastPoint;
    bool m_tracking = false;
};
