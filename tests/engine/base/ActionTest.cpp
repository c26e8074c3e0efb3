/*
 * Plays actions on nodes of a test scene and checks what they have done after a known number of
 * frames. A test typically hands an action to a node with runAction, steps the engine with frames,
 * then reads the node's state or a list filled by callbacks. One frame is 1/30 s, so 0.1 s takes
 * three frames at normal speed, and the expected values follow from that. Callbacks write to
 * locals of the test by reference, so they may fire only while the test body is still running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"

using namespace engine;

namespace {

class ActionTest : public engine_test::EngineFixture {
protected:
    // The scheduler belongs to the single Director, so a time scale set through it holds for later
    // nodes too, until it is set again.
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
};

// One property of a node read after each frame.
using Probe = std::function<float(const Node*)>;
const Probe kX = [](const Node* n) { return n->getPositionX(); };
const Probe kY = [](const Node* n) { return n->getPositionY(); };
const Probe kScaleX = [](const Node* n) { return n->getScaleX(); };
const Probe kOpacity = [](const Node* n) { return static_cast<float>(n->getOpacity()); };
const Probe kRed = [](const Node* n) { return static_cast<float>(n->getColor().r); };

// Runs each row on a new node and compares one property after every frame, so a wrong step in the
// middle shows as well as a wrong end.
TEST_F(ActionTest, IntervalActionsAdvanceFrameByFrame) {
    struct Case {
        std::string what;
        std::function<Action*()> make;
        Probe probe;
        float timeScale;
        // Entries past the end of an action check that the final value stays: MoveBy over 0.1 s
        // expects 30 on frame 3 and again on frame 4.
        std::vector<float> expected;  // after frames 1, 2, ...
        float startScale = 1.0f;
    };
    // Values follow from the share t of the duration that has passed. ScaleTo over 0.15 s has t =
    // 0.2222 on frame 1, and 0.2222 * 1.03 = 0.22889; frame 5 would overshoot, so it stops at
    // 1.03. A jump adds 40 * 4 * f * (1 - f), where f is the share of the current hop, which is
    // 35.5556 at one third and at two thirds. EaseIn raises t to the rate, so 90 * (1/3)^2 = 10 on
    // frame 1; EaseOut raises it to 1 / rate, here a square root.
    const std::vector<Case> cases = {
        {"MoveBy 0.1 s", [] { return MoveBy::create(0.1f, Vec2(30, 0)); }, kX, 1.0f, {10, 20, 30, 30}},
        {"MoveTo 0.1 s from x 0",
         [] { return MoveTo::create(0.1f, Vec2(-60, 0)); },
         kX,
         1.0f,
         {-20, -40, -60}},
        {"MoveBy at double speed",
         [] { return MoveBy::create(0.2f, Vec2(60, 0)); },
         kX,
         2.0f,
         {20, 40, 60, 60}},
        {"MoveBy at half speed",
         [] { return MoveBy::create(0.1f, Vec2(60, 0)); },
         kX,
         0.5f,
         {10, 20, 30, 40, 50, 60, 60}},
        {"ScaleTo 1.03 in 0.15 s from 0 (popup opening)",
         [] { return ScaleTo::create(0.15f, 1.03f); },
         kScaleX,
         1.0f,
         {0.22889f, 0.45778f, 0.68667f, 0.91556f, 1.03f, 1.03f},
         0.0f},
        {"ScaleBy 2 from 0.5",
         [] { return ScaleBy::create(0.1f, 2.0f); },
         kScaleX,
         1.0f,
         {0.6667f, 0.8333f, 1.0f},
         0.5f},
        {"FadeOut 0.1 s", [] { return FadeOut::create(0.1f); }, kOpacity, 1.0f, {170, 85, 0}},
        {"FadeTo 51 in 0.1 s", [] { return FadeTo::create(0.1f, 51); }, kOpacity, 1.0f, {187, 119, 51}},
        {"TintTo red 0 in 0.1 s", [] { return TintTo::create(0.1f, 0, 255, 255); }, kRed, 1.0f, {170, 85, 0}},
        {"JumpBy one hop of 40",
         [] { return JumpBy::create(0.1f, Vec2(0, 0), 40.0f, 1); },
         kY,
         1.0f,
         {35.5556f, 35.5556f, 0}},
        {"JumpTo lands exactly",
         [] { return JumpTo::create(0.1f, Vec2(0, 90), 40.0f, 2); },
         kY,
         1.0f,
         {30 + 35.5556f, 60 + 35.5556f, 90}},
        {"EaseIn rate 2",
         [] { return EaseIn::create(MoveBy::create(0.1f, Vec2(90, 0)), 2.0f); },
         kX,
         1.0f,
         {10, 40, 90}},
        {"EaseOut rate 2",
         [] { return EaseOut::create(MoveBy::create(0.1f, Vec2(90, 0)), 2.0f); },
         kX,
         1.0f,
         {90 * std::sqrt(1.0f / 3), 90 * std::sqrt(2.0f / 3), 90}},
        {"Sequence of two moves",
         [] {
             // The second move is relative to the x of 30 reached on frame 3, so frame 4 shows 20
             // and frame 6 is back at 0.
             return Sequence::create(MoveBy::create(0.1f, Vec2(30, 0)), MoveBy::create(0.1f, Vec2(-30, 0)));
         },
         kX,
         1.0f,
         {10, 20, 30, 20, 10, 0, 0}},
        {"Spawn ends with its longest child",
         [] { return Spawn::create(MoveBy::create(0.1f, Vec2(30, 0)), FadeOut::create(0.2f)); },
         kX,
         1.0f,
         {10, 20, 30, 30}},
        {"Repeat three times",
         [] { return Repeat::create(MoveBy::create(0.1f, Vec2(30, 0)), 3); },
         kX,
         1.0f,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 90}},
        {"RepeatForever keeps going",
         [] { return RepeatForever::create(MoveBy::create(0.1f, Vec2(30, 0))); },
         kX,
         1.0f,
         {10, 20, 30, 40, 50, 60, 70}},
        {"DelayTime changes nothing", [] { return DelayTime::create(0.1f); }, kX, 1.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Node* node = addNode(scene_, "node");
        // The start scale has to be set before the action runs, because ScaleTo and ScaleBy work
        // from the scale they find on the node.
        node->setScale(c.startScale);
        scheduler()->setTimeScale(c.timeScale);
        node->runAction(c.make());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            frames(1);
            EXPECT_NEAR(c.probe(node), c.expected[i], 0.01f) << c.what << " after frame " << i + 1;
        }
        // An action may still be running here, as RepeatForever is, and removing the node keeps it
        // out of the next case.
        node->removeFromParent();
    }
}

// A callback fires on the first frame whose scaled time reaches its place in the sequence. At
// double speed a frame counts 1/15 s: 0.1 s is passed on frame 2 (0.133 s) and 0.2 s is reached on
// frame 3. That second result needs the surplus of the first delay to count towards the second
// one; a delay starting afresh on frame 2 would end on frame 4.
TEST_F(ActionTest, CallFuncInASequenceFiresOnceOnTheFrameItsTimeIsReached) {
    struct Case {
        std::string what;
        float timeScale;
        std::vector<int> expected;  // frames of the two callbacks
    };
    const std::vector<Case> cases = {
        {"normal speed", 1.0f, {3, 6}},
        {"double speed", 2.0f, {2, 3}},
        {"half speed", 0.5f, {6, 12}},
    };
    for (const Case& c : cases) {
        Node* node = addNode(scene_, "node");
        scheduler()->setTimeScale(c.timeScale);
        std::vector<int> fired;
        int frame = 0;
        node->runAction(
            Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { fired.push_back(frame); }),
                             DelayTime::create(0.1f), CallFunc::create([&] { fired.push_back(frame); })));
        // The callbacks hold frame by reference and so record the frame being run. The loop goes
        // on past 12, the latest expected frame, so that a repeated firing would show up in the
        // list.
        for (frame = 1; frame <= 14; ++frame) frames(1);
        EXPECT_EQ(fired, c.expected) << c.what;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

// runAction only registers an action, even one without duration; its effect comes with the next
// frame. Both instants of the sequence then run in that same frame, which makes two calls in all.
TEST_F(ActionTest, InstantsRunOnTheFirstFrameNotAtRunAction) {
    Node* node = addNode(scene_, "node");
    int calls = 0;
    node->runAction(CallFunc::create([&calls] { ++calls; }));
    node->runAction(Sequence::create(Hide::create(), CallFunc::create([&calls] { ++calls; })));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    // Further frames show that finished instants do not fire again.
    frames(3);
    EXPECT_EQ(calls, 2);
}

// The sequence starts its runs at 0, 0.1 and 0.2 s, so its callback fires on frames 1, 3 and 6: a
// new run begins on the very frame the previous one ends. A bare callback takes no time, so both
// of its repeats fall on frame 1.
TEST_F(ActionTest, RepeatedCallbacksFireOncePerRun) {
    Node* node = addNode(scene_, "node");
    std::vector<int> fired;
    int frame = 0;
    node->runAction(Repeat::create(
        Sequence::create(CallFunc::create([&] { fired.push_back(frame); }), DelayTime::create(0.1f)), 3));
    // Adding 100 tells the entries of this action apart from those of the sequence above.
    node->runAction(Repeat::create(CallFunc::create([&] { fired.push_back(100 + frame); }), 2));
    for (frame = 1; frame <= 12; ++frame) frames(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 101, 101, 3, 6}));
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextLoop) {
    Node* node = addNode(scene_, "node");
    std::vector<int> fired;
    int frame = 0;
    // 0.05 s does not divide into 1/30 s frames; the loop must not drift.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { fired.push_back(frame); }))));
    for (frame = 1; frame <= 12; ++frame) frames(1);
    // The loop ends at multiples of 0.05 s: frame 2 is at 0.067 s, frame 3 at 0.1 s, frame 5 at
    // 0.167 s for 0.15 s. Starting each loop from zero on the frame it ended would give 2, 4, 6
    // and so on.
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 5, 6, 8, 9, 11, 12}));
}

// On frame 3 the fade ends and RemoveSelf drops the last reference to the node while its own
// sequence is being stepped. The node pointer must not be used after that, so the check looks the
// node up by name.
TEST_F(ActionTest, RemoveSelfEndsTheNodeAndItsSequence) {
    Node* node = addNode(scene_, "node");
    frames(1);  // the parent holds the only reference now
    int after = 0;
    node->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&after] { ++after; })));
    // This endless action sits on the same node, so stepping must also cope with a target that
    // vanishes while other actions of it are unfinished; the last two frames would step it if it
    // were still registered.
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    frames(3);
    EXPECT_EQ(scene_->getChildByName("node"), nullptr);
    EXPECT_EQ(after, 0) << "nothing of a sequence runs after it removed its node";
    frames(2);
}

// Both sequences of the node are due on frame 3. The first one removes the node, so the second
// must not fire even though its time has come in the same frame. The other node keeps moving 10
// per frame and reaches 60 after six frames, so the removal does not disturb its neighbours.
TEST_F(ActionTest, ACallbackMayRemoveItsNodeAndOtherActionsOfIt) {
    Node* node = addNode(scene_, "node");
    Node* other = addNode(scene_, "other");
    frames(1);
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([node] { node->removeFromParent(); })));
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([] { FAIL() << "ran after removal"; })));
    other->runAction(MoveBy::create(0.2f, Vec2(60, 0)));
    frames(6);
    EXPECT_NEAR(other->getPositionX(), 60.0f, 1e-3f);
}

TEST_F(ActionTest, TargetsStepInTheOrderTheyGotActionsAndChangesWaitForTheNextFrame) {
    Node* a = addNode(scene_, "a");
    Node* b = addNode(scene_, "b");
    Node* c = addNode(scene_, "c");
    std::vector<std::string> order;
    auto note = [&order](const char* what) { return CallFunc::create([&order, what] { order.push_back(what); }); };
    // Long actions keep each target's place in the order.
    for (Node* n : {a, b, c}) n->runAction(DelayTime::create(10.0f));
    a->runAction(note("a"));
    b->runAction(note("b"));
    c->runAction(note("c"));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    // Emptied outside a frame, a target starts again at the end of the order.
    a->stopAllActions();
    a->runAction(DelayTime::create(10.0f));
    a->runAction(note("a"));
    // After a was emptied the order is b, c, a. This callback runs first, so the pending note of c
    // is dropped before its turn, a still runs, and b2 comes only in the following frame.
    b->runAction(CallFunc::create([&] {
        order.push_back("b stops c, gives b another");
        c->stopAllActions();
        b->runAction(note("b2"));
    }));
    c->runAction(note("c"));
    order.clear();
    frames(1);
    // During a frame a removed action is not stepped and an added one waits for the next frame.
    EXPECT_EQ(order, (std::vector<std::string>{"b stops c, gives b another", "a"}));
    order.clear();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b2"}));
    EXPECT_EQ(c->getNumberOfRunningActions(), 0u);
    // What is left on b is its long delay; the callback and both notes have finished.
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
}

// Two actions share tag 7 to show the difference between the calls: getActionByTag and
// stopActionByTag take the first one added, while stopAllActionsByTag takes whatever still has the
// tag.
TEST_F(ActionTest, TagsFindAndStopActions) {
    Node* node = addNode(scene_, "node");
    Action* move = MoveBy::create(0.1f, Vec2(30, 0));
    move->setTag(7);
    Action* fade = FadeOut::create(0.1f);
    fade->setTag(7);
    Action* other = DelayTime::create(1.0f);
    node->runAction(move);
    node->runAction(fade);
    node->runAction(other);
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), fade);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The actions were stopped before any frame ran, so position and opacity must still have their
    // starting values.
    frames(3);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getOpacity(), 255);
}

// Held time is lost rather than caught up: the move shows 10 after one frame, stays there for
// three paused frames, and needs two more to reach 30.
TEST_F(ActionTest, PausedOrOffStageNodesHoldTheirActions) {
    Node* node = addNode(scene_, "node");
    node->runAction(MoveBy::create(0.1f, Vec2(30, 0)));
    frames(1);
    node->pause();
    frames(3);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    node->resume();
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);

    // The RefPtr keeps this node alive while it has no parent, since frames would otherwise
    // release it. Its action starts from 0 once the node joins the running scene.
    RefPtr<Node> offStage(Node::create());
    offStage->runAction(MoveBy::create(0.1f, Vec2(30, 0)));
    frames(3);
    EXPECT_EQ(offStage->getPositionX(), 0.0f);
    scene_->addChild(offStage.get());
    frames(3);
    EXPECT_NEAR(offStage->getPositionX(), 30.0f, 1e-3f);
}

// runAction returns the action it accepted, or null when it refuses one that is null or already
// running on another node.
TEST_F(ActionTest, AnActionRunsOnOneNodeAtATime) {
    Node* a = addNode(scene_, "a");
    Node* b = addNode(scene_, "b");
    Action* move = MoveBy::create(0.1f, Vec2(30, 0));
    EXPECT_EQ(a->runAction(move), move);
    EXPECT_EQ(b->runAction(move), nullptr);
    EXPECT_EQ(b->runAction(nullptr), nullptr);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

// The clone has its own progress and target but carries the same callback, so the shared counter
// reaches 2.
TEST_F(ActionTest, ClonesRunIndependently) {
    Node* a = addNode(scene_, "a");
    Node* b = addNode(scene_, "b");
    int calls = 0;
    auto* original =
        Sequence::create(MoveBy::create(0.1f, Vec2(30, 0)), CallFunc::create([&calls] { ++calls; }));
    a->runAction(original);
    b->runAction(original->clone());
    frames(3);
    EXPECT_NEAR(a->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(b->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionTest, BadArgumentsGiveNoAction) {
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(MoveBy::create(0.1f, Vec2()), 0.0f), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2.0f), nullptr);
    // A null among the members is skipped and the rest kept, so the duration is 0.1 + 0.1 s.
    Sequence* withHole = Sequence::create(DelayTime::create(0.1f), static_cast<FiniteTimeAction*>(nullptr),
                                          DelayTime::create(0.1f));
    EXPECT_NEAR(withHole->getDuration(), 0.2f, 1e-6f);
}

TEST_F(ActionTest, AHoleInAGroupIsLoggedWhereTheGroupIsMade) {
    std::vector<std::string> errors;
    const Log::Sink previous = Log::setSink([&](Log::Level level, const std::string& line) {
        if (level == Log::Level::Error) errors.push_back(line);
    });
    auto* hole = static_cast<FiniteTimeAction*>(nullptr);
    Sequence::create(DelayTime::create(0.1f), hole);
    Spawn* spawn = Spawn::create(hole, DelayTime::create(0.2f), hole);
    // The sink captures the local list, so the previous one is put back before the ASSERT below,
    // which can leave the test early.
    Log::setSink(previous);
    EXPECT_NEAR(spawn->getDuration(), 0.2f, 1e-6f);
    // One error per null member: one from the sequence and two from the spawn.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Sequence.cpp function:create"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Spawn.cpp function:create"), std::string::npos) << errors[1];
}

}  // namespace
