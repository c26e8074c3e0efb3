/*
 * Runs the game executable as a child process and judges it by its exit code, its stderr, its JSON
 * report and the PNG it leaves. A test first writes a UserDefault.json into its temporary data
 * directory, which decides how far the player has already got. For the title and the hub, the
 * expected places are worked out from the layout files and the pictures' own texels are looked for
 * there. The remaining tests cover the timing of a shot after --open and the failure without a
 * display.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "Common/SettingsKeys.h"
#include "engine/backend/sdl/SdlPixels.h"
#include "engine/base/Director.h"
#include "engine/base/ResolutionPolicy.h"
#include "LayoutPictures.h"
#include "support/TempDataDir.h"

using engine::SdlPixels;
using namespace LayoutPictures;

namespace {

// Runs the game without a display; returns its exit code and what it wrote to stderr (kept in
// `scratch`, a directory).
int runGame(const std::string& env, const std::string& args, const std::string& scratch, std::string* errors) {
    // The name is joined without a separator, so scratch must end in a slash, as the path of the
    // data directory does.
    const std::string errFile = scratch + "stderr.txt";
    // The display variables are removed for the child alone, so a desktop session cannot lend it a
    // window. The caller's text follows the first two options of env, so it may be another -u
    // option or a NAME=value pair.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " " + MARBLEWISP_GAME_EXE + " " + args +
                                " >/dev/null 2>" + errFile;
    const int status = std::system(command.c_str());
    if (errors) *errors = readFile(errFile);
    // A command that did not exit normally has no exit code and is reported as -1, which fails a
    // check for 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test starts with its own data directory, prepared for a player who goes straight to the
// title. Tests that need another player overwrite the file before they run the game.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A player who already agreed to the terms sees the title without the question.
        std::ofstream(dir.path() + "UserDefault.json") << "{\"" << SettingsKeys::kTermsAccepted << "\": true}";
        shot = dir.path() + "shot.png";
    }
    TempDataDir dir;
    std::string shot;
};

TEST_F(ScreenshotTest, TitleIsDrawnOffscreenWhereItsLayoutPutsIt) {
    std::string errors;
    const std::string report = dir.path() + "report.json";
    ASSERT_EQ(runGame("SDL_VIDEODRIVER=dummy", "--screenshot " + shot + " --at 2 --seconds 3 --seed 7 --data-dir " +
                                                   dir.path() + " --report " + report,
                      dir.path(), &errors),
              0)
        << errors;
    // The run went on to --seconds after the picture.
    const auto figures = nlohmann::json::parse(readFile(report), nullptr, false);
    // The defaults -1 and 0.0 match neither expectation, so a key missing from the report fails
    // the check.
    EXPECT_EQ(figures.value("scene", -1), 1);
    EXPECT_NEAR(figures.value("simulatedSeconds", 0.0), 3.0, 1e-9);

    SdlPixels pixels;
    std::string error;
    ASSERT_TRUE(SdlPixels::loadPng(shot, &pixels, &error)) << error;
    ASSERT_EQ(pixels.getWidth(), 640);
    ASSERT_EQ(pixels.getHeight(), 1136);
    std::vector<uint32_t> colours(pixels.data());
    // std::unique only drops equal neighbours, so the sort has to come first; what is left is the
    // number of different colours.
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000) << "a blank screenshot";

    const auto layout = nlohmann::json::parse(readFile(std::string(MARBLEWISP_SOURCE_DIR) + "/Resources/csb/SceneTitle.csb"));
    const auto& root = layout["root"];
    for (const char* name : {"logo", "_btnStart"}) {
        SCOPED_TRACE(name);
        const auto entry = childNamed(root, name);
        ASSERT_FALSE(entry.is_null());
        // An entry without an "image" key, such as a button, is looked up by its "normal" picture
        // instead.
        const std::string image = entry.value("image", entry.value("normal", ""));
        SdlPixels picture;
        ASSERT_TRUE(SdlPixels::loadPng(findPicture(image), &picture, &error)) << error;
        // A layout entry without a size is taken to be as large as its picture in pixels.
        const float w = entry.contains("size") ? entry["size"][0].get<float>() : picture.getWidth();
        const float h = entry.contains("size") ? entry["size"][1].get<float>() : picture.getHeight();
        // The position is the centre of the node and design y grows upwards, so the top edge lies
        // at y plus half the height. A node of 200 × 100 at (320, 500) has its top-left corner at
        // (220, 550).
        const float left = entry["position"][0].get<float>() - 0.5f * w;
        const float top = entry["position"][1].get<float>() + 0.5f * h;
        // Opaque texels on a grid over the picture must show in the shot at their place.
        const GridMatch grid = matchGrid(pixels, picture, left, top, w, h);
        const int compared = grid.compared;
        const int matched = grid.matched;
        // A picture with hardly an opaque texel on the grid would make the share below
        // meaningless.
        ASSERT_GT(compared, 20);
        // Its own label may cover a few of the points.
        EXPECT_GE(matched, compared * 8 / 10) << matched << " of " << compared;
    }

    // Same run, same bytes.
    const std::string again = dir.path() + "again.png";
    // The second run keeps the seed, the shot time and the data directory but leaves out --seconds
    // and --report. Equal files therefore also show that the picture does not depend on how long
    // the run goes on or on the report.
    ASSERT_EQ(runGame("SDL_VIDEODRIVER=dummy", "--screenshot " + again + " --at 2 --seed 7 --data-dir " + dir.path(),
                      dir.path(), &errors),
              0)
        << errors;
    EXPECT_EQ(readFile(shot), readFile(again));
}

TEST_F(ScreenshotTest, HubDrawsTheFooterWhereItsLayoutPutsIt) {
    // Past the tutorial, the bot is on an ordinary floor (footer shown) before the boss fight.
    std::ofstream(dir.path() + "UserDefault.json")
        << "{\"" << SettingsKeys::kTermsAccepted << "\": true, \"" << SettingsKeys::kTutorialDone << "\": 1}";
    std::string errors;
    const std::string report = dir.path() + "report.json";
    ASSERT_EQ(runGame("SDL_VIDEODRIVER=dummy",
                      "--screenshot " + shot + " --at 6 --bot --seed 7 --data-dir " + dir.path() + " --report " + report,
                      dir.path(), &errors),
              0)
        << errors;
    const auto figures = nlohmann::json::parse(readFile(report), nullptr, false);
    // The title reports scene 1 in the test above, so 0 shows that the bot has got past it.
    EXPECT_EQ(figures.value("scene", -1), 0);

    SdlPixels pixels;
    std::string error;
    ASSERT_TRUE(SdlPixels::loadPng(shot, &pixels, &error)) << error;
    ASSERT_EQ(pixels.getWidth(), 640);
    ASSERT_EQ(pixels.getHeight(), 1136);
    std::vector<uint32_t> colours(pixels.data());
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000) << "a blank screenshot";

    // The footer sits where the hub puts it; each tab icon sits in its button (anchored at its centre).
    const std::string csb = std::string(MARBLEWISP_SOURCE_DIR) + "/Resources/csb/";
    // Positions in a layout are relative to the parent, and the footer's buttons live in a layout
    // of their own. The hub's entry for the footer supplies the offset that is added to them.
    const auto footerAt = childNamed(nlohmann::json::parse(readFile(csb + "SceneBattle.csb"))["root"], "_tabFooter");
    ASSERT_FALSE(footerAt.is_null());
    const float footerX = footerAt["position"][0].get<float>();
    const float footerY = footerAt["position"][1].get<float>();
    const auto footer = nlohmann::json::parse(readFile(csb + "PartsTabFooter.csb"))["root"];
    int buttons = 0;
    for (const auto& button : footer["children"]) {
        if (button.value("type", "") != "Button") continue;
        SCOPED_TRACE(button.value("name", ""));
        ++buttons;
        // Takes half the size off the centre to get the button's lower-left corner, from which its
        // children's positions are counted.
        const float buttonLeft = footerX + button["position"][0].get<float>() - 0.5f * button["size"][0].get<float>();
        const float buttonBottom = footerY + button["position"][1].get<float>() - 0.5f * button["size"][1].get<float>();
        for (const auto& icon : button["children"]) {
            if (icon.value("type", "") != "ImageView") continue;
            SdlPixels picture;
            ASSERT_TRUE(SdlPixels::loadPng(findPicture(icon.value("image", "")), &picture, &error)) << error;
            const float w = icon["size"][0].get<float>();
            const float h = icon["size"][1].get<float>();
            // The icon's centre is added to that corner and then moved to its own top-left. With a
            // button starting at x 100, an icon 60 wide at x 50 starts at 120.
            const GridMatch grid = matchGrid(pixels, picture, buttonLeft + icon["position"][0].get<float>() - 0.5f * w,
                                             buttonBottom + icon["position"][1].get<float>() + 0.5f * h, w, h);
            ASSERT_GT(grid.compared, 20);
            EXPECT_GE(grid.matched, grid.compared * 8 / 10) << grid.matched << " of " << grid.compared;
        }
    }
    // Without this count, a layout in which no button was recognised would pass with nothing
    // compared.
    EXPECT_EQ(buttons, 6);
}

TEST_F(ScreenshotTest, AnOpenedScreenIsShotAtSecondsCountedFromItsOpening) {
    // A new player: the title and the tutorial come first, and take far longer than --at.
    std::ofstream(dir.path() + "UserDefault.json") << "{}";
    std::string errors;
    const std::string report = dir.path() + "report.json";
    ASSERT_EQ(runGame("SDL_VIDEODRIVER=dummy",
                      "--open menu --screenshot " + shot + " --at 2 --seed 7 --data-dir " + dir.path() + " --report " + report,
                      dir.path(), &errors),
              0)
        << errors;
    // The moment of opening is known only from this message on stderr. atof reads the number right
    // after the phrase and stops at the first character that does not belong to it.
    const std::string said = "menu is open after ";
    const size_t at = errors.find(said);
    ASSERT_NE(at, std::string::npos) << errors;
    const double opened = std::atof(errors.c_str() + at + said.size());
    // Had --at been counted from the start of the run, the shot would have been due at 2 seconds,
    // long before the menu opened.
    EXPECT_GT(opened, 10.0);
    const auto figures = nlohmann::json::parse(readFile(report), nullptr, false);
    // The run has to end with the shot: a menu opened at 31.5 seconds gives about 33.5 simulated
    // seconds.
    EXPECT_NEAR(figures.value("simulatedSeconds", 0.0), opened + 2.0, 0.1);
    SdlPixels pixels;
    std::string error;
    EXPECT_TRUE(SdlPixels::loadPng(shot, &pixels, &error)) << error;
}

// In both environments the game must exit with an error and name the two options that work without
// a window.
TEST_F(ScreenshotTest, WindowWithoutADisplayFailsWithAHint) {
    // No display at all (SDL would fall back to drawing nowhere), and a video driver that fails.
    for (const char* env : {"-u SDL_VIDEODRIVER", "SDL_VIDEODRIVER=no-such-driver"}) {
        SCOPED_TRACE(env);
        std::string errors;
        EXPECT_NE(runGame(env, "--seconds 1 --data-dir " + dir.path(), dir.path(), &errors), 0);
        EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
        EXPECT_NE(errors.find("--screenshot"), std::string::npos) << errors;
    }
}

}  // namespace
