#include "VLOutlineRowFocus.h"

#include <QWidget>

namespace {

VLOutlineRowScroller *outlineAboveCell(QWidget *cell)
{
    for (QWidget *ancestor = cell->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *outline = dynamic_cast<VLOutlineRowScroller *>(ancestor))
            return outline;
    }
    return nullptr;
}

} // namespace

VLOutlineRowScroller *embeddingOutlineViewForView(QWidget *view)
{
    if (!view)
        return nullptr;
    for (QWidget *ancestor = view->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (dynamic_cast<VLOutlineRowCell *>(ancestor))
            return outlineAboveCell(ancestor);
    }
    return nullptr;
}

void VLScrollOutlineRowOfControl(QWidget *control, bool directParentOnly)
{
    if (!control)
        return;
    VLOutlineRowScroller *outline = nullptr;
    if (directParentOnly) {
        QWidget *parent = control->parentWidget();
        if (parent && dynamic_cast<VLOutlineRowCell *>(parent))
            outline = outlineAboveCell(parent);
    } else {
        outline = embeddingOutlineViewForView(control);
    }
    if (!outline)
        return;
    const int row = outline->rowForView(control->parentWidget());
    if (row >= 0)
        outline->scrollRowToVisible(row);
}

bool VLTakeFocusForClick(QWidget *control)
{
    QWidget *target = control;
    while (target->focusProxy())
        target = target->focusProxy();
    if (control->window()->focusWidget() != target)
        control->setFocus(Qt::MouseFocusReason);
    // An inactive window records its focus widget without giving it the
    // keyboard; the focus still moved.
    return control->window()->focusWidget() == target;
}
