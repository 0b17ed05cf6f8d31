#include "VLInspectorSegmentedControl.h"

VLInspectorSegmentedControl::VLInspectorSegmentedControl(QWidget *parent)
    : VLOutlineFocusControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void VLInspectorSegmentedControl::setDismissFirstResponder(bool dismiss)
{
    VLOutlineFocusControl::setDismissFirstResponder(dismiss);
    setFocusPolicy(dismiss ? Qt::NoFocus : Qt::StrongFocus);
    if (dismiss && hasFocus())
        clearFocus();
}

void VLInspectorSegmentedControl::mousePressEvent(QMouseEvent *event)
{
    // Without the focus the click does not reach the control.
    if (dismissFirstResponder()) {
        event->ignore();
        return;
    }
    VLOutlineFocusControl::mousePressEvent(event);
}
