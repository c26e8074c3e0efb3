#include "SdlFrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "App/LaunchOptions.h"
#include "Common/NativeLauncher.h"
#include "Platform/DesktopPlatform.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/HttpClient.h"

namespace {

using Clock = std::chrono::steady_clock;

// After a stall (a dialog, a dragged window) the loop resumes instead of racing to catch up.
const double kMaxLagSeconds = 0.25;

long stepsFor(double seconds, double interval) {
    // The small allowance keeps 1.0 s at 1/30 s from losing its last step to rounding.
    return static_cast<long>(std::floor(seconds / interval + 1e-6));
}

// Simulated seconds a screenshot waits for its screen to be ready (the tutorial of a new player
// comes first and takes about three minutes).
const double kLongestWaitForReady = 600.0;

// The client's own time-outs end every request sooner; this only guards against a stuck worker.
const auto kLongestNetworkWait = std::chrono::seconds(60);

// Fast-forwarded time stands still while a request is out (as in headless runs), so a reply
// lands in the same simulated moment and the screenshot is the same on any machine.
void awaitNetwork() {
    if (engine::HttpClient* client = engine::HttpClient::peekInstance()) client->waitForAnswers(kLongestNetworkWait);
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

SdlFrameLoop::SdlFrameLoop() = default;

SdlFrameLoop::~SdlFrameLoop() {
    // The mixer goes before the window, and the dialog with it.
    if (audioInstalled_) engine::AudioEngine::setInstance(nullptr);
    DesktopPlatform::setQuitConfirmation(nullptr);
    backend_.reset();
}

void SdlFrameLoop::showFatal(const std::string& message) {
    if (backend_ && !offscreen_) backend_->tell("Marblewisp", message);
}

bool SdlFrameLoop::open(const LaunchOptions& options, std::string* error) {
    const bool screenshot = !options.screenshot.empty();
    offscreen_ = screenshot;
    if (screenshot && !hasDisplay()) {
        // Defaults only: a caller's own choice of drivers wins.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    backend_ = std::make_unique<engine::SdlBackend>();
    engine::SdlBackend::Options backendOptions;
    backendOptions.mode = screenshot ? engine::SdlBackend::Mode::OFFSCREEN : engine::SdlBackend::Mode::WINDOW;
    if (!backend_->open(backendOptions, error)) {
        if (!screenshot)
            *error += "\n  without a display, run with --headless, or render offscreen with "
                      "--screenshot FILE --at SECONDS";
        backend_.reset();
        return false;
    }
    backend_->setCloseCallback([] { NativeLauncher::applicationFinish(); });
    // A fast-forwarded screenshot run stays silent.
    engine::AudioEngine::setInstance(std::make_unique<engine::SdlAudioEngine>(!screenshot));
    audioInstalled_ = true;
    if (!screenshot) {
        engine::SdlBackend* window = backend_.get();
        DesktopPlatform::setQuitConfirmation([window] { return window->askYesNo("Marblewisp", "Quit the game?", true); });
    }
    return true;
}

bool SdlFrameLoop::run(const LaunchOptions& options, const StepHook& onStep, std::string* error) {
    if (!backend_) {
        *error = "the window was not opened";
        return false;
    }
    if (!options.screenshot.empty()) return runScreenshot(options, onStep, error);
    return runWindow(options, onStep);
}

bool SdlFrameLoop::step(const StepHook& onStep) {
    auto* director = engine::Director::getInstance();
    if (onStep) onStep(steps_);
    if (director->isEnded()) return false;
    director->mainLoop(static_cast<float>(director->getAnimationInterval()));
    ++steps_;
    return true;
}

bool SdlFrameLoop::runWindow(const LaunchOptions& options, const StepHook& onStep) {
    auto* director = engine::Director::getInstance();
    backend_->setDrawingEnabled(true);
    auto next = Clock::now();
    while (!director->isEnded()) {
        backend_->pollEvents();
        if (director->isEnded()) break;
        const double interval = director->getAnimationInterval();
        if (options.seconds > 0.0 && steps_ >= stepsFor(options.seconds, interval)) break;
        const auto now = Clock::now();
        if (now < next) {
            std::this_thread::sleep_for(std::min<Clock::duration>(next - now, std::chrono::milliseconds(5)));
            continue;
        }
        if (!step(onStep)) break;
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        if (Clock::now() - next > std::chrono::duration<double>(kMaxLagSeconds)) next = Clock::now();
    }
    return true;
}

bool SdlFrameLoop::runScreenshot(const LaunchOptions& options, const StepHook& onStep, std::string* error) {
    auto* director = engine::Director::getInstance();
    const double interval = director->getAnimationInterval();
    // The frame that ends at --at seconds (counted from when the screen is ready) is the one drawn.
    const long atSteps = std::max(1L, stepsFor(options.screenshotAt, interval));
    const long secondsSteps = options.seconds > 0.0 ? stepsFor(options.seconds, interval) : 0L;
    // A screen that never opens still ends in a picture of what was reached.
    const long readyBy = stepsFor(kLongestWaitForReady, interval);
    long start = shotReady_ ? -1 : 0;
    bool shot = false;
    while (!director->isEnded()) {
        if (start < 0 && (shotReady_() || steps_ >= readyBy)) start = steps_;
        const long shotStep = start < 0 ? -1 : start + atSteps;
        if (start >= 0 && steps_ >= std::max(shotStep, secondsSteps)) break;
        const bool shooting = steps_ + 1 == shotStep;
        backend_->setDrawingEnabled(shooting);
        if (shooting) backend_->requestCapture();
        awaitNetwork();
        if (!step(onStep)) break;
        if (shooting) shot = backend_->hasCapture();
    }
    backend_->setDrawingEnabled(false);
    // The game ended (or its loop was stopped) before the frame: show what is on stage now.
    engine::SdlPixels pixels = shot ? backend_->getCapture() : backend_->renderToPixels(director->getRunningScene());
    if (pixels.empty()) {
        *error = "could not read the frame back for the screenshot";
        return false;
    }
    return pixels.savePng(options.screenshot, error);
}

void SdlFrameLoop::setLifecycle(std::function<void()> toBackground, std::function<void()> toForeground) {
    if (!backend_) return;
    backend_->setVisibilityCallback([toBackground, toForeground](bool shown) {
        if (shown && toForeground) toForeground();
        if (!shown && toBackground) toBackground();
    });
}
