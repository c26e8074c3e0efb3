// Each character screen, opened over the running hub as its tab or button opens it, draws its
// layout's named pictures where the layout puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/BotTouch.h"
#include "App/ScreenOpener.h"
#include "Common/PopupLayer.h"
#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "LayoutPictures.h"
#include "SceneManager.h"
#include "Work/WorkGacha.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/QuestHub.h"

using engine::SdlPixels;
using namespace LayoutPictures;

namespace {

class CharacterScreenPicturesTest : public QuestHubFixture {
protected:
    void SetUp() override {
        QuestHubFixture::SetUp();
        // A full party and a bench, so that every list has rows.
        execUser(
            "INSERT INTO i_character (m_character_id, level, character_order) VALUES "
            "(3, 4, 2), (4, 4, 3), (5, 4, 4), (6, 4, 5), (9, 2, 0), (10, 3, 0), (12, 1, 0)");
        auto* settings = engine::UserDefault::getInstance();
        settings->setIntegerForKey(SettingsKeys::kSynthesisHint1Seen, 1);
        settings->setIntegerForKey(SettingsKeys::kSynthesisHint2Seen, 1);
    }
};

// The picture a node shows: a button's current one or a sprite's file.
std::string pictureOf(const engine::Node* node) {
    if (const auto* button = dynamic_cast<const engine::Button*>(node)) return button->getCurrentPicture();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getResourceName();
    return "";
}

struct PixelBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = 0, y1 = 0;
};
// Pixels of rounded corners and soft edges may match what lies beneath.
constexpr int kSlack = 6;

// The smallest rectangle holding every pixel that differs between the two pictures.
PixelBox changedBox(const SdlPixels& a, const SdlPixels& b) {
    PixelBox box;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x + 1);
            box.y1 = std::max(box.y1, y + 1);
        }
    return box;
}

TEST_F(CharacterScreenPicturesTest, NamedPicturesAreDrawnWhereTheLayoutsPutThem) {
    ASSERT_NE(enterHub(), nullptr);
    engine::SdlBackend sdl;
    std::string error;
    engine::SdlBackend::Options options;
    options.mode = engine::SdlBackend::Mode::OFFSCREEN;
    if (!sdl.open(options, &error)) GTEST_SKIP() << error;

    const struct {
        const char* screen;
        std::vector<const char*> nodes;  // first visible node of each name in the screen on top
    } cases[] = {
        {"party", {"_btnClose", "cell_bg_1"}},
        {"box", {"_btnClose", "_bg"}},
        {"change", {"_btnClose", "cell_bg_1"}},
        {"powerup", {"_btnClose", "_btnGosei_0"}},
        {"detail", {"_btnClose", "cell_skill_1"}},
        {"learn", {"_btnClose", "bg"}},
        {"sort", {"button", "_bg"}},
        {"sell", {"_btnSell", "cell_sell_total"}},
        {"synthesis", {"_btnGosei", "_bg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        PopupManager::getInstance()->clear();
        stage_->frames(2);
        ScreenOpener opener(c.screen);
        for (long step = 0; step < 400 && !opener.isDone(); ++step) {
            opener.onStep(step);
            stage_->frames(1);
        }
        ASSERT_TRUE(opener.isDone());
        stage_->seconds(1.0);  // the last popup's opening
        engine::Node* top = PopupManager::getInstance()->top();
        ASSERT_NE(top, nullptr);
        const SdlPixels shot = sdl.renderToPixels(engine::Director::getInstance()->getRunningScene());
        ASSERT_EQ(shot.getWidth(), 640);
        for (const char* name : c.nodes) {
            SCOPED_TRACE(name);
            const engine::Node* node = BotTouch::findUsable(top, name);
            ASSERT_NE(node, nullptr);
            SdlPixels picture;
            ASSERT_TRUE(SdlPixels::loadPng(findPicture(pictureOf(node)), &picture, &error)) << error;
            const engine::Size& size = node->getContentSize();
            const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
            const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
            const GridMatch grid = matchGrid(shot, picture, low.x, high.y, high.x - low.x, high.y - low.y);
            ASSERT_GT(grid.compared, 20);
            // Labels and icons stand over parts of it.
            EXPECT_GE(grid.matched, grid.compared * 6 / 10) << grid.matched << " of " << grid.compared;
            // And it is drawn there and nowhere else: what changes when it is hidden fills its place.
            auto* shown = const_cast<engine::Node*>(node);
            shown->setVisible(false);
            const SdlPixels without = sdl.renderToPixels(engine::Director::getInstance()->getRunningScene());
            shown->setVisible(true);
            const PixelBox changed = changedBox(shot, without);
            const FramePoint from = toFrame(low.x, high.y);
            const FramePoint to = toFrame(high.x, low.y);
            EXPECT_NEAR(changed.x0, std::max(0, from.x), kSlack);
            EXPECT_NEAR(changed.x1, std::min(shot.getWidth(), to.x), kSlack);
            EXPECT_NEAR(changed.y0, std::max(0, from.y), kSlack);
            EXPECT_NEAR(changed.y1, std::min(shot.getHeight(), to.y), kSlack);
        }
    }
}

}  // namespace
