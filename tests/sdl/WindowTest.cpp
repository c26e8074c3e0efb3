#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "Common/SettingsKeys.h"
#include "LayoutPictures.h"
#include "engine/backend/sdl/SdlPixels.h"
#include "support/TempDataDir.h"

using engine::SdlPixels;
using namespace LayoutPictures;

// The real window on a virtual X display, driven with the mouse as a player drives it:
// Xvfb, xdotool and ImageMagick's import (scripts/install-deps installs them).
namespace {

// A command started in the background through the shell; ended by SIGTERM when dropped.
class Background {
public:
    explicit Background(const std::string& command) {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Background() { stop(); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    bool started() const { return pid_ > 0; }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// What the command printed on stdout, or "" when it failed.
std::string output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    return pclose(pipe) == 0 ? text : std::string();
}

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The share of pixels whose colour differs by more than a tenth of the range in some channel.
double differingShare(const SdlPixels& a, const SdlPixels& b) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.empty()) return 1.0;
    long differing = 0;
    for (size_t i = 0; i < a.data().size(); ++i) {
        const uint32_t p = a.data()[i];
        const uint32_t q = b.data()[i];
        if (std::abs(SdlPixels::red(p) - SdlPixels::red(q)) > 25 ||
            std::abs(SdlPixels::green(p) - SdlPixels::green(q)) > 25 ||
            std::abs(SdlPixels::blue(p) - SdlPixels::blue(q)) > 25)
            ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(a.data().size());
}

SdlPixels crop(const SdlPixels& from, int x, int y, int w, int h) {
    std::vector<uint32_t> argb;
    argb.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) argb.push_back(from.at(x + col, y + row) | 0xFF000000u);
    return SdlPixels(w, h, std::move(argb));
}

// The centre of a layout entry, in design points, with the offset of the entry holding it.
struct DesignPoint {
    float x = 0, y = 0;
};
DesignPoint positionOf(const nlohmann::json& entry) {
    const auto p = entry.value("position", nlohmann::json::array({0, 0}));
    return DesignPoint{p[0].get<float>(), p[1].get<float>()};
}

class WindowTest : public ::testing::Test {
protected:
    static constexpr const char* kTitle = "^Marblewisp$";
    // Long enough for the bot to pass the title and fight on an ordinary floor.
    static constexpr double kHubSeconds = 6.0;
    // How long a screen may take to appear on a slow or sanitised build.
    static constexpr double kLongestWait = 15.0;

    void SetUp() override {
        // Past the terms and the tutorial, as in the offscreen hub test.
        std::ofstream(dir.path() + "UserDefault.json")
            << "{\"" << SettingsKeys::kTermsAccepted << "\": true, \"" << SettingsKeys::kTutorialDone
            << "\": 1}";
        const std::string displayFile = dir.path() + "display";
        xvfb_ = std::make_unique<Background>("Xvfb -displayfd 3 -screen 0 1280x1280x24 -nolisten tcp 3>" +
                                             displayFile + " 2>" + dir.path() + "xvfb.log");
        for (int i = 0; i < 100 && display_.empty(); ++i) {
            sleepFor(0.05);
            std::string number = readFile(displayFile);
            if (!number.empty() && number.back() == '\n')
                display_ = ":" + number.substr(0, number.size() - 1);
        }
        if (display_.empty()) GTEST_SKIP() << "Xvfb cannot start here: " << readFile(dir.path() + "xvfb.log");
    }

    // Starts the windowed game on the virtual display; false when its window did not appear.
    bool startGame(const std::string& args) {
        game_ = std::make_unique<Background>("env DISPLAY=" + display_ + " SDL_AUDIODRIVER=dummy " +
                                             MARBLEWISP_GAME_EXE + " --data-dir " + dir.path() + " " + args +
                                             " >/dev/null 2>>" + dir.path() + "game.log");
        window_ = output("DISPLAY=" + display_ + " timeout 20 xdotool search --sync --name '" + kTitle + "'");
        window_ = window_.substr(0, window_.find('\n'));
        if (window_.empty()) return false;
        std::map<std::string, int> geometry;
        std::stringstream lines(
            output("DISPLAY=" + display_ + " xdotool getwindowgeometry --shell " + window_));
        std::string line;
        while (std::getline(lines, line)) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos) geometry[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        }
        x_ = geometry["X"];
        y_ = geometry["Y"];
        scale_ = geometry["WIDTH"] / 640.0f;
        return geometry["WIDTH"] > 0 && geometry["HEIGHT"] > 0;
    }

    // The whole X display, as a player would see it.
    SdlPixels captureDisplay() {
        const std::string file = dir.path() + "display.png";
        SdlPixels pixels;
        std::string error;
        if (std::system(("DISPLAY=" + display_ + " import -window root " + file).c_str()) != 0 ||
            !SdlPixels::loadPng(file, &pixels, &error))
            ADD_FAILURE() << "no capture of the display: " << error;
        return pixels;
    }

    // A left click at a design point of the game's frame.
    void click(const DesignPoint& at) {
        const FramePoint p = toFrame(at.x, at.y);
        const std::string command = "DISPLAY=" + display_ + " xdotool mousemove --window " + window_ + " " +
                                    std::to_string(static_cast<int>(p.x * scale_)) + " " +
                                    std::to_string(static_cast<int>(p.y * scale_)) + " click 1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    GridMatch pictureAt(const SdlPixels& shot, const std::string& image, const DesignPoint& centre, float w,
                        float h) {
        SdlPixels picture;
        std::string error;
        EXPECT_TRUE(SdlPixels::loadPng(findPicture(image), &picture, &error)) << error;
        return matchGrid(shot, picture, centre.x - 0.5f * w, centre.y + 0.5f * h, w, h, x_, y_, scale_);
    }

    // The hub's mission button picture at its place in the shot.
    GridMatch missionButtonIn(const SdlPixels& shot) {
        return buttonIn(shot, childNamed(layoutRoot("PartsMissionButton.csb"), "button"),
                        positionOf(childNamed(layoutRoot("SceneBattle.csb"), "FileNode_5")));
    }

    // The layout entry's normal picture at its place in the shot.
    GridMatch buttonIn(const SdlPixels& shot, const nlohmann::json& entry, const DesignPoint& at) {
        return pictureAt(shot, entry.value("normal", ""), at, entry["size"][0].get<float>(),
                         entry["size"][1].get<float>());
    }

    // Captures the display until the button's picture shows at its place on at least `share`
    // of the grid, for up to kLongestWait seconds.
    bool awaitButton(const nlohmann::json& entry, const DesignPoint& at, double share) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestWait);
        do {
            const GridMatch m = buttonIn(captureDisplay(), entry, at);
            if (m.compared > 0 && m.matched >= m.compared * share) return true;
            sleepFor(0.25);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // A player's way to the mission list: Start on the title, then the hub's mission button.
    SdlPixels openMissionListByHand() {
        EXPECT_TRUE(startGame("--seed 7 --seconds 60")) << readFile(dir.path() + "game.log");
        if (window_.empty()) return SdlPixels();
        const auto start = childNamed(layoutRoot("SceneTitle.csb"), "_btnStart");
        const DesignPoint startAt = positionOf(start);
        // Its word covers the middle of the button.
        if (!awaitButton(start, startAt, 0.6)) {
            ADD_FAILURE() << "no title with its Start button";
            return SdlPixels();
        }
        click(startAt);
        const auto button = childNamed(layoutRoot("PartsMissionButton.csb"), "button");
        const DesignPoint buttonAt = positionOf(childNamed(layoutRoot("SceneBattle.csb"), "FileNode_5"));
        if (!awaitButton(button, buttonAt, 0.8)) {
            ADD_FAILURE() << "no mission button where the hub's layout puts it";
            return SdlPixels();
        }
        click(buttonAt);
        return captureDisplay();
    }

    // Captures the display until `shows` holds for it (the popup's opening animation takes its
    // time on a busy machine); the last capture either way.
    SdlPixels awaitDisplay(SdlPixels shot, const std::function<bool(const SdlPixels&)>& shows) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestWait);
        while (!shot.empty() && !shows(shot) && std::chrono::steady_clock::now() < end) {
            sleepFor(0.25);
            shot = captureDisplay();
        }
        return shot;
    }

    TempDataDir dir;
    std::unique_ptr<Background> xvfb_;
    std::unique_ptr<Background> game_;
    std::string display_;
    std::string window_;
    int x_ = 0, y_ = 0;
    float scale_ = 1.0f;
};

TEST_F(WindowTest, BotPlaysTheHubInTheWindowAsOffscreen) {
    // The offscreen picture of the same moment of the same game, for comparison.
    TempDataDir offscreen;
    std::ofstream(offscreen.path() + "UserDefault.json") << readFile(dir.path() + "UserDefault.json");
    const std::string reference = offscreen.path() + "hub.png";
    ASSERT_EQ(std::system(("env -u DISPLAY SDL_VIDEODRIVER=dummy " + std::string(MARBLEWISP_GAME_EXE) +
                           " --bot --seed 7 --data-dir " + offscreen.path() + " --screenshot " + reference +
                           " --at " + std::to_string(kHubSeconds) + " >/dev/null 2>&1")
                              .c_str()),
              0);
    SdlPixels expected;
    std::string error;
    ASSERT_TRUE(SdlPixels::loadPng(reference, &expected, &error)) << error;

    // The window runs in real time: the bot has played about as long as the window has been up,
    // less on a busy machine, so the display is looked at over a few seconds around that moment.
    ASSERT_TRUE(startGame("--bot --seed 7 --seconds 60")) << readFile(dir.path() + "game.log");
    sleepFor(kHubSeconds - 1.0);
    double share = 1.0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestWait);
    do {
        const SdlPixels display = captureDisplay();
        ASSERT_FALSE(display.empty());
        ASSERT_EQ(scale_, 1.0f) << "the 1280 × 1280 display holds the whole frame";
        // Fighters and effects move between the two pictures; the hub's frame stays.
        share = std::min(share, differingShare(crop(display, x_, y_, 640, 1136), expected));
    } while (share >= 0.2 && std::chrono::steady_clock::now() < end);
    EXPECT_LT(share, 0.2) << share * 100 << " % of the pixels differ";
}

TEST_F(WindowTest, ClicksOnStartAndOnTheMissionButtonOpenTheMissionList) {
    SdlPixels list = openMissionListByHand();
    if (HasFatalFailure()) return;
    // Its cells are drawn: the cell picture shows, centred across the frame, at some height.
    const auto cell = childNamed(layoutRoot("PartsMissionCell.csb"), "bg");
    const float cellW = cell["size"][0].get<float>();
    const float cellH = cell["size"][1].get<float>();
    GridMatch best;
    auto bestCell = [&](const SdlPixels& shot) {
        best = GridMatch();
        for (float y = 0; y < 1136; y += 2) {
            const GridMatch m = pictureAt(shot, cell.value("image", ""), DesignPoint{426, y}, cellW, cellH);
            if (m.matched > best.matched) best = m;
        }
        // Names, counts and the reward button cover part of the picture.
        return best.compared > 20 && best.matched >= best.compared * 6 / 10;
    };
    list = awaitDisplay(list, bestCell);
    ASSERT_GT(best.compared, 20);
    EXPECT_GE(best.matched, best.compared * 6 / 10)
        << "no mission cell in the window: " << best.matched << " of " << best.compared;
}

TEST_F(WindowTest, MissionListCoversTheHubsButtons) {
    GridMatch covered;
    awaitDisplay(openMissionListByHand(), [&](const SdlPixels& shot) {
        covered = missionButtonIn(shot);
        return covered.matched <= covered.compared * 3 / 10;
    });
    if (HasFatalFailure()) return;
    EXPECT_LE(covered.matched, covered.compared * 3 / 10)
        << "the hub's mission button is drawn over the mission list";
}

}  // namespace
