/*
 * Checks how the Director fits the design area to a frame, in what order a frame does its work,
 * and how scenes, settings and shutdown behave. The tests change the one shared Director, step it
 * with frames or mainLoop, and read back its getters or a log written by callbacks. Objects handed
 * to it by pointer, such as a backend, have to be detached before they go out of scope. Queued
 * main-thread tasks are shared state too, so tests that count or log them drain the queue first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Backend.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/Layer.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/MainThreadQueue.h"

using namespace engine;

namespace {

class DirectorTest : public engine_test::EngineFixture {};

// NO_BORDER takes the larger of the two frame-to-design ratios and crops the rest; SHOW_ALL takes
// the smaller and leaves bars. For a 320x568 frame the ratios are 0.376 and 0.5, so the scale is
// 0.5, 320 / 0.5 = 640 design columns are visible, and they start at (852 - 640) / 2 = 106.
TEST(ResolutionPolicyTest, FitsTheDesignAreaIntoTheFrame) {
    using Kind = ResolutionPolicy::Kind;
    struct Case {
        std::string what;
        Size frame;
        Kind kind;
        float scale;
        Size visible;
        Vec2 origin;
        // The viewport is in frame pixels, while visible and origin are in design units. It covers
        // the whole scaled design, so cropping gives a negative origin: (320 - 426) / 2 = -53.
        Rect viewport;
    };
    const Size design(852, 1136);
    const std::vector<Case> cases = {
        {"narrow phone crops the sides",
         {640, 1136},
         Kind::NO_BORDER,
         1.0f,
         {640, 1136},
         {106, 0},
         Rect(-106, 0, 852, 1136)},
        {"half-size narrow frame",
         {320, 568},
         Kind::NO_BORDER,
         0.5f,
         {640, 1136},
         {106, 0},
         Rect(-53, 0, 426, 568)},
        {"wide frame crops top and bottom",
         {852, 852},
         Kind::NO_BORDER,
         1.0f,
         {852, 852},
         {0, 142},
         Rect(0, -142, 852, 1136)},
        {"exact design", {852, 1136}, Kind::NO_BORDER, 1.0f, {852, 1136}, {0, 0}, Rect(0, 0, 852, 1136)},
        {"show all letterboxes",
         {640, 1136},
         Kind::SHOW_ALL,
         640.0f / 852.0f,
         {852, 1136},
         {0, 0},
         Rect(0, (1136 - 1136 * 640.0f / 852.0f) / 2, 640, 1136 * 640.0f / 852.0f)},
    };
    for (const Case& c : cases) {
        ResolutionPolicy::Fit fit = ResolutionPolicy::compute(c.frame, design, c.kind);
        EXPECT_NEAR(fit.scaleX, c.scale, 1e-5f) << c.what;
        EXPECT_NEAR(fit.scaleY, c.scale, 1e-5f) << c.what;
        EXPECT_NEAR(fit.visibleSize.width, c.visible.width, 1e-3f) << c.what;
        EXPECT_NEAR(fit.visibleSize.height, c.visible.height, 1e-3f) << c.what;
        EXPECT_TRUE(fit.visibleOrigin.fuzzyEquals(c.origin, 1e-3f)) << c.what;
        EXPECT_TRUE(fit.viewport.origin.fuzzyEquals(c.viewport.origin, 1e-3f)) << c.what;
        EXPECT_NEAR(fit.viewport.size.width, c.viewport.size.width, 1e-3f) << c.what;
    }
    // EXACT_FIT scales each axis by itself: 426 / 852 = 0.5 across and 1136 / 1136 = 1 upwards.
    ResolutionPolicy::Fit stretched = ResolutionPolicy::compute({426, 1136}, design, Kind::EXACT_FIT);
    EXPECT_NEAR(stretched.scaleX, 0.5f, 1e-6f);
    EXPECT_NEAR(stretched.scaleY, 1.0f, 1e-6f);
    // An empty frame has no usable ratio; the result then reports the full design size as visible.
    ResolutionPolicy::Fit degenerate = ResolutionPolicy::compute({0, 0}, design, Kind::NO_BORDER);
    EXPECT_EQ(degenerate.visibleSize, design);
}

TEST_F(DirectorTest, DefaultsShowTheCentral640ColumnsOfTheDesign) {
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getWinSize(), Size(852, 1136));
    EXPECT_EQ(d->getFrameSize(), Size(640, 1136));
    EXPECT_EQ(d->getVisibleSize(), Size(640, 1136));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2(106, 0));
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_EQ(scene_->getContentSize(), Size(852, 1136));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(852, 1136));
}

// Frame pixels count down from the top, design points up from the bottom. In the 320x568 frame,
// pixel (160, 284) divided by the scale 0.5 is (320, 568), which becomes x = 106 + 320 = 426 and y
// = 1136 - 568 = 568.
TEST_F(DirectorTest, FramePixelsMapToDesignPoints) {
    Director* d = Director::getInstance();
    struct Case {
        Size frame;
        Vec2 pixel;  // from the top-left
        Vec2 design;
    };
    for (const Case& c : std::vector<Case>{{{640, 1136}, {0, 0}, {106, 1136}},
                                           {{640, 1136}, {320, 568}, {426, 568}},
                                           {{640, 1136}, {639, 1136}, {745, 0}},
                                           {{320, 568}, {160, 284}, {426, 568}}}) {
        d->setFrameSize(c.frame);
        EXPECT_TRUE(d->convertFramePointToDesign(c.pixel).fuzzyEquals(c.design, 1e-3f))
            << c.pixel.x << "," << c.pixel.y;
    }
}

// Records the backend hooks and what had happened in the frame before each.
class RecordingBackend : public Backend {
public:
    explicit RecordingBackend(std::vector<std::string>* log) : log_(log) {}
    void beginFrame() override { log_->push_back("begin"); }
    void drawScene(Scene* scene) override {
        log_->push_back(scene ? "draw " + scene->getName() : "draw none");
    }
    void present() override { log_->push_back("present"); }

private:
    // Not owned; the log must outlive the backend.
    std::vector<std::string>* log_;
};

// Every stage of one frame writes a word into the same log, so the list itself proves the order.
// The timer has no delay and the action no duration, which makes both due in this single frame.
TEST_F(DirectorTest, AFrameRunsTasksSchedulerActionsDrawingThenThePool) {
    MainThreadQueue::drain();
    std::vector<std::string> log;
    RecordingBackend backend(&log);
    Director* d = Director::getInstance();
    d->setBackend(&backend);
    scene_->setName("scene");
    Node* node = addNode(scene_, "node");
    node->scheduleOnce([&log](float) { log.push_back("timer"); }, 0.0f, "t");
    node->runAction(CallFunc::create([&log] { log.push_back("action"); }));
    MainThreadQueue::post([&log] { log.push_back("task"); });
    // Held by the autorelease pool alone, so its destructor marks the moment the pool is drained,
    // after present.
    struct Witness : Ref {
        std::vector<std::string>* log;
        explicit Witness(std::vector<std::string>* l) : log(l) {}
        ~Witness() override { log->push_back("drained"); }
    };
    (new Witness(&log))->autorelease();
    d->mainLoop(1.0f / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"task", "timer", "action", "begin", "draw scene", "present",
                                             "drained"}));
    EXPECT_EQ(d->getTotalFrames(), 1u);
    EXPECT_NEAR(d->getTotalTime(), 1.0 / 30, 1e-6);
    // The backend is a local object, and the Director would otherwise keep a pointer to it after
    // the test.
    d->setBackend(nullptr);
}

TEST_F(DirectorTest, AStoppedLoopRunsNothingUntilStartedAndEndIsFinal) {
    Director* d = Director::getInstance();
    MainThreadQueue::drain();
    Node* node = addNode(scene_, "node");
    int fired = 0, tasks = 0;
    node->schedule([&fired](float) { ++fired; }, 0.0f, "t");
    MainThreadQueue::post([&tasks] { ++tasks; });
    d->stopAnimation();
    // While stopped, these calls neither count as frames nor run tasks. The posted task stays
    // queued and runs in the first frame after the restart.
    frames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(tasks, 0);
    EXPECT_EQ(d->getTotalFrames(), 0u);
    d->startAnimation();
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(tasks, 1);
    d->end();
    EXPECT_TRUE(d->isEnded());
    d->mainLoop(1.0f / 30);
    // Starting again after end has no effect, so the counts stay at the one frame that ran.
    d->startAnimation();
    d->mainLoop(1.0f / 30);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(d->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, TheOldSceneIsReleasedAtTheEndOfTheFrameThatReplacedIt) {
    Director* d = Director::getInstance();
    frames(1);
    Node* child = addNode(scene_, "child");
    // Drains the pool, so that the scene and child are held only by their owners and the count
    // taken below is exact.
    frames(1);
    Scene* old = scene_;
    int oldFired = 0;
    child->schedule([&oldFired](float) { ++oldFired; }, 0.0f, "t");
    const long before = Ref::liveObjects();
    bool sawOldAlive = false;
    // Replaced from inside a callback of the old scene, as a button handler would.
    child->scheduleOnce(
        [&, child](float) {
            d->replaceScene(Scene::create());
            // At this point the old scene is no longer the running one, but it and the child whose
            // callback is executing must still exist.
            sawOldAlive = child->getParent() == old && !old->isRunning();
        },
        0.0f, "switch");
    frames(1);
    EXPECT_TRUE(sawOldAlive);
    EXPECT_EQ(Ref::liveObjects(), before - 2 + 1) << "old scene and child freed, new scene alive";
    EXPECT_EQ(oldFired, 1) << "the old scene's later timers never ran";
    // The old scene has been freed, so the fixture's pointer moves on to the one now running.
    scene_ = d->getRunningScene();
}

// Moves each piece of state away from its default first, including an endless action, a touch
// still held down and the ended flag, so that a value reset leaves behind would show.
TEST_F(DirectorTest, ResetReleasesEverythingAndRestoresDefaults) {
    Director* d = Director::getInstance();
    Node* node = addNode(scene_, "node");
    node->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 0))));
    d->getEventDispatcher()->addCustomEventListener("e", [](EventCustom*) {});
    d->getScheduler()->setTimeScale(3.0f);
    d->setFrameSize(Size(100, 100));
    d->setAnimationInterval(1.0 / 60);
    d->getEventDispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, Vec2());
    frames(2);
    d->end();

    d->reset();
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_FALSE(d->getEventDispatcher()->hasActiveTouch());
    EXPECT_EQ(d->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_EQ(d->getFrameSize(), Size(640, 1136));
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 30);
    EXPECT_FALSE(d->isEnded());
    EXPECT_EQ(d->getTotalFrames(), 0u);
    EXPECT_EQ(d->getBackend(), nullptr);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    // Reset has released the scene, so the fixture must not keep pointing at it.
    scene_ = nullptr;
}

// A refused call changes nothing at all: the negative width also keeps the SHOW_ALL passed with it
// from being applied, and a null scene leaves the current one running.
TEST_F(DirectorTest, InvalidSettingsAreRefused) {
    Director* d = Director::getInstance();
    d->setAnimationInterval(0.0);
    d->setDesignResolutionSize(-1, 100, ResolutionPolicy::Kind::SHOW_ALL);
    d->replaceScene(nullptr);
    d->getScheduler()->setTimeScale(-1.0f);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 30);
    EXPECT_EQ(d->getWinSize(), Size(852, 1136));
    EXPECT_EQ(d->getResolutionPolicy(), ResolutionPolicy::Kind::NO_BORDER);
    EXPECT_EQ(d->getRunningScene(), scene_);
    EXPECT_EQ(d->getScheduler()->getTimeScale(), 1.0f);
}

}  // namespace
