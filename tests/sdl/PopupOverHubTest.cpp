// A popup opened over the running hub: drawn above every part of the hub, and the only one to
// hear a touch inside its area.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneMission/SceneMission.h"
#include "SceneManager.h"
#include "Work/WorkGacha.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/UserDefault.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/QuestHub.h"
#include "support/UiDriver.h"

using engine::SdlPixels;

namespace {

// Two colours count as the same when red, green and blue each differ by at most 2, which absorbs
// rounding in blending. Alpha is not compared.
bool sameColour(uint32_t a, uint32_t b) {
    return std::abs(SdlPixels::red(a) - SdlPixels::red(b)) <= 2 &&
           std::abs(SdlPixels::green(a) - SdlPixels::green(b)) <= 2 &&
           std::abs(SdlPixels::blue(a) - SdlPixels::blue(b)) <= 2;
}

// Runs the hub on a headless stage and draws it with a separate SDL backend only once the touches
// are done.
class PopupOverHubTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        ASSERT_TRUE(WorkGacha::grantFirstCharacter());
        stage_ = std::make_unique<HeadlessStage>();
        engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kReviewRequested, true);
        BattleManager::getInstance()->setQuestId(1);
    }
    // Undoes the setup from the outside in: the backend goes before the nodes it has drawn, the
    // popups are cleared while the stage still exists, and the base fixture comes last.
    void TearDown() override {
        sdl_.reset();
        PopupManager::getInstance()->clear();
        stage_.reset();
        GameDataFixture::TearDown();
    }

    SceneBattle* enterHub() { return enterQuestHub(*stage_); }

    std::unique_ptr<HeadlessStage> stage_;
    // Stays null until the test needs pictures, so the reset in TearDown also covers a test that
    // ended earlier.
    std::unique_ptr<engine::SdlBackend> sdl_;
};

TEST_F(PopupOverHubTest, MissionListDrawsAboveTheHubAndTakesTheTapMeantForTheButtonBeneath) {
    SceneBattle* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    engine::Node* missionButton = UiDriver::find("SceneBattle/FileNode_5/button");
    ASSERT_NE(missionButton, nullptr);
    ASSERT_TRUE(UiDriver::tapNode(missionButton));
    ASSERT_EQ(PopupManager::getInstance()->size(), 1u);
    auto* list = dynamic_cast<SceneMission*>(PopupManager::getInstance()->top());
    ASSERT_NE(list, nullptr);
    stage_->frames(15);  // the opening "pop"

    // The popup's area is its frame picture, in world (design) coordinates.
    engine::Node* frame = UiDriver::find("SceneBattle/SceneMission/_largePopup/frame");
    ASSERT_NE(frame, nullptr);
    // Two opposite corners of the frame's content, taken to world space, bound its area as long as
    // it is not rotated.
    const engine::Vec2 low = frame->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = frame->convertToWorldSpace(
        engine::Vec2(frame->getContentSize().width, frame->getContentSize().height));
    const engine::Vec2 buttonAt = UiDriver::centreOf(missionButton);
    ASSERT_TRUE(buttonAt.x > low.x && buttonAt.x < high.x && buttonAt.y > low.y && buttonAt.y < high.y)
        << "the mission button must lie under the list for this test";

    // A tap on the button beneath reaches the list only: no second list.
    ASSERT_TRUE(UiDriver::tapAt(buttonAt));
    // Gives the tap two frames to take effect, so a second list would be there to be counted.
    stage_->frames(2);
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);

    // Three pictures of the same moment: the whole hub, the list alone, the hub without it.
    sdl_ = std::make_unique<engine::SdlBackend>();
    std::string error;
    engine::SdlBackend::Options options;
    options.mode = engine::SdlBackend::Mode::OFFSCREEN;
    // Without a backend only the picture part is skipped; the touch checks above have already run.
    if (!sdl_->open(options, &error)) GTEST_SKIP() << error;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const SdlPixels whole = sdl_->renderToPixels(scene);
    // Remembers just the children hidden here, so that parts the hub itself keeps invisible are
    // not switched on afterwards.
    std::vector<engine::Node*> hidden;
    for (engine::Node* child : hub->getChildren()) {
        if (child == list || !child->isVisible()) continue;
        child->setVisible(false);
        hidden.push_back(child);
    }
    const SdlPixels alone = sdl_->renderToPixels(scene);
    for (engine::Node* child : hidden) child->setVisible(true);
    list->setVisible(false);
    const SdlPixels beneath = sdl_->renderToPixels(scene);
    list->setVisible(true);
    ASSERT_EQ(whole.getWidth(), alone.getWidth());

    const auto fit = engine::Director::getInstance()->getFit();
    // Takes a design point to a picture pixel. Design y grows upwards and rows grow downwards,
    // hence the flip: a scaled y of 0 in a picture 1136 high is row 1135.
    auto pixel = [&](const SdlPixels& p, float x, float y) {
        return p.at(static_cast<int>(fit.viewport.origin.x + x * fit.scaleX),
                    p.getHeight() - 1 - static_cast<int>(fit.viewport.origin.y + y * fit.scaleY));
    };
    // Wherever the list and the hub differ, the whole picture shows the list.
    int contested = 0;
    int listOnTop = 0;
    // Samples 39 × 39 = 1521 points strictly inside the frame; steps 0 and 40 would lie on its
    // edges.
    for (int gy = 1; gy < 40; ++gy) {
        for (int gx = 1; gx < 40; ++gx) {
            const float x = low.x + (high.x - low.x) * static_cast<float>(gx) / 40.0f;
            const float y = low.y + (high.y - low.y) * static_cast<float>(gy) / 40.0f;
            const float px = fit.viewport.origin.x + x * fit.scaleX;
            // The viewport can be wider than the picture, so points that fall left or right of it
            // are passed over before a pixel is read.
            if (px < 0.0f || px >= static_cast<float>(whole.getWidth())) continue;
            // Where both pictures agree, the pixel cannot tell which of them is on top.
            if (sameColour(pixel(alone, x, y), pixel(beneath, x, y))) continue;
            ++contested;
            if (sameColour(pixel(whole, x, y), pixel(alone, x, y))) ++listOnTop;
        }
    }
    // Keeps the share below from resting on a handful of points.
    ASSERT_GT(contested, 200);
    // The product is divided as integers, so 201 contested points ask for 190.
    EXPECT_GE(listOnTop, contested * 95 / 100) << listOnTop << " of " << contested;
    EXPECT_TRUE(sameColour(pixel(whole, buttonAt.x, buttonAt.y), pixel(alone, buttonAt.x, buttonAt.y)))
        << "the mission button shows through the list";
}

}  // namespace
