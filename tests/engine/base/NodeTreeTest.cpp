/*
 * Puts small node trees through adding, reordering, removal and scene changes, then checks child
 * order, enter and exit calls, cascaded colour and opacity, visibility and drawing. A tree under
 * scene_ is on stage, so changes there trigger lifecycle calls at once, while a tree built on a
 * free node tests structure alone. Created nodes belong to the autorelease pool until the frame
 * ends, so a test that runs frames while a node has no parent must retain it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/DelayTime.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/Log.h"

using engine::Color3B;
using engine::Director;
using engine::Node;
using engine_test::names;

namespace {

class NodeTreeTest : public engine_test::EngineFixture {
protected:
    // Outlives the scene, whose nodes still log when the fixture tears it down.
    std::vector<std::string> log_;
};

// Records onEnter/onExit the way subclasses write them: base first on enter, own code first on exit.
class Recorder : public Node {
public:
    // The new object's first reference goes to the autorelease pool, so the caller must add the
    // node to a parent or retain it before the frame ends.
    static Recorder* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new Recorder(log);
        node->setName(name);
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        // The base call above has already entered the children, so they log before this node. The
        // suffix would appear if a child entered while its parent was not yet marked as running;
        // the expected logs have no suffix, which fixes that order too.
        log_->push_back("enter " + getName() +
                        (getParent() && getParent()->isRunning() ? "" : " (parent off)"));
    }
    void onExit() override {
        // Logging before the base call puts a parent ahead of its children, as the base call is
        // what passes the exit on to them.
        log_->push_back("exit " + getName());
        Node::onExit();
    }

private:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    std::vector<std::string>* log_;
};

TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenByArrival) {
    struct Case {
        std::vector<std::pair<std::string, int>> adds;  // name, z
        std::vector<std::string> expected;
    };
    // Equal z keeps arrival order, so in the third case b and d (-1) come first, then e (0), then
    // a and c (1). The last case puts y between two equal nodes to show that large values still
    // sort as numbers.
    const std::vector<Case> cases = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {{{"a", 2}, {"b", 1}, {"c", 0}}, {"c", "b", "a"}},
        {{{"a", 1}, {"b", -1}, {"c", 1}, {"d", -1}, {"e", 0}}, {"b", "d", "e", "a", "c"}},
        {{{"x", 10000}, {"y", 100000}, {"z", 10000}}, {"x", "z", "y"}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        for (const auto& [name, z] : c.adds) addNode(parent, name, z);
        EXPECT_EQ(names(parent->getChildren()), c.expected);
    }
}

TEST_F(NodeTreeTest, ChangingZMovesANodeBehindItsNewEquals) {
    Node* parent = Node::create();
    Node* a = addNode(parent, "a", 1);
    addNode(parent, "b", 1);
    addNode(parent, "c", 2);
    // A changed node counts as the latest arrival at its new z. With c already at 2, a lands
    // behind it, giving b(1), c(2), a(2).
    a->setLocalZOrder(2);
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"b", "c", "a"}));
    parent->reorderChild(a, 0);
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(NodeTreeTest, LookupsByNameAndTagSeeDirectChildrenOnly) {
    Node* parent = Node::create();
    Node* first = Node::create();
    parent->addChild(first, 0, 7);
    // The name is set after the node was added, so the lookup has to see the current name and not
    // the one at the time of adding. Of two children called "dup", the earlier one in child order
    // is returned.
    first->setName("dup");
    Node* second = addNode(parent, "dup");
    Node* deep = addNode(second, "deep");
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByName("dup"), first);
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->findDescendantByName("deep"), deep);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    Node* named = Node::create();
    parent->addChild(named, 3, std::string("_btnClose"));
    EXPECT_EQ(parent->getChildByName("_btnClose"), named);
    EXPECT_EQ(named->getLocalZOrder(), 3);
}

TEST_F(NodeTreeTest, InvalidAdditionsAreRefusedAndLogged) {
    int errors = 0;
    // setSink hands back the sink it replaces. That one must be put back before the test returns,
    // because this lambda refers to the local counter.
    auto previous = engine::Log::setSink([&errors](engine::Log::Level level, const std::string&) {
        if (level == engine::Log::Level::Error) ++errors;
    });
    Node* a = Node::create();
    Node* b = addNode(a, "b");
    Node* c = addNode(b, "c");
    Node* other = Node::create();
    other->addChild(b);  // already has a parent
    c->addChild(a);      // would make a cycle
    c->addChild(c);
    a->addChild(nullptr);
    engine::Log::setSink(previous);
    // Each of the four refused calls logs one error, and the checks below show that the tree keeps
    // its former links.
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, EnterAndExitRunOverTheWholeSubtreeInOrder) {
    std::vector<std::string>& log = log_;
    Recorder* root = Recorder::create("root", &log);
    Recorder* child = Recorder::create("child", &log);
    root->addChild(child);
    child->addChild(Recorder::create("leaf", &log));
    root->addChild(Recorder::create("sibling", &log));
    EXPECT_TRUE(log.empty()) << "nothing enters off stage";

    // The scene is already running, so adding the root enters the whole subtree within this call,
    // without waiting for a frame.
    scene_->addChild(root);
    EXPECT_EQ(log, (std::vector<std::string>{"enter leaf", "enter child", "enter sibling", "enter root"}));
    EXPECT_TRUE(child->getChildren()[0]->isRunning());

    log.clear();
    // The tree's reference to root goes here, but no frame has ended since it was created, so the
    // pool still keeps it alive for the checks below.
    root->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit root", "exit child", "exit leaf", "exit sibling"}));
    EXPECT_FALSE(root->isRunning());
    EXPECT_FALSE(child->getChildren()[0]->isRunning());
}

TEST_F(NodeTreeTest, ReplacingTheSceneExitsTheOldTreeAndEntersTheNew) {
    std::vector<std::string>& log = log_;
    scene_->addChild(Recorder::create("old", &log));
    engine::Scene* next = engine::Scene::create();
    next->addChild(Recorder::create("new", &log));
    // Adding "old" to the running scene has already logged its enter. Clearing leaves just the
    // entries caused by the replacement.
    log.clear();
    Director::getInstance()->replaceScene(next);
    EXPECT_EQ(log, (std::vector<std::string>{"exit old", "enter new"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
}

TEST_F(NodeTreeTest, RemovalWithCleanupEndsTimersActionsAndListenersOfTheSubtree) {
    Node* parent = addNode(scene_, "parent");
    Node* child = addNode(parent, "child");
    int fired = 0, heard = 0;
    child->schedule([&fired](float) { ++fired; }, 0.0f, "tick");
    child->runAction(engine::DelayTime::create(10.0f));
    auto* listener = engine::EventListenerCustom::create("ping", [&heard](engine::EventCustom*) { ++heard; });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    // This reference keeps the detached parent, and through it the child, alive whatever the pool
    // does. The release at the end balances it.
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(listener->isRegistered());

    // Going back on stage would wake anything that was only paused, so the zero counts after two
    // frames show that the timer and the listener were really ended.
    scene_->addChild(parent);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ping");
    frames(2);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(heard, 0);
    parent->release();
}

TEST_F(NodeTreeTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    Node* node = addNode(scene_, "node");
    int fired = 0;
    node->schedule([&fired](float) { ++fired; }, 0.0f, "tick");
    frames(1);
    EXPECT_EQ(fired, 1);
    // The frame above drained the pool, so the scene holds the last reference. Without this
    // retain, the removal would destroy the node and its timer.
    node->retain();
    node->removeFromParent(false);
    frames(2);
    EXPECT_EQ(fired, 1) << "off stage nothing ticks";
    EXPECT_TRUE(node->isScheduled("tick"));
    scene_->addChild(node);
    // The scene owns the node again, so the test's own reference can go.
    node->release();
    frames(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(NodeTreeTest, ColourAndOpacityCascadeToDescendants) {
    Node* parent = addNode(scene_, "parent");
    Node* child = addNode(parent, "child");
    Node* leaf = addNode(child, "leaf");
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    // Opacities multiply on a scale of 255: 128 * 128 / 255 is about 64. The leaf's own 255 leaves
    // that unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(leaf->getOpacity(), 255) << "own value untouched";

    // The flag governs what a node passes down, not what it receives. The child therefore stays at
    // 64 while the leaf falls back to its own 255.
    child->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);

    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a new child takes the parent's values";
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(NodeTreeTest, VisibilityInHierarchyLooksAtEveryAncestor) {
    Node* a = addNode(scene_, "a");
    Node* b = addNode(a, "b");
    EXPECT_TRUE(b->isVisibleInHierarchy());
    // Hiding a leaves b's own flag alone; only the check through the ancestors notices it.
    a->setVisible(false);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isVisibleInHierarchy());
}

TEST_F(NodeTreeTest, DrawOrderFollowsTreeOrderAndThenGlobalZ) {
    Node* back = addNode(scene_, "back", -1);
    addNode(back, "backChild");
    Node* front = addNode(scene_, "front", 1);
    // Children with negative z come before their parent, so "under" precedes "front", just as
    // "back" and its subtree precede the scene itself.
    Node* under = addNode(front, "under", -5);
    addNode(scene_, "middle", 0);
    std::vector<Node*> order;
    Node::collectDrawOrder(scene_, order);
    scene_->setName("scene");
    EXPECT_EQ(names(order),
              (std::vector<std::string>{"back", "backChild", "scene", "middle", "under", "front"}));

    // Global z outranks the tree order. The nodes left at the default keep their order among
    // themselves, and "under" moves from before "front" to the very end.
    under->setGlobalZOrder(3.0f);  // the frame that sits above everything
    // The vector still holds the first result. The expected list has six names again, so the call
    // must replace the contents, not append.
    Node::collectDrawOrder(scene_, order);
    EXPECT_EQ(names(order),
              (std::vector<std::string>{"back", "backChild", "scene", "middle", "front", "under"}));
}

TEST_F(NodeTreeTest, VisitDrawsInTreeOrderAndSkipsHiddenSubtrees) {
    std::vector<std::string> drawn;
    struct Drawer : Node {
        std::vector<std::string>* out = nullptr;
        void draw(engine::Renderer*, const engine::AffineTransform& t) override {
            // Writes the name with the accumulated x, so a single string shows both the draw order
            // and the transform handed down.
            out->push_back(getName() + "@" + std::to_string(static_cast<int>(t.tx)));
        }
    };
    auto make = [&drawn](Node* parent, const std::string& name, int z, float x) {
        auto* d = new Drawer();
        d->out = &drawn;
        d->setName(name);
        d->setPosition(x, 0.0f);
        d->autorelease();
        parent->addChild(d, z);
        return d;
    };
    Drawer* root = make(scene_, "root", 0, 100.0f);
    make(root, "neg", -1, 5.0f);
    Drawer* pos = make(root, "pos", 1, 10.0f);
    make(pos, "deep", 0, 1.0f);
    Drawer* hidden = make(root, "hidden", 2, 0.0f);
    make(hidden, "underHidden", 0, 0.0f);
    hidden->setVisible(false);
    // Drawer ignores its renderer argument, so null will do here.
    scene_->visit(nullptr, engine::AffineTransform::identity());
    // Positions add up along the path: "deep" sits at 100 + 10 + 1 = 111. "underHidden" is visible
    // itself but is skipped with its hidden parent.
    EXPECT_EQ(drawn, (std::vector<std::string>{"neg@105", "root@100", "pos@110", "deep@111"}));
}

}  // namespace
