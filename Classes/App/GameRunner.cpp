/*
 * Takes one launch from its options to the process exit code. run claims the data directory, opens
 * a loop, installs the clock, launches the app and then gives each frame to a step hook that
 * drives the screen opener and the bot. After the loop it lets the app store its state, and a run
 * that succeeded goes on to the report and the summary. The order of the local objects matters,
 * because they are destroyed in reverse on every return.
 */
#include "App/GameRunner.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <cstdio>

#include "App/Bot.h"
#include "App/DataDirectoryLock.h"
#include "App/HeadlessLoop.h"
#include "App/LaunchOptions.h"
#include "App/RunReport.h"
#include "App/RunSummary.h"
#include "App/ScreenOpener.h"
#include "AppDelegate.h"
#include "Platform/DesktopPlatform.h"
#include "Common/NtpChecker.h"
#include "Database/CoreDatabase.h"
#include "Network/NGameNetwork.h"
#include "SceneManager.h"
#include "engine/base/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

namespace {

// The type that the language lets a signal handler write. The step hook reads it once per frame.
volatile std::sig_atomic_t g_stopRequested = 0;

// Ending the director from inside a handler could interrupt it halfway through a frame, so the
// handler just leaves a note.
void requestStop(int) { g_stopRequested = 1; }

// Closing folds the write-ahead log back into the file while the directory is still ours.
struct DatabaseCloser {
    ~DatabaseCloser() { CoreDatabase::deleteInstance(); }
};

// Before anything reads or writes the directory, it must be ours alone.
bool prepareDataDirectory(const LaunchOptions& options, DataDirectoryLock* lock) {
    auto* files = engine::FileUtils::getInstance();
    // Must come before ensureWritablePath, which works on the path set here.
    if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
    std::string error;
    if (!files->ensureWritablePath(&error)) {
        std::fprintf(stderr, "marblewisp: cannot use the data directory: %s\n", error.c_str());
        return false;
    }
    if (!lock->acquire(files->getWritablePath(), &error)) {
        std::fprintf(stderr, "marblewisp: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Installs the simulated clock for the life of the run.
class SimulatedClock {
public:
    // A null loop leaves the real clock in place, and the destructor then has nothing to undo.
    explicit SimulatedClock(const FrameLoop* loop) : installed_(loop != nullptr) {
        if (!installed_) return;
        // Read before the source is replaced, so simulated time starts at the real time. From
        // there it grows by steps times interval, cut to whole seconds: at 1/30 s, 45 steps make
        // 1.5 s and the clock reads start + 1.
        const int64_t start = engine::Clock::now();
        const double step = engine::Director::getInstance()->getAnimationInterval();
        engine::Clock::setSource(
            [start, step, loop] { return start + static_cast<int64_t>(static_cast<double>(loop->steps()) * step); });
    }
    ~SimulatedClock() {
        // The source holds a bare pointer to the loop, so it must be gone before the loop is.
        if (installed_) engine::Clock::setSource({});
    }
    // A copy would remove the clock source when destroyed, while the first object still counted on
    // it.
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;

private:
    bool installed_;
};

}  // namespace

bool GameRunner::needsWindow(const LaunchOptions& options) {
    // Screenshots need the renderer, even without a display.
    return !options.help && (!options.headless || !options.screenshot.empty());
}

int GameRunner::run(const LaunchOptions& options, FrameLoop* windowLoop) {
    if (options.help) {
        // Help returns before the data directory is touched, so it works while another game is
        // running.
        std::fputs(LaunchOptions::usage().c_str(), stdout);
        return 0;
    }
    const bool windowed = needsWindow(options);
    if (windowed && !windowLoop) {
        std::fputs("marblewisp: this build has no window front-end; run with --headless\n", stderr);
        return 2;
    }
    DataDirectoryLock lock;
    if (!prepareDataDirectory(options, &lock)) return 1;
    // Declared after lock and therefore destroyed before it. From here on, each return closes the
    // database first and gives up the directory last.
    DatabaseCloser closer;
    if (!options.lang.empty()) engine::Device::setLanguageCode(options.lang);
    DesktopPlatform::install();
    if (!options.arenaUrl.empty()) NGameNetwork::setBaseUrlOverride(options.arenaUrl);
    if (!options.timeUrl.empty()) NtpChecker::setServiceUrl(options.timeUrl);

    // Installed before the launch, so a signal that arrives during it is remembered and ends the
    // run at the first frame.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    const auto wallStart = std::chrono::steady_clock::now();
    HeadlessLoop headless;
    FrameLoop* loop = windowed ? windowLoop : &headless;
    std::string error;
    if (!loop->open(options, &error)) {
        std::fprintf(stderr, "marblewisp: %s\n", error.c_str());
        return 1;
    }
    // Fixed-step runs play faster than real time: the game's clock (fever and reward cool-downs)
    // follows the simulated time, so an hour of play is an hour for them too and a seeded run
    // ends the same however fast the machine is.
    SimulatedClock clock(options.headless || !options.screenshot.empty() ? loop : nullptr);
    AppDelegate app;
    // The seed goes in before the launch, so that random numbers drawn during it are covered as
    // well.
    if (options.hasSeed) app.setRandomSeed(options.seed);
    if (!app.applicationDidFinishLaunching()) {
        const std::string message = "cannot start: " + app.getFailure();
        std::fprintf(stderr, "marblewisp: %s\n", message.c_str());
        loop->showFatal(message);
        return 1;
    }
    // No screen of the game leads to the developer menu.
    if (options.debugMenu) SceneManager::getInstance()->changeScene(SceneManager::SCENE_DEBUG_MENU);
    loop->setLifecycle([&app] { app.applicationDidEnterBackground(); },
                       [&app] { app.applicationWillEnterForeground(); });

    std::unique_ptr<Bot> bot = options.bot ? std::make_unique<Bot>() : nullptr;
    std::unique_ptr<ScreenOpener> opener = options.open.empty() ? nullptr : std::make_unique<ScreenOpener>(options.open);
    bool opened = false;
    auto onStep = [&bot, &opener, &opened, &options](long step) {
        // The rest of the hook still runs for this frame after end().
        if (g_stopRequested) engine::Director::getInstance()->end();
        if (opener) opener->onStep(step);
        // opened makes the message appear once, and it is also what the screenshot clock below
        // waits for.
        if (opener && !opened && opener->isDone()) {
            opened = true;
            std::fprintf(stderr, "marblewisp: %s is open after %.1f simulated seconds\n", options.open.c_str(),
                         static_cast<double>(step) * engine::Director::getInstance()->getAnimationInterval());
        }
        if (bot) bot->onStep(step);
    };
    // Without an opener no start condition is set, and --at counts from the beginning.
    if (opener) loop->setShotClockStart([&opened] { return opened; });
    const bool ran = loop->run(options, onStep, &error);
    if (!ran) std::fprintf(stderr, "marblewisp: %s\n", error.c_str());
    int status = ran ? 0 : 1;
    // Done after a failed loop too, so the player's progress is stored either way. A failure here
    // sets the status to 1 but does not hold back the report of a run that succeeded.
    if (std::string reason; !app.applicationWillTerminate(&reason)) {
        std::fprintf(stderr, "marblewisp: the last coins and taps could not be stored: %s\n", reason.c_str());
        status = 1;
    }
    if (!ran) return status;

    auto* director = engine::Director::getInstance();
    RunReport::Run figures;
    figures.scene = SceneManager::getInstance()->getCurrentSceneId();
    figures.frames = director->getTotalFrames();
    // Whole steps times the step, so the figure carries no summation noise.
    figures.simulatedSeconds = static_cast<double>(loop->steps()) * director->getAnimationInterval();
    if (bot) figures.bot = bot->counts();
    // Counted from just before the loop was opened, so launch and termination are included but the
    // wait for the directory is not.
    figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.report.empty() && !RunReport::write(options.report, RunReport::build(figures), &error)) {
        std::fprintf(stderr, "marblewisp: %s\n", error.c_str());
        return 1;
    }
    // The summary goes to standard error, which leaves standard output to the JSON of --report -.
    // If it cannot be printed, the exit code is 1 even after a good run.
    return RunSummary::print(figures, stderr) ? status : 1;
}
