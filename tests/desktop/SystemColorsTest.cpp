// System colours follow the application palette.

#include "desktop/SystemColors.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace desktop;

// Each role gets a colour of its own, so a function that reads the wrong role fails. The active
// caption and the highlight share one role and must agree.
TEST(SystemColors, FollowTheApplicationPalette)
{
    const QPalette saved = QApplication::palette();
    QPalette scheme = saved;
    scheme.setColor(QPalette::Button, QColor(10, 20, 30));
    scheme.setColor(QPalette::Dark, QColor(40, 50, 60));
    scheme.setColor(QPalette::Mid, QColor(70, 80, 90));
    scheme.setColor(QPalette::Highlight, QColor(100, 110, 120));
    scheme.setColor(QPalette::WindowText, QColor(130, 140, 150));
    QApplication::setPalette(scheme);
    EXPECT_EQ(clBtnFace(), QColor(10, 20, 30));
    EXPECT_EQ(clBtnShadow(), QColor(40, 50, 60));
    EXPECT_EQ(clAppWorkSpace(), QColor(70, 80, 90));
    EXPECT_EQ(clActiveCaption(), QColor(100, 110, 120));
    EXPECT_EQ(clHighlight(), QColor(100, 110, 120));
    EXPECT_EQ(clWindowText(), QColor(130, 140, 150));
    // The palette belongs to the whole application, so it is put back for later tests; the last
    // check shows that colours are read at each call and not cached.
    QApplication::setPalette(saved);
    EXPECT_EQ(clBtnFace(), saved.color(QPalette::Active, QPalette::Button));
}
