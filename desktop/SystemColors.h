#pragma once
// The colours the windows draw with: the desktop's system colours, read from
// the application palette here and nowhere else, and the fixed named colours.

#include <QColor>

namespace desktop {

// System colours; they follow the desktop scheme, so read them when drawing.
QColor clBtnFace();
QColor clBtnShadow();
QColor clAppWorkSpace();
QColor clActiveCaption();
QColor clHighlight();
QColor clWindowText();

// Named colours with fixed values.
inline constexpr QColor clBlack{0, 0, 0};
inline constexpr QColor clMaroon{128, 0, 0};
inline constexpr QColor clGreen{0, 128, 0};
inline constexpr QColor clOlive{128, 128, 0};
inline constexpr QColor clNavy{0, 0, 128};
inline constexpr QColor clPurple{128, 0, 128};
inline constexpr QColor clTeal{0, 128, 128};
inline constexpr QColor clGray{128, 128, 128};
inline constexpr QColor clSilver{192, 192, 192};
inline constexpr QColor clRed{255, 0, 0};
inline constexpr QColor clLime{0, 255, 0};
inline constexpr QColor clYellow{255, 255, 0};
inline constexpr QColor clBlue{0, 0, 255};
inline constexpr QColor clFuchsia{255, 0, 255};
inline constexpr QColor clAqua{0, 255, 255};
inline constexpr QColor clWhite{255, 255, 255};
inline constexpr QColor clMoneyGreen{192, 220, 192};
inline constexpr QColor clSkyBlue{166, 202, 240};
inline constexpr QColor clCream{255, 251, 240};
inline constexpr QColor clMedGray{164, 160, 160};

}  // namespace desktop
