// Asks a window whether its program's event loop answers: a _NET_WM_PING
// message (EWMH) sent to the window, whose program answers by sending it back
// to the root window; the answer needs the program's own event loop, which a
// program busy on its GUI thread does not run.
// Usage: e2e_ping_window WINDOW-ID SECONDS   (on the display named by DISPLAY)
//
// It exits 0 once the answer to this very ping has come, 1 where none came
// within SECONDS or the server refused the message.

#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "XcbAtom.h"

namespace {

bool ReadId(const char* text, unsigned long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoul(text, &end, 0);
    return end != text && *end == '\0' && errno == 0 && value > 0 && value <= 0xffffffffUL;
}

int Ping(xcb_connection_t* connection, xcb_window_t window, int seconds, const char* program)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
    if (protocols == XCB_ATOM_NONE || ping == XCB_ATOM_NONE) {
        std::fprintf(stderr, "%s: the server gave no atom for WM_PROTOCOLS or _NET_WM_PING\n", program);
        return 1;
    }
    // The answer goes to the root window, to whoever listens there for its
    // structure or redirects its children (a window manager).
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &mask))) {
        std::fprintf(stderr, "%s: cannot listen on the root window (X error %d)\n", program, error->error_code);
        std::free(error);
        return 1;
    }
    // A token of this ping alone, where the time field would be.
    const uint32_t token = static_cast<uint32_t>(getpid()) ^ 0x5a5a0000u;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = token;
    message.data.data32[2] = window;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    if (xcb_generic_error_t* error = xcb_request_check(connection, sent)) {
        std::fprintf(stderr, "%s: the server refused the ping for window %#x (X error %d)\n", program, window,
                     error->error_code);
        std::free(error);
        return 1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool answer = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE
                                && reinterpret_cast<xcb_client_message_event_t*>(event)->type == protocols
                                && reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] == ping
                                && reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[1] == token;
            std::free(event);
            if (answer)
                return 0;
        }
        if (xcb_connection_has_error(connection) != 0) {
            std::fprintf(stderr, "%s: the connection broke before the answer came\n", program);
            return 1;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            std::fprintf(stderr, "%s: window %#x did not answer within %d s\n", program, window, seconds);
            return 1;
        }
        pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned long id = 0;
    unsigned long seconds = 0;
    if (argc != 3 || !ReadId(argv[1], id) || !ReadId(argv[2], seconds) || seconds > 3600) {
        std::fprintf(stderr, "usage: %s WINDOW-ID SECONDS\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        xcb_disconnect(connection);
        return 1;
    }
    const int result = Ping(connection, static_cast<xcb_window_t>(id), static_cast<int>(seconds), argv[0]);
    xcb_disconnect(connection);
    return result;
}
