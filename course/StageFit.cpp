#include "course/StageFit.h"

#include <algorithm>

namespace course {

std::optional<QString> StageFitFault(int width, int height)
{
    const int windowWidth = std::max(width, PlayerDocumentWidth) + PlayerRoomBesideStage;
    const int windowHeight = height + PlayerRoomAroundStage;
    if (windowWidth <= SmallScreenWidth && windowHeight <= SmallScreenHeight)
        return std::nullopt;
    return QStringLiteral("the player's window for a stage of %1×%2 takes about %3×%4, more than a %5×%6 screen "
                          "holds")
        .arg(width)
        .arg(height)
        .arg(windowWidth)
        .arg(windowHeight)
        .arg(SmallScreenWidth)
        .arg(SmallScreenHeight);
}

}  // namespace course
