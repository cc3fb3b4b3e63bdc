#include "desktop/Fonts.h"

namespace desktop {

QFont CourierNew(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Courier New"));
    // Where no font answers to the name, any fixed-pitch one keeps the grid.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont ExerciseFont()
{
    QFont font = CourierNew(40);
    // The field and the keyboard are compared and combined pixel by pixel:
    // a glyph must consist of the text colour alone.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont SideFont()
{
    return CourierNew(19);
}

QFont Arial(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace desktop
