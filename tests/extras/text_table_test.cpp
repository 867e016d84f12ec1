#include <gtest/gtest.h>

#include "extras/text_table.h"

namespace expcalc {
namespace {

TEST(AlignedColumns, PadsToTheWidestCellAndTrimsLineEnds) {
    // Right-aligned numbers line up on their last digit, a short row and an
    // empty last cell leave no blanks at the end of their lines.
    const QString text = AlignedColumns(
        {
            {QStringLiteral("Attribute"), QStringLiteral("Base"), QStringLiteral("Used")},
            {QStringLiteral("Strength (STR)"), QStringLiteral("40"), QStringLiteral("1,210")},
            {QStringLiteral("Totals"), QStringLiteral("240")},
            {QStringLiteral("HP"), QString(), QString()},
        },
        {TColumnAlign::Left, TColumnAlign::Right, TColumnAlign::Right});
    EXPECT_EQ(text.toStdString(),
              "Attribute       Base   Used\n"
              "Strength (STR)    40  1,210\n"
              "Totals           240\n"
              "HP\n");
}

TEST(AlignedColumns, NoRowsGiveNoText) {
    EXPECT_TRUE(AlignedColumns({}, {TColumnAlign::Left}).isEmpty());
}

}  // namespace
}  // namespace expcalc
