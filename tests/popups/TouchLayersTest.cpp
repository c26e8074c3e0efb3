// TapLayer's tap / long press / drag rules, the blocking layer and the touch effect layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/OverlapLayer.h"
#include "Common/PartsAnimation.h"
#include "Common/TapLayer.h"
#include "Common/TouchEffectLayer.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/ui/Button.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

using engine::Vec2;

namespace {

// Records every hook a touch reaches.
class RecordingTapLayer : public TapLayer {
public:
    // The new object starts with one reference. It is released if init() fails and handed to the
    // autorelease pool if it succeeds, so a parent has to retain it to keep it.
    static RecordingTapLayer* create() {
        auto* t = new RecordingTapLayer();
        if (!t->init()) {
            t->release();
            return nullptr;
        }
        t->autorelease();
        return t;
    }
    std::vector<std::string> hooks;
    // This hook and onTouchLongBegan record first and then pass the call on to TapLayer. The
    // canceled and longEnded hooks only record, so the base versions of those two do not run in
    // these tests.
    void onTouchEnded() override {
        hooks.push_back("tap");
        TapLayer::onTouchEnded();
    }
    void onTouchCanceled() override { hooks.push_back("canceled"); }
    void onTouchLongBegan() override {
        hooks.push_back("long");
        TapLayer::onTouchLongBegan();
    }
    void onTouchLongEnded() override { hooks.push_back("longEnded"); }
};

// A 200 x 200 tap area at (100, 100) of a holder node.
struct TapStage {
    // The stage comes first because members are built in order: the nodes below need it, and it is
    // destroyed after them.
    HeadlessStage stage;
    engine::Node* holder = engine::Node::create();
    RecordingTapLayer* layer = RecordingTapLayer::create();
    int taps = 0;
    int longTaps = 0;
    TapStage() {
        stage.scene()->addChild(holder);
        layer->setContentSize(engine::Size(200, 200));
        layer->setPosition(100, 100);
        // Both callbacks hold this, so a TapStage must stay where it was built and not be copied
        // or moved.
        layer->tapCallback = [this] { ++taps; };
        layer->longTapCallback = [this] { ++longTaps; };
        holder->addChild(layer);
    }
};

}  // namespace

TEST(TapLayer, AQuickTapCallsTheTapCallbackOnce) {
    TapStage t;
    EXPECT_TRUE(UiDriver::press(Vec2(150, 150)));
    t.stage.frames(3);  // 0.1 s
    EXPECT_TRUE(t.layer->isTimeCounting());
    // The release is 10 away from the press, little enough to remain a tap.
    UiDriver::release(Vec2(160, 150));
    EXPECT_EQ(t.taps, 1);
    EXPECT_EQ(t.layer->hooks, (std::vector<std::string>{"tap"}));
    EXPECT_FALSE(t.layer->isTimeCounting());
    // The stored point is where the touch began, not where it was released.
    EXPECT_EQ(t.layer->getTouchPoint(), Vec2(150, 150));
}

TEST(TapLayer, AHoldFiresTheLongPressOnceAndNoTap) {
    TapStage t;
    UiDriver::press(Vec2(150, 150));
    // The two steps bracket the hold time: nothing after 11 frames, the long press by the 12th. It
    // fires while the finger is still down, not on release.
    t.stage.frames(11);  // 0.367 s: not yet
    EXPECT_EQ(t.longTaps, 0);
    t.stage.frames(1);  // 0.4 s
    EXPECT_EQ(t.longTaps, 1);
    EXPECT_TRUE(t.layer->isLongPressed());
    EXPECT_FALSE(t.layer->isTimeCounting());
    t.stage.frames(3);  // 0.5 s held
    EXPECT_EQ(t.longTaps, 1);
    UiDriver::release(Vec2(150, 150));
    EXPECT_EQ(t.taps, 0);
    // Releasing after a long press reports longEnded and then canceled, and never tap. The order
    // is part of what is checked.
    EXPECT_EQ(t.layer->hooks, (std::vector<std::string>{"long", "longEnded", "canceled"}));
    // The next touch starts clean.
    EXPECT_TRUE(t.layer->isTapValid());
    UiDriver::press(Vec2(150, 150));
    UiDriver::release(Vec2(150, 150));
    EXPECT_EQ(t.taps, 1);
}

TEST(TapLayer, MovementAddsUpDistancesFromTheStart) {
    // One move of the finger: the absolute x it goes to, the total expected after it, and whether
    // a tap is still possible.
    struct Step {
        float x;
        float movedX;
        bool tapValid;
    };
    struct Case {
        const char* name;
        std::vector<Step> moves;
        int taps;
    } cases[] = {
        {"15 then 30 stays a tap", {{165, 15, true}, {180, 45, true}}, 1},
        {"a third move at 30 makes 75", {{165, 15, true}, {180, 45, true}, {180, 75, false}}, 0},
        {"back and forth adds up", {{190, 40, true}, {150, 40, true}, {160, 50, false}}, 0},
    };
    // Each move adds its distance from the starting x of 150, not from the previous position. So a
    // finger reported at 180 twice adds 30 twice: 15 + 30 + 30 = 75. In the last case 190, 150 and
    // 160 add 40, 0 and 10. A total of 45 is still a tap and 50 is not, so the limit lies between
    // them.
    for (const auto& c : cases) {
        // A new stage for each case, so no total or hook carries over from the one before.
        TapStage t;
        UiDriver::press(Vec2(150, 150));
        for (const Step& m : c.moves) {
            UiDriver::moveTo(Vec2(m.x, 150));
            EXPECT_FLOAT_EQ(t.layer->getMovedX(), m.movedX) << c.name;
            EXPECT_EQ(t.layer->isTapValid(), m.tapValid) << c.name;
        }
        UiDriver::release(Vec2(c.moves.back().x, 150));
        EXPECT_EQ(t.taps, c.taps) << c.name;
        EXPECT_FLOAT_EQ(t.layer->getMovedY(), 0.0f) << c.name;
        // Only a touch that failed as a tap shows the reset: its total was over the limit, and it
        // must be back to 0 with taps allowed again.
        if (c.taps == 0) {
            EXPECT_EQ(t.layer->hooks.back(), "canceled") << c.name;
            EXPECT_TRUE(t.layer->isTapValid()) << "reset for the next touch: " << c.name;
            EXPECT_FLOAT_EQ(t.layer->getMovedX(), 0.0f) << c.name;
        }
    }
}

TEST(TapLayer, RefusesOrCancelsTouchesItShouldNotTake) {
    TapStage t;
    // Begins inside, ends outside (a short move, still a valid tap): cancelled.
    UiDriver::press(Vec2(290, 150));
    UiDriver::moveTo(Vec2(310, 150));
    UiDriver::release(Vec2(310, 150));
    EXPECT_EQ(t.layer->hooks, (std::vector<std::string>{"canceled"}));
    EXPECT_EQ(t.taps, 0);

    EXPECT_FALSE(UiDriver::press(Vec2(50, 50))) << "outside the layer";
    // The holder is hidden, not the layer, so the layer has to check its parents as well as
    // itself.
    t.holder->setVisible(false);
    EXPECT_FALSE(t.layer->hasVisibleParents());
    EXPECT_FALSE(UiDriver::press(Vec2(150, 150))) << "a hidden parent";
    t.holder->setVisible(true);
    t.layer->setTouchEnabledEx(false);
    EXPECT_FALSE(UiDriver::press(Vec2(150, 150)));
    t.layer->setTouchEnabledEx(true);
    EXPECT_TRUE(UiDriver::press(Vec2(150, 150)));
    UiDriver::release(Vec2(150, 150));
    // The refused presses were never released, yet this one counts as a normal tap: a refused
    // touch leaves no state behind.
    EXPECT_EQ(t.taps, 1);
}

TEST(TapLayer, SwallowingDecidesWhetherLayersBelowHearTheTouch) {
    TapStage t;
    // Same size and place as the first layer but added later, so it lies on top and hears the
    // touch first.
    RecordingTapLayer* above = RecordingTapLayer::create();
    above->setContentSize(engine::Size(200, 200));
    above->setPosition(100, 100);
    t.holder->addChild(above);
    UiDriver::tapAt(Vec2(150, 150));
    EXPECT_EQ(above->hooks.size(), 1u);
    EXPECT_EQ(t.taps, 1) << "not swallowing by default";
    // From here the upper layer gets its second tap while the lower one's count stays at 1.
    above->setEnabledSwallowTouches(true);
    UiDriver::tapAt(Vec2(150, 150));
    EXPECT_EQ(above->hooks.size(), 2u);
    EXPECT_EQ(t.taps, 1);
}

TEST(OverlapLayer, SwallowsEveryTouchAndReportsTheEnd) {
    HeadlessStage stage;
    int clicks = 0;
    engine::Button* b = engine::Button::create("button_yellow.png");
    b->setPosition(300, 300);
    b->addClickEventListener([&](engine::Ref*) { ++clicks; });
    stage.scene()->addChild(b);
    OverlapLayer* overlap = OverlapLayer::create();
    std::vector<Vec2> ends;
    overlap->touchEndedCallback = [&](engine::Touch* touch, engine::Event*) {
        ends.push_back(touch->getLocation());
    };
    stage.scene()->addChild(overlap);
    // The overlap takes the touch, so this is true even though the button never hears of it;
    // clicks shows the difference.
    EXPECT_TRUE(UiDriver::tapAt(Vec2(300, 300)));
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], Vec2(300, 300));
    // Blocking lasts only while the layer is in the scene. The same tap reaches the button again
    // straight after.
    overlap->removeFromParent();
    UiDriver::tapAt(Vec2(300, 300));
    EXPECT_EQ(clicks, 1);
}

TEST(TouchEffectLayer, PlaysTheEffectWhereEveryTouchEndsWithoutTakingIt) {
    HeadlessStage stage;
    int clicks = 0;
    engine::Button* b = engine::Button::create("button_yellow.png");
    b->setPosition(300, 300);
    b->addClickEventListener([&](engine::Ref*) { ++clicks; });
    stage.scene()->addChild(b);
    TouchEffectLayer* effects = TouchEffectLayer::create();
    // The high z-order puts the layer over the rest of the scene, so the button's click below
    // proves that it passes touches on.
    stage.scene()->addChild(effects, 100000);
    PartsAnimation* effect = effects->getEffect();
    ASSERT_NE(effect, nullptr);
    engine::Node* ring = effect->getChildByName("ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());

    UiDriver::tapAt(Vec2(310, 290));
    EXPECT_EQ(clicks, 1) << "the button below still gets the tap";
    EXPECT_EQ(effect->getPosition(), Vec2(310, 290));
    // Shown at once, before any frame has run.
    EXPECT_TRUE(ring->isVisible());
    // 4 stage frames are 8 of the effect's 18 timeline frames, so the next touch arrives while the
    // effect is still playing.
    stage.frames(4);
    EXPECT_TRUE(ring->isVisible());
    UiDriver::press(Vec2(100, 900));  // a touch in progress moves nothing yet
    EXPECT_EQ(effect->getPosition(), Vec2(310, 290));
    UiDriver::release(Vec2(100, 900));
    EXPECT_EQ(effect->getPosition(), Vec2(100, 900));
    // There is one effect node, moved and started again for each touch. Without stopping the first
    // run, two actions would be counted here.
    EXPECT_EQ(effect->getNumberOfRunningActions(), 1u) << "a new touch restarts the one effect";
    // 10 stage frames are 20 timeline frames, counted from the restart.
    stage.frames(10);  // past the 18 frames of the effect
    EXPECT_FALSE(ring->isVisible());
    EXPECT_EQ(effect->getNumberOfRunningActions(), 0u);
}
