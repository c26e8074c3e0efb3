// The game as a player starts it, each figure beside its floor in the same run:
// - the seeded hour of bot play on a fresh temporary directory, as simulated seconds per wall
//   second (goal: 2000);
// - the first launch (both databases built from their scripts) against a bare SQLCipher build
//   of the same scripts through the library;
// - a warm launch (both files there) against two bare keyed opens.
// Every repetition times the game and its floor back to back and reports their ratio, so the
// median ratio over the repetitions holds even while the machine's speed drifts.
// As a breakdown, each launch repetition also times the same floor done by a fresh process (this
// program started again with --bare-build or --bare-opens): what any process that opens the
// files pays on top (starting, loading SQLCipher, the first use of the crypto library, ending),
// so that ratio_to_process shows the game's own share.
#include <benchmark/benchmark.h>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Common/GameSecrets.h"
#include "Common/Utility.h"

extern char** environ;

namespace {

constexpr double kBotSeconds = 3600.0;
constexpr double kBotGoal = 2000.0;
constexpr const char* kSeed = "1";
// One frame, then the clean end: start-up and shutdown are what is timed.
constexpr const char* kOneFrame = "0.04";
constexpr const char* kMasterFile = "mFonm0y8w3";
constexpr const char* kUserFile = "6LkLBAqU4r";

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string selfBinary() {
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, static_cast<size_t>(n)) : ".";
}

// build/<preset>, from this program's own place in build/<preset>/bench.
std::string buildDir() {
    return parentOf(parentOf(selfBinary()));
}

// MARBLEWISP_BENCH_GAME names another build of the game (a before-and-after comparison).
std::string gameBinary() {
    const char* other = std::getenv("MARBLEWISP_BENCH_GAME");
    return other && *other ? other : buildDir() + "/apps/marblewisp";
}

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/mw-launch-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `program` with `args`, its output thrown away; the wall seconds it took, or a negative
// number when it failed.
double timeProcess(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1.0;
    const double seconds = secondsSince(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

double timeGame(const std::vector<std::string>& args) {
    return timeProcess(gameBinary(), args);
}

std::vector<std::string> startArgs(const std::string& dir) {
    return {"--headless", "--seconds", kOneFrame, "--lang", "en", "--data-dir", dir};
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A number after "key": in the game's one-object report.
double reportNumber(const std::string& report, const std::string& key) {
    const auto at = report.find("\"" + key + "\":");
    return at == std::string::npos ? -1.0 : std::atof(report.c_str() + at + key.size() + 3);
}

// Opens and keys a database the way the game does; the first statement derives the key.
sqlite3* openKeyed(const std::string& path, const std::string& passphrase) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_key(db, passphrase.data(), static_cast<int>(passphrase.size())) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

// The shipped scripts, descrambled, read once: reading them is not part of the floor.
struct Scripts {
    std::string master;
    std::string user;
};

const Scripts& scripts() {
    static const Scripts loaded{
        Utility::xorValue(readFile(buildDir() + "/Resources/db/mdata7_en.sql"), GameSecrets::masterScriptKey()),
        Utility::xorValue(readFile(buildDir() + "/Resources/db/idata7.sql"), GameSecrets::userScriptKey())};
    return loaded;
}

bool buildBare(const std::string& path, const std::string& passphrase, const std::string& script) {
    sqlite3* db = openKeyed(path, passphrase);
    if (!db) return false;
    const std::string text = "BEGIN;\n" + script + "\nCOMMIT;";
    const bool built = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    return sqlite3_close(db) == SQLITE_OK && built;
}

// Both files built from their scripts with nothing else; wall seconds, negative on failure.
double timeBareBuild(const std::string& dir) {
    const auto start = std::chrono::steady_clock::now();
    const bool built = buildBare(dir + "/" + kUserFile, GameSecrets::userPassphrase(), scripts().user) &&
                       buildBare(dir + "/" + kMasterFile, GameSecrets::masterPassphrase(), scripts().master);
    return built ? secondsSince(start) : -1.0;
}

double timeBareOpens(const std::string& dir) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3* user = openKeyed(dir + "/" + kUserFile, GameSecrets::userPassphrase());
    sqlite3* master = openKeyed(dir + "/" + kMasterFile, GameSecrets::masterPassphrase());
    const bool opened = user && master;
    sqlite3_close(user);
    sqlite3_close(master);
    return opened ? secondsSince(start) : -1.0;
}

void reportPair(benchmark::State& state, double game, double floor, const char* floorName, double processFloor) {
    if (game < 0.0 || floor < 0.0 || processFloor < 0.0) {
        state.SkipWithError("a run failed");
        return;
    }
    state.counters["game_ms"] = game * 1000.0;
    state.counters[floorName] = floor * 1000.0;
    state.counters["ratio"] = game / floor;
    state.counters["bare_process_ms"] = processFloor * 1000.0;
    state.counters["ratio_to_process"] = game / processFloor;
}

void BM_BotRun(benchmark::State& state) {
    for (auto _ : state) {
        TempDir dir;
        const std::string report = dir.path() + "/report.json";
        const std::string data = dir.path() + "/data";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.0f", kBotSeconds);
        if (timeGame({"--headless", "--bot", "--seed", kSeed, "--seconds", seconds, "--data-dir", data, "--report",
                      report}) < 0.0) {
            state.SkipWithError("the bot run failed");
            return;
        }
        const std::string text = readFile(report);
        const double wall = reportNumber(text, "wallSeconds");
        const double simulated = reportNumber(text, "simulatedSeconds");
        if (!(wall > 0.0) || !(simulated > 0.0)) {
            state.SkipWithError("no figures in the report");
            return;
        }
        state.counters["wall_s"] = wall;
        state.counters["sim_per_wall_s"] = simulated / wall;
        state.counters["ratio_to_goal"] = simulated / wall / kBotGoal;
    }
}
BENCHMARK(BM_BotRun)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FirstLaunch(benchmark::State& state) {
    for (auto _ : state) {
        TempDir game;
        TempDir bare;
        TempDir process;
        const double gameSeconds = timeGame(startArgs(game.path()));
        const double bareSeconds = timeBareBuild(bare.path());
        reportPair(state, gameSeconds, bareSeconds, "bare_build_ms",
                   timeProcess(selfBinary(), {"--bare-build", process.path()}));
    }
}
BENCHMARK(BM_FirstLaunch)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_WarmStart(benchmark::State& state) {
    TempDir dir;
    if (timeGame(startArgs(dir.path())) < 0.0) {
        state.SkipWithError("the first launch failed");
        return;
    }
    for (auto _ : state) {
        const double gameSeconds = timeGame(startArgs(dir.path()));
        const double bareSeconds = timeBareOpens(dir.path());
        reportPair(state, gameSeconds, bareSeconds, "two_bare_opens_ms",
                   timeProcess(selfBinary(), {"--bare-opens", dir.path()}));
    }
}
BENCHMARK(BM_WarmStart)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // The process floors: one floor, then the exit status says whether it held.
    if (argc == 3 && std::string(argv[1]) == "--bare-build") return timeBareBuild(argv[2]) < 0.0 ? 1 : 0;
    if (argc == 3 && std::string(argv[1]) == "--bare-opens") return timeBareOpens(argv[2]) < 0.0 ? 1 : 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
