// Cost of drawing one frame of a busy screen with the SDL software renderer offscreen: the
// quest battle (the hub) after a few seconds of play, and the title with its agreement popup.
// Only the drawing is timed (tree walk, texture and text caches, rasterising, no read-back);
// the game's updates run between iterations untimed, so animations keep moving.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AppDelegate.h"
#include "Platform/DesktopPlatform.h"
#include "SceneManager.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"

namespace {

// Game seconds run before timing starts, so the screen is fully built and animating.
const double kWarmUpSeconds = 3.0;

class Stage {
public:
    explicit Stage(SceneManager::SCENE_ID scene) {
        std::string pattern = (std::filesystem::temp_directory_path() / "marblewisp-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern + "/";
        auto* files = engine::FileUtils::getInstance();
        files->setWritablePath(dir_);
        std::string error;
        if (!files->ensureWritablePath(&error)) std::abort();
        DesktopPlatform::install();
        engine::SdlBackend::Options options;
        options.mode = engine::SdlBackend::Mode::OFFSCREEN;
        ok_ = backend_.open(options, &error);
        if (!ok_) return;
        AppDelegate app;
        app.setRandomSeed(1);
        app.applicationDidFinishLaunching();
        if (scene != SceneManager::SCENE_TITLE) SceneManager::getInstance()->changeScene(scene);
        advance(kWarmUpSeconds);
    }
    ~Stage() {
        engine::Director::getInstance()->reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    bool ok() const { return ok_; }
    engine::SdlBackend& backend() { return backend_; }

    // Game time without drawing.
    void advance(double seconds) {
        auto* director = engine::Director::getInstance();
        backend_.setDrawingEnabled(false);
        const double step = director->getAnimationInterval();
        for (double t = 0.0; t < seconds; t += step) director->mainLoop(static_cast<float>(step));
        backend_.setDrawingEnabled(true);
    }
    void drawFrame() {
        backend_.beginFrame();
        backend_.drawScene(engine::Director::getInstance()->getRunningScene());
        backend_.present();
    }

private:
    std::string dir_;
    bool ok_ = false;
    engine::SdlBackend backend_;
};

void drawScreen(benchmark::State& state, SceneManager::SCENE_ID scene) {
    Stage stage(scene);
    if (!stage.ok()) {
        state.SkipWithError("the offscreen renderer could not be opened");
        return;
    }
    stage.drawFrame();  // first sight of every picture and text
    for (auto _ : state) {
        stage.drawFrame();
        state.PauseTiming();
        stage.advance(engine::Director::getInstance()->getAnimationInterval());
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(stage.backend().getLastDrawCount());
    state.counters["texts"] = static_cast<double>(stage.backend().getCachedTextCount());
    state.counters["pictures"] = static_cast<double>(stage.backend().getCachedTextureCount());
}

void BM_DrawHubFrame(benchmark::State& state) { drawScreen(state, SceneManager::SCENE_BATTLE); }
void BM_DrawTitleFrame(benchmark::State& state) { drawScreen(state, SceneManager::SCENE_TITLE); }

BENCHMARK(BM_DrawHubFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
