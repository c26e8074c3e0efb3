/*
 * Checks the command line parser: accepted options land in the fields of LaunchOptions, and
 * refused ones make parse return false with a message. The cases concentrate on the edges of the
 * number ranges and on addresses.
 */
#include <gtest/gtest.h>

#include "App/LaunchOptions.h"

namespace {

TEST(LaunchOptionsTest, ParsesEveryOption) {
    LaunchOptions o;
    std::string error;
    // A value may follow its option or be joined with "=", as in --lang=ja. "-7" and "-" begin
    // with a dash and are still taken as values.
    ASSERT_TRUE(LaunchOptions::parse({"--headless", "--seconds", "3600", "--bot", "--data-dir", "/tmp/x", "--lang=ja",
                                      "--seed", "-7", "--arena-url", "https://a.example/", "--time-url",
                                      "http://127.0.0.1:1/cgi-bin/ntp", "--screenshot", "s.png", "--at", "20",
                                      "--report", "-"},
                                     &o, &error))
        << error;
    EXPECT_TRUE(o.headless && o.bot && o.hasSeed);
    EXPECT_DOUBLE_EQ(o.seconds, 3600);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.lang, "ja");
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.arenaUrl, "https://a.example/");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 20);
    EXPECT_EQ(o.report, "-");
}

TEST(LaunchOptionsTest, TakesTheLimitsOfEachNumber) {
    LaunchOptions o;
    std::string error;
    // 1e7 is exactly the largest number of seconds. A seed may be anything from the lowest signed
    // to the highest unsigned 64-bit number; the upper half wraps, so 18446744073709551615 is kept
    // as -1.
    ASSERT_TRUE(LaunchOptions::parse({"--seconds", "1e7", "--at", ".5", "--seed", "18446744073709551615"}, &o, &error))
        << error;
    EXPECT_DOUBLE_EQ(o.seconds, LaunchOptions::kMaxSeconds);
    EXPECT_DOUBLE_EQ(o.screenshotAt, 0.5);
    EXPECT_EQ(o.seed, -1L);  // the same 64 bits
    ASSERT_TRUE(LaunchOptions::parse({"--seed", "-9223372036854775808", "--time-url", "http://h:1/x"}, &o, &error));
    EXPECT_EQ(o.timeUrl, "http://h:1/x");
}

TEST(LaunchOptionsTest, RejectsWrongInputWithAMessage) {
    // Several entries lie one step past a limit accepted above, such as 10000001 seconds or the
    // seed 18446744073709551616. A switch like --headless takes no value.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--seconds"}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--lang", "fr"},
        {"--arena-url", "ftp://x"}, {"--seed", "1.5"}, {"--headless=1"},
        // Numbers that strtod would take, or that overflow.
        {"--seconds", "inf"}, {"--seconds", "nan"}, {"--seconds", "0x10"}, {"--seconds", "1e18"},
        {"--seconds", "10000001"}, {"--at", "1e400"}, {"--at", " 5"}, {"--seconds", "."}, {"--seconds", "1e"},
        {"--seed", "18446744073709551616"}, {"--seed", "-9223372036854775809"}, {"--seed", "0x10"},
        // Addresses without a host.
        {"--arena-url", "http://"}, {"--time-url", "https:///cgi-bin/ntp"}, {"--arena-url", "http://:8642/"},
    };
    for (const auto& args : bad) {
        // Fresh for each case, so a message from an earlier one can't satisfy the check.
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(LaunchOptions::parse(args, &o, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
