// Popups and the popup stack, tab sub-screens and touch blocking, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopupLayer.h"
#include "Common/PopupManager.h"
#include "Common/TabSceneBase.h"
#include "engine/base/Director.h"
#include "engine/base/EventCustom.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

// The stage and an empty popup stack for each test; popups left open are cleared first.
struct PopupStage {
    // Declared as a member, the stage is built before the constructor body and destroyed after the
    // destructor body, so both clear() calls run while it exists.
    HeadlessStage stage;
    // The popup stack is a singleton and outlives a single test.
    PopupStage() { PopupManager::getInstance()->clear(); }
    ~PopupStage() {
        PopupManager::getInstance()->clear();
        // The lookup is static as well. A test may install a lambda that holds a node of its own
        // scene, and that pointer must not reach the next test.
        PopupLayer::setHubLookup(nullptr);
    }
};

// The name is set before show(), so it is already in place when the popup goes on the stack.
// Callers use what show() returns as the popup itself.
PopupLayer* openPopup(const std::string& name) {
    PopupLayer* p = PopupLayer::create();
    p->setName(name);
    return p->show();
}

}  // namespace

TEST(PopupLayer, OpensWithAPopAndClosesThenPopsAndLeaves) {
    PopupStage s;
    PopupLayer* p = openPopup("first");
    EXPECT_EQ(p->getParent(), s.stage.scene());
    EXPECT_EQ(p->getPosition(), engine::Vec2(426, 618));
    EXPECT_EQ(p->getLocalZOrder(), PopupLayer::kPopupZOrder);
    EXPECT_FLOAT_EQ(p->getScale(), 0.0f);
    float largest = 0.0f;
    // The overshoot lasts only part of the opening, so the scale is sampled after every frame. 9
    // frames are 0.3 s, by which time it has settled at exactly 1.
    for (int i = 0; i < 9; ++i) {
        s.stage.frames(1);
        largest = std::max(largest, p->getScale());
    }
    EXPECT_GT(largest, 1.0f) << "it overshoots a little";
    EXPECT_LE(largest, 1.03f);
    EXPECT_FLOAT_EQ(p->getScale(), 1.0f);
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);

    int calls = 0;
    size_t stackDuringCallback = 0;
    // The callback reads the stack's size while it runs, which is the only way to see whether it
    // comes before or after the pop.
    p->removeDialog([&] {
        ++calls;
        stackDuringCallback = PopupManager::getInstance()->size();
    });
    s.stage.frames(6);  // 0.2 s: the animation and most of the wait
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(p->getParent(), s.stage.scene());
    // Now 8 frames, about 0.27 s, have passed since the close. The callback, the pop and the
    // removal from the scene are all done by then.
    s.stage.frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stackDuringCallback, 1u) << "the callback runs before the pop";
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    EXPECT_EQ(s.stage.scene()->getChildrenCount(), 0u);
}

// The lower popup closes while another lies over it. Taking off whatever is on top would remove
// the wrong one and leave the closed popup's entry behind.
TEST(PopupLayer, ClosingTakesItsOwnEntryOffTheStack) {
    PopupStage s;
    PopupLayer* lower = openPopup("lower");
    PopupLayer* upper = openPopup("upper");
    // Our own holds keep both nodes valid after the stack and the scene let go, so parents and
    // counts can still be read.
    lower->retain();
    upper->retain();
    lower->removeDialog(nullptr);
    s.stage.seconds(0.5);
    auto* stack = PopupManager::getInstance();
    ASSERT_EQ(stack->size(), 1u);
    EXPECT_EQ(stack->top(), upper) << "a popup opened over a closing one stays on top";
    EXPECT_EQ(lower->getParent(), nullptr);
    EXPECT_EQ(lower->getReferenceCount(), 1u) << "only our hold; the stack let go";
    EXPECT_EQ(upper->getParent(), s.stage.scene());
    // The stack drops its references before ours are released, so the last release of each popup
    // is the one made here.
    stack->clear();
    upper->release();
    lower->release();
}

TEST(PopupLayer, ASecondCloseDuringTheAnimationPopsOnce) {
    PopupStage s;
    openPopup("lower");
    PopupLayer* upper = openPopup("upper");
    int calls = 0;
    upper->removeDialog([&] { ++calls; });
    // One frame puts the second call inside the closing animation, the case under test.
    s.stage.frames(1);
    upper->removeDialog([&] { ++calls; });
    s.stage.seconds(0.5);
    // Both callbacks raise the same counter, so this shows that one ran, not which. A second pop
    // would have taken "lower" as well and left the stack empty.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);
    PopupManager::getInstance()->clear();
}

// Follows one stack through empty, one popup, two popups and back, checking that the name lookup
// looks only at the top entry.
TEST(PopupManager, StackOperationsAndHistory) {
    PopupStage s;
    auto* stack = PopupManager::getInstance();
    stack->popPopup();  // empty: nothing happens
    stack->clear();
    EXPECT_FALSE(stack->isPooupHistory("kBoxMaxCaution"));
    PopupLayer* caution = openPopup("kBoxMaxCaution");
    // Until a frame runs, the count still includes the reference that creation left to the
    // autorelease pool.
    s.stage.frames(1);  // the creation's autorelease is drained
    EXPECT_EQ(caution->getReferenceCount(), 2u) << "the scene and the stack";
    EXPECT_TRUE(stack->isPooupHistory("kBoxMaxCaution"));
    // One letter short: the whole name has to match, not just its beginning.
    EXPECT_FALSE(stack->isPooupHistory("kBoxMaxCautio"));
    openPopup("other");
    EXPECT_FALSE(stack->isPooupHistory("kBoxMaxCaution")) << "only while it is the topmost";
    // This close is animated, unlike clear(), so the test waits before it counts the scene's
    // children.
    stack->removeTopDialog();
    s.stage.seconds(0.5);
    EXPECT_EQ(s.stage.scene()->getChildrenCount(), 1u) << "the closed popup is gone";
    EXPECT_EQ(s.stage.scene()->getChildByName("other"), nullptr);
    EXPECT_TRUE(stack->isPooupHistory("kBoxMaxCaution"));
    stack->clear();
    EXPECT_EQ(s.stage.scene()->getChildrenCount(), 0u) << "clear removes at once, without animation";
    EXPECT_TRUE(stack->empty());
}

TEST(PopupLayer, ShowsOverTheHubWithItsOffsetWhenOneIsEntered) {
    PopupStage s;
    engine::Node* hub = engine::Node::create();
    s.stage.scene()->addChild(hub);
    // The lookup does two jobs: it returns the node that becomes the popup's parent, and it writes
    // the height to add through the pointer. Here the popup's y becomes 618 + 12.5 = 630.5.
    PopupLayer::setHubLookup([hub](float* offset) {
        *offset = 12.5f;
        return hub;
    });
    PopupLayer* p = openPopup("overHub");
    EXPECT_EQ(p->getParent(), hub);
    EXPECT_FLOAT_EQ(p->getPositionY(), 618.0f + 12.5f);
    // A lookup that returns null means no hub is entered, and the popup falls back to the running
    // scene.
    PopupLayer::setHubLookup([](float*) { return static_cast<engine::Node*>(nullptr); });
    EXPECT_EQ(openPopup("noHub")->getParent(), s.stage.scene());
}

TEST(PopupLayer, BlocksTouchesBeneathButNotItsOwnWidgets) {
    PopupStage s;
    static int underClicks = 0, ownClicks = 0;
    // Static counters keep their values if the test is repeated in one process, so they are set
    // back by hand.
    underClicks = ownClicks = 0;
    engine::Button* under = engine::Button::create("button_yellow.png");
    under->setPosition(426, 300);
    under->addClickEventListener([](engine::Ref*) { ++underClicks; });
    s.stage.scene()->addChild(under);
    EXPECT_TRUE(UiDriver::tapAt(engine::Vec2(426, 300)));
    EXPECT_EQ(underClicks, 1);

    PopupLayer* p = openPopup("blocking");
    engine::Button* own = engine::Button::create("button_blue.png");
    own->setPosition(0, 0);  // the popup's origin stands at the screen point (426, 618)
    own->addClickEventListener([](engine::Ref*) { ++ownClicks; });
    p->addChild(own);
    // The popup opens from scale 0, and its child button scales with it. The wait lets the button
    // reach full size before it is tapped.
    s.stage.seconds(0.3);
    // True here means only that something took the touch. The unchanged counter is what shows it
    // was not the button beneath.
    EXPECT_TRUE(UiDriver::tapAt(engine::Vec2(426, 300)));
    EXPECT_EQ(underClicks, 1) << "the popup swallowed it";
    EXPECT_TRUE(UiDriver::tapAt(engine::Vec2(426, 618)));
    EXPECT_EQ(ownClicks, 1);
    p->removeDialog(nullptr);
    s.stage.seconds(0.5);
    EXPECT_TRUE(UiDriver::tapAt(engine::Vec2(426, 300)));
    EXPECT_EQ(underClicks, 2);
}

TEST(TabSceneBase, OpeningClosesEveryPopupAtOnceAndTellsTheFooter) {
    PopupStage s;
    std::vector<std::string> events;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* bright = dispatcher->addCustomEventListener(
        "kEventTabBright", [&](engine::EventCustom* e) { events.push_back("bright " + e->getText()); });
    auto* reset = dispatcher->addCustomEventListener(
        "kEventTabReset", [&](engine::EventCustom*) { events.push_back("reset"); });
    PopupLayer* a = openPopup("a");
    PopupLayer* b = openPopup("b");
    a->retain();
    b->retain();
    s.stage.seconds(0.3);

    // The popups go in create(), before show() is called. No frame runs between this and the
    // checks, so they are removed without the closing animation.
    TabSceneBase* tab = TabSceneBase::create();
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    EXPECT_EQ(a->getReferenceCount(), 1u);
    // The name must be set before show(), because the bright event carries it as its text.
    tab->setName("_btnShop");
    tab->show();
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);
    EXPECT_EQ(PopupManager::getInstance()->top(), tab);
    EXPECT_EQ(events, (std::vector<std::string>{"bright _btnShop"}));
    PopupManager::getInstance()->removeTopDialog();
    s.stage.seconds(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"bright _btnShop", "reset"}));
    // The listeners write into the local events vector, so they have to be gone before it is.
    dispatcher->removeEventListener(bright);
    dispatcher->removeEventListener(reset);
    a->release();
    b->release();
}
