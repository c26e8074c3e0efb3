/*
 * Pins down the string helpers and the random number helpers. The random tests replace the source
 * behind Random with a counter, a constant or a seed, then look at what Utility or Random draws
 * from it. That source is shared state, so the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Common/Random.h"
#include "Common/Utility.h"

namespace {

class UtilityTest : public ::testing::Test {
protected:
    // One test installs a lambda that refers to its own local counter, which must not be called
    // once that test has ended.
    void TearDown() override { Random::setArc4Source(nullptr); }
};

TEST_F(UtilityTest, XorValueIsItsOwnInverseAlsoWithZeroBytes) {
    // The length 5 is needed because the literal holds a zero byte and would otherwise end after
    // "a". 0x30 is escaped too, since "\xff0" would read as one longer escape.
    const std::string text("a\0b\xff\x30", 5);
    // 0x1FF and -1 both have the low byte 0xFF.
    for (int key : {0, 0x57, 0x1FF, -1}) {
        const std::string once = Utility::xorValue(text, key);
        ASSERT_EQ(once.size(), text.size());
        EXPECT_EQ(Utility::xorValue(once, key), text) << key;
    }
    // Only the low byte of the key counts.
    EXPECT_EQ(Utility::xorValue(text, 0x157), Utility::xorValue(text, 0x57));
}

TEST_F(UtilityTest, MersenneTwisterCheckValueAndFreshSeeds) {
    std::mt19937 byHand(5489u);
    EXPECT_EQ(byHand(), 3499211612u);

    // The counter gives a new number per call, so two engines match only if a seed is reused.
    uint32_t next = 1;
    Random::setArc4Source([&] { return next++; });
    auto first = Utility::getRandomEngine();
    auto second = Utility::getRandomEngine();
    EXPECT_NE(first(), second());
}

TEST_F(UtilityTest, SeededArc4RepeatsForItsSeedOnly) {
    auto draw = [](long seed) {
        Random::seedArc4(seed);
        std::vector<uint32_t> values;
        for (int i = 0; i < 4; ++i) values.push_back(Random::arc4random());
        return values;
    };
    EXPECT_EQ(draw(1), draw(1));
    EXPECT_NE(draw(1), draw(2));
}

TEST_F(UtilityTest, RandomIsNeverNegative) {
    // Seeds whose first output has the sign bit set exercise the absolute value.
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        Random::setArc4Source([seed] { return seed; });
        EXPECT_GE(Utility::random(), 0) << seed;
    }
}

TEST_F(UtilityTest, ReplaceStringDoesNotSearchInsertedText) {
    struct Case {
        std::string text, from, to, expected;
    };
    // Searching inserted text again would never finish the first row. In the last row the text
    // shrinks to "bab" after one replacement, so the search must go on at index 1; stepping by the
    // old length would miss the second "ab".
    const Case cases[] = {
        {"aa", "a", "aa", "aaaa"},
        {"a\r\nb\r", "\r", "", "a\nb"},
        {"name", "x", "y", "name"},
        {"abab", "ab", "b", "bb"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        Utility::replaceString(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text;
    }
    std::string unchanged = "abc";
    // An empty search text matches everywhere, so it has to leave the string alone.
    Utility::replaceString(unchanged, "", "x");
    EXPECT_EQ(unchanged, "abc");
}

TEST_F(UtilityTest, ExtractPathWithoutExtUsesTheLastDot) {
    EXPECT_EQ(Utility::extractPathWithoutExt("chara/001.ssbp"), "chara/001");
    EXPECT_EQ(Utility::extractPathWithoutExt("dir.old/file"), "dir");
    EXPECT_EQ(Utility::extractPathWithoutExt("plain"), "plain");
    EXPECT_EQ(Utility::extractPathWithoutExt("a.b.c"), "a.b");
}

}  // namespace
