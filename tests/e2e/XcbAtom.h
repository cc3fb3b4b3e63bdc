#pragma once
// The atom the X server has for a name, for the end-to-end tests' own X
// programs; XCB_ATOM_NONE where the server gives none.

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

inline xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}
