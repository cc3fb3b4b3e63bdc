// Tells where a window stands when it is mapped and whether it moves after.
//
//   e2e_watch_map TITLE
//
// Prints "ready" once it listens to the root window. Each time a top-level
// window (a window manager's frame, or the window itself on a bare server)
// that holds a window titled TITLE is mapped, it prints "mapped X Y W H":
// the top-level's place at the moment of its mapping, taken from the
// server's own notices in their order, so that a move made right after the
// mapping cannot hide among them. Every later change of that place prints
// "moved X Y W H", and its unmapping "unmapped". It ends when its standard
// input is closed.

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "XcbAtom.h"

namespace {

struct TPlace {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator!=(const TPlace& other) const
    {
        return X != other.X || Y != other.Y || Width != other.Width || Height != other.Height;
    }
};

template <typename T>
std::unique_ptr<T, decltype(&std::free)> Owned(T* reply)
{
    return {reply, &std::free};
}

std::string Text(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const auto reply =
        Owned(xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 256), nullptr));
    if (!reply || reply->type != type || reply->format != 8)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

class TWatcher {
public:
    TWatcher(xcb_connection_t* connection, xcb_window_t root, std::string title)
        : FConnection(connection)
        , FRoot(root)
        , FTitle(std::move(title))
        , FNetName(Atom(connection, "_NET_WM_NAME"))
        , FUtf8(Atom(connection, "UTF8_STRING"))
    {}

    // The places of the root's children as they are now; the notices keep them.
    void TakeStock()
    {
        const auto tree = Owned(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, FRoot), nullptr));
        if (!tree)
            return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            if (FPlaces.count(children[i]) == 0)
                FPlaces[children[i]] = PlaceNow(children[i]);
    }

    void Handle(const xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (e->parent == FRoot)
                FPlaces[e->window] = {e->x, e->y, e->width, e->height};
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (e->parent == FRoot)
                FPlaces[e->window] = PlaceNow(e->window);
            else
                FPlaces.erase(e->window);
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (e->event != FRoot)
                break;
            const TPlace place{e->x, e->y, e->width, e->height};
            if (e->window == FShown && place != FPlaces[e->window])
                Say("moved", place);
            FPlaces[e->window] = place;
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (e->event == FRoot && FShown == XCB_WINDOW_NONE && Holds(e->window, 3)) {
                FShown = e->window;
                Say("mapped", FPlaces.count(e->window) != 0 ? FPlaces[e->window] : PlaceNow(e->window));
            }
            break;
        }
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY: {
            // Both notices begin with the event and the window.
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            if (e->event == FRoot && e->window == FShown) {
                FShown = XCB_WINDOW_NONE;
                std::puts("unmapped");
                std::fflush(stdout);
            }
            break;
        }
        default: break;
        }
    }

private:
    TPlace PlaceNow(xcb_window_t window) const
    {
        const auto geometry =
            Owned(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
        return geometry ? TPlace{geometry->x, geometry->y, geometry->width, geometry->height} : TPlace{};
    }

    // Whether Window, or a window within Depth levels under it, is titled TITLE.
    bool Holds(xcb_window_t window, int depth) const
    {
        if (Text(FConnection, window, FNetName, FUtf8) == FTitle
            || Text(FConnection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == FTitle)
            return true;
        if (depth == 0)
            return false;
        const auto tree = Owned(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, window), nullptr));
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            if (Holds(children[i], depth - 1))
                return true;
        return false;
    }

    static void Say(const char* what, const TPlace& place)
    {
        std::printf("%s %d %d %d %d\n", what, place.X, place.Y, place.Width, place.Height);
        std::fflush(stdout);
    }

    xcb_connection_t* FConnection;
    xcb_window_t FRoot;
    std::string FTitle;
    xcb_atom_t FNetName;
    xcb_atom_t FUtf8;
    std::map<xcb_window_t, TPlace> FPlaces;
    xcb_window_t FShown = XCB_WINDOW_NONE;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e_watch_map TITLE\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "e2e_watch_map: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that "ready" means the server listens for us.
    if (const auto error = Owned(xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask)))) {
        std::fprintf(stderr, "e2e_watch_map: the root window refused the notices\n");
        return 1;
    }
    TWatcher watcher(connection, root, argv[1]);
    watcher.TakeStock();
    std::puts("ready");
    std::fflush(stdout);

    pollfd sources[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            watcher.Handle(event);
            std::free(event);
        }
        if (xcb_connection_has_error(connection) != 0)
            return 1;
        if (poll(sources, 2, -1) < 0)
            return 1;
        if (sources[1].revents != 0) {
            char buffer[64];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                break;
        }
    }
    xcb_disconnect(connection);
    return 0;
}
