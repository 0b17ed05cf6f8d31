// The mouse tracking of a button that carries a pop-up menu (the form
// button VLButton and the mini toolbar's image button): without an action the
// menu opens at once; with one, a quick click sends the action and holding
// the button still for 0.6 second opens the menu instead.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QMenu;
class QMouseEvent;
class VLButton;
class QTimer;

class VLButtonCell : public QObject
{
public:
    static constexpr int menuDelayMilliseconds = 600;

    explicit VLButtonCell(VLButton *button);
    // For any other button: hasAction answers whether a quick click does
    // something of its own.
    VLButtonCell(QAbstractButton *button, std::function<bool()> hasAction);

    QMenu *popupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }

    // Mouse events of the button; true when the cell used the event up.
    bool trackMousePress(QMouseEvent *event);
    bool trackMouseMove(QMouseEvent *event);
    bool trackMouseRelease(QMouseEvent *event);

    // How long a still press waits before the menu opens (tests shorten it).
    int menuDelay() const;
    void setMenuDelay(int milliseconds);

    bool isWaitingForMenu() const;
    // The button was held still for the menu delay.
    void menuDelayElapsed();
    // Where the held-down menu opens, in the button's coordinates.
    static QPoint menuPositionForFrame(const QRect &cellFrame);

private:
    bool hasAction() const;

    QAbstractButton *m_button;
    std::function<bool()> m_hasAction;
    QPointer<QMenu> m_popupMenu;
    QTimer *m_menuTimer;
    bool m_menuShown = false;
};
