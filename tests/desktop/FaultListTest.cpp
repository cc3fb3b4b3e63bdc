#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "desktop/FaultList.h"

namespace desktop {
namespace {

QStringList Faults(int count, const QString& text = QStringLiteral("строка %1: ошибка"))
{
    QStringList faults;
    for (int i = 1; i <= count; ++i)
        faults << text.arg(i);
    return faults;
}

TEST(FaultListTest, ShowsEveryFaultThatFitsAndCountsTheRest)
{
    const QFontMetrics metrics(QFont(QStringLiteral("Liberation Sans"), 10));
    const int row = metrics.lineSpacing();
    const int wide = 10000;

    // All that fit are shown as they are.
    EXPECT_EQ(FaultsThatFit(Faults(5), metrics, wide, 5 * row), Faults(5).join(u'\n'));
    // One too many: a row goes to what is left out.
    EXPECT_EQ(FaultsThatFit(Faults(6), metrics, wide, 5 * row), (Faults(4) << QStringLiteral("и ещё 2")).join(u'\n'));
    EXPECT_EQ(FaultsThatFit(Faults(1000), metrics, wide, 5 * row),
              (Faults(4) << QStringLiteral("и ещё 996")).join(u'\n'));
    // The first fault is shown however little room there is.
    EXPECT_EQ(FaultsThatFit(Faults(3), metrics, wide, 0), (Faults(1) << QStringLiteral("и ещё 2")).join(u'\n'));
}

TEST(FaultListTest, ALineTheBoxWrapsTakesItsRows)
{
    const QFontMetrics metrics(QFont(QStringLiteral("Liberation Sans"), 10));
    const QStringList faults = Faults(4, QStringLiteral("строка %1: ") + QString(60, u'Ж'));
    const int width = metrics.horizontalAdvance(faults.front()) / 2 + 1;  // each fault wraps to two rows
    EXPECT_EQ(FaultsThatFit(faults, metrics, width, 8 * metrics.lineSpacing()), faults.join(u'\n'));
    EXPECT_EQ(FaultsThatFit(faults, metrics, width, 7 * metrics.lineSpacing()),
              (faults.mid(0, 3) << QStringLiteral("и ещё 1")).join(u'\n'));
}

}  // namespace
}  // namespace desktop
