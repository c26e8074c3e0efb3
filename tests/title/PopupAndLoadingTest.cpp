// The message popup's buttons, text and closing, and the loading overlay.
#include <gtest/gtest.h>

#include "Common/PopupManager.h"
#include "Csb/Common/PartsLoading.h"
#include "Csb/Common/PartsPopup.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

// The popup manager is shared by all tests, so popups are cleared at both ends. The stage, being a
// member, is built before the constructor body and destroyed after the destructor body, so it
// stands during both clears.
struct PopupStage {
    HeadlessStage stage;
    PopupStage() { PopupManager::getInstance()->clear(); }
    ~PopupStage() { PopupManager::getInstance()->clear(); }
    // Opening or closing animation, and the frame after it.
    void settle() { stage.seconds(0.4); }
};

// Runs the same two taps with autoClose on and off. With it the popup leaves the stack first and
// calls back once; without it each tap calls back and the popup stays.
TEST(PartsPopup, MainButtonClosesFirstOrOnlyCallsBack) {
    for (bool autoClose : {true, false}) {
        PopupStage s;
        int calls = 0;
        // Starts at -1 so that a callback that never ran cannot pass for one that found the stack
        // empty.
        int stackWhenCalled = -1;
        PartsPopup* popup = PartsPopup::createPopup("Hello", [&] {
            ++calls;
            stackWhenCalled = static_cast<int>(PopupManager::getInstance()->size());
        });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(PopupManager::getInstance()->top(), popup) << "shown at once";
        popup->autoClose = autoClose;
        s.settle();
        ASSERT_TRUE(UiDriver::tapNode(popup->getButton()));
        UiDriver::tapNode(popup->getButton());  // again, while closing when it closes
        s.settle();
        if (autoClose) {
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(stackWhenCalled, 0) << "called back once off the stack";
            EXPECT_TRUE(PopupManager::getInstance()->empty());
        } else {
            // Nothing closes in this mode, so the second tap counts as well, and the popup is
            // still on the stack during the call.
            EXPECT_EQ(calls, 2);
            EXPECT_EQ(stackWhenCalled, 1);
            EXPECT_EQ(PopupManager::getInstance()->top(), popup);
        }
    }
}

// A popup created with a name stays off the stack until show(). The test then follows one negative
// button through its changes: added twice, tapped without closing, and set again so that it
// closes.
TEST(PartsPopup, NamedPopupWaitsToBeShownAndASecondButtonSplitsTheRow) {
    PopupStage s;
    int yes = 0;
    int no = 0;
    PartsPopup* popup = PartsPopup::createPopup(
        "Sure?", [&] { ++yes; }, "kAskPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    EXPECT_EQ(popup->getName(), "kAskPopup");

    engine::Button* main = popup->getButton();
    // Taken before the second button exists, because adding it moves the main button aside.
    const engine::Vec2 before = main->getPosition();
    const float width = main->getContentSize().width;
    popup->setNegativeButton(
        "No", [&] { ++no; }, false);
    // The repeated call has to reuse the button and must not push the row apart again. The checks
    // below therefore expect one spread to each side of the old position, and two buttons in all.
    popup->setNegativeButton(
        "Cancel", [&] { ++no; }, false);  // the same button again
    engine::Button* negative = popup->getNegativeButton();
    ASSERT_NE(negative, nullptr);
    EXPECT_FLOAT_EQ(negative->getPositionX(), before.x - PartsPopup::kButtonSpread * width);
    EXPECT_FLOAT_EQ(negative->getPositionY(), before.y);
    EXPECT_FLOAT_EQ(main->getPositionX(), before.x + PartsPopup::kButtonSpread * width);
    int buttons = 0;
    // Counts direct children only; each successful cast adds 1.
    for (engine::Node* child : popup->getChildren())
        buttons += dynamic_cast<engine::Button*>(child) != nullptr;
    EXPECT_EQ(buttons, 2);
    popup->setButtonText("Yes");
    EXPECT_EQ(dynamic_cast<engine::Label*>(main->getChildByName("_lblBtn"))->getString(), "Yes");

    popup->show();
    EXPECT_TRUE(PopupManager::getInstance()->isPooupHistory("kAskPopup"));
    s.settle();
    ASSERT_TRUE(UiDriver::tapNode(negative));
    s.settle();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(PopupManager::getInstance()->top(), popup) << "a second button without close only calls back";

    // Changes the callback and the closing of the button that is already there, so the pointer
    // fetched earlier can still be tapped.
    popup->setNegativeButton(
        "Close", [&] { ++no; }, true);
    ASSERT_TRUE(UiDriver::tapNode(negative));
    s.settle();
    EXPECT_EQ(no, 2);
    // The main button's callback stays out of it, even when the negative button closes the popup.
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(PopupManager::getInstance()->empty());
}

// The first popup is off the stack before its callback runs, so the second one goes onto an empty
// stack. Were the order reversed, closing the first could take the new one off instead.
TEST(PartsPopup, ACallbackOpeningTheNextPopupKeepsTheStackInStep) {
    PopupStage s;
    PartsPopup* second = nullptr;
    PartsPopup* first =
        PartsPopup::createPopup("one", [&] { second = PartsPopup::createPopup("two", nullptr); });
    s.settle();
    ASSERT_TRUE(UiDriver::tapNode(first->getButton()));
    s.settle();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);
    EXPECT_EQ(PopupManager::getInstance()->top(), second);
    // So the back key closes what is on screen.
    second->retain();
    PopupManager::getInstance()->removeTopDialog();
    s.settle();
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    EXPECT_EQ(second->getParent(), nullptr);
    second->release();
}

TEST(PartsPopup, TextWiderThanItsBoundsWraps) {
    PopupStage s;
    PartsPopup* popup = PartsPopup::createPopup("Short", nullptr, "");
    ASSERT_NE(popup, nullptr);
    engine::Label* text = popup->getTextLabel();
    // The layout's two markers set the room for the text, from the x of posLeft to that of
    // posRight.
    const float room =
        popup->getChildByName("posRight")->getPositionX() - popup->getChildByName("posLeft")->getPositionX();
    EXPECT_FLOAT_EQ(text->getScale(), PartsPopup::kTextScale);
    EXPECT_FLOAT_EQ(text->getPositionY(), popup->getChildByName("posLeft")->getPositionY());
    EXPECT_EQ(text->getStringNumLines(), 1u);
    // Width 0 means that no wrapping width is set, so the label runs on in one line.
    EXPECT_FLOAT_EQ(text->getWidth(), 0.0f);

    popup->setText(
        "Your coins have reached the cap, so spend some on level-ups before you gather more of them.");
    EXPECT_GT(text->getStringNumLines(), 1u);
    // The wrapping width is in the label's own units, before scaling, so it is the room divided by
    // kTextScale and matches the room only when multiplied back.
    EXPECT_FLOAT_EQ(text->getWidth() * PartsPopup::kTextScale, room);
    popup->setText("Short again");
    EXPECT_EQ(text->getStringNumLines(), 1u) << "a shorter text no longer wraps";
    EXPECT_EQ(text, popup->getTextLabel()) << "one label, made on first use";
}

// Starting and stopping both take effect in the next frame. The test looks before and after that
// frame, and a button under the overlay shows whether touches get through.
TEST(PartsLoading, ShownOnceInTheNextFrameSwallowingTouchesUntilStopped) {
    PopupStage s;
    engine::Scene* scene = s.stage.scene();
    int taps = 0;
    engine::Button* beneath = engine::Button::create("button_yellow.png");
    beneath->setPosition(426, 618);
    beneath->addTouchEventListener([&](engine::Ref*, engine::Widget::TouchEventType t) {
        // A tap sends a began and an ended event; counting only the latter makes one tap count as
        // 1.
        if (t == engine::Widget::TouchEventType::ENDED) ++taps;
    });
    scene->addChild(beneath);

    PartsLoading::startLoading();
    EXPECT_EQ(scene->getChildByTag(PartsLoading::kTag), nullptr);
    // Called again while the first start is still waiting, and once more below when the overlay is
    // already up. Neither may add another one.
    PartsLoading::startLoading();
    s.stage.frames(1);
    PartsLoading::startLoading();
    s.stage.frames(1);
    int overlays = 0;
    // Counted over all children, because getChildByTag() returns a single node and would hide a
    // duplicate.
    for (engine::Node* child : scene->getChildren()) overlays += child->getTag() == PartsLoading::kTag;
    EXPECT_EQ(overlays, 1);
    auto* loading = dynamic_cast<PartsLoading*>(scene->getChildByTag(PartsLoading::kTag));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), PartsLoading::kZOrder);
    // The same point as the button beneath, so the overlay is centred right over it.
    EXPECT_EQ(loading->getPosition(), engine::Vec2(426, 618));
    engine::Node* character = loading->getChildByName("FileNode_2");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->getNumberOfRunningActions(), 1u);
    EXPECT_GE(loading->getNumberOfRunningActions(), 1u);

    // The return value is not used, since the overlay may claim the touch itself; the count shows
    // that the button got nothing.
    UiDriver::tapNode(beneath);
    EXPECT_EQ(taps, 0);
    PartsLoading::stopLoading();
    EXPECT_NE(scene->getChildByTag(PartsLoading::kTag), nullptr) << "removed in the next frame";
    s.stage.frames(1);
    EXPECT_EQ(scene->getChildByTag(PartsLoading::kTag), nullptr);
    // The same tap now arrives, so it was the overlay that kept it away before and not a button
    // that cannot be hit.
    UiDriver::tapNode(beneath);
    EXPECT_EQ(taps, 1);
    PartsLoading::stopLoading();  // nothing left to remove
    // The frame gives a removal put off until then the chance to run with no overlay there.
    s.stage.frames(1);
}

}  // namespace
