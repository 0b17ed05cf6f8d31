#include "VLActiveLook.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Repaints its parent widget when that widget's window changes activation.
class VLActivationRepainter final : public QObject
{
public:
    explicit VLActivationRepainter(QWidget *view)
        : QObject(view)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowActivate
            || event->type() == QEvent::WindowDeactivate)
            static_cast<QWidget *>(watched)->update();
        return false;
    }
};

} // namespace

bool VLIsInMainWindow(const QWidget *view)
{
    if (!view)
        return false;
    const QWidget *window = view->window();
    // Walk from the active window up through the windows it belongs to: a
    // dialog, sheet or popup of our window keeps it the main window.
    for (const QWidget *active = QApplication::activeWindow(); active;) {
        if (active == window)
            return true;
        const QWidget *parent = active->parentWidget();
        active = parent ? parent->window() : nullptr;
    }
    return false;
}

bool VLShowsActiveLook(const QWidget *view)
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive && VLIsInMainWindow(view);
}

bool VLWindowHasSheet(const QWidget *view)
{
    if (!view)
        return false;
    const QWidget *window = view->window();
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *candidate : windows) {
        if (candidate == window || !candidate->isVisible() || candidate->windowModality() != Qt::WindowModal)
            continue;
        for (const QWidget *parent = candidate->parentWidget(); parent; parent = parent->parentWidget()) {
            if (parent->window() == window)
                return true;
        }
    }
    return false;
}

void VLRepaintOnActiveLookChange(QWidget *view)
{
    new VLActivationRepainter(view);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, view, [view] { view->update(); });
}
