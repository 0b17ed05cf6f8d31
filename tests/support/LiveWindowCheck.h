// A screenshot program run under a real window system and window manager
// (../shared/tools/screenshot.sh) can stop on one of its sheets or popovers:
// with VELARO_LIVE_CHECK=NAME the window shown under that name stays up for
// VELARO_LIVE_SECONDS (6 by default) so that the screen can be taken, then a
// line on stderr says how it stood: whether its document window is its
// transient parent, whether it lies over that window, whether the keyboard
// is in it, and whether Escape closed it. Elsewhere it does nothing.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>

inline bool liveCheckWanted(const QString &name)
{
    return qEnvironmentVariable("VELARO_LIVE_CHECK") == name;
}

inline void liveCheckSettle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// shown: the sheet or popover window (or a widget in it); documentWindow: the
// window it belongs to. The window may be deleted when Escape closes it.
inline void liveCheck(QWidget *shown, QWidget *documentWindow, const QString &name)
{
    if (!shown || !documentWindow || !liveCheckWanted(name))
        return;
    // A sheet may be gone once it closes.
    QPointer<QWidget> top = shown->window();
    bool seconds = false;
    const int hold = qEnvironmentVariableIntValue("VELARO_LIVE_SECONDS", &seconds);
    liveCheckSettle(1000 * (seconds && hold > 0 ? hold : 6));
    const QWindow *handle = top->windowHandle();
    const bool transient = handle && handle->transientParent() == documentWindow->windowHandle();
    const QRect frame = top->frameGeometry();
    const bool over = documentWindow->frameGeometry().contains(frame.center());
    const bool inside = documentWindow->frameGeometry().contains(frame);
    QWidget *focus = QApplication::focusWidget();
    const bool focused = focus && (focus == top || top->isAncestorOf(focus));
    const QByteArray focusClass = focus ? QByteArray(focus->metaObject()->className()) : QByteArray("none");
    // The key as the window system would deliver it, without linking the
    // test library into every screenshot program.
    QWidget *target = focused ? focus : top.data();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    liveCheckSettle(300);
    const bool closed = !top || !top->isVisible();
    std::fprintf(stderr,
        "live check %s: transient parent %s, over its window %s (wholly %s), focus in it %s (%s), Escape closes it "
        "%s; frame %d,%d %dx%d in window %d,%d %dx%d\n",
        qPrintable(name), transient ? "yes" : "NO", over ? "yes" : "NO", inside ? "yes" : "no",
        focused ? "yes" : "NO", focusClass.constData(), closed ? "yes" : "NO", frame.x(),
        frame.y(), frame.width(), frame.height(), documentWindow->frameGeometry().x(),
        documentWindow->frameGeometry().y(), documentWindow->frameGeometry().width(),
        documentWindow->frameGeometry().height());
}
