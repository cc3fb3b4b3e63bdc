// A key's change on the screen, seen from outside the program, for
// bench/keys. It presses keys through the XTest extension and watches the
// window's drawing through the damage extension.
//
//   key_watch WINDOW KEYCODE...
//
// The first key is pressed to start what moves by itself (the game's clock),
// and the window is then watched for 1.2 s. For each further key in turn: waits until the window has drawn nothing for
// 150 ms, presses and releases the key, and takes every report of drawing on
// the window for 250 ms after the press. Drawing also seen while waiting (a
// clock that ticks by itself) is the window's own and left out where the same
// rectangle comes after a key. Prints, per key, the time from the press to the
// first and to the last drawing (ms), then the median and the maximum of
// these and of the time between them over the keys. Ends with status 1 when a key drew nothing.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace {

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

using TEvent = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
using TRect = std::tuple<int, int, int, int>;

// The next event, at most until `deadline`; null when none came.
TEvent NextEvent(xcb_connection_t* c, double deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(c))
            return TEvent(event, &std::free);
        if (xcb_connection_has_error(c))
            return TEvent(nullptr, &std::free);
        const double left = deadline - Now();
        if (left <= 0)
            return TEvent(nullptr, &std::free);
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left * 1000) + 1);
    }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: key_watch WINDOW KEYCODE...\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "key_watch: no X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (damage == nullptr || !damage->present || xtest == nullptr || !xtest->present) {
        std::fprintf(stderr, "key_watch: the X server lacks the damage or the XTest extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_damage_damage_t region = xcb_generate_id(c);
    xcb_damage_create(c, region, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(c);
    const std::uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    auto damaged = [&](const TEvent& event, TRect* area) {
        if (!event || (event->response_type & 0x7f) != damageNotify)
            return false;
        const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
        *area = {notify->area.x, notify->area.y, notify->area.width, notify->area.height};
        return true;
    };

    std::set<TRect> ownDrawing;
    std::vector<double> firsts;
    std::vector<double> lasts;
    std::vector<double> spreads;
    int silent = 0;
    auto press = [c](std::uint8_t code) {
        xcb_test_fake_input(c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
    };
    press(static_cast<std::uint8_t>(std::strtoul(argv[2], nullptr, 0)));
    for (const double end = Now() + 0.25; NextEvent(c, end);) {}
    for (const double end = Now() + 1.2; Now() < end;) {
        TRect area;
        if (damaged(NextEvent(c, end), &area))
            ownDrawing.insert(area);
    }
    for (int i = 3; i < argc; ++i) {
        const auto code = static_cast<std::uint8_t>(std::strtoul(argv[i], nullptr, 0));
        // Quiet first, for at most 5 s.
        for (double giveUp = Now() + 5, quietUntil = Now() + 0.15; Now() < quietUntil && Now() < giveUp;) {
            TRect area;
            if (damaged(NextEvent(c, quietUntil), &area)) {
                ownDrawing.insert(area);
                quietUntil = Now() + 0.15;
            }
        }
        const double pressed = Now();
        press(code);
        double first = -1;
        double last = -1;
        int rects = 0;
        for (const double end = pressed + 0.25; Now() < end;) {
            TRect area;
            TEvent event = NextEvent(c, end);
            const double arrived = Now();
            if (!damaged(event, &area) || ownDrawing.count(area))
                continue;
            ++rects;
            last = (arrived - pressed) * 1000;
            if (first < 0)
                first = last;
        }
        if (rects == 0) {
            ++silent;
            std::printf("key %2d (code %3d): nothing drawn\n", i - 2, code);
            continue;
        }
        firsts.push_back(first);
        lasts.push_back(last);
        spreads.push_back(last - first);
        std::printf("key %2d (code %3d): first %6.2f ms, last %6.2f ms, %d rectangles\n", i - 2, code, first, last,
                    rects);
    }
    if (!firsts.empty())
        std::printf("%zu keys: first drawing median %.2f ms, max %.2f ms; last drawing median %.2f ms, max %.2f ms; "
                    "first to last median %.2f ms, max %.2f ms\n",
                    firsts.size(), Median(firsts), *std::max_element(firsts.begin(), firsts.end()), Median(lasts),
                    *std::max_element(lasts.begin(), lasts.end()), Median(spreads),
                    *std::max_element(spreads.begin(), spreads.end()));
    xcb_disconnect(c);
    return silent == 0 ? 0 : 1;
}
