// The screen seen from outside a program, for bench/startup. It watches the
// X server, not the program: the same way for every program measured.
//
//   frame_watch TITLE
//
// Prints "ready" once it listens, then "mapped T WINDOW" when a top-level
// window titled TITLE is mapped and "frame T" at its first frame: the first moment
// the window's area on the screen is no longer of one colour (an unpainted
// window is: the server fills it with its background, or shows the black
// root of an Xvfb started with -br through it). T is CLOCK_MONOTONIC in
// seconds at the arrival of the event that showed it. The frame is seen
// through the damage extension: after every report of drawing on the window,
// its pixels are read back and looked at. Ends after the frame, or with
// status 1 if the window or its frame does not come within 30 s.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
TReply<T> Own(T* reply)
{
    return TReply<T>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    auto reply = Own(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name)
{
    auto reply = Own(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (!reply || reply->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// True when the window's pixels on the screen are not all the same.
bool Painted(xcb_connection_t* c, xcb_window_t window)
{
    auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry || geometry->width == 0 || geometry->height == 0)
        return false;
    auto image = Own(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u), nullptr));
    if (!image)
        return false;
    const std::uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    // 32 bits a pixel at depth 24; the unused byte is left out of the comparison.
    if (image->depth == 24 && length % 4 == 0) {
        for (int i = 4; i < length; i += 4)
            if (std::memcmp(data + i, data, 3) != 0)
                return true;
        return false;
    }
    for (int i = 1; i < length; ++i)
        if (data[i] != data[0])
            return true;
    return false;
}

// Waits for the next event, at most until `deadline`.
xcb_generic_event_t* NextEvent(xcb_connection_t* c, double deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(c))
            return event;
        if (xcb_connection_has_error(c))
            return nullptr;
        const double left = deadline - Now();
        if (left <= 0)
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left * 1000) + 1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: frame_watch TITLE\n");
        return 2;
    }
    const std::string title = argv[1];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "frame_watch: no X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "frame_watch: the X server has no damage extension\n");
        return 2;
    }
    Own(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);

    const double deadline = Now() + 30;
    xcb_window_t window = XCB_WINDOW_NONE;
    while (window == XCB_WINDOW_NONE) {
        auto event = Own(NextEvent(c, deadline));
        if (!event)
            return 1;
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const double arrived = Now();
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (Property(c, map->window, netName) == title || Property(c, map->window, XCB_ATOM_WM_NAME) == title) {
            window = map->window;
            std::printf("mapped %.6f 0x%x\n", arrived, window);
            std::fflush(stdout);
        }
    }

    const xcb_damage_damage_t region = xcb_generate_id(c);
    xcb_damage_create(c, region, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    // Drawn before the watch began: seen at once.
    if (Painted(c, window)) {
        std::printf("frame %.6f\n", Now());
        return 0;
    }
    const std::uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    for (;;) {
        auto event = Own(NextEvent(c, deadline));
        if (!event)
            return 1;
        if ((event->response_type & 0x7f) != damageNotify)
            continue;
        const double arrived = Now();
        // The next drawing is reported again only once this one is taken off.
        xcb_damage_subtract(c, region, XCB_NONE, XCB_NONE);
        if (Painted(c, window)) {
            std::printf("frame %.6f\n", arrived);
            return 0;
        }
    }
}
