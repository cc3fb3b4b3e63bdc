// A keyboard and a pointer for the end-to-end tests on a Wayland compositor,
// made through the compositor's virtual-input protocols. The keyboard uploads
// the standard keymap xkbcommon compiles for a PC keyboard with the US and the
// Russian layout (two groups, as a real keyboard has them) and sends keys as
// that keyboard does: each press and release, then the modifier and group
// state the keymap gives. The pointer only exists, so that the seat offers a
// pointer to clients; the tests move and press it through the compositor's
// own cursor commands.
//
// Commands on standard input, one a line; each is answered "ok" once the
// compositor has handled it, or "error ..." (and the program ends):
//   press CODE | release CODE   a key by its X key code (evdev code + 8)
//   group N                     the layout group N locked, as a switch does
// "ready" is printed once the keymap is in place.

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->seat) {
        g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        g->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        g->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    }
}

void global_remove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registry_listener = {global, global_remove};

uint32_t now_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

int fail(const char* what)
{
    std::printf("error %s\n", what);
    std::fflush(stdout);
    return 1;
}

struct Keyboard {
    zwp_virtual_keyboard_v1* device;
    xkb_state* state;
    uint32_t depressed = 0, latched = 0, locked = 0, group = 0;

    // Sends the modifier and group state where the last change altered it.
    void send_modifiers(bool always = false)
    {
        uint32_t d = xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED);
        uint32_t la = xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED);
        uint32_t lo = xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED);
        uint32_t g = xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
        if (always || d != depressed || la != latched || lo != locked || g != group) {
            depressed = d, latched = la, locked = lo, group = g;
            zwp_virtual_keyboard_v1_modifiers(device, d, la, lo, g);
        }
    }

    void key(uint32_t xcode, bool down)
    {
        xkb_state_update_key(state, xcode, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_key(device, now_ms(), xcode - 8,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        send_modifiers();
    }

    void lock_group(uint32_t n)
    {
        xkb_state_update_mask(state, depressed, latched, locked, 0, 0, n);
        send_modifiers(true);
    }
};

}  // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        return fail("no Wayland display (WAYLAND_DISPLAY)");
    }
    Globals g;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &g);
    wl_display_roundtrip(display);
    if (!g.seat || !g.keyboards || !g.pointers) {
        return fail("the compositor offers no seat or no virtual keyboard or pointer");
    }

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names = {"evdev", "pc105", "us,ru", "", "grp:alt_shift_toggle"};
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    if (!keymap) {
        return fail("xkbcommon made no keymap for us,ru");
    }
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    size_t size = std::strlen(text) + 1;
    int fd = memfd_create("paltsekhod-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
        return fail("the keymap could not be written");
    }
    std::free(text);

    Keyboard keyboard{zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.keyboards, g.seat),
                      xkb_state_new(keymap)};
    zwp_virtual_keyboard_v1_keymap(keyboard.device, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
    close(fd);
    keyboard.send_modifiers(true);
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
    if (wl_display_roundtrip(display) < 0) {
        return fail("the compositor refused the keyboard");
    }
    std::printf("ready\n");

    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        char command[16] = "";
        unsigned value = 0;
        if (std::sscanf(line, "%15s %u", command, &value) != 2) {
            return fail("a command is a word and a number");
        }
        std::string c = command;
        if ((c == "press" || c == "release") && value >= 8 && value < 256) {
            keyboard.key(value, c == "press");
        } else if (c == "group" && value < xkb_keymap_num_layouts(keymap)) {
            keyboard.lock_group(value);
        } else {
            return fail("unknown command or value out of range");
        }
        if (wl_display_roundtrip(display) < 0) {
            return fail("the connection to the compositor broke");
        }
        std::printf("ok\n");
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwp_virtual_keyboard_v1_destroy(keyboard.device);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
