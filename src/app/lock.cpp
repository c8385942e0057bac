/*
 * Keeps windows on the screen while the program is locked and puts a grown-up's question before
 * closing. The work is done in event filters: CloseAsker swallows a close the shell refuses, and
 * one KeepUp for each window brings it back when minimised and, on X11, narrows what the window
 * manager offers. The KeepUp objects share a static list, which LockChanged and the watch on the
 * X11 root window walk through. The lock state is asked for through a function each time and never
 * stored, so after a switch LockChanged has to be called for open windows to follow.
 */
#include "app/lock.h"

#include "app/shell.h"
#include "corner/gate_dialog.h"
#include "settings/settings.h"

#include <QCloseEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#ifdef ZORBLY_LOCK_XCB
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace zorbly {

// The option wins: when it is on, the stored switch is not even read and cannot unlock the
// program.
bool Locked(bool kioskOption, SettingsStore &settings) {
    return kioskOption || ReadSwitch(settings, LockSetting);
}

// An empty function is replaced by AskGrownUp, because calling an empty std::function would throw.
GrownUpGate::GrownUpGate(Ask ask) : m_ask(ask ? std::move(ask) : Ask(&AskGrownUp)) {}

// A second request while the question is still open is refused, not queued. The question may let
// events run, and another click or close could otherwise open a second one on top.
bool GrownUpGate::allows(QWidget *over) {
    if (m_open)
        return false;
    m_open = true;
    const bool yes = m_ask(over);
    m_open = false;
    return yes;
}

namespace {

// Set on the window while the program closes it itself.
constexpr const char *kProgramCloses = "zorblyProgramCloses";

// Belongs to the window as its child object and goes with it. The shell is held by reference and
// has to outlive the window.
class CloseAsker : public QObject {
public:
    CloseAsker(QWidget *window, Shell &shell) : QObject(window), m_shell(shell) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The gate stands last, since asking it may put a question on the screen; other events and
        // the program's own closing never get that far.
        if (event->type() == QEvent::Close && !watched->property(kProgramCloses).toBool() &&
            !m_shell.grownUpAllows(static_cast<QWidget *>(watched))) {
            // Both steps count: ignoring the event tells close() that the window stays, and
            // returning true keeps the event from the window's own handler.
            event->ignore();
            return true;
        }
        return false;
    }

private:
    Shell &m_shell;
};

} // namespace

#ifdef ZORBLY_LOCK_XCB
namespace {

// Qt's own X11 connection; none on other platforms (the off-screen one
// answers for X11 too, without xcb).
xcb_connection_t *X11Connection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return x11->connection();
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name) {
    // The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE here
    // means that the request failed. The reply belongs to the caller and is freed.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t RootOf(xcb_connection_t *connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The Motif hints' fields, as window managers read them.
struct MotifHints {
    // Five fields of 32 bits without padding, in the order of the property, so the struct can be
    // copied from and to it as a block.
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
    std::int32_t inputMode = 0;
    std::uint32_t status = 0;
};
// Without this bit in flags, window managers disregard the functions field.
constexpr std::uint32_t kHintsFunctions = 1;
constexpr std::uint32_t kFunctionClose = 32;

// Gives nothing when the property is missing or malformed, which WriteMotifHints later turns into
// deleting it. Three fields, 12 bytes, are the least accepted; a property of 16 bytes fills all
// but status, which stays 0.
std::optional<MotifHints> ReadMotifHints(xcb_connection_t *connection, xcb_window_t window,
                                         xcb_atom_t atom) {
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, atom, 0, 5), nullptr);
    std::optional<MotifHints> hints;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 12) {
        MotifHints read;
        std::memcpy(
            &read, xcb_get_property_value(reply),
            std::min<std::size_t>(sizeof read, std::size_t(xcb_get_property_value_length(reply))));
        hints = read;
    }
    std::free(reply);
    return hints;
}

void WriteMotifHints(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t atom,
                     const std::optional<MotifHints> &hints) {
    if (hints)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, 5, &*hints);
    else
        xcb_delete_property(connection, window, atom);
    // xcb buffers requests, and without the flush the change could sit there until something else
    // is sent.
    xcb_flush(connection);
}

} // namespace
#endif

namespace {

// A window kept up while the program is locked.
class KeepUp : public QObject {
public:
    // The window must not be null and owns this object. The function must not be empty, as it is
    // called without a test.
    KeepUp(QWidget *window, std::function<bool()> locked)
        : QObject(window), m_window(window), m_locked(std::move(locked)) {
        window->installEventFilter(this);
        kept().push_back(this);
        watchShowingDesktop();
    }
    // The list holds plain pointers, so a destroyed object has to leave it before the next walk.
    ~KeepUp() override {
        auto &all = kept();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
        if (lastActive() == m_window)
            lastActive() = nullptr;
    }

    static std::vector<KeepUp *> &kept() {
        static std::vector<KeepUp *> all;
        return all;
    }
    // The kept window the child used last: the one raised and focused when
    // the windows come back.
    static QPointer<QWidget> &lastActive() {
        static QPointer<QWidget> window;
        return window;
    }

    bool locked() const { return m_locked(); }

    // The hints as the lock says, and a minimised window brought back.
    void follow() {
        applyHints();
        // Qt counts a minimised window as visible, so this passes over only windows that are
        // hidden, and those stay hidden.
        if (m_locked() && m_window->isVisible() && m_window->isMinimized())
            bringBack();
    }

    void bringBack() {
        // After the event that minimised it has been handled.
        QTimer::singleShot(0, m_window, [this] {
            // Tested again, because the lock may have been lifted or the window hidden since the
            // timer was set. If the window is destroyed first, the timer drops the call.
            if (!m_locked() || !m_window->isVisible())
                return;
            // Clears the one bit only: a window that was maximised and minimised comes back
            // maximised.
            if (m_window->isMinimized())
                m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
            m_window->show();
            // Several windows may return in any order. Each raises the one used last, so that one
            // ends up in front; without it the returning window raises itself.
            QWidget *front =
                lastActive() && lastActive()->isVisible() ? lastActive().data() : m_window.data();
            front->raise();
            front->activateWindow();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if (m_locked() && m_window->isMinimized())
                bringBack();
            break;
        case QEvent::WindowActivate:
            lastActive() = m_window;
            break;
        case QEvent::Show:
            // Once the window is on the screen: Qt writes its own hints as
            // it maps the window, after this event.
            QTimer::singleShot(0, this, [this] { applyHints(); });
            break;
        default:
            break;
        }
        // The filter only watches, and the window still handles every event itself.
        return false;
    }

private:
    // Can be called again and again. The window's own hints are read once, when the lock first
    // takes hold, and m_hintsChanged keeps a later call from taking the locked hints for the
    // original ones. Unlocking puts them back and clears the flag.
    void applyHints() {
#ifdef ZORBLY_LOCK_XCB
        xcb_connection_t *connection = X11Connection();
        // winId() would create the native window if there were none yet, so such a window is left
        // alone until it is shown.
        if (!connection || !m_window->testAttribute(Qt::WA_WState_Created))
            return;
        const auto window = static_cast<xcb_window_t>(m_window->winId());
        const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
        if (atom == XCB_ATOM_NONE)
            return;
        if (m_locked()) {
            if (!m_hintsChanged) {
                m_ownHints = ReadMotifHints(connection, window, atom);
                m_hintsChanged = true;
            }
            // Only closing (which asks the gate) is offered.
            MotifHints hints = m_ownHints.value_or(MotifHints{});
            // Other flags are kept while the functions are replaced: flags 2 and functions 0
            // become flags 3 and functions 32.
            hints.flags |= kHintsFunctions;
            hints.functions = kFunctionClose;
            WriteMotifHints(connection, window, atom, hints);
        } else if (m_hintsChanged) {
            WriteMotifHints(connection, window, atom, m_ownHints);
            m_hintsChanged = false;
        }
#endif
    }

    // "Show desktop" hides every window at once; while locked the program
    // turns it off again as soon as the window manager says it is on.
    static void watchShowingDesktop();

    QPointer<QWidget> m_window;
    std::function<bool()> m_locked;
#ifdef ZORBLY_LOCK_XCB
    std::optional<MotifHints> m_ownHints; // the window's hints before the lock
    bool m_hintsChanged = false;
#endif
};

#ifdef ZORBLY_LOCK_XCB
class ShowingDesktopWatch : public QAbstractNativeEventFilter {
public:
    ShowingDesktopWatch(xcb_connection_t *connection)
        : m_connection(connection), m_root(RootOf(connection)),
          m_showing(Atom(connection, "_NET_SHOWING_DESKTOP")) {
        // The root's property changes, beside what Qt already asks of it.
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, m_root), nullptr);
        // Setting the mask replaces the old one of this connection, which is shared with Qt.
        // Without the old bits Qt would lose its own root window events.
        const std::uint32_t mask =
            (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(attributes);
        xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t" || m_showing == XCB_ATOM_NONE)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by another client, so 156 and 28 both count as a
        // property change.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        if (change->window != m_root || change->atom != m_showing)
            return false;
        const auto &kept = KeepUp::kept();
        // Also true for an empty list. It comes before showingDesktop(), which has to wait for the
        // server's answer.
        if (std::none_of(kept.begin(), kept.end(), [](KeepUp *k) { return k->locked(); }))
            return false;
        // The event says that the property changed, not to what. Leaving the mode changes it once
        // more, and that pass reads 0 and sends nothing, so the two do not chase each other.
        if (showingDesktop()) {
            // The property belongs to the window manager, so a client asks for the change by a
            // message to the root window; the 0 in the data means off.
            xcb_client_message_event_t leave{};
            leave.response_type = XCB_CLIENT_MESSAGE;
            leave.format = 32;
            leave.window = m_root;
            leave.type = m_showing;
            leave.data.data32[0] = 0;
            xcb_send_event(m_connection, 0, m_root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                               XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char *>(&leave));
            xcb_flush(m_connection);
        }
        for (KeepUp *k : kept)
            k->follow();
        return false;
    }

private:
    // A missing property, a failed request or an unexpected format counts as off.
    bool showingDesktop() const {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, m_root, m_showing, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        bool on = false;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            on = *static_cast<const std::uint32_t *>(xcb_get_property_value(reply)) != 0;
        std::free(reply);
        return on;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_showing;
};
#endif

// Defined down here because it needs the complete ShowingDesktopWatch, which in turn uses KeepUp.
// Without a connection the pointer stays null, and the next KeepUp tries again.
void KeepUp::watchShowingDesktop() {
#ifdef ZORBLY_LOCK_XCB
    static ShowingDesktopWatch *watch = nullptr;
    if (watch)
        return;
    if (xcb_connection_t *connection = X11Connection()) {
        watch = new ShowingDesktopWatch(connection); // for the program's life
        QCoreApplication::instance()->installNativeEventFilter(watch);
    }
#endif
}

} // namespace

// Call it before the window is shown: the hints are set after a Show event or by LockChanged, not
// here.
void KeepUpWhileLocked(QWidget *window, std::function<bool()> locked) {
    new KeepUp(window, std::move(locked));
}

// Call it once the functions already answer with the new state, since they are asked during this
// walk.
void LockChanged() {
    for (KeepUp *k : KeepUp::kept())
        k->follow();
}

void AskBeforeClosing(QWidget *window, Shell &shell) {
    window->installEventFilter(new CloseAsker(window, shell));
}

void CloseWithoutAsking(QWidget *window) {
    // close() delivers its event before it returns, so the mark is needed only around the call.
    // Taking it off again lets a later close by the user ask as usual. A window that deletes
    // itself on close does so later, from the event loop.
    window->setProperty(kProgramCloses, true);
    window->close();
    window->setProperty(kProgramCloses, false);
}

} // namespace zorbly
