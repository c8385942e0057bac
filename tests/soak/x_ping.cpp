// Asks a window's program whether it still handles its events: sends the
// window the _NET_WM_PING message a window manager sends, and waits for the
// program to hand it back to the root window. Qt answers it from its event
// loop, so an answer means the program's one thread is pumping events; a
// program stuck in a loop that pumps nothing stays silent.
//
//   x_ping WINDOW SECONDS
// WINDOW in decimal or 0x hex. Prints the round trip in milliseconds and
// exits 0; exits 1 when no answer came in time, 2 on a usage or X error.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t *c, const char *name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: x_ping WINDOW SECONDS\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::strtod(argv[2], nullptr);

    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x_ping: cannot open the display\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    // The answer is sent to the root window for whoever listens to its
    // structure or substructure events.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);

    const xcb_atom_t protocols = internAtom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = internAtom(c, "_NET_WM_PING");
    // A stamp of our own, so that an answer to an earlier ping is not taken
    // for this one.
    const auto stamp = static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = stamp;
    message.data.data32[2] = window;
    const auto started = std::chrono::steady_clock::now();
    const xcb_void_cookie_t sent = xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                          reinterpret_cast<const char *>(&message));
    if (xcb_generic_error_t *error = xcb_request_check(c, sent)) {
        std::fprintf(stderr, "x_ping: window 0x%x is gone (X error %d)\n", window,
                     error->error_code);
        std::free(error);
        xcb_disconnect(c);
        return 2;
    }

    const auto deadline = started + std::chrono::duration<double>(seconds);
    int status = 1;
    while (status == 1) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c),
                                                                         &std::free);
        if (!event) {
            if (xcb_connection_has_error(c)) {
                status = 2;
                break;
            }
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero())
                break;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
            ::poll(&fd, 1, static_cast<int>(std::min<long long>(ms + 1, 100)));
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            continue;
        const auto *answer = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
        if (answer->window == root && answer->data.data32[0] == ping &&
            answer->data.data32[1] == stamp)
            status = 0;
    }
    if (status == 0) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        std::printf("%.1f\n", ms);
    }
    xcb_disconnect(c);
    return status;
}
