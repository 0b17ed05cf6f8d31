// A small image button of a mini toolbar: image only, flat, with an optional
// pop-up menu that opens on a click when nobody else handles the click. It
// keeps the enabled state it had before the toolbar locked it for a text edit.
#pragma once

#include <QtWidgets/QToolButton>

class QMenu;
class VLMiniToolbarView;

class VLMiniToolbarButton : public QToolButton
{
public:
    explicit VLMiniToolbarButton(const QRect &frame, QWidget *parent = nullptr);

    void setToolbarView(VLMiniToolbarView *toolbar) { m_toolbarView = toolbar; }
    VLMiniToolbarView *toolbarView() const { return m_toolbarView; }
    // The menu is not owned; none removes it.
    void setPopupMenu(QMenu *menu);
    QMenu *popupMenu() const { return menu(); }

    bool wasEnabled() const { return m_wasEnabled; }
    void setWasEnabled(bool enabled) { m_wasEnabled = enabled; }

private:
    VLMiniToolbarView *m_toolbarView = nullptr;
    bool m_wasEnabled = true;
};
