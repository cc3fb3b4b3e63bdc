#pragma once
// Whether the player's window for a course's stage fits the smallest screen
// it is made for. The check tells it a teacher before the course plays, so
// the room the window takes is reckoned here, below the player, and the
// player lays its window out by the same figures.

#include <QString>

#include <optional>

namespace course {

// The smallest screen the player is made for, and the room its window takes
// around a stage: the outline and margins beside it; the menu, the document
// view, the captions, the buttons and the window's frame above and below.
inline constexpr int SmallScreenWidth = 1024;
inline constexpr int SmallScreenHeight = 768;
inline constexpr int PlayerRoomBesideStage = 260;
inline constexpr int PlayerRoomAroundStage = 470;
// The document view's least width, which a narrower stage lies under.
inline constexpr int PlayerDocumentWidth = 480;

// Why the player's window for a stage of Width × Height would not fit the
// small screen, or none.
[[nodiscard]] std::optional<QString> StageFitFault(int width, int height);

}  // namespace course
