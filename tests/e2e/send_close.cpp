// Asks a window to close as a window manager or a task bar does: a
// WM_DELETE_WINDOW message (ICCCM) sent to the window itself.
// Usage: e2e_send_close WINDOW-ID   (on the display named by DISPLAY)
//
// It exits 0 only once the server has taken the request: the send is checked,
// which waits for the server's answer, so a window that is gone fails here and
// the connection is not closed before the server has read what it was sent
// (an event sent just before a disconnect may otherwise be dropped).

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "XcbAtom.h"

namespace {

int SendClose(xcb_connection_t* connection, xcb_window_t window, const char* program)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    if (message.type == XCB_ATOM_NONE || message.data.data32[0] == XCB_ATOM_NONE) {
        std::fprintf(stderr, "%s: the server gave no atom for WM_PROTOCOLS or WM_DELETE_WINDOW\n", program);
        return 1;
    }
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    if (xcb_generic_error_t* error = xcb_request_check(connection, sent)) {
        std::fprintf(stderr, "%s: the server refused the close request for window %#x (X error %d)\n", program, window,
                     error->error_code);
        std::free(error);
        return 1;
    }
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: the connection broke before the server answered\n", program);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long id = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (argc != 2 || end == argv[1] || *end != '\0' || errno != 0 || id == 0 || id > 0xffffffffUL) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        xcb_disconnect(connection);
        return 1;
    }
    const int result = SendClose(connection, static_cast<xcb_window_t>(id), argv[0]);
    xcb_disconnect(connection);
    return result;
}
