#include "desktop/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef PALTSEKHOD_X11
#include <xcb/xcb.h>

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

xcb_atom_t Atom(xcb_connection_t* connection, const char* name, std::size_t length)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(length), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace
#endif

void RequestBorderWithoutButtons(QWidget& window)
{
#ifdef PALTSEKHOD_X11
    // Only on the X11 platform itself: others (the off-screen one) may offer
    // the interface without a connection behind it.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") || !window.isWindow())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    const xcb_atom_t hintsAtom = Atom(connection, name, sizeof name - 1);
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

}  // namespace desktop
