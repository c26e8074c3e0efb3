#include <gtest/gtest.h>

#include "App/LaunchOptions.h"

namespace {

TEST(LaunchOptionsTest, ParsesEveryOption) {
    LaunchOptions o;
    std::string error;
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

TEST(LaunchOptionsTest, RejectsWrongInputWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--seconds"}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--lang", "fr"},
        {"--arena-url", "ftp://x"}, {"--seed", "1.5"}, {"--headless=1"},
    };
    for (const auto& args : bad) {
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(LaunchOptions::parse(args, &o, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
