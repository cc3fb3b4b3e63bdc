#include "desktop/Pointer.h"

#include <QGuiApplication>

namespace desktop {

bool SystemPointerMoves()
{
    if (qEnvironmentVariableIntValue("PALTSEKHOD_DRAWN_POINTER") == 1)
        return false;
    // The Wayland protocols give a client no request that warps the pointer
    // (Qt only warns each time it is asked), whatever the compositor.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace desktop
