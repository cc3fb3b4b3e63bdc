#include "player/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

bool HasCyrillic(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

// scripts/install-deps installs the toolkit's translations, so here they must
// be found and take over the texts the player does not set itself.
TEST(ToolkitTranslationTest, TheFileDialogAndAnEditsMenuSpeakRussian)
{
    QTranslator translator;
    ASSERT_TRUE(player::InstallToolkitTranslation(translator));
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    const QString copy = QCoreApplication::translate("QLineEdit", "&Copy");
    QCoreApplication::removeTranslator(&translator);
    EXPECT_TRUE(HasCyrillic(lookIn)) << lookIn.toStdString();
    EXPECT_TRUE(HasCyrillic(copy)) << copy.toStdString();
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
}

}  // namespace
