// Touch behaviour of the widgets on the headless backend: looks, enabled and bright states,
// hit tests under scale and clipping, and touches handed from buttons to scroll views.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

using engine::Button;
using engine::Vec2;
using Type = engine::Widget::TouchEventType;

namespace {

// Logs the touch events and counts the clicks of one button. Its callbacks capture this, so it
// must not move or go away while the button can still be touched.
struct Recorder {
    std::vector<Type> events;
    int clicks = 0;
    void attach(Button* b) {
        b->addTouchEventListener([this](engine::Ref*, Type t) { events.push_back(t); });
        b->addClickEventListener([this](engine::Ref*) { ++clicks; });
    }
};

// A 200 x 80 button centred at (x, y).
Button* makeButton(engine::Node* parent, float x, float y) {
    // The pictures are given in the order normal, pressed, disabled, which the look tests below
    // rely on.
    Button* b = Button::create("button_yellow.png", "button_blue.png", "button_red.png");
    b->setPosition(x, y);
    parent->addChild(b);
    return b;
}

}  // namespace

TEST(ButtonTouch, LooksFollowPressBrightAndEnabled) {
    HeadlessStage stage;
    Button* b = makeButton(stage.scene(), 300, 300);
    b->setPressedActionEnabled(true);
    EXPECT_EQ(b->getCurrentPicture(), "button_yellow.png");
    ASSERT_TRUE(UiDriver::press(Vec2(300, 300)));
    EXPECT_EQ(b->getCurrentPicture(), "button_blue.png");
    // The zoom is applied to the renderer and read from there; it must return to 1 when the touch
    // slides off.
    EXPECT_FLOAT_EQ(b->getRendererZoom(), 1.0f + Button::kDefaultZoomScale);
    // Sliding off the button shows it released; back on, pressed again.
    UiDriver::moveTo(Vec2(600, 300));
    EXPECT_EQ(b->getLook(), Button::Look::NORMAL);
    EXPECT_FLOAT_EQ(b->getRendererZoom(), 1.0f);
    // The button spans x 200..400, so 310 is inside again while the same touch is still down.
    UiDriver::moveTo(Vec2(310, 300));
    EXPECT_EQ(b->getLook(), Button::Look::PRESSED);
    UiDriver::release(Vec2(310, 300));
    EXPECT_EQ(b->getLook(), Button::Look::NORMAL);

    // Brightness changes the look alone, while setEnabled decides whether touches are taken; the
    // two halves that follow keep them apart.
    b->setBright(false);
    EXPECT_EQ(b->getCurrentPicture(), "button_red.png");
    Recorder r;
    r.attach(b);
    EXPECT_TRUE(UiDriver::tapAt(Vec2(300, 300))) << "a button that is not bright still takes taps";
    EXPECT_EQ(r.clicks, 1);
    EXPECT_EQ(b->getLook(), Button::Look::DISABLED) << "and keeps its dark look after the tap";

    // Brightness is restored first, so the disabled look checked next can come only from
    // setEnabled.
    b->setBright(true);
    b->setEnabled(false);
    EXPECT_EQ(b->getLook(), Button::Look::DISABLED);
    EXPECT_FALSE(UiDriver::tapAt(Vec2(300, 300)));
    // The count is still 1, left from the tap on the button that was not bright.
    EXPECT_EQ(r.clicks, 1);
}

TEST(ButtonTouch, EndingOutsideCancelsInsteadOfClicking) {
    HeadlessStage stage;
    Button* b = makeButton(stage.scene(), 300, 300);
    Recorder r;
    r.attach(b);
    UiDriver::press(Vec2(300, 300));
    UiDriver::moveTo(Vec2(300, 500));
    UiDriver::release(Vec2(300, 500));
    // A release outside reports CANCELED in place of ENDED, and no click follows.
    EXPECT_EQ(r.events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
    EXPECT_EQ(r.clicks, 0);
    // Leaving and coming back before the end is a click.
    UiDriver::press(Vec2(300, 300));
    UiDriver::moveTo(Vec2(300, 500));
    UiDriver::moveTo(Vec2(300, 310));
    // Where the touch ends decides, not where it has been: y 310 lies within the button's
    // 260..340.
    UiDriver::release(Vec2(300, 310));
    EXPECT_EQ(r.events.back(), Type::ENDED);
    EXPECT_EQ(r.clicks, 1);
}

TEST(ButtonTouch, HitTestFollowsScaleParentsAndClipping) {
    HeadlessStage stage;
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 100);
    holder->setScale(2.0f);
    stage.scene()->addChild(holder);
    // The holder's scale applies to the child's position as well: 100 + 2 x 100 = 300. The button
    // covers x 100..500 and y 220..380 in the world, so (110, 230) is just inside and (90, 300)
    // just outside.
    Button* scaled = makeButton(holder, 100, 100);  // world centre (300, 300), 400 x 160
    struct Case {
        Vec2 point;
        bool hit;
    } cases[] = {
        {{300, 300}, true}, {{110, 230}, true}, {{490, 370}, true}, {{90, 300}, false}, {{300, 390}, false}};
    for (const auto& c : cases) {
        // The bare hit test and a full tap through the dispatcher must agree on each point.
        EXPECT_EQ(scaled->hitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
        EXPECT_EQ(UiDriver::tapAt(c.point), c.hit) << c.point.x << "," << c.point.y;
    }

    // A button half outside a clipping node takes touches only on its visible half.
    engine::ClippingNode* clip = engine::ClippingNode::create();
    clip->setContentSize(engine::Size(200, 200));
    clip->setPosition(500, 700);
    stage.scene()->addChild(clip);
    // In the world the clip covers x 500..700 and the button x 600..800, so a tap at 650 lies in
    // both and one at 750 in the button alone.
    Button* half = makeButton(clip, 200, 100);  // spans x 100..300 of the clip's 0..200
    Recorder r;
    r.attach(half);
    EXPECT_TRUE(UiDriver::tapAt(Vec2(650, 800)));
    EXPECT_FALSE(UiDriver::tapAt(Vec2(750, 800))) << "drawn there, but clipped away";
    EXPECT_EQ(r.clicks, 1);

    // The same holds for a clipping panel, and not for a panel that does not clip.
    engine::Panel* panel = engine::Panel::create();
    panel->setContentSize(engine::Size(200, 200));
    panel->setPosition(0, 900);
    stage.scene()->addChild(panel);
    // The button covers world x 100..300 and the panel ends at 200, so the tap at 250 tells
    // whether clipping is applied.
    Button* inPanel = makeButton(panel, 200, 100);
    EXPECT_TRUE(UiDriver::tapAt(Vec2(250, 1000)));
    panel->setClippingEnabled(true);
    EXPECT_FALSE(UiDriver::tapAt(Vec2(250, 1000)));
    (void)inPanel;
}

TEST(ButtonTouch, HiddenAncestorsAndRemovedButtonsTakeNothing) {
    HeadlessStage stage;
    engine::Node* holder = engine::Node::create();
    stage.scene()->addChild(holder);
    Button* b = makeButton(holder, 300, 300);
    // The button's own visible flag is untouched, so refusing the tap needs a look at its
    // ancestors.
    holder->setVisible(false);
    EXPECT_FALSE(UiDriver::tapAt(Vec2(300, 300)));
    holder->setVisible(true);
    EXPECT_TRUE(UiDriver::tapAt(Vec2(300, 300)));
    // The parent's reference goes with the removal, so this extra one keeps the button alive until
    // it is added back; the release below balances it.
    b->retain();
    b->removeFromParent();
    EXPECT_FALSE(UiDriver::tapAt(Vec2(300, 300)));
    holder->addChild(b);  // added back after a cleanup, it listens again
    b->release();
    EXPECT_TRUE(UiDriver::tapAt(Vec2(300, 300)));
}

TEST(ScrollViewTouch, DraggingOverAButtonScrollsAndCancelsThePress) {
    HeadlessStage stage;
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize(engine::Size(400, 400));
    view->setInnerContainerSize(engine::Size(400, 1000));
    stage.scene()->addChild(view);
    view->jumpToTop();
    // The top of the container lines up with the top of the view: 400 - 1000 = -600.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600.0f);
    Button* b = makeButton(view, 200, 900);  // inner (200, 900) = world (200, 300)
    Recorder r;
    r.attach(b);

    UiDriver::press(Vec2(200, 300));
    UiDriver::moveTo(Vec2(200, 305));  // under the drag threshold: still a press
    EXPECT_TRUE(b->isHighlighted());
    // Forty points from the press is past the threshold, so the view takes the touch over and the
    // button loses its press.
    UiDriver::moveTo(Vec2(200, 340));
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_TRUE(view->isDragging());
    UiDriver::release(Vec2(200, 340));
    EXPECT_EQ(r.clicks, 0);
    // The button learns of the takeover through CANCELED, so the release over it cannot count as a
    // click.
    EXPECT_EQ(r.events.back(), Type::CANCELED);
    // The drag moved the container by the movement after the threshold (335 -> 340 counts from 305).
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600.0f + 35.0f);

    // Dragging past the end stops at it.
    UiDriver::press(Vec2(100, 100));
    // The container stands at -565 here, so 800 points of drag would carry it to 235 if it did not
    // stop at 0.
    UiDriver::moveTo(Vec2(100, 900));
    UiDriver::release(Vec2(100, 900));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
}

TEST(PageViewTouch, SwipesTurnOnePageAndShortDragsSpringBack) {
    HeadlessStage stage;
    engine::PageView* pages = engine::PageView::create();
    pages->setContentSize(engine::Size(400, 300));
    for (int i = 0; i < 3; ++i) pages->addPage(engine::Panel::create());
    stage.scene()->addChild(pages);
    int turns = 0;
    pages->addPageEventListener([&](engine::Ref*, engine::PageView::EventType) { ++turns; });
    // Moves in two steps, through the midpoint, and then runs half a second so that the page has
    // come to rest before its position is read.
    auto swipe = [&](float fromX, float toX) {
        UiDriver::press(Vec2(fromX, 150));
        UiDriver::moveTo(Vec2((fromX + toX) / 2, 150));
        UiDriver::moveTo(Vec2(toX, 150));
        UiDriver::release(Vec2(toX, 150));
        stage.seconds(0.5);
    };
    swipe(300, 100);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    // Pages are as wide as the view, so page 1 puts the container at -400.
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400.0f);
    // The limit is 0.15 x 400 = 60 points, so the page springs back.
    swipe(300, 260);  // 40 points: less than 15 % of the width
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400.0f);
    swipe(100, 350);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    swipe(100, 350);  // nothing before the first page
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    // Two of the four swipes changed the page; the short drag and the one before the first page
    // must not be reported.
    EXPECT_EQ(turns, 2);
}

TEST(SliderTouch, TouchAndDragSetThePercentage) {
    HeadlessStage stage;
    engine::Slider* s = engine::Slider::create();
    ASSERT_TRUE(s->loadBarTexture("button_yellow.png"));  // 200 wide
    s->setPosition(300, 300);
    stage.scene()->addChild(s);
    int changes = 0;
    s->addEventListener([&](engine::Ref*, engine::Slider::EventType) { ++changes; });
    // The bar is centred on 300 and covers x 200..400, so (250 - 200) / 200 gives 25 %.
    UiDriver::press(Vec2(250, 300));  // a quarter of the bar
    EXPECT_EQ(s->getPercent(), 25);
    UiDriver::moveTo(Vec2(500, 300));  // past the end
    EXPECT_EQ(s->getPercent(), 100);
    UiDriver::release(Vec2(500, 300));
    // The press and the move count one change each; the release adds none.
    EXPECT_EQ(changes, 2);
    // The ball's position is in the slider's own space, where the full bar ends at 200.
    EXPECT_FLOAT_EQ(s->getBallRenderer()->getPositionX(), 200.0f);
}
