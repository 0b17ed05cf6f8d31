// A small image button of a mini toolbar: image only, flat, with an optional
// pop-up menu. A button nobody listens to opens its menu at once on a press;
// one with an action of its own acts as a push button on a quick click and
// opens the menu when held still (the same tracking as the form button's, see
// VLButtonCell). It keeps the enabled state it had before the toolbar locked
// it for a text edit.
#pragma once

#include <QtWidgets/QToolButton>

class QMenu;
class VLButtonCell;
class VLMiniToolbarView;

class VLMiniToolbarButton : public QToolButton
{
public:
    explicit VLMiniToolbarButton(const QRect &frame, QWidget *parent = nullptr);

    void setToolbarView(VLMiniToolbarView *toolbar) { m_toolbarView = toolbar; }
    VLMiniToolbarView *toolbarView() const { return m_toolbarView; }
    // The menu is not owned; none removes it.
    void setPopupMenu(QMenu *menu);
    QMenu *popupMenu() const;
    // Whether a quick click does something of its own: something listens to
    // clicked() or the button stands for an action.
    bool hasAction() const;
    VLButtonCell *cell() const { return m_cell; }

    bool wasEnabled() const { return m_wasEnabled; }
    void setWasEnabled(bool enabled) { m_wasEnabled = enabled; }

protected:
    // An image-only button is read out by its tooltip while nobody gave it
    // a name of its own.
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // From the keyboard the menu opens with Down, and with Space or Return
    // on a button whose menu is its only action.
    void keyPressEvent(QKeyEvent *event) override;

private:
    VLMiniToolbarView *m_toolbarView = nullptr;
    VLButtonCell *m_cell;
    bool m_wasEnabled = true;
    QString m_nameFromToolTip;
};
