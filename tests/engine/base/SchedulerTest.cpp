/*
 * Steps the director's scheduler frame by frame and checks when timers and updates fire, in which
 * order, and what happens when callbacks change the schedule. The expected values rest on a frame
 * of 1/30 s. Within a frame, tasks for the main thread run first, then updates by priority, then
 * timers. Most callbacks write to locals of the test through references, so they must not fire
 * after those locals are gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/MainThreadQueue.h"

using engine::Director;
using engine::Node;
using engine::Scheduler;

namespace {

class SchedulerTest : public engine_test::EngineFixture {
protected:
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

    // Frames (1-based) on which a callback fired during `count` frames.
    std::vector<int> firingFrames(int count, const std::function<void(std::vector<int>*, int*)>& arm) {
        std::vector<int> fired;
        int frame = 0;
        // The callback gets pointers to these two locals. They dangle once the function returns,
        // so the caller has to end the timer before it runs further frames.
        arm(&fired, &frame);
        // The counter is set before the frame runs, so a callback records the number of the frame
        // it fires in.
        for (frame = 1; frame <= count; ++frame) frames(1);
        return fired;
    }
};

TEST_F(SchedulerTest, TimersFireOnTheExpectedFrames) {
    struct Case {
        std::string what;
        float interval;
        // Counts the runs after the first one: 0 fires once, 2 fires three times.
        unsigned int repeat;
        float delay;
        float timeScale;
        std::vector<int> expected;
    };
    const unsigned int forever = Scheduler::REPEAT_FOREVER;
    // With a delay of 0.05 s and an interval of 0.1 s, runs are due at 0.05, 0.15 and 0.25 s, thus
    // on frames 2, 5 and 8, the last beyond the six observed. At double speed a frame is worth
    // 0.067 s and the runs fall on 2, 3, 5 and 6, which works only if the time left over from one
    // run counts towards the next. With time stopped, an interval of zero still fires each frame,
    // but a delay never runs out.
    const std::vector<Case> cases = {
        {"every frame", 0.0f, forever, 0.0f, 1.0f, {1, 2, 3, 4, 5, 6}},
        {"every 0.1 s is every third frame", 0.1f, forever, 0.0f, 1.0f, {3, 6}},
        {"one shot after 0.1 s", 0.0f, 0, 0.1f, 1.0f, {3}},
        {"one shot with no delay runs on the next frame", 0.0f, 0, 0.0f, 1.0f, {1}},
        {"delay then interval, three runs", 0.1f, 2, 0.05f, 1.0f, {2, 5}},
        {"interval at double speed", 0.1f, forever, 0.0f, 2.0f, {2, 3, 5, 6}},
        {"one shot at half speed", 0.0f, 0, 0.1f, 0.5f, {6}},
        {"time stopped", 0.0f, forever, 0.0f, 0.0f, {1, 2, 3, 4, 5, 6}},
        {"one shot while time is stopped never fires", 0.0f, 0, 0.1f, 0.0f, {}},
    };
    for (const Case& c : cases) {
        Node* node = addNode(scene_, "timer");
        scheduler()->setTimeScale(c.timeScale);
        auto fired = firingFrames(6, [&](std::vector<int>* out, int* frame) {
            node->schedule([out, frame](float) { out->push_back(*frame); }, c.interval, c.repeat, c.delay,
                           "t");
        });
        EXPECT_EQ(fired, c.expected) << c.what;
        // Removal ends the timer, whose pointers lead to locals of the finished firingFrames call,
        // and keeps it out of the next case.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, CallbacksGetTheScaledTimeSinceTheirLastRun) {
    Node* node = addNode(scene_, "node");
    std::vector<float> got;
    scheduler()->setTimeScale(2.0f);
    node->schedule([&got](float dt) { got.push_back(dt); }, 0.2f, "t");
    frames(6);
    // Each frame counts as 0.067 s at double speed, so 0.2 s takes three frames and six frames
    // give two calls. The callback is told the scaled 0.2 s, not the 0.1 s of unscaled frame time.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], 0.2f, 1e-4f);
    EXPECT_NEAR(got[1], 0.2f, 1e-4f);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimersAndFollowTheTimeScale) {
    std::vector<std::string> order;
    struct Updater : Node {
        std::vector<std::string>* out = nullptr;
        float total = 0.0f;
        void update(float dt) override {
            total += dt;
            out->push_back(getName());
        }
    };
    auto make = [this, &order](const std::string& name, int priority) {
        auto* u = new Updater();
        u->out = &order;
        u->setName(name);
        u->autorelease();
        scene_->addChild(u);
        u->scheduleUpdateWithPriority(priority);
        return u;
    };
    Node* timerNode = addNode(scene_, "timer");
    timerNode->schedule([&order](float) { order.push_back("timer"); }, 0.0f, "t");
    // "late" is scheduled before the others, and the timer before them all, so the expected order
    // can only come from priority and from updates running ahead of timers.
    Updater* late = make("late", 5);
    make("early", -5);
    make("default", 0);
    scheduler()->setTimeScale(0.5f);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "default", "late", "timer"}));
    // Half of a 1/30 s frame.
    EXPECT_NEAR(late->total, 1.0f / 60.0f, 1e-6f);
    late->unscheduleUpdate();
    order.clear();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "default", "timer"}));
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimer) {
    Node* node = addNode(scene_, "node");
    std::vector<std::string> fired;
    node->scheduleOnce([&fired](float) { fired.push_back("first"); }, 0.1f, "k");
    frames(2);
    // The first timer would have fired on frame 3. Replaced after frame 2, the new one needs three
    // frames of its own and fires on frame 5.
    node->scheduleOnce([&fired](float) { fired.push_back("second"); }, 0.1f, "k");
    frames(2);
    EXPECT_TRUE(fired.empty()) << "the replacement starts its own delay";
    frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(node->isScheduled("k"));
}

TEST_F(SchedulerTest, CallbacksMayChangeTheScheduleWhileItRuns) {
    Node* node = addNode(scene_, "node");
    std::vector<std::string> fired;
    node->schedule(
        [&](float) {
            fired.push_back("a");
            // The timer removes itself while its callback is running, and the lines below still
            // use what the lambda captured.
            node->unschedule("a");
            node->unschedule("b");  // a later timer of this frame
            node->scheduleOnce([&fired](float) { fired.push_back("c"); }, 0.0f, "c");
            node->schedule([&fired](float) { fired.push_back("a2"); }, 0.0f, "a");  // reuse of own key
        },
        0.0f, "a");
    node->schedule([&fired](float) { fired.push_back("b"); }, 0.0f, "b");
    frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"})) << "new timers wait for the next frame";
    frames(1);
    // Both new timers have no delay, so they fire on the first frame after the one that created
    // them. The new timer under key "a" must survive the removal of the old one.
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "c", "a2"})) << "in order of scheduling";
    EXPECT_FALSE(node->isScheduled("b"));
    EXPECT_FALSE(node->isScheduled("c"));
}

TEST_F(SchedulerTest, ATimerMayRemoveItsOwnNode) {
    Node* node = addNode(scene_, "node");
    Node* sibling = addNode(scene_, "sibling");
    // Ending a frame drains the pool, so the removal in the callback really drops the last
    // reference held outside the scheduler.
    frames(1);  // from here on the parent holds the only reference
    ASSERT_EQ(node->getReferenceCount(), 1u);
    int siblingRuns = 0;
    bool stillAlive = false;
    node->scheduleOnce(
        [node, &stillAlive](float) {
            node->removeFromParent();
            // The node is still valid for the rest of its own callback.
            stillAlive = node->getName() == "node";
        },
        0.0f, "bye");
    node->schedule([](float) { FAIL() << "a removed node's timer ran"; }, 0.0f, "other");
    sibling->schedule([&siblingRuns](float) { ++siblingRuns; }, 0.0f, "s");
    // The sibling's two runs show that the pass goes on past the removed node's timers, in the
    // same frame and in the next.
    frames(2);
    EXPECT_TRUE(stillAlive);
    EXPECT_EQ(siblingRuns, 2);
    EXPECT_EQ(scene_->getChildByName("node"), nullptr);
}

TEST_F(SchedulerTest, UpdatesAddedOrRemovedDuringAFrameTakeEffectInOrder) {
    std::vector<std::string> order;
    struct Updater : Node {
        std::vector<std::string>* out = nullptr;
        std::function<void()> onUpdate;
        void update(float) override {
            out->push_back(getName());
            // Emptying the member before the call makes the hook run once, on the first update.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    auto make = [this, &order](const std::string& name) {
        auto* u = new Updater();
        u->out = &order;
        u->setName(name);
        u->autorelease();
        scene_->addChild(u);
        return u;
    };
    Updater* first = make("first");
    Updater* leaving = make("leaving");
    Updater* last = make("last");
    first->scheduleUpdate();
    leaving->scheduleUpdate();
    last->scheduleUpdateWithPriority(1);
    Updater* early = make("early");
    Updater* late = make("late");
    // All three changes happen in the middle of the update pass: "leaving" would have been next,
    // "late" belongs further on and "early" belongs at a place already passed. Removal counts at
    // once, while additions wait for the next frame wherever they belong.
    first->onUpdate = [&] {
        leaving->removeFromParent();
        late->scheduleUpdateWithPriority(2);
        early->scheduleUpdateWithPriority(-1);
    };
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"})) << "the removed one is skipped at once";
    order.clear();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "first", "last", "late"}))
        << "the new ones join by priority on the next frame";
    EXPECT_FALSE(scheduler()->isUpdateScheduled(leaving));
}

TEST_F(SchedulerTest, PausedNodesKeepTheirTimersFrozen) {
    Node* node = addNode(scene_, "node");
    Node* child = addNode(node, "child");
    int fired = 0, childFired = 0;
    node->scheduleOnce([&fired](float) { ++fired; }, 0.1f, "t");
    child->schedule([&childFired](float) { ++childFired; }, 0.0f, "c");
    frames(2);
    node->pause();
    frames(5);
    EXPECT_EQ(fired, 0);
    // Two frames before the pause and five during it.
    EXPECT_EQ(childFired, 7) << "pausing a node leaves its children alone";
    EXPECT_TRUE(node->isScheduled("t"));
    // A timer added to a paused node starts out paused as well. Its step of 10 lets the final sum
    // show which of the two fired.
    node->scheduleOnce([&fired](float) { fired += 10; }, 0.0f, "late");  // scheduled while paused
    frames(1);
    EXPECT_EQ(fired, 0);
    node->resume();
    // Two frames used up 0.067 s of the 0.1 s before the pause, so one more frame completes it: 1
    // + 10 = 11.
    frames(1);
    EXPECT_EQ(fired, 11) << "resumed: the remaining third of 0.1 s and the late one";
}

TEST_F(SchedulerTest, NodesOffStageDoNotTickUntilTheyEnter) {
    Node* node = Node::create();
    // The node has no parent while the first two frames run, so without this reference the pool
    // would destroy it.
    node->retain();
    int fired = 0;
    node->schedule([&fired](float) { ++fired; }, 0.0f, "t");
    frames(2);
    EXPECT_EQ(fired, 0);
    scene_->addChild(node);
    node->release();
    frames(2);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, PerformInMainThreadRunsAtTheStartOfTheNextFrame) {
    // The queue is static and shared with other tests, so leftovers are cleared before the order
    // is recorded.
    engine::MainThreadQueue::drain();
    Node* node = addNode(scene_, "node");
    std::vector<std::string> order;
    node->scheduleOnce([&order](float) { order.push_back("timer"); }, 0.0f, "t");
    Scheduler::performInMainThread([&order] { order.push_back("task"); });
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "timer"}));
}

TEST_F(SchedulerTest, TimersOfObjectsOutsideTheTreeWork) {
    // Global timers (null target) are the service for code that owns no node.
    std::vector<int> fired;
    scheduler()->schedule([&fired](float) { fired.push_back(1); }, nullptr, 0.1f, false, "global");
    EXPECT_TRUE(scheduler()->isScheduled("global", nullptr));
    frames(6);
    EXPECT_EQ(fired.size(), 2u);
    // No node's removal ends a timer without a target. It has to be unscheduled by key, also
    // because its callback refers to a local of this test.
    scheduler()->unschedule("global", nullptr);
    frames(3);
    EXPECT_EQ(fired.size(), 2u);
}

}  // namespace
