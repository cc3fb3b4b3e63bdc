#pragma once
// The fonts the program draws with. Each carries an explicit hinting
// preference, so desktop font settings cannot move a pixel of the pictures.

#include <QFont>

namespace desktop {

// Gives the application's default font (the menus', the dialogs' buttons')
// the family of the face that stands in for it, where fontconfig chooses
// the faces; the same face as before. Call it once the application object
// exists and before any window is made.
void UseStandInForTheDefaultFont();

// Courier New with characters `pixelSize` pixels high, bold by default.
QFont CourierNew(int pixelSize, bool bold = true);

// Courier New, bold, 40-pixel characters, not antialiased: the exercise field
// and the letters of the keyboard picture. Its advance is 24 pixels.
QFont ExerciseFont();

// Courier New, bold, 19-pixel characters: every text of the side panel.
QFont SideFont();

// Arial with characters `pixelSize` pixels high: the controls of a course's
// stage, which are laid out in pixels by the course's author.
QFont Arial(int pixelSize, bool bold = false);

// Advance and cell height of ExerciseFont, the grid the field is laid out on.
constexpr int ExerciseCellWidth = 24;
constexpr int ExerciseCellHeight = 45;

}  // namespace desktop
