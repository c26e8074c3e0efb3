#include <gtest/gtest.h>

#include "Common/TextFormat.h"

namespace {

TEST(TextFormat, FillsOnlyTheDocumentedPlaceholdersAndPrintsTheRestLiterally) {
    struct Case {
        const char* text;
        int value;
        const char* expected;
    } cases[] = {
        {"%d floors left", 3, "3 floors left"},
        {"ATK +%d%%", 15, "ATK +15%"},
        {"Got %d coins", -40, "Got -40 coins"},
        // Stray conversions in an integer text are text.
        {"%s took %d", 7, "%s took 7"},
        {"100% sure: %d", 2, "100% sure: 2"},
        {"%n%x%p %d", 1, "%n%x%p 1"},
        {"ends in %", 1, "ends in %"},
        {"no placeholder", 5, "no placeholder"},
        {"%d and %d", 4, "4 and %d"},  // one value: the second placeholder stays
        {"", 9, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::format(c.text, c.value), c.expected) << c.text;
}

TEST(TextFormat, TwoIntegersWithWidthsAndAStringPlaceholder) {
    EXPECT_EQ(TextFormat::format("%d:%02d", 3, 7), "3:07");
    EXPECT_EQ(TextFormat::format("%d min %2d s", 12, 5), "12 min  5 s");
    EXPECT_EQ(TextFormat::format("%d:%02d %s", 1, 0), "1:00 %s");
    EXPECT_EQ(TextFormat::format("%s joined!", "Sky Ranger"), "Sky Ranger joined!");
    // A name that itself holds a "%" is copied as it is, not read as a format.
    EXPECT_EQ(TextFormat::format("%s joined (%d%%)", "50%s"), "50%s joined (%d%)");
}

TEST(TextFormat, RealsTakeTheirPrecisionAndNothingElseTakesOne) {
    EXPECT_EQ(TextFormat::formatReal("Hit %.0f%%", 95.0), "Hit 95%");
    EXPECT_EQ(TextFormat::formatReal("x%.2f y%f", 1.5), "x1.50 y%f");
    EXPECT_EQ(TextFormat::formatReal("%d %s %.1f", 2.25), "%d %s 2.2");
    EXPECT_EQ(TextFormat::format("%.1d %d", 7), "%.1d 7");  // a precision belongs to reals only
}

}  // namespace
