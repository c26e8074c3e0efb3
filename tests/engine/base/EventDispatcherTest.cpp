/*
 * Sends touches, keys and named events through the dispatcher to small node trees and checks which
 * listeners answer and in what order. Listeners append a line to a log when called, and a test
 * compares the whole log with an expected list, so a lost, extra or misplaced call fails it. Table
 * tests give every row a scene of its own and clear the log right before the dispatch they
 * measure. The return value of a began callback decides whether that listener gets the rest of the
 * touch. No node here is given a size, yet touches at (10, 10) or (300, 300) reach the listeners,
 * so position plays no part in the choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/EventCustom.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Touch.h"

using namespace engine;
using Phase = EventTouch::EventCode;

namespace {

// Adds a shared log and a logging touch listener to the engine fixture. The test bodies and the
// `build` and `change` lambdas of the tables reach these through the fixture pointer, which is why
// the members are public.
class EventDispatcherTest : public engine_test::EngineFixture {
public:
    // Asks the director on each call and stores no pointer, so a test cannot hold on to a
    // dispatcher from before a director reset.
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A touch listener on `node` that logs "<node> <phase>" and claims when `claim` is set.
    EventListenerTouchOneByOne* listen(Node* node, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        // The name is copied into each callback, so writing a log line never reads the node, which
        // a test may have destroyed by then.
        const std::string name = node->getName();
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            // Logged before the answer is given, so a listener that refuses the touch still shows
            // that it was asked.
            log_.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + " cancelled"); };
        l->setSwallowTouches(swallow);
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Filled by the callbacks in call order. A test that dispatches more than once clears it
    // between dispatches, or the earlier lines would count against the next comparison.
    std::vector<std::string> log_;
};

// Touch order is the reverse of draw order: what is drawn last is asked first. Listeners are
// attached in the order a, b, c in each case, so the differing expected lists can only come from
// the shape and z values of the tree.
TEST_F(EventDispatcherTest, TheNodeDrawnOnTopIsAskedFirst) {
    struct Case {
        std::string what;
        std::function<void(EventDispatcherTest*, Node*)> build;  // adds nodes a, b, c under the scene
        std::vector<std::string> expected;
    };
    auto plain = [](EventDispatcherTest* t, Node* scene) {
        t->addNode(scene, "a");
        t->addNode(scene, "b");
        t->addNode(scene, "c");
    };
    const std::vector<Case> cases = {
        {"later siblings draw over earlier ones", plain, {"c began", "b began", "a began"}},
        {"local z beats insertion",
         [](EventDispatcherTest* t, Node* scene) {
             t->addNode(scene, "a", 5);
             t->addNode(scene, "b", 0);
             t->addNode(scene, "c", -1);
         },
         {"a began", "b began", "c began"}},
        {"a child draws over its parent, a negative-z child under it",
         [](EventDispatcherTest* t, Node* scene) {
             // Draw order here is c (negative z, under its parent), then b, then a; reversed, this
             // gives a, b, c.
             Node* b = t->addNode(scene, "b");
             t->addNode(b, "a");
             t->addNode(b, "c", -1);
         },
         {"a began", "b began", "c began"}},
        {"a popup subtree at z 10000 covers a later sibling",
         [](EventDispatcherTest* t, Node* scene) {
             // The popup has no listener itself, but its z places its whole subtree. The draw
             // order is b, c, popup, a, so a is asked first although its own local z is 0.
             Node* popup = t->addNode(scene, "popup", 10000);
             t->addNode(popup, "a");
             t->addNode(scene, "b");
             t->addNode(scene, "c");
         },
         {"a began", "c began", "b began"}},
        {"global z lifts a node above the tree",
         [](EventDispatcherTest* t, Node* scene) {
             // With equal local z, a would be drawn first and asked last. The global z of 3 puts
             // it ahead of b and c, which keep their order relative to each other.
             t->addNode(scene, "a")->setGlobalZOrder(3.0f);
             t->addNode(scene, "b");
             t->addNode(scene, "c");
         },
         {"a began", "c began", "b began"}},
    };
    for (const Case& c : cases) {
        // A new scene per case keeps the cases apart: listeners left from an earlier scene would
        // add lines and break the exact comparison.
        Scene* scene = Scene::create();
        Director::getInstance()->replaceScene(scene);
        c.build(this, scene);
        for (const char* name : {"a", "b", "c"}) {
            // Searches the whole tree, since in some cases a or c sits below another node and not
            // directly under the scene.
            Node* n = scene->findDescendantByName(name);
            ASSERT_NE(n, nullptr);
            listen(n, false, false);
        }
        log_.clear();
        // Since every listener refuses, the touch is passed on to the last one and a single tap
        // shows the full order.
        EXPECT_FALSE(dispatcher()->tap(Vec2(1, 1))) << "nobody claimed";
        EXPECT_EQ(log_, c.expected) << c.what;
    }
}

// The order is kept between events; every change after the first tap must still show.
TEST_F(EventDispatcherTest, TheOrderFollowsChangesMadeAfterAnEarlierEvent) {
    struct Case {
        std::string what;
        std::function<void(EventDispatcherTest*, Node* scene)> change;
        std::vector<std::string> expected;
    };
    // Each row starts from siblings a, b, c with the order c, b, a already used once, and names
    // the order expected after one change.
    const std::vector<Case> cases = {
        {"nothing changed", [](EventDispatcherTest*, Node*) {}, {"c began", "b began", "a began"}},
        {"a local z raised",
         [](EventDispatcherTest*, Node* s) { s->getChildByName("a")->setLocalZOrder(5); },
         {"a began", "c began", "b began"}},
        {"a global z raised",
         [](EventDispatcherTest*, Node* s) { s->getChildByName("a")->setGlobalZOrder(1.0f); },
         {"a began", "c began", "b began"}},
        {"c moved under a",
         [](EventDispatcherTest*, Node* s) {
             // The reference keeps c alive while it has no parent; without it the removal could
             // free the node before it is added again. Passing false skips the cleanup, so the
             // listener survives the move. The new draw order is a, c, b, which gives b, c, a for
             // touches.
             RefPtr<Node> c(s->getChildByName("c"));
             c->removeFromParent(false);
             s->getChildByName("a")->addChild(c.get());
         },
         {"b began", "c began", "a began"}},
        {"a plain node added on top, then given a listener",
         [](EventDispatcherTest* t, Node* s) { t->listen(t->addNode(s, "d"), false, false); },
         {"d began", "c began", "b began", "a began"}},
        {"a listening subtree built off stage, then added under a",
         [](EventDispatcherTest* t, Node* s) {
             // The listener on d is registered while its tree is not part of the scene, so it must
             // find its place when the holder is added. The draw order becomes a, holder, d, b, c,
             // hence d is asked just before a.
             Node* holder = Node::create();
             t->listen(t->addNode(holder, "d"), false, false);
             s->getChildByName("a")->addChild(holder);
         },
         {"c began", "b began", "d began", "a began"}},
        {"plain nodes added and b removed",
         [](EventDispatcherTest* t, Node* s) {
             // Nodes without listeners must neither show up in the log nor disturb the order of
             // the others. Removing b with the default cleanup takes its listener out, leaving c
             // and a.
             t->addNode(s, "plain", -3);
             t->addNode(s->getChildByName("a"), "plain");
             s->getChildByName("b")->removeFromParent();
         },
         {"c began", "a began"}},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        Director::getInstance()->replaceScene(scene);
        for (const char* name : {"a", "b", "c"}) listen(addNode(scene, name), false, false);
        // Makes the dispatcher work out an order before the change. Without this tap the second
        // one would be the first event, and an outdated order could not be noticed.
        dispatcher()->tap(Vec2(1, 1));
        c.change(this, scene);
        // Drops the lines of the first tap, so only the order after the change is compared.
        log_.clear();
        dispatcher()->tap(Vec2(1, 1));
        EXPECT_EQ(log_, c.expected) << c.what;
    }
}

// Two rules combine here. A listener hears moved and ended only if it claimed began, and a
// claimant that swallows keeps the touch from the listeners below it.
TEST_F(EventDispatcherTest, ClaimsAndSwallowingDecideWhoHearsTheRestOfTheTouch) {
    struct Case {
        std::string what;
        bool topClaims, topSwallows, bottomClaims;
        std::vector<std::string> expected;
    };
    // In the first row bottom would claim but is never asked, because top claims and swallows. In
    // the third row top has swallowing set but refuses, so the setting has no effect and bottom
    // gets the whole touch.
    const std::vector<Case> cases = {
        {"swallowing claimant hides the touch", true, true, true, {"top began", "top moved", "top ended"}},
        {"claimant without swallowing shares it",
         true,
         false,
         true,
         {"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
        {"a refusal passes it on even when swallowing",
         false,
         true,
         true,
         {"top began", "bottom began", "bottom moved", "bottom ended"}},
        {"nobody claims", false, false, false, {"top began", "bottom began"}},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        Director::getInstance()->replaceScene(scene);
        Node* bottom = addNode(scene, "bottom");
        Node* top = addNode(scene, "top");
        // Top is registered before bottom, but it is asked first because it is the later sibling
        // and so is drawn above.
        listen(top, c.topClaims, c.topSwallows);
        listen(bottom, c.bottomClaims, false);
        log_.clear();
        bool claimed = dispatcher()->dispatchTouch(Phase::BEGAN, Vec2(10, 10));
        dispatcher()->dispatchTouch(Phase::MOVED, Vec2(20, 10));
        dispatcher()->dispatchTouch(Phase::ENDED, Vec2(20, 10));
        // Began reports true as soon as one listener claims, whichever it is.
        EXPECT_EQ(claimed, c.topClaims || c.bottomClaims) << c.what;
        EXPECT_EQ(log_, c.expected) << c.what;
        // The end of a touch clears it even if nobody claimed it, as in the last row.
        EXPECT_FALSE(dispatcher()->hasActiveTouch());
    }
}

// Shows which states are inherited: hiding an ancestor blocks the listener, while pausing only the
// parent does not, because pausing a node leaves its children running.
TEST_F(EventDispatcherTest, PausedHiddenAndOffStageNodesAreSkipped) {
    struct Case {
        std::string what;
        std::function<void(Node* target, Node* parent)> change;
        bool reached;
    };
    const std::vector<Case> cases = {
        {"untouched", [](Node*, Node*) {}, true},
        {"node paused", [](Node* n, Node*) { n->pause(); }, false},
        {"parent paused only", [](Node*, Node* p) { p->pause(); }, true},
        {"node hidden", [](Node* n, Node*) { n->setVisible(false); }, false},
        {"ancestor hidden", [](Node*, Node* p) { p->setVisible(false); }, false},
        {"removed without cleanup", [](Node* n, Node*) { n->removeFromParent(false); }, false},
        {"paused then resumed",
         [](Node* n, Node*) {
             n->pause();
             n->resume();
         },
         true},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        Director::getInstance()->replaceScene(scene);
        Node* parent = addNode(scene, "parent");
        // Holds the target through the row that removes it, so the listener is skipped because its
        // node is off stage and not because the node was destroyed.
        RefPtr<Node> target(addNode(parent, "target"));
        listen(target.get(), true, true);
        c.change(target.get(), parent);
        log_.clear();
        // The listener claims whatever it hears, so the result of the tap and the log must agree
        // on whether it was reached.
        EXPECT_EQ(dispatcher()->tap(Vec2()), c.reached) << c.what;
        EXPECT_EQ(log_.empty(), !c.reached) << c.what;
    }
}

TEST_F(EventDispatcherTest, AListenerOfARemovedNodeIsNeverCalledAgain) {
    Node* button = addNode(scene_, "button");
    auto* listener = listen(button, true, true);
    // Keeps the listener alive after its node is gone, so that its state can still be read at the
    // end of the test.
    RefPtr<EventListener> keep(listener);
    ASSERT_TRUE(dispatcher()->dispatchTouch(Phase::BEGAN, Vec2()));
    button->removeFromParent();  // mid-touch, and the node is destroyed
    // Runs a full frame after the removal, so the checks cover the state beyond the moment the
    // node was taken out.
    frames(1);
    log_.clear();
    // The only claimant has gone, so the end of the touch it had claimed finds no receiver, and
    // neither does a new tap.
    EXPECT_FALSE(dispatcher()->dispatchTouch(Phase::ENDED, Vec2()));
    EXPECT_FALSE(dispatcher()->tap(Vec2()));
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(keep->isRegistered());
    // The back pointer must be cleared along with the registration; otherwise a listener that
    // outlives its node would point to freed memory.
    EXPECT_EQ(keep->getSceneGraphNode(), nullptr);
}

// Changes the listener list from inside a callback. The order is high, mid, low, so high runs
// first and removes mid's listener and its own node while both lower listeners are still waiting
// for their turn.
TEST_F(EventDispatcherTest, ListenersMayRemoveThemselvesOthersAndTheirNodeDuringDispatch) {
    Node* low = addNode(scene_, "low");
    Node* mid = addNode(scene_, "mid");
    Node* high = addNode(scene_, "high");
    frames(1);
    listen(low, false, false);
    auto* midListener = listen(mid, false, false);
    auto* highListener = EventListenerTouchOneByOne::create();
    highListener->onTouchBegan = [&](Touch*, Event* event) {
        log_.push_back("high began");
        EXPECT_EQ(event->getCurrentTarget(), high);
        // Mid is next in line at this moment. A pass that worked from a list made beforehand must
        // still check that a listener is registered before calling it.
        dispatcher()->removeEventListener(midListener);
        high->removeFromParent();  // destroys the node and its listener registration
        // Reading the name requires the target to stay alive until its callback returns, even
        // though its parent has already let go of it.
        log_.push_back(high->getName() + " still readable");
        // Added during dispatch: first hears the next touch.
        auto* late = EventListenerTouchOneByOne::create();
        late->onTouchBegan = [this](Touch*, Event*) {
            log_.push_back("late began");
            return false;
        };
        // Attached to low, which stays in the scene, so this listener is still there for the
        // second tap. Attached to high it would go away with that node.
        dispatcher()->addEventListenerWithSceneGraphPriority(late, low);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(highListener, high);
    dispatcher()->tap(Vec2());
    EXPECT_EQ(log_, (std::vector<std::string>{"high began", "high still readable", "low began"}));
    log_.clear();
    dispatcher()->tap(Vec2());
    // Both listeners sit on the same node, and the one registered first is called first.
    EXPECT_EQ(log_, (std::vector<std::string>{"low began", "late began"}));
    // Low's first listener and the late one remain; mid's was removed by hand and high's went with
    // its node.
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
}

// A single listener overwrites `seen` on each call, so each check sees only the latest callback.
TEST_F(EventDispatcherTest, TouchCarriesItsLocationsAndANewTouchCancelsTheOld) {
    Node* pad = addNode(scene_, "pad");
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&seen](Touch* t, Event*) {
        // For the second move this gives location (40, 5), previous (25, 10), start (10, 10) and
        // delta (40 - 25, 5 - 10) = (15, -5). The delta is measured from the previous location,
        // not from the start.
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()};
    };
    l->onTouchCancelled = [&seen](Touch* t, Event*) { seen = {t->getLocation()}; };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, pad);
    dispatcher()->dispatchTouch(Phase::BEGAN, Vec2(10, 10));
    dispatcher()->dispatchTouch(Phase::MOVED, Vec2(25, 10));
    dispatcher()->dispatchTouch(Phase::MOVED, Vec2(40, 5));
    EXPECT_EQ(seen, (std::vector<Vec2>{{40, 5}, {25, 10}, {10, 10}, {15, -5}}));
    // No ended event came for the first touch, so the dispatcher cancels it before it starts the
    // new one. The cancel reports (40, 5), the last place of the old touch, and not (300, 300).
    dispatcher()->dispatchTouch(Phase::BEGAN, Vec2(300, 300));
    EXPECT_EQ(seen, (std::vector<Vec2>{{40, 5}})) << "the old touch was cancelled where it was";
    EXPECT_TRUE(dispatcher()->hasActiveTouch());
    EXPECT_TRUE(dispatcher()->dispatchTouch(Phase::MOVED, Vec2(301, 300))) << "the new touch was claimed";
}

// The listener would claim and log whatever it was offered, so false and an empty log show that
// moved and ended need a began first.
TEST_F(EventDispatcherTest, MovesAndEndsWithoutATouchGoNowhere) {
    listen(addNode(scene_, "pad"), true, true);
    EXPECT_FALSE(dispatcher()->dispatchTouch(Phase::MOVED, Vec2()));
    EXPECT_FALSE(dispatcher()->dispatchTouch(Phase::ENDED, Vec2()));
    EXPECT_TRUE(log_.empty());
}

// Negative priorities run before the listeners on nodes and positive ones after them, lower
// numbers first. The registration order is mixed on purpose: -10, -1, the node, 5 must come out of
// 5, -10, -1, the node.
TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto fixed = [this](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log_.push_back(name);
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    };
    fixed("after", 5);
    fixed("first", -10);
    fixed("second", -1);
    auto* node = EventListenerTouchOneByOne::create();
    node->onTouchBegan = [this](Touch*, Event*) {
        log_.push_back("node");
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(node, addNode(scene_, "n"));
    dispatcher()->tap(Vec2());
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "second", "node", "after"}));
}

// Of the four calls only the first takes effect. The second leaves the listener on n instead of
// moving it to m, priority 0 is not accepted as a fixed priority, and a null node is turned away.
TEST_F(EventDispatcherTest, RegisteringTwiceOrWithoutANodeIsRefused) {
    auto* l = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(l, addNode(scene_, "n"));
    dispatcher()->addEventListenerWithSceneGraphPriority(l, addNode(scene_, "m"));
    dispatcher()->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), nullptr);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    EXPECT_EQ(l->getSceneGraphNode()->getName(), "n");
}

// The release of ESCAPE arrives as BACK, while its press stays ESCAPE. A listener that waits for
// BACK on release therefore serves both keys.
TEST_F(EventDispatcherTest, TheBackKeyReachesKeyListenersOnRelease) {
    Node* root = addNode(scene_, "root");
    std::vector<std::string> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&keys](KeyCode key, Event*) {
        keys.push_back(key == KeyCode::BACK ? "back released" : "other released");
    };
    l->onKeyPressed = [&keys](KeyCode key, Event*) {
        keys.push_back(key == KeyCode::ESCAPE ? "escape pressed" : "other pressed");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, root);
    dispatcher()->dispatchKey(KeyCode::ESCAPE, true);
    dispatcher()->dispatchKey(KeyCode::ESCAPE, false);
    dispatcher()->dispatchKey(KeyCode::KEY_A, false);
    root->setVisible(false);  // visibility only matters for touches
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"escape pressed", "back released", "other released",
                                              "back released"}));
}

// Custom events are matched by name, and each may carry a text, a raw pointer or nothing.
TEST_F(EventDispatcherTest, CustomEventsReachListenersOfTheirNameWithTheirData) {
    Node* footer = addNode(scene_, "footer");
    std::vector<std::string> heard;
    auto* bright = EventListenerCustom::create("kEventTabBright", [&heard](EventCustom* e) {
        // With a text the user data points to its characters, so the cast holds for this event. It
        // would be wrong for one sent with another kind of pointer, such as the int below.
        heard.push_back("bright " + e->getText() + " / " + static_cast<const char*>(e->getUserData()));
    });
    auto* reload = EventListenerCustom::create("kEventReload", [&heard](EventCustom* e) {
        heard.push_back(e->getUserData() ? "reload with data" : "reload");
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(bright, footer);
    dispatcher()->addEventListenerWithSceneGraphPriority(reload, footer);
    int extra = 0;
    // The returned pointer is kept because it is the handle for removing this one listener later.
    EventListenerCustom* global =
        dispatcher()->addCustomEventListener("kEventReload", [&extra](EventCustom*) { ++extra; });

    dispatcher()->dispatchCustomEvent("kEventTabBright", "SceneGacha");
    dispatcher()->dispatchCustomEvent("kEventReload");
    int payload = 5;
    dispatcher()->dispatchCustomEvent("kEventReload", &payload);
    // Nobody listens to this name, so it must add nothing to either result.
    dispatcher()->dispatchCustomEvent("kEventTabReset");
    footer->setVisible(false);  // a hidden counter still refreshes
    dispatcher()->dispatchCustomEvent("kEventReload");
    EXPECT_EQ(heard, (std::vector<std::string>{"bright SceneGacha / SceneGacha", "reload", "reload with data",
                                               "reload"}));
    // Three reloads were sent: without data, with data, and while the footer was hidden.
    EXPECT_EQ(extra, 3);

    dispatcher()->removeEventListener(global);
    // Removes by name, so the reload listener on the same node stays. Of the next two events only
    // the reload is heard, which takes `heard` from 4 to 5 while `extra` remains 3.
    dispatcher()->removeCustomEventListeners("kEventTabBright");
    dispatcher()->dispatchCustomEvent("kEventTabBright", "SceneShop");
    dispatcher()->dispatchCustomEvent("kEventReload");
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(extra, 3);
}

// Custom events also go to the topmost node first: b, the later sibling, hears the event before a
// and stops it there.
TEST_F(EventDispatcherTest, StoppingPropagationEndsDelivery) {
    Node* a = addNode(scene_, "a");
    Node* b = addNode(scene_, "b");
    std::vector<std::string> heard;
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("e", [&heard](EventCustom*) { heard.push_back("a"); }), a);
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("e",
                                    [&heard](EventCustom* e) {
                                        heard.push_back("b");
                                        e->stopPropagation();
                                    }),
        b);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
}

// The second tap is claimed without registering again, so disabling leaves the registration in
// place.
TEST_F(EventDispatcherTest, ADisabledListenerIsSkippedButKept) {
    auto* l = listen(addNode(scene_, "n"), true, true);
    l->setEnabled(false);
    EXPECT_FALSE(dispatcher()->tap(Vec2()));
    l->setEnabled(true);
    EXPECT_TRUE(dispatcher()->tap(Vec2()));
}

}  // namespace
