#include "app/display_check.h"

#include <cstdlib>
#include <string_view>

#include <xcb/xcb.h>

namespace zorbly {

std::string DisplayProblem() {
    // Only when Qt would take X11: its choice, or the default on this system.
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string_view(platform).substr(0, 3) != "xcb")
        return {};
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        // Wayland alone: Qt picks its own platform there.
        if (std::getenv("WAYLAND_DISPLAY"))
            return {};
        return "zorbly-chess: no display to show the windows on (DISPLAY is not set)\n";
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (!error)
        return {};
    return "zorbly-chess: cannot open the display " + std::string(display) +
           " (no X server there, or it does not let this program in)\n";
}

} // namespace zorbly
