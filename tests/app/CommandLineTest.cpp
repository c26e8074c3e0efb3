/*
 * Runs the real game executable through the shell and judges it by its exit code and the JSON
 * report it writes. Each test works in its own temporary directory. Launches that share a data
 * directory show what is kept between runs, while the reproducibility test gives each run a
 * separate one so that both start fresh.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/ArenaServerProcess.h"
#include "support/TempDataDir.h"

namespace {

// Runs the game executable with arguments; returns its exit code.
int runGame(const std::string& args) {
    const std::string command = std::string(MARBLEWISP_GAME_EXE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself. A run that did not exit
    // normally becomes -1, which no real exit code equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: a missing or broken report gives a discarded value,
    // which fails is_object() instead of throwing.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(CommandLineTest, HeadlessRunReportsTheTitleAndItsFrames) {
    TempDataDir dir;
    const std::string data = dir.path() + "data";
    const std::string report = dir.path() + "report.json";
    ASSERT_EQ(runGame("--headless --seconds 1 --data-dir " + data + " --report " + report), 0);
    const auto doc = readJson(report);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["scene"], 1);
    // One second at 30 frames a second, with one frame of tolerance at the edges.
    EXPECT_NEAR(doc["frames"].get<double>(), 30, 1);
    EXPECT_DOUBLE_EQ(doc["simulatedSeconds"].get<double>(), 1.0);
    EXPECT_GE(doc["wallSeconds"].get<double>(), 0.0);
    for (const char* key : {"user", "characters", "quest", "records", "items", "collection"})
        EXPECT_TRUE(doc.contains(key)) << key;
}

TEST(CommandLineTest, FirstLaunchGrantsTheFirstCharacterOnce) {
    TempDataDir dir;
    const std::string data = dir.path() + "data";
    const std::string report = dir.path() + "report.json";
    // Both launches use the same data directory, so the second finds the saved character; granting
    // it again would make the size 2.
    for (int launch = 0; launch < 2; ++launch) {
        ASSERT_EQ(runGame("--headless --seconds 0.1 --data-dir " + data + " --report " + report), 0);
        const auto characters = readJson(report)["characters"];
        // Stops the test here, because the checks below index the first element.
        ASSERT_EQ(characters.size(), 1u) << "launch " << launch;
        // Common parameter 9 names the starter of our data.
        EXPECT_EQ(characters[0]["mid"], 1);
        EXPECT_EQ(characters[0]["level"], 1);
        EXPECT_EQ(characters[0]["order"], 1);
        EXPECT_EQ(characters[0]["leader"], true);
    }
}

TEST(CommandLineTest, LaunchRecordsTheLoginWhenTheTimeServiceAgrees) {
    TempDataDir dir;
    ArenaServerProcess server(MARBLEWISP_SERVER_EXE, dir.path() + "arena.db");
    ASSERT_TRUE(server.started()) << server.error();
    const std::string report = dir.path() + "report.json";
    // Starts with a space because it is appended directly after the URL. Both runs share it, and
    // with it the saved login count.
    const std::string data = " --data-dir " + dir.path() + "data --report " + report;
    ASSERT_EQ(runGame("--headless --seconds 2 --time-url " + server.baseUrl() + "/cgi-bin/ntp" + data), 0);
    EXPECT_EQ(readJson(report)["user"]["loginCount"], 1);
    // Without a time service nothing is recorded, and the game runs on.
    ASSERT_EQ(runGame("--headless --seconds 2 --time-url http://127.0.0.1:1/cgi-bin/ntp" + data), 0);
    // Still the count saved by the first run: nothing was added and nothing was lost.
    EXPECT_EQ(readJson(report)["user"]["loginCount"], 1);
}

// The same seed plays the same game however fast the machine runs it: the clock of cool-downs
// follows the simulated time and every random source follows the seed.
TEST(CommandLineTest, ASeededBotRunIsReproducible) {
    TempDataDir dir;
    nlohmann::json reports[2];
    for (int run = 0; run < 2; ++run) {
        const std::string report = dir.path() + "report" + std::to_string(run) + ".json";
        // Separate directories, data0 and data1, keep the second run from continuing the first
        // one's save.
        ASSERT_EQ(runGame("--headless --bot --seed 9 --seconds 900 --data-dir " + dir.path() + "data" +
                          std::to_string(run) + " --report " + report),
                  0);
        reports[run] = readJson(report);
        ASSERT_TRUE(reports[run].is_object());
        // Real elapsed time differs from run to run, so it is left out; every other field has to
        // match.
        reports[run].erase("wallSeconds");
    }
    EXPECT_EQ(reports[0], reports[1]);
}

TEST(CommandLineTest, BadInputFailsWithANonZeroExit) {
    TempDataDir dir;
    // Exit code 2 stands for arguments that cannot be accepted, 1 for paths that cannot be used.
    EXPECT_EQ(runGame("--no-such-option"), 2);
    // The option is known but its value is missing.
    EXPECT_EQ(runGame("--seconds"), 2);
    EXPECT_EQ(runGame("--headless --seconds inf"), 2);
    // A finite number, yet refused for its size, so rejecting infinity alone would not be enough.
    EXPECT_EQ(runGame("--headless --seconds 1e18"), 2);
    // A data directory below a regular file can never be created, even by root.
    std::ofstream(dir.path() + "file") << "x";
    EXPECT_EQ(runGame("--headless --seconds 1 --data-dir " + dir.path() + "file/data"), 1);
    // Here the data directory is usable and only the report path lies below the regular file, so
    // failing to write the report must also show in the exit code.
    EXPECT_EQ(runGame("--headless --seconds 1 --data-dir " + dir.path() + "d --report " + dir.path() + "file/r.json"), 1);
    EXPECT_EQ(runGame("--help"), 0);
}

}  // namespace
