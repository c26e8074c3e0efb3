// The hub footer: tab labels, the tap gate, the selected look and what each tab opens.
#include <gtest/gtest.h>

#include "Common/PopupManager.h"
#include "Common/TabSceneBase.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsTabFooter.h"
#include "Csb/Common/PartsTabFooterReader.h"
#include "Csb/Common/PartsTabSubScreen.h"
#include "Csb/SceneArena/SceneArenaLoading.h"
#include "SceneManager.h"
#include "TitleTestEnv.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

// In footer order, so an index here is also the index for getTabButton(): 3 is _btnShop and 5 is
// _btnMenu.
const char* const kTabNames[] = {"_btnStrengthen", "_btnArena", "_btnPowUp",
                                 "_btnShop",       "_btnGacha", "_btnMenu"};

// Loads a new footer onto the stage for each test. Tabs are tapped by button name, and since an
// opened sub-screen carries the name of its tab, the top popup's name tells which tab took effect.
class FooterTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        PartsTabFooterReader::registerReader();
        footer_ = dynamic_cast<PartsTabFooter*>(
            engine::LayoutLoader::getInstance()->createNode("PartsTabFooter.csb"));
        ASSERT_NE(footer_, nullptr);
        stage().scene()->addChild(footer_);
        stage().frames(1);
    }

    // Null for an unknown name; tapNode() answers that with false, so a misspelt tab fails the
    // assertion on the tap.
    engine::Button* tab(const char* name) {
        return dynamic_cast<engine::Button*>(footer_->getChildByName(name));
    }
    bool tap(const char* name) { return UiDriver::tapNode(tab(name)); }
    // The dimmed tabs, in footer order.
    std::vector<std::string> dimmed() {
        std::vector<std::string> names;
        for (int i = 0; i < footer_->getTabCount(); ++i) {
            const PartsTabBase::TabButton* t = footer_->getTabButton(i);
            auto* icon = dynamic_cast<engine::Widget*>(t->icon);
            // Checked on each call, so every test that asks for the dimmed tabs also checks that
            // the icons follow their buttons.
            EXPECT_EQ(icon->isBright(), t->button->isBright()) << t->button->getName() << ": icon follows";
            if (!t->button->isBright()) names.push_back(t->button->getName());
        }
        return names;
    }
    static std::string openScreen() {
        PopupLayer* top = PopupManager::getInstance()->top();
        // Empty when no popup is open, so it never equals a tab name by accident.
        return top ? top->getName() : "";
    }
    // A little longer than the gate, so that the frame that reopens it has surely run.
    void waitForGate() { stage().seconds(PartsTabBase::kTapGateSeconds + 0.05); }

    PartsTabFooter* footer_ = nullptr;
};

TEST_F(FooterTest, SixTabsInLayoutOrderWithTheirTitles) {
    // Ids of the common strings, in the same order as kTabNames.
    const int titleIds[] = {30, 187, 1, 4, 65, 75};
    ASSERT_EQ(footer_->getTabCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const PartsTabBase::TabButton* t = footer_->getTabButton(i);
        EXPECT_EQ(t->button->getName(), kTabNames[i]);
        ASSERT_NE(t->label, nullptr);
        EXPECT_EQ(t->label->getString(), commonString(titleIds[i]));
        EXPECT_EQ(t->icon->getTag(), t->button->getTag()) << "the icon dims with its button";
    }
    // One past the last index and one before the first give null instead of reading outside the
    // list.
    EXPECT_EQ(footer_->getTabButton(6), nullptr);
    EXPECT_EQ(footer_->getTabButton(-1), nullptr);
    EXPECT_EQ(footer_->getLocalZOrder(), PartsTabBase::kTabBarZOrder);
}

TEST_F(FooterTest, ASecondTapWithinTheGateIsIgnored) {
    ASSERT_TRUE(tap("_btnShop"));
    stage().seconds(0.05);
    // The tap still returns true, because the button claims the touch; it is the footer that drops
    // it. Only the open screen and the dimmed tab show that it was ignored.
    ASSERT_TRUE(tap("_btnGacha"));
    stage().frames(1);
    EXPECT_EQ(openScreen(), "_btnShop");
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);
    EXPECT_EQ(dimmed(), std::vector<std::string>{"_btnShop"});

    // After the gate another tab replaces the open sub-screen.
    waitForGate();
    ASSERT_TRUE(tap("_btnGacha"));
    stage().frames(1);
    // The stack stays at one popup, so the shop was replaced and not covered.
    EXPECT_EQ(openScreen(), "_btnGacha");
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);
    EXPECT_EQ(dimmed(), std::vector<std::string>{"_btnGacha"});
}

// The first large popup frame below node, depth first.
PartsLargeTable* largeFrameIn(engine::Node* node) {
    // Looks at a child before its own descendants and never at node itself. Null when no frame is
    // found in the whole tree.
    for (engine::Node* child : node->getChildren()) {
        if (auto* frame = dynamic_cast<PartsLargeTable*>(child)) return frame;
        if (PartsLargeTable* frame = largeFrameIn(child)) return frame;
    }
    return nullptr;
}

TEST_F(FooterTest, EachTabOpensItsSubScreenWhichClosesAndBrightensTheTabsAgain) {
    // Arena is absent too, since it changes the scene and has its own test below.
    const struct {
        const char* tab;
        int titleId;
    } cases[] = {
        // Power Up has pages of its own instead of one frame; its screen tests cover it.
        {"_btnStrengthen", 30}, {"_btnShop", 4}, {"_btnGacha", 65}, {"_btnMenu", 75}};
    for (const auto& c : cases) {
        ASSERT_TRUE(tap(c.tab));
        stage().frames(1);
        auto* screen = dynamic_cast<TabSceneBase*>(PopupManager::getInstance()->top());
        ASSERT_NE(screen, nullptr) << c.tab;
        EXPECT_EQ(screen->getName(), c.tab);
        // The frame of a screen class, or of the plain sub-screen around a layout.
        PartsLargeTable* frame = largeFrameIn(screen);
        ASSERT_NE(frame, nullptr) << c.tab;
        EXPECT_EQ(frame->getTitleLabel()->getString(), commonString(c.titleId));
        EXPECT_EQ(dimmed(), std::vector<std::string>{c.tab});
        stage().seconds(0.3);
        ASSERT_TRUE(UiDriver::tapNode(frame->getCloseButton()));
        // The result is left unchecked, as it does not matter whether the closing screen still
        // claims the touch. The empty stack and the bright tabs afterwards show that the second
        // tap did no harm.
        UiDriver::tapNode(frame->getCloseButton());  // a second tap while it closes
        stage().seconds(0.3);
        EXPECT_TRUE(PopupManager::getInstance()->empty()) << c.tab;
        EXPECT_TRUE(dimmed().empty()) << c.tab;
    }
}

TEST_F(FooterTest, TabEventsSetTheLookAndTheGate) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The event carries the button name as a std::string and dims that tab without opening
    // anything.
    dispatcher->dispatchCustomEvent(TabSceneBase::kEventTabBright, std::string("_btnMenu"));
    EXPECT_EQ(dimmed(), std::vector<std::string>{"_btnMenu"});
    // A name that no tab has leaves the earlier look as it is, instead of brightening all tabs.
    dispatcher->dispatchCustomEvent(TabSceneBase::kEventTabBright, std::string("_btnNone"));
    EXPECT_EQ(dimmed(), std::vector<std::string>{"_btnMenu"});
    dispatcher->dispatchCustomEvent(TabSceneBase::kEventTabReset);
    EXPECT_TRUE(dimmed().empty());

    // With the gate shut by hand the button still claims the tap but nothing opens. The enable
    // event opens the gate at once, with no time passing.
    footer_->tabsAccepting = false;
    ASSERT_TRUE(tap("_btnShop"));
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    dispatcher->dispatchCustomEvent(PartsTabBase::kEventTabEnable);
    EXPECT_TRUE(footer_->tabsAccepting);

    // The named form dims the button alone.
    footer_->setBtnBright("_btnShop", false);
    // dimmed() cannot be used here, since it expects the icon to match its button. Index 3 is the
    // shop tab, whose icon has to stay bright.
    EXPECT_FALSE(tab("_btnShop")->isBright());
    EXPECT_TRUE(dynamic_cast<engine::Widget*>(footer_->getTabButton(3)->icon)->isBright());

    // A footer off the screen hears nothing.
    footer_->retain();
    footer_->removeFromParent();
    dispatcher->dispatchCustomEvent(TabSceneBase::kEventTabReset);
    // Still dim from setBtnBright() above, which proves that the reset did not arrive. The same
    // event brightens the tab once the footer is back on the scene.
    EXPECT_FALSE(tab("_btnShop")->isBright());
    stage().scene()->addChild(footer_);
    footer_->release();
    dispatcher->dispatchCustomEvent(TabSceneBase::kEventTabReset);
    EXPECT_TRUE(tab("_btnShop")->isBright());
}

TEST_F(FooterTest, ArenaSwitchesSceneWithoutASubScreen) {
    ASSERT_TRUE(tap("_btnArena"));
    // The scene id changes with the tap itself, before any frame has run.
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), SceneManager::SCENE_ARENA_LOADING);
    stage().frames(1);
    // With no server here the visit's failure message may already stand; nothing else opens.
    PopupLayer* top = PopupManager::getInstance()->top();
    // The message after << is evaluated only when the check fails, and then top is not null, so
    // getName() is not called on a null pointer.
    EXPECT_TRUE(!top || top->getName() == SceneArenaLoading::kErrorPopupName) << top->getName();
}

TEST_F(FooterTest, AHandlerTakesEveryTapAndShowGachaTapsTheGachaTab) {
    std::vector<std::string> handled;
    // While a handler is set it replaces the footer's own action, so the arena tap neither changes
    // the scene nor opens a popup. It refers to a local list and is taken off again below, which
    // brings the footer's own action back.
    footer_->tabHandler = [&](engine::Button* b) { handled.push_back(b->getName()); };
    ASSERT_TRUE(tap("_btnArena"));
    EXPECT_EQ(handled, std::vector<std::string>{"_btnArena"});
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    footer_->tabHandler = nullptr;

    // Programmatic taps pass the gate the player's taps wait for.
    footer_->showGacha();
    stage().frames(1);
    EXPECT_EQ(openScreen(), "_btnGacha");
    // The programmatic tap shuts the gate like any other, and time alone opens it again.
    EXPECT_FALSE(footer_->tabsAccepting);
    waitForGate();
    EXPECT_TRUE(footer_->tabsAccepting);

    footer_->setTabEnabled(false);
    EXPECT_FALSE(tab("_btnMenu")->isEnabled());
    // The gate is open by now, so only the disabled state can stop this tap. Its result is left
    // unchecked; what counts is that the gacha screen stays on top.
    tap("_btnMenu");
    stage().frames(1);
    EXPECT_EQ(openScreen(), "_btnGacha");
    // The form that takes a tab enables that one, here index 5, the menu, and its tap works again.
    footer_->setTabEnabled(footer_->getTabButton(5), true);
    ASSERT_TRUE(tap("_btnMenu"));
    stage().frames(1);
    EXPECT_EQ(openScreen(), "_btnMenu");
}

}  // namespace
