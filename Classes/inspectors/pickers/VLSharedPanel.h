// What the application's colour and font panels share: one owner at a time
// hears every change the panel makes (its target), one hears that the panel
// closes (its delegate), both forgotten when their object goes; while no
// target is set, changes go to the fallback the application sets. Showing
// a panel puts it in front, beside the window that asked.
#pragma once

#include <QtCore/QPointer>

#include <functional>

class QDialog;
class QObject;
class QWidget;

// Shows the panel in front, with the asking window as its transient parent.
void VLOrderFrontPanel(QDialog *panel, QWidget *window);

template<class Value> class VLSharedPanel
{
public:
    using Action = std::function<void(const Value &)>;

    QObject *target() const { return m_target.data(); }
    void setTarget(QObject *target, Action action)
    {
        m_target = target;
        m_action = target ? std::move(action) : Action();
    }
    QObject *delegate() const { return m_delegate.data(); }
    void setDelegate(QObject *delegate, std::function<void()> willClose)
    {
        m_delegate = delegate;
        m_willClose = delegate ? std::move(willClose) : std::function<void()>();
    }
    void setFallbackAction(Action action) { m_fallback = std::move(action); }

protected:
    // A change the user made in the panel.
    void deliver(const Value &value) const
    {
        if (m_target) {
            if (m_action)
                m_action(value);
            return;
        }
        if (m_fallback)
            m_fallback(value);
    }
    void panelClosed() const
    {
        if (!m_delegate || !m_willClose)
            return;
        // The delegate clears itself; the call outlives that.
        const std::function<void()> willClose = m_willClose;
        willClose();
    }

private:
    QPointer<QObject> m_target;
    Action m_action;
    QPointer<QObject> m_delegate;
    std::function<void()> m_willClose;
    Action m_fallback;
};
