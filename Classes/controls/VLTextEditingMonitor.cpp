#include "VLTextEditingMonitor.h"

#include "VLNotificationCenter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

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

} // namespace

void VLTextEditingMonitor::install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    // The control being edited, so that an edit that began is always ended,
    // also when the control goes away while it has the focus.
    static QPointer<QWidget> editing;
    static const void *editingIdentity = nullptr;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        if (editingIdentity && now != editing.data()) {
            const void *ended = editingIdentity;
            editing = nullptr;
            editingIdentity = nullptr;
            VLNotificationCenter::defaultCenter().postNotification(VLTextDidEndEditingNotification, ended);
        }
        if (now && !editingIdentity && textEditingMonitorIsEditable(now)) {
            editing = now;
            editingIdentity = now;
            VLNotificationCenter::defaultCenter().postNotification(VLTextDidBeginEditingNotification, now);
        }
    });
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
