#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TempDataDir.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A bot run with the report on standard output: the report is all that stdout carries, and the
// summary on stderr tells the same story as the report.
TEST(RunSummaryTest, ReportOnStdoutStaysJsonWhileTheSummaryOnStderrAgreesWithIt) {
    TempDataDir dir;
    const std::string out = dir.path() + "stdout.txt";
    const std::string err = dir.path() + "stderr.txt";
    const std::string command = std::string(MARBLEWISP_GAME_EXE) +
                                " --headless --bot --seconds 240 --seed 7 --data-dir " + dir.path() +
                                "data --report - >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(err);

    const auto report = nlohmann::json::parse(readFile(out), nullptr, false);
    ASSERT_TRUE(report.is_object()) << readFile(out);
    const std::string summary = readFile(err);
    const auto has = [&summary](const std::string& text) {
        EXPECT_NE(summary.find(text), std::string::npos) << "no \"" << text << "\" in:\n" << summary;
    };
    has("marblewisp: 240.0 s of play in ");
    has("  quest " + std::to_string(report["quest"]["id"].get<int>()) + " \"");
    has(": " + std::to_string(report["quest"]["floor"].get<int>()) + " floors cleared, ");
    has("quests cleared in all: " + std::to_string(report["records"]["8"].get<int>()) + "\n");
    has("  coins " + std::to_string(report["user"]["coin"].get<int>()) + ", diamonds " +
        std::to_string(report["user"]["diamond"].get<int>()) + "\n");
    has("  characters: " + std::to_string(report["characters"].size()) + " (");
    has("  missions claimed: " + std::to_string(report["missions"].size()) + "\n");
    // Figures that are not all zero, so that agreeing means something.
    EXPECT_FALSE(report["missions"].empty());
    EXPECT_GT(report["quest"]["floor"].get<int>(), 0);
}

}  // namespace
