// The behaviour most controls in inspector rows share, added to any Qt
// control class: a click takes the keyboard focus first (and is dropped when
// the focus cannot move), and getting the focus scrolls the row into view.
#pragma once

#include "VLOutlineRowFocus.h"

#include <QFocusEvent>
#include <QMouseEvent>

template<class Control>
class VLOutlineFocusControl : public Control
{
public:
    using Control::Control;

    // Subclasses refuse the focus while this is set; the control itself
    // does not read it.
    bool dismissFirstResponder() const { return m_dismissFirstResponder; }
    void setDismissFirstResponder(bool dismiss) { m_dismissFirstResponder = dismiss; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!VLTakeFocusForClick(this))
            return;
        Control::mousePressEvent(event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        Control::focusInEvent(event);
        VLScrollOutlineRowOfControl(this);
    }

private:
    bool m_dismissFirstResponder = false;
};
