/*
 * Checks that the headless backend advances the engine in whole fixed steps of 1/30 second without
 * a display. It covers how a duration becomes a number of steps, how a run ends early, what a
 * stopped loop still counts, and that input can be injected before a frame. The last test replays
 * a scene and expects exactly the same numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/Actions.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Scheduler.h"

using namespace engine;

namespace {

class HeadlessBackendTest : public engine_test::EngineFixture {};

TEST_F(HeadlessBackendTest, RunsWholeStepsOfTheAnimationInterval) {
    struct Case {
        double seconds;
        long steps;
    };
    // Partial steps are dropped: 0.05 s is 1.5 steps and runs 1. Zero and negative durations run
    // none.
    for (const Case& c :
         std::vector<Case>{{1.0, 30}, {0.1, 3}, {0.05, 1}, {10.0, 300}, {0.0, 0}, {-1.0, 0}}) {
        HeadlessBackend::RunResult r = backend_->runSeconds(c.seconds);
        EXPECT_EQ(r.steps, c.steps) << c.seconds;
        EXPECT_NEAR(r.simulatedSeconds, c.steps / 30.0, 1e-9) << c.seconds;
        EXPECT_FALSE(r.ended);
    }
    // The totals add up over all the runs above: 30 + 3 + 1 + 300 = 334.
    EXPECT_EQ(backend_->getTotalSteps(), 334);
    EXPECT_EQ(backend_->getDrawnFrames(), 334);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 334u);
}

TEST_F(HeadlessBackendTest, StopsWhenTheGameEnds) {
    Node* node = addNode(scene_, "node");
    node->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([] { Director::getInstance()->end(); })));
    HeadlessBackend::RunResult r = backend_->runSeconds(60.0);
    EXPECT_TRUE(r.ended);
    // Half a second is 15 steps at 30 per second, and the step in which the game ends is counted.
    EXPECT_EQ(r.steps, 15);
    EXPECT_EQ(backend_->runFrames(5).steps, 0);
}

TEST_F(HeadlessBackendTest, TheStepCallbackInjectsInputBeforeEachFrame) {
    Node* pad = addNode(scene_, "pad");
    std::vector<std::string> log;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&log](Touch*, Event*) {
        log.push_back("tap at " + std::to_string(Director::getInstance()->getTotalFrames()));
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, pad);
    backend_->runFrames(6, [](long step) {
        if (step % 3 == 0) Director::getInstance()->getEventDispatcher()->tap(Vec2(5, 5));
        // Steps 0 to 3 have run their frames by now, which makes the total 4.
        if (step == 4) Director::getInstance()->end();
    });
    EXPECT_EQ(log, (std::vector<std::string>{"tap at 0", "tap at 3"}));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 4u) << "ending in the callback skips that frame";
}

// Steps pass as usual while animation is stopped, but no frame is counted or drawn, so a timed run
// cannot hang.
TEST_F(HeadlessBackendTest, AStoppedLoopStillLetsTheRunFinish) {
    Director::getInstance()->stopAnimation();
    HeadlessBackend::RunResult r = backend_->runSeconds(1.0);
    EXPECT_EQ(r.steps, 30);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_EQ(backend_->getDrawnFrames(), 0);
}

TEST_F(HeadlessBackendTest, IdenticalRunsGiveIdenticalResults) {
    auto play = [this]() {
        // Everything is rebuilt in the order the fixture's set-up uses, and stored in its members
        // so that the tear-down cleans up the last run.
        Director::getInstance()->reset();
        backend_ = std::make_unique<HeadlessBackend>();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        Node* node = addNode(scene_, "node");
        std::vector<float> trace;
        node->runAction(RepeatForever::create(Sequence::create(
            EaseOut::create(JumpBy::create(0.37f, Vec2(13, 0), 20, 2), 1.7f), DelayTime::create(0.11f))));
        Director::getInstance()->getScheduler()->setTimeScale(1.3f);
        backend_->runFrames(
            200, [&](long) { trace.push_back(node->getPositionX() * 1000 + node->getPositionY()); });
        return trace;
    };
    // The floats are compared without tolerance, so any state carried over from the first run
    // would show.
    std::vector<float> first = play();
    EXPECT_EQ(first, play());
}

}  // namespace
