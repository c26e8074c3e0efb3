// One frame of a five-against-five quest fight in mid-battle, and a ten-minute simulated fight,
// on the headless backend with real databases. Reports a frame's time as a share of the 30 fps
// budget and the operator new calls per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "Common/Random.h"
#include "Common/BattleLimits.h"
#include "Csb/SceneBattle/BattleHarness.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Database/DatabaseManager.h"
#include "Work/WorkGacha.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"

namespace {

std::atomic<long> gAllocations{0};

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kBudgetMs = 1000.0 / 30.0;
constexpr int kPartyLevel = 12;
constexpr int kQuest = 3;
constexpr int kWarmUpFrames = 600;
constexpr long kTenMinutes = 30L * 60L * 10L;

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The game's resources: generated ones beside the build, shipped ones in the source tree.
std::vector<std::string> resourceRoots() {
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    const std::string buildDir = parentOf(parentOf(n > 0 ? std::string(exe, static_cast<size_t>(n)) : "."));
    return {buildDir + "/Resources", parentOf(parentOf(__FILE__)) + "/Resources"};
}

// A fresh data directory with both databases, five party members and the first wave. One per
// process: the database connections stay open on its files, as in the game.
class Fight {
public:
    Fight() {
        char pattern[] = "/tmp/mw-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir_ = pattern;
        auto* files = engine::FileUtils::getInstance();
        files->setWritablePath(dir_);
        files->setResourceRoots(resourceRoots());
        files->setSearchPaths({"db"});
        engine::Device::setLanguage(engine::Device::Language::English);
        engine::PlatformBridge::registerMethod("Utility", "getVersionNo", "()Ljava/lang/String;",
                                               [](const std::vector<engine::PlatformBridge::Value>&) {
                                                   return engine::PlatformBridge::Value::of(std::string("bench"));
                                               });
        DatabaseManager::createDB();
        auto* director = engine::Director::getInstance();
        director->reset();
        files->setSearchPaths({"csb", "image", "db", "spritestudio", "sound", "font"});
        backend_ = std::make_unique<engine::HeadlessBackend>();
        director->runWithScene(engine::Scene::create());
        Random::seed48(7);
        for (int id = 1; id <= BattleLimits::kPartySize; ++id) WorkGacha::getCharacter(id, nullptr, kPartyLevel);
        battle_ = BattleHarness::create();
        director->getRunningScene()->addChild(battle_);
        battle_->fieldParty();
        battle_->fieldWave(kQuest, false, BattleLimits::kMaxWaveSize);
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }
    ~Fight() {
        engine::Director::getInstance()->reset();
        backend_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void frame() {
        battle_->step(kFrame);
        backend_->runFrames(1);
        if (keepWave) refillWave();
    }
    // Enemies never fall: every frame is one of the same five-against-five fight.
    bool keepWave = false;
    BattleHarness* battle() const { return battle_; }

private:
    void refillWave() {
        for (PartsBattleObject* enemy : battle_->enemies)
            if (!enemy->isDead() && static_cast<float>(enemy->hp) < enemy->getMaxHP())
                enemy->heal(static_cast<int>(enemy->getMaxHP()));
    }

    std::string dir_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    BattleHarness* battle_ = nullptr;
};

// Plain numbers: milliseconds of one frame (wall clock), that time as a percentage of the 30 fps
// budget, and operator new calls per frame.
void report(benchmark::State& state, long frames, long allocations, double seconds) {
    const double ms = seconds * 1000.0 / static_cast<double>(frames);
    state.counters["ms_per_frame"] = ms;
    state.counters["budget_percent"] = ms / kBudgetMs * 100.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<Fight>& theFight() {
    static std::unique_ptr<Fight> fight;
    if (!fight) fight = std::make_unique<Fight>();
    return fight;
}

// The same five enemies throughout (no wave is cleared, nothing is built): the steady frame.
void BM_BattleFrame(benchmark::State& state) {
    Fight& fight = *theFight();
    fight.keepWave = true;
    for (int i = 0; i < kWarmUpFrames; ++i) fight.frame();
    long frames = 0;
    const long before = gAllocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        fight.frame();
        ++frames;
    }
    report(state, frames, gAllocations.load() - before, secondsSince(start));
    state.counters["queued_actions"] = static_cast<double>(fight.battle()->skillQueue.size());
    fight.keepWave = false;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// Waves fall and new ones are fielded, drops and all.
void BM_TenMinuteFight(benchmark::State& state) {
    Fight& fight = *theFight();
    long frames = 0;
    const int wavesBefore = fight.battle()->wavesCleared;
    const long before = gAllocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (long i = 0; i < kTenMinutes; ++i) fight.frame();
        frames += kTenMinutes;
    }
    report(state, frames, gAllocations.load() - before, secondsSince(start));
    state.counters["waves_cleared"] =
        static_cast<double>(fight.battle()->wavesCleared - wavesBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TenMinuteFight)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The counting replacement pairs malloc with free on purpose; GCC cannot see the pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theFight().reset();
    return 0;
}
