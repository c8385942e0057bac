#include "viewer/window_activation.h"

#include <QWidget>

#ifdef ZORBLY_VIEWER_XCB
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace zorbly {

#ifdef ZORBLY_VIEWER_XCB
namespace {

// Watches for the property change that brings the server's time; Qt takes
// the time from it in the same turn of its event handling.
class PropertyWatch : public QAbstractNativeEventFilter {
public:
    PropertyWatch(xcb_window_t window, xcb_atom_t atom) : m_window(window), m_atom(atom) {}

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
            if (change->window == m_window && change->atom == m_atom)
                seen = true;
        }
        return false;
    }

    bool seen = false;

private:
    xcb_window_t m_window;
    xcb_atom_t m_atom;
};

void CatchUpWithServerTime(xcb_connection_t *connection, xcb_window_t window) {
    static const char name[] = "_ZORBLY_SERVER_TIME";
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!reply)
        return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);

    PropertyWatch watch(window, atom);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
    // Appending nothing changes nothing, but the server still reports the
    // change, stamped with its present time.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, atom, XCB_ATOM_INTEGER, 32, 0,
                        nullptr);
    xcb_flush(connection);
    QElapsedTimer waited;
    waited.start();
    while (!watch.seen && waited.elapsed() < 500)
        QCoreApplication::processEvents(
            QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers, 10);
    QCoreApplication::instance()->removeNativeEventFilter(&watch);
}

} // namespace
#endif

void ActivateWindowNow(QWidget *window) {
#ifdef ZORBLY_VIEWER_XCB
    // Only Qt's own X11 platform: others may answer for X11 too (the
    // off-screen one does, over Xlib) without using xcb.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && QGuiApplication::platformName() == QLatin1String("xcb") && x11->connection())
        CatchUpWithServerTime(x11->connection(), static_cast<xcb_window_t>(window->winId()));
#endif
    window->activateWindow();
}

} // namespace zorbly
