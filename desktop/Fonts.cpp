#include "desktop/Fonts.h"

#include <QGuiApplication>

#ifdef PALTSEKHOD_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace desktop {

namespace {

// The family a font is asked for by: the family of the face that stands in
// for `family` here.
//
// Where fontconfig chooses the faces, a family that no installed face bears
// ("Courier New" on most Linux systems) is not found in the toolkit's font
// list, and the toolkit sorts every face on the system by the fallback rules
// for it, once for each size, weight and script asked for. Asking fontconfig
// once which face it puts in the name's place, and naming that face alone,
// gives the same face without the sorting (a second family named beside it
// would have the toolkit sort them all again for each font). Elsewhere the
// name is asked for as it stands.
QString StandIn(const QByteArray& family, const char* generic)
{
    const QString name = QString::fromUtf8(family);
#ifdef PALTSEKHOD_FONTCONFIG
    QString standIn;
    if (FcPattern* pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
        // The generic family of the kind of face wanted, weakly, as the
        // toolkit adds it for the font's style hint.
        if (generic != nullptr) {
            FcValue value;
            value.type = FcTypeString;
            value.u.s = reinterpret_cast<const FcChar8*>(generic);
            FcPatternAddWeak(pattern, FC_FAMILY, value, FcTrue);
        }
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* found = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found != nullptr)
                standIn = QString::fromUtf8(reinterpret_cast<const char*>(found));
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (!standIn.isEmpty())
        return standIn;
#else
    (void)generic;
#endif
    return name;
}

}  // namespace

void UseStandInForTheDefaultFont()
{
    QFont font = QGuiApplication::font();
    const QString family = StandIn(font.family().toUtf8(), nullptr);
    if (family == font.family())
        return;
    font.setFamily(family);
    QGuiApplication::setFont(font);
}

QFont CourierNew(int pixelSize, bool bold)
{
    static const QString family = StandIn("Courier New", "monospace");
    QFont font(family);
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
    static const QString family = StandIn("Arial", "sans-serif");
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace desktop
