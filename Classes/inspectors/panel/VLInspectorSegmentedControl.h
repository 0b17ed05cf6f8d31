// A segmented control for inspector rows: a click takes the keyboard focus
// first, getting the focus scrolls its row into view, and while it is told
// to dismiss the focus it takes neither clicks nor the keyboard.
#pragma once

#include "VLOutlineFocusControl.h"
#include "VLSegmentedControl.h"

class VLInspectorSegmentedControl : public VLOutlineFocusControl<VLSegmentedControl>
{
public:
    explicit VLInspectorSegmentedControl(QWidget *parent = nullptr);

    bool dismissFirstResponder() const { return VLOutlineFocusControl::dismissFirstResponder(); }
    void setDismissFirstResponder(bool dismiss);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
