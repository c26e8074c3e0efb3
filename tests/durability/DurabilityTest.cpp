/*
 * Runs the game as a separate process on a temporary data directory and checks what it leaves on
 * disk after full disks, signals, kills and unusable settings. A test starts the process with
 * args(), waits for it to end, and then reads its log, its JSON report and the two encrypted
 * databases. The central check is expectReportIsStored(): what the game held in memory at its end,
 * as written to the report, must equal what the user database holds. Runs within one test share
 * the directory, so later ones continue on the files of earlier ones.
 */
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "App/DataDirectoryLock.h"
#include "Common/GameSecrets.h"
#include "GameProcess.h"
#include "support/TempDataDir.h"

namespace {

using Env = std::map<std::string, std::string>;

// These have to match the names the game gives its files. They are also passed to the disk-full
// shim to select which files it affects.
const char* const kUserFile = "6LkLBAqU4r";
const char* const kMasterFile = "mFonm0y8w3";

// A file that does not exist reads as an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parsing without exceptions turns missing or broken text into a discarded value, for which
// is_object() is false. The tests use that to tell whether a report was written.
nlohmann::json readJson(const std::string& path) {
    return nlohmann::json::parse(readText(path), nullptr, false);
}

// Moves on by one character after each match, so overlapping matches count too: "aa" occurs twice
// in "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One of the game's database files, opened as the game opens it.
class StoredFile {
public:
    // The key has to be set before the first statement touches the file. Without the create flag a
    // missing file is not created, and the queries on it then fail.
    StoredFile(const std::string& path, const std::string& passphrase) {
        // Read-write, as the game opens it: a journal left by a killed process is rolled back first.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_key(db_, passphrase.data(), static_cast<int>(passphrase.size()));
    }
    ~StoredFile() { sqlite3_close(db_); }

    // Every row of the query, its columns joined by commas.
    std::vector<std::string> rows(const std::string& sql) const {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        // A failed query returns a row that no expected value matches, so it cannot be mistaken
        // for an empty table.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return {"<" + sql + " failed>"};
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                // An SQL NULL comes back as a null pointer and is written as "null"; a row of 1,
                // NULL and 5 becomes "1,null,5".
                row += (c ? "," : "") + std::string(text ? reinterpret_cast<const char*>(text) : "null");
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
        return out;
    }
    bool intact() const {
        const auto result = rows("PRAGMA integrity_check");
        // SQLite answers with the single row "ok" when it finds no damage and with a list of
        // problems otherwise. A query that fails gives false as well.
        return result.size() == 1 && result[0] == "ok";
    }

private:
    sqlite3* db_ = nullptr;
};

class DurabilityTest : public ::testing::Test {
protected:
    std::string data() const { return dir_.path() + "data/"; }
    std::string report() const { return dir_.path() + "report.json"; }
    std::string log() const { return dir_.path() + "stderr.txt"; }
    StoredFile user() const { return StoredFile(data() + kUserFile, GameSecrets::userPassphrase()); }
    StoredFile master() const { return StoredFile(data() + kMasterFile, GameSecrets::masterPassphrase()); }

    // The seed is fixed, so runs differ only in their length and in whether the bot plays.
    std::vector<std::string> args(const std::string& seconds, bool bot = true) const {
        std::vector<std::string> a = {"--headless", "--seconds", seconds, "--data-dir", data(), "--report", report(),
                                      "--seed", "5"};
        if (bot) a.push_back("--bot");
        return a;
    }
    // Preloads the shim that makes writes to the listed files fail, with the file names separated
    // by commas. The sanitizer's link order check is turned off because the preloaded library
    // comes before its runtime.
    static Env fullDisk(const std::string& files, int percent, int seed = 1) {
        return {{"LD_PRELOAD", MARBLEWISP_DISKFULL_SHIM},
                {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"},
                {"MARBLEWISP_FULL_DISK_FILES", files},
                {"MARBLEWISP_FULL_DISK_PERCENT", std::to_string(percent)},
                {"MARBLEWISP_FULL_DISK_SEED", std::to_string(seed)}};
    }

    // The report shows exactly what the user database holds.
    void expectReportIsStored() const {
        const nlohmann::json doc = readJson(report());
        ASSERT_TRUE(doc.is_object()) << readText(log());
        const StoredFile stored = user();
        // Comparing the whole result also requires that there is exactly one user row.
        EXPECT_EQ(stored.rows("SELECT coin, diamond FROM i_user"),
                  std::vector<std::string>{std::to_string(doc["user"]["coin"].get<int>()) + "," +
                                           std::to_string(doc["user"]["diamond"].get<int>())});
        std::vector<std::string> characters;
        for (const auto& c : doc["characters"])
            characters.push_back(std::to_string(c["iid"].get<int>()) + "," + std::to_string(c["mid"].get<int>()) + "," +
                                 std::to_string(c["level"].get<int>()));
        // The query has no ORDER BY, so both sides are sorted. They are sorted as text, "10,..."
        // before "2,...", which does no harm as both follow the same rule.
        std::sort(characters.begin(), characters.end());
        auto storedCharacters = stored.rows("SELECT i_character_id, m_character_id, level FROM i_character");
        std::sort(storedCharacters.begin(), storedCharacters.end());
        EXPECT_EQ(characters, storedCharacters);
        std::vector<std::string> records;
        // In the report the records are an object whose keys are the mission ids as text.
        for (const auto& [type, count] : doc["records"].items()) records.push_back(type + "," + std::to_string(count.get<int>()));
        std::sort(records.begin(), records.end());
        auto storedRecords = stored.rows("SELECT m_mission_id, count FROM i_record");
        std::sort(storedRecords.begin(), storedRecords.end());
        EXPECT_EQ(records, storedRecords);
    }

    // Each test gets its own fixture object and with it a new directory.
    TempDataDir dir_;
};

TEST_F(DurabilityTest, AFullDiskAtTheFirstLaunchStartsNothingAndTheNextLaunchRetries) {
    EXPECT_EQ(GameProcess::run(args("5"), fullDisk(std::string(kUserFile) + "," + kMasterFile, 100), log()), 1);
    const std::string errors = readText(log());
    EXPECT_NE(errors.find("cannot start"), std::string::npos) << errors;
    EXPECT_NE(errors.find("database or disk is full"), std::string::npos) << errors;
    EXPECT_FALSE(readJson(report()).is_object());  // no run, no report

    // Same directory but without the shim: whatever the failed launch left behind must not stop
    // this one from building its databases.
    ASSERT_EQ(GameProcess::run(args("5", false), {}, log()), 0) << readText(log());
    const auto characters = readJson(report())["characters"];
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0]["mid"], 1);  // a real first character, never id 0
}

TEST_F(DurabilityTest, ASecondGameOnTheDirectoryExitsAtOnceTouchingNothing) {
    ASSERT_EQ(std::system(("mkdir -p " + data()).c_str()), 0);
    // The test process holds the lock itself and plays the part of the first game. The directory
    // is made beforehand, as no game has run to create it.
    DataDirectoryLock first;
    std::string error;
    ASSERT_TRUE(first.acquire(data(), &error)) << error;
    EXPECT_EQ(GameProcess::run(args("5"), {}, log()), 1);
    EXPECT_NE(readText(log()).find("another game is running"), std::string::npos);
    for (const char* file : {kUserFile, kMasterFile, "UserDefault.json"})
        EXPECT_NE(::access((data() + file).c_str(), F_OK), 0) << file;
}

TEST_F(DurabilityTest, ASignalEndsTheRunWithWhatIsHeldWritten) {
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        // Far more seconds than can pass before the signal, so only the signal ends the run.
        GameProcess game(args("1000000"), {}, log());
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        game.signal(number);
        ASSERT_EQ(game.wait(), 0) << readText(log());
        const nlohmann::json doc = readJson(report());
        ASSERT_TRUE(doc.is_object());
        EXPECT_GT(doc["simulatedSeconds"].get<double>(), 0.0);
        // Amounts still held back from the database must have been written before the exit, which
        // leaves both stocks at 0.
        EXPECT_EQ(doc["user"]["coinStock"], 0);
        EXPECT_EQ(doc["user"]["tapStock"], 0);
        expectReportIsStored();
    }
}

// Writes of the player's file fail now and then, as on a disk that is nearly full: every failed
// operation fails whole, the game plays on, and the report ends equal to the file.
TEST_F(DurabilityTest, PlayOnADiskThatFillsNowAndThenKeepsMemoryAsStored) {
    ASSERT_EQ(GameProcess::run(args("1", false), {}, log()), 0);  // built while there is room
    const int status = GameProcess::run(args("600"), fullDisk(kUserFile, 4, 11), log());
    const std::string errors = readText(log());
    EXPECT_TRUE(status == 0 || status == 1) << status;  // 1 only when the very last write failed
    // If no write had failed, the checks below would pass without proving anything.
    EXPECT_GT(occurrences(errors, "database or disk is full"), 0) << "the shim made writes fail";
    const nlohmann::json doc = readJson(report());
    ASSERT_TRUE(doc.is_object()) << errors;
    EXPECT_GT(doc["records"]["1"].get<int>(), 50) << "play went on";
    expectReportIsStored();
    EXPECT_TRUE(user().intact());
}

TEST_F(DurabilityTest, StoredSettingsThatNameNoQuestFallBackToTheFirst) {
    // A number that is too large, a negative one, a string and a fraction: none of them may be
    // taken as a quest id.
    for (const char* value : {"1e12", "-5", "\"3\"", "2.5"}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(std::system(("mkdir -p " + data()).c_str()), 0);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the game starts.
        std::ofstream(data() + "UserDefault.json") << "{\"ricv0mv8p\": " << value << "}";
        ASSERT_EQ(GameProcess::run(args("2", false), {}, log()), 0) << readText(log());
        EXPECT_EQ(readJson(report())["quest"]["id"], 1);
    }
    // This message comes from the second run, though the last one was given 2.5: the log gathers
    // the output of all the runs.
    EXPECT_EQ(occurrences(readText(log()), "the stored quest -5 does not exist"), 1);

    // A damaged settings file is kept aside each time, the earlier copy untouched.
    for (const char* damage : {"{\"a\": ", "[["}) {
        std::ofstream(data() + "UserDefault.json") << damage;
        ASSERT_EQ(GameProcess::run(args("1", false), {}, log()), 0);
    }
    EXPECT_EQ(readText(data() + "UserDefault.json.corrupt"), "{\"a\": ");
    EXPECT_EQ(readText(data() + "UserDefault.json.corrupt2"), "[[");
}

// A process killed at any moment leaves both files whole, and what was stored stays stored.
TEST_F(DurabilityTest, KilledAtRandomMomentsTheFilesStayWhole) {
    // The fixed seed repeats the same waiting times in each run of the test, though not the exact
    // point the game has reached when it is killed.
    std::mt19937 random(20261225);
    // The largest count seen so far for each record type; a type not seen yet starts at 0.
    std::map<std::string, long> highest;
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            GameProcess game(args("1000000"), {}, log());
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 900)(random)));
            // SIGKILL cannot be caught, so the game gets no chance to write anything more. Waiting
            // for its end makes sure that no process still has the files open when they are
            // checked.
            game.signal(SIGKILL);
            game.wait();
        }
        if (::access((data() + kUserFile).c_str(), F_OK) != 0) continue;  // killed before the first write
        EXPECT_TRUE(user().intact());
        // Killed before the first build committed: the file holds nothing yet, and is built next time.
        if (user().rows("SELECT count(*) FROM sqlite_master WHERE name = 'i_record'") == std::vector<std::string>{"0"})
            continue;
        // The master file may not exist yet if the kill came early, so it is checked only when it
        // is there.
        if (::access((data() + kMasterFile).c_str(), F_OK) == 0) {
            EXPECT_TRUE(master().intact());
        }
        // Deed counters only grow: nothing stored is ever lost, at most what was held.
        for (const std::string& row : user().rows("SELECT m_mission_id, count FROM i_record")) {
            // A row such as "1,57" is split into type "1" and count 57. If an earlier round had
            // found 60 for that type, the check below would fail.
            const size_t comma = row.find(',');
            const std::string type = row.substr(0, comma);
            const long count = std::stol(row.substr(comma + 1));
            EXPECT_GE(count, highest[type]) << "record " << type;
            highest[type] = std::max(highest[type], count);
        }
    }
    // And the game starts again on them.
    ASSERT_EQ(GameProcess::run(args("3"), {}, log()), 0) << readText(log());
    expectReportIsStored();
}

}  // namespace
