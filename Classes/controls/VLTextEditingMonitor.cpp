#include "VLTextEditingMonitor.h"

#include "VLNotificationCenter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

bool textEditingMonitorIsEditable(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    return false;
}

// The control being edited, so that an edit that began is always ended,
// also when the control goes away while it has the focus.
QPointer<QWidget> textEditingMonitorControl;
const void *textEditingMonitorIdentity = nullptr;

void textEditingMonitorEnd()
{
    if (!textEditingMonitorIdentity)
        return;
    const void *ended = textEditingMonitorIdentity;
    textEditingMonitorControl = nullptr;
    textEditingMonitorIdentity = nullptr;
    VLNotificationCenter::defaultCenter().postNotification(VLTextDidEndEditingNotification, ended);
}

void textEditingMonitorBegin(QWidget *control)
{
    if (!control || textEditingMonitorIdentity || !textEditingMonitorIsEditable(control))
        return;
    textEditingMonitorControl = control;
    textEditingMonitorIdentity = control;
    VLNotificationCenter::defaultCenter().postNotification(VLTextDidBeginEditingNotification, control);
}

// Tab and Shift+Tab out of the control being edited end the edit before the
// focus moves: the bars that lock their buttons during an edit have them
// back in time for the keyboard to reach them. A Tab the control keeps (a
// date edit stepping to its next part) begins the edit again at once.
class TextEditingMonitorTabFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !textEditingMonitorIdentity
            || watched != textEditingMonitorControl.data())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QPointer<QWidget> control = textEditingMonitorControl;
        textEditingMonitorEnd();
        QTimer::singleShot(0, qApp, [control] {
            if (control && QApplication::focusWidget() == control.data())
                textEditingMonitorBegin(control);
        });
        return false;
    }
};

} // namespace

void VLTextEditingMonitor::install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        if (textEditingMonitorIdentity && now != textEditingMonitorControl.data())
            textEditingMonitorEnd();
        textEditingMonitorBegin(now);
    });
    qApp->installEventFilter(new TextEditingMonitorTabFilter(qApp));
}

void VLTextEditingMonitor::observe(const void *owner, std::function<void()> didBegin, std::function<void()> didEnd)
{
    install();
    auto &center = VLNotificationCenter::defaultCenter();
    center.addObserver(VLTextDidBeginEditingNotification, nullptr,
                       [didBegin = std::move(didBegin)](const VLNotification &) { didBegin(); }, owner);
    center.addObserver(VLTextDidEndEditingNotification, nullptr,
                       [didEnd = std::move(didEnd)](const VLNotification &) { didEnd(); }, owner);
}
