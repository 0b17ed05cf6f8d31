// The application's one colour panel: a non-modal colour dialog shared by
// every window, made on first use and kept for the whole run. One owner at
// a time receives its colour changes (a colour picker that took it); while
// nobody owns it, its changes go to whatever the application set as the
// fallback (the focused view's text or cells). The panel stays on screen
// when an owner lets go of it.
#pragma once

#include "VLSharedPanel.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>

class QColorDialog;
class QObject;
class QWidget;

class VLColorPanel : public VLSharedPanel<QColor>
{
public:
    static VLColorPanel &shared();

    // The dialog, made on first use.
    QColorDialog *panel();
    bool exists() const { return !m_panel.isNull(); }
    bool isVisible() const;
    // Shows the panel in front, beside the window that asked.
    void orderFront(QWidget *window);

    QColor color() const;
    // Shows a colour without telling anybody.
    void setColor(const QColor &color);

private:
    VLColorPanel() = default;

    QPointer<QColorDialog> m_panel;
    bool m_settingColor = false;
};
