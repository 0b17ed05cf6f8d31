#include "VLSharedPanel.h"

#include <QtGui/QWindow>
#include <QtWidgets/QDialog>

void VLOrderFrontPanel(QDialog *panel, QWidget *window)
{
    if (window && window->window() && !panel->isVisible()) {
        panel->winId();
        if (QWindow *handle = panel->windowHandle(); handle && window->window()->windowHandle())
            handle->setTransientParent(window->window()->windowHandle());
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
}
