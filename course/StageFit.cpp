/*
 * Reckons the player's window from a stage's size and words the fault when it exceeds the small
 * screen.
 */
#include "course/StageFit.h"

#include <algorithm>

namespace course {

std::optional<QString> StageFitFault(int width, int height)
{
    // A 400×298 stage counts as 480 wide and gives a 740×768 window, which just fits.
    const int windowWidth = std::max(width, PlayerDocumentWidth) + PlayerRoomBesideStage;
    const int windowHeight = height + PlayerRoomAroundStage;
    if (windowWidth <= SmallScreenWidth && windowHeight <= SmallScreenHeight)
        return std::nullopt;
    return QStringLiteral("окно проигрывателя для сцены %1×%2 занимает около %3×%4, больше, чем умещает "
                          "экран %5×%6")
        .arg(width)
        .arg(height)
        .arg(windowWidth)
        .arg(windowHeight)
        .arg(SmallScreenWidth)
        .arg(SmallScreenHeight);
}

}  // namespace course
