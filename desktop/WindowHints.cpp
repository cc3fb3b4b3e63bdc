#include "desktop/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef PALTSEKHOD_X11
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#endif

namespace desktop {

#ifdef PALTSEKHOD_X11
namespace {

// The Motif window manager hints, the property every X11 manager reads for
// the frame and functions a window wants: flags, functions, decorations,
// input mode, status.
constexpr std::uint32_t MwmHintsFunctions = 1u << 0;
constexpr std::uint32_t MwmHintsDecorations = 1u << 1;
constexpr std::uint32_t MwmFunctionMove = 1u << 2;
constexpr std::uint32_t MwmDecorationBorder = 1u << 1;

// What the manager says about a window's frame before it maps it: at most
// this many atoms of its list of what it supports are read, it has this long
// to answer, and a side wider than this is no frame.
constexpr std::uint32_t MaxSupportedAtoms = 4096;
constexpr std::chrono::milliseconds AnswerTime{500};
constexpr std::uint32_t MaxFrameSide = 1024;

template <typename T>
std::unique_ptr<T, decltype(&std::free)> Owned(T* reply)
{
    return {reply, &std::free};
}

template <std::size_t N>
xcb_atom_t Atom(xcb_connection_t* connection, const char (&name)[N])
{
    const auto reply = Owned(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, N - 1, name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Qt's own connection, only on the X11 platform itself: others (the
// off-screen one) may offer the interface without a connection behind it.
xcb_connection_t* QtConnection(const QWidget& window)
{
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") || !window.isWindow())
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<xcb_window_t> WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || reply->value_len != 1)
        return std::nullopt;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// A manager names itself with a check window that names itself in turn; a
// name left behind by a manager that has ended points at a window gone.
bool ManagerRuns(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::optional<xcb_window_t> named = WindowProperty(connection, root, check);
    return named && WindowProperty(connection, *named, check) == named;
}

bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted)
{
    const auto reply = Owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, MaxSupportedAtoms),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return std::find(atoms, atoms + reply->value_len, wanted) != atoms + reply->value_len;
}

// A connection of our own for waiting on the manager's answer: Qt's reader
// thread takes every event from Qt's connection, and the wait must neither
// run Qt's event loop nor take events from it.
xcb_connection_t* WaitingConnection()
{
    static const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                         &xcb_disconnect);
    return connection && xcb_connection_has_error(connection.get()) == 0 ? connection.get() : nullptr;
}

void DropEvents(xcb_connection_t* connection)
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);
}

// Waits for the property Name of Window to be written, up to AnswerTime.
bool WaitForProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    const auto deadline = std::chrono::steady_clock::now() + AnswerTime;
    for (;;) {
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
            const auto event = Owned(raw);
            if ((raw->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(raw);
            if (change->window == window && change->atom == name && change->state == XCB_PROPERTY_NEW_VALUE)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection) != 0)
            return false;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left.count()) + 1);
    }
}

std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || reply->value_len != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    if (std::any_of(sides, sides + 4, [](std::uint32_t side) { return side > MaxFrameSide; }))
        return std::nullopt;
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}

}  // namespace
#endif

void RequestBorderWithoutButtons(QWidget& window)
{
#ifdef PALTSEKHOD_X11
    xcb_connection_t* connection = QtConnection(window);
    if (connection == nullptr)
        return;
    const xcb_atom_t hintsAtom = Atom(connection, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE)
        return;
    const std::uint32_t hints[5] = {MwmHintsFunctions | MwmHintsDecorations, MwmFunctionMove, MwmDecorationBorder, 0,
                                    0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hintsAtom,
                        hintsAtom, 32, 5, hints);
    xcb_flush(connection);
#else
    (void)window;
#endif
}

std::optional<QMargins> FrameBeforeMapping(QWidget& window)
{
#ifdef PALTSEKHOD_X11
    xcb_connection_t* qt = QtConnection(window);
    if (qt == nullptr)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // A round trip on Qt's connection: the window and every hint Qt or we
    // wrote for it are on the server before the manager is asked.
    const auto tree = Owned(xcb_query_tree_reply(qt, xcb_query_tree(qt, id), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t root = tree->root;
    if (!ManagerRuns(qt, root))
        return QMargins();
    const xcb_atom_t request = Atom(qt, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(qt, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !ManagerSupports(qt, root, request))
        return std::nullopt;

    xcb_connection_t* own = WaitingConnection();
    if (own == nullptr)
        return std::nullopt;
    // Our connection reaches the same server only if it sees the window
    // under the same root.
    const auto geometry = Owned(xcb_get_geometry_reply(own, xcb_get_geometry(own, id), nullptr));
    if (!geometry || geometry->root != root)
        return std::nullopt;
    DropEvents(own);
    const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(own, id, XCB_CW_EVENT_MASK, &propertyChanges);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(own, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(own);
    const bool answered = WaitForProperty(own, id, extents);
    const std::optional<QMargins> frame = answered ? FrameExtents(own, id, extents) : std::nullopt;
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(own, id, XCB_CW_EVENT_MASK, &none);
    xcb_flush(own);
    return frame;
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace desktop
