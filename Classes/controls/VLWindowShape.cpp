#include "VLWindowShape.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

#ifdef VELARO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

std::optional<bool> windowShapeTranslucencyOverride;

// A mask cuts whole pixels, but the outline's edge is drawn antialiased:
// the pixels it only partly covers stay partly transparent, and a window
// system without translucency shows them dark. Under a mask, the window is
// therefore first filled with the window colour it stands on, so that those
// pixels blend into that instead.
class VLWindowShapeBackdrop : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->mask().isEmpty()) {
            QPainter painter(window);
            painter.setClipRegion(window->mask());
            painter.fillRect(window->rect(), window->palette().color(QPalette::Window));
        }
        return false;
    }
};

void windowShapeFillBehindOutline(QWidget *window)
{
    static const char *const installed = "VLWindowShapeBackdrop";
    if (window->property(installed).toBool())
        return;
    window->setProperty(installed, true);
    window->installEventFilter(new VLWindowShapeBackdrop(window));
}

#ifdef VELARO_HAVE_XCB
// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool windowShapeX11Composited()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    // Qt opens its connection on the display's default screen; the
    // selection of screen 0 stands for the usual single-screen display.
    static const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S0");
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return true;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    std::free(atom);
    const bool composited = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return composited;
}
#endif

} // namespace

bool VLWindowSystemShowsTranslucency()
{
    if (windowShapeTranslucencyOverride)
        return *windowShapeTranslucencyOverride;
#ifdef VELARO_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return windowShapeX11Composited();
#endif
    return true;
}

void VLSetWindowSystemShowsTranslucency(std::optional<bool> shows)
{
    windowShapeTranslucencyOverride = shows;
}

void VLShapeWindowToOutline(QWidget *window, const QPainterPath &outline)
{
    if (!window)
        return;
    if (VLWindowSystemShowsTranslucency() || outline.isEmpty()) {
        if (!window->mask().isEmpty())
            window->clearMask();
        return;
    }
    const QRegion shape(outline.toFillPolygon().toPolygon(), Qt::WindingFill);
    windowShapeFillBehindOutline(window);
    if (window->mask() != shape)
        window->setMask(shape);
}
