/*
 * Checks the arithmetic behind a row of page dots: where the dots stand for a count, spacing,
 * alignment and dot width, and which page comes next or before with wrap-around.
 */
#include <gtest/gtest.h>

#include "Csb/Common/PageDotLayout.h"

TEST(PageDotLayout, PositionsForEveryAlignment) {
    struct Case {
        int count;
        float spacing;
        int alignment;
        float dotWidth;
        // With alignment 0 the first dot is half a width in, at 10 / 2 = 5; alignment 1 mirrors
        // that, ending at -5.
        std::vector<float> xs;
    } cases[] = {
        {4, 20, 2, 10, {-30, -10, 10, 30}},
        {3, 26, 2, 10, {-26, 0, 26}},
        {3, 26, 0, 10, {5, 31, 57}},
        {3, 26, 1, 10, {-57, -31, -5}},
        {2, 19, 7, 16, {-9.5f, 9.5f}},  // any other alignment centres
        {1, 19, 0, 16, {8}},
        {5, 10, 2, 4, {-20, -10, 0, 10, 20}},
        {0, 19, 2, 16, {}},
    };
    for (const auto& c : cases) {
        const auto xs = PageDotLayout::positions(c.count, c.spacing, c.alignment, c.dotWidth);
        ASSERT_EQ(xs.size(), c.xs.size()) << c.count;
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], c.xs[i]) << c.count << " dot " << i;
    }
}

TEST(PageDotLayout, PagesWrapAtBothEnds) {
    EXPECT_EQ(PageDotLayout::nextPage(2, 3), 0);
    EXPECT_EQ(PageDotLayout::nextPage(0, 3), 1);
    EXPECT_EQ(PageDotLayout::prevPage(0, 3), 2);
    // An index below zero goes straight to the last page; a floored modulo of -5 would give 1.
    EXPECT_EQ(PageDotLayout::prevPage(-4, 3), 2);
    EXPECT_EQ(PageDotLayout::prevPage(2, 3), 1);
}
