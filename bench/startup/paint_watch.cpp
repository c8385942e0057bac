// Times a program's first windows from outside, on an X server of its own:
// from the moment the program is started to the moment each of its windows
// is on the screen with its finished look. Optionally clicks into a window
// once it is drawn (the splash's Start button) and times the next window
// from the click, and reports the program's resident memory a while after
// its last window was drawn.
//
// "Drawn" is decided afterwards: the window's pixels are polled as fast as
// the server gives them (about a millisecond for a small window) until they
// have been still for the settle time; the finished look is that last
// picture, and the window counts as drawn from the first poll at which 99%
// of its pixels already match it.
//
//   paint_watch [--click DX,DY]... [--settle S] [--rss-after S] -- PROGRAM ARGS...
// One --click per window that is to be clicked, in order; DX,DY are relative
// to that window's top-left corner. Prints lines like
//   window 1 347x317 mapped 101.3 ms drawn 180.6 ms (from start)
//   window 2 731x543 mapped 41.0 ms drawn 77.2 ms (from click)
//   rss 61234 kB
// and leaves the program running only if told nothing else: it is killed at
// the end.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/uio.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from, Clock::time_point to = Clock::now()) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Capture {
    Clock::time_point at;
    std::vector<std::uint8_t> pixels;
};

struct Mapped {
    xcb_window_t window = 0;
    int x = 0, y = 0, width = 0, height = 0;
    Clock::time_point at;
};

class Display {
public:
    Display() {
        m_c = xcb_connect(nullptr, &m_screenNumber);
        if (xcb_connection_has_error(m_c)) {
            std::fprintf(stderr, "paint_watch: cannot open the display\n");
            std::exit(2);
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < m_screenNumber; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
    }
    ~Display() { xcb_disconnect(m_c); }

    // The next top-level window of at least the given size that is mapped.
    bool waitMapped(Mapped &found, double timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
        while (Clock::now() < deadline) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
                xcb_poll_for_event(m_c), &std::free);
            if (!event) {
                if (xcb_connection_has_error(m_c))
                    return false;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto at = Clock::now();
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, map->window), nullptr),
                &std::free);
            if (!geometry || geometry->width < 150 || geometry->height < 150)
                continue;
            found = {map->window, geometry->x, geometry->y, geometry->width, geometry->height, at};
            return true;
        }
        return false;
    }

    // The screen's pixels over a rectangle.
    std::vector<std::uint8_t> grab(const Mapped &w) {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(m_c,
                                xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                                              static_cast<std::int16_t>(w.x),
                                              static_cast<std::int16_t>(w.y),
                                              static_cast<std::uint16_t>(w.width),
                                              static_cast<std::uint16_t>(w.height), ~0u),
                                nullptr),
            &std::free);
        if (!image)
            return {};
        const std::uint8_t *data = xcb_get_image_data(image.get());
        return {data, data + xcb_get_image_data_length(image.get())};
    }

    // A left click at a point of the screen through the XTEST extension, as
    // from a real mouse; returns once the server has taken the release.
    bool click(int x, int y) {
        return fakeInput(kMotionNotify, 0, x, y) && fakeInput(kButtonPress, 1, 0, 0) &&
               fakeInput(kButtonRelease, 1, 0, 0) && sync();
    }

private:
    static constexpr std::uint8_t kButtonPress = 4, kButtonRelease = 5, kMotionNotify = 6;

    // XTestFakeInput, laid out as the extension's protocol has it (libxcb's
    // xtest binding is not installed here).
    struct FakeInputRequest {
        std::uint8_t majorOpcode;
        std::uint8_t minorOpcode;
        std::uint16_t length;
        std::uint8_t type;
        std::uint8_t detail;
        std::uint8_t pad0[2];
        std::uint32_t time;
        xcb_window_t root;
        std::uint8_t pad1[8];
        std::int16_t rootX;
        std::int16_t rootY;
        std::uint8_t pad2[7];
        std::uint8_t deviceId;
    };
    static_assert(sizeof(FakeInputRequest) == 36);

    bool fakeInput(std::uint8_t type, std::uint8_t detail, int x, int y) {
        static xcb_extension_t xtest = {"XTEST", 0};
        static const xcb_protocol_request_t request = {2, &xtest, 2, 1};
        FakeInputRequest body{};
        body.type = type;
        body.detail = detail;
        body.root = m_root;
        body.rootX = static_cast<std::int16_t>(x);
        body.rootY = static_cast<std::int16_t>(y);
        iovec parts[4];
        parts[2].iov_base = &body;
        parts[2].iov_len = sizeof body;
        parts[3].iov_base = nullptr;
        parts[3].iov_len = 0;
        const unsigned sequence = xcb_send_request(m_c, XCB_REQUEST_CHECKED, parts + 2, &request);
        std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(m_c, {sequence}), &std::free);
        return sequence != 0 && !error;
    }
    bool sync() {
        std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr), &std::free);
        return reply != nullptr;
    }

    xcb_connection_t *m_c = nullptr;
    int m_screenNumber = 0;
    xcb_window_t m_root = 0;
};

double MatchingShare(const std::vector<std::uint8_t> &a, const std::vector<std::uint8_t> &b) {
    if (a.size() != b.size() || a.empty())
        return 0;
    std::size_t same = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        same += a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2];
    return static_cast<double>(same) / static_cast<double>(a.size() / 4);
}

// Polls until the picture has not changed for settleMs; returns the time of
// the first poll that already showed 99% of the final picture.
Clock::time_point FirstDrawn(Display &display, const Mapped &w, double settleMs) {
    std::vector<Capture> distinct;
    auto lastChange = Clock::now();
    while (msSince(lastChange) < settleMs) {
        std::vector<std::uint8_t> pixels = display.grab(w);
        const auto at = Clock::now();
        if (distinct.empty() || pixels != distinct.back().pixels) {
            distinct.push_back({at, std::move(pixels)});
            lastChange = at;
        }
    }
    const std::vector<std::uint8_t> &final = distinct.back().pixels;
    for (const Capture &c : distinct)
        if (MatchingShare(c.pixels, final) >= 0.99)
            return c.at;
    return distinct.back().at;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::pair<int, int>> clicks;
    double settleMs = 1500;
    double rssAfter = -1;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--click" && i + 1 < argc) {
            int dx = 0, dy = 0;
            if (std::sscanf(argv[++i], "%d,%d", &dx, &dy) != 2)
                return 2;
            clicks.emplace_back(dx, dy);
        } else if (a == "--settle" && i + 1 < argc) {
            settleMs = std::strtod(argv[++i], nullptr) * 1000;
        } else if (a == "--rss-after" && i + 1 < argc) {
            rssAfter = std::strtod(argv[++i], nullptr);
        } else {
            std::fprintf(stderr,
                         "usage: paint_watch [--click DX,DY]... [--settle S] [--rss-after S] "
                         "-- PROGRAM ARGS...\n");
            return 2;
        }
    }
    if (i >= argc)
        return 2;

    Display display;
    const auto started = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[i], nullptr, nullptr, argv + i, environ) != 0) {
        std::perror("paint_watch: cannot start the program");
        return 2;
    }
    int status = 0;
    auto from = started;
    const char *fromWhat = "start";
    for (std::size_t window = 0; window <= clicks.size(); ++window) {
        Mapped w;
        if (!display.waitMapped(w, 30000)) {
            std::fprintf(stderr, "paint_watch: window %zu never appeared\n", window + 1);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return 1;
        }
        const auto drawn = FirstDrawn(display, w, settleMs);
        std::printf("window %zu %dx%d mapped %.1f ms drawn %.1f ms (from %s)\n", window + 1,
                    w.width, w.height, msSince(from, w.at), msSince(from, drawn), fromWhat);
        std::fflush(stdout);
        if (window < clicks.size()) {
            // The next window counts from the moment the server has the
            // button's release, when the program's button reacts.
            if (!display.click(w.x + clicks[window].first, w.y + clicks[window].second)) {
                std::fprintf(stderr, "paint_watch: the XTEST click failed\n");
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return 1;
            }
            from = Clock::now();
            fromWhat = "click";
        }
    }
    if (rssAfter >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(rssAfter));
        std::printf("rss %ld kB\n", ResidentKb(pid));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return 0;
}
