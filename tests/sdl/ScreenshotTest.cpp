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
#include "support/TempDataDir.h"

using engine::SdlPixels;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game without a display; returns its exit code and what it wrote to stderr (kept in
// `scratch`, a directory).
int runGame(const std::string& env, const std::string& args, const std::string& scratch, std::string* errors) {
    const std::string errFile = scratch + "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " " + MARBLEWISP_GAME_EXE + " " + args +
                                " >/dev/null 2>" + errFile;
    const int status = std::system(command.c_str());
    if (errors) *errors = readFile(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first resource directory that holds the picture.
std::string findPicture(const std::string& name) {
    std::stringstream dirs(MARBLEWISP_RESOURCE_DIRS);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string path = dir + "/image/" + name;
        if (std::ifstream(path).good()) return path;
    }
    return "";
}

nlohmann::json childNamed(const nlohmann::json& node, const std::string& name) {
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        if (child.value("name", "") == name) return child;
    }
    return nlohmann::json();
}

// How many of the opaque texels on a grid over `picture`, drawn over the design rectangle with
// top-left corner (left, top) and size (w, h), show in `pixels` at their place.
void compareGrid(const SdlPixels& pixels, const SdlPixels& picture, float left, float top, float w, float h,
                 int* compared, int* matched) {
    const auto fit = engine::ResolutionPolicy::compute(
        engine::Size(640, 1136), engine::Size(852, 1136), engine::ResolutionPolicy::Kind::NO_BORDER);
    for (int gy = 1; gy < 12; ++gy) {
        for (int gx = 1; gx < 12; ++gx) {
            const int tx = picture.getWidth() * gx / 12;
            const int ty = picture.getHeight() * gy / 12;
            const uint32_t texel = picture.at(tx, ty);
            if (SdlPixels::alpha(texel) != 255) continue;
            const float designX = left + (tx + 0.5f) * w / picture.getWidth();
            const float designY = top - (ty + 0.5f) * h / picture.getHeight();
            const uint32_t drawn = pixels.at(static_cast<int>(fit.viewport.origin.x + designX * fit.scaleX),
                                             static_cast<int>(1136 - (fit.viewport.origin.y + designY * fit.scaleY)));
            ++*compared;
            if (std::abs(SdlPixels::red(drawn) - SdlPixels::red(texel)) <= 12 &&
                std::abs(SdlPixels::green(drawn) - SdlPixels::green(texel)) <= 12 &&
                std::abs(SdlPixels::blue(drawn) - SdlPixels::blue(texel)) <= 12)
                ++*matched;
        }
    }
}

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
    EXPECT_EQ(figures.value("scene", -1), 1);
    EXPECT_NEAR(figures.value("simulatedSeconds", 0.0), 3.0, 1e-9);

    SdlPixels pixels;
    std::string error;
    ASSERT_TRUE(SdlPixels::loadPng(shot, &pixels, &error)) << error;
    ASSERT_EQ(pixels.getWidth(), 640);
    ASSERT_EQ(pixels.getHeight(), 1136);
    std::vector<uint32_t> colours(pixels.data());
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000) << "a blank screenshot";

    // Design to frame pixels for the default frame.
    const auto fit = engine::ResolutionPolicy::compute(
        engine::Size(640, 1136), engine::Size(852, 1136), engine::ResolutionPolicy::Kind::NO_BORDER);
    const auto layout = nlohmann::json::parse(readFile(std::string(MARBLEWISP_SOURCE_DIR) + "/Resources/csb/SceneTitle.csb"));
    const auto& root = layout["root"];
    for (const char* name : {"logo", "_btnStart"}) {
        SCOPED_TRACE(name);
        const auto entry = childNamed(root, name);
        ASSERT_FALSE(entry.is_null());
        const std::string image = entry.value("image", entry.value("normal", ""));
        SdlPixels picture;
        ASSERT_TRUE(SdlPixels::loadPng(findPicture(image), &picture, &error)) << error;
        const float w = entry.contains("size") ? entry["size"][0].get<float>() : picture.getWidth();
        const float h = entry.contains("size") ? entry["size"][1].get<float>() : picture.getHeight();
        const float left = entry["position"][0].get<float>() - 0.5f * w;
        const float top = entry["position"][1].get<float>() + 0.5f * h;
        // Opaque texels on a grid over the picture must show in the shot at their place.
        int compared = 0;
        int matched = 0;
        for (int gy = 1; gy < 12; ++gy) {
            for (int gx = 1; gx < 12; ++gx) {
                const int tx = picture.getWidth() * gx / 12;
                const int ty = picture.getHeight() * gy / 12;
                const uint32_t texel = picture.at(tx, ty);
                if (SdlPixels::alpha(texel) != 255) continue;
                const float designX = left + (tx + 0.5f) * w / picture.getWidth();
                const float designY = top - (ty + 0.5f) * h / picture.getHeight();
                const int px = static_cast<int>(fit.viewport.origin.x + designX * fit.scaleX);
                const int py = static_cast<int>(1136 - (fit.viewport.origin.y + designY * fit.scaleY));
                const uint32_t drawn = pixels.at(px, py);
                ++compared;
                if (std::abs(SdlPixels::red(drawn) - SdlPixels::red(texel)) <= 12 &&
                    std::abs(SdlPixels::green(drawn) - SdlPixels::green(texel)) <= 12 &&
                    std::abs(SdlPixels::blue(drawn) - SdlPixels::blue(texel)) <= 12)
                    ++matched;
            }
        }
        ASSERT_GT(compared, 20);
        // Its own label may cover a few of the points.
        EXPECT_GE(matched, compared * 8 / 10) << matched << " of " << compared;
    }

    // Same run, same bytes.
    const std::string again = dir.path() + "again.png";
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
        const float buttonLeft = footerX + button["position"][0].get<float>() - 0.5f * button["size"][0].get<float>();
        const float buttonBottom = footerY + button["position"][1].get<float>() - 0.5f * button["size"][1].get<float>();
        for (const auto& icon : button["children"]) {
            if (icon.value("type", "") != "ImageView") continue;
            SdlPixels picture;
            ASSERT_TRUE(SdlPixels::loadPng(findPicture(icon.value("image", "")), &picture, &error)) << error;
            const float w = icon["size"][0].get<float>();
            const float h = icon["size"][1].get<float>();
            int compared = 0;
            int matched = 0;
            compareGrid(pixels, picture, buttonLeft + icon["position"][0].get<float>() - 0.5f * w,
                        buttonBottom + icon["position"][1].get<float>() + 0.5f * h, w, h, &compared, &matched);
            ASSERT_GT(compared, 20);
            EXPECT_GE(matched, compared * 8 / 10) << matched << " of " << compared;
        }
    }
    EXPECT_EQ(buttons, 6);
}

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
