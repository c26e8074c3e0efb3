// The layout loader: built-in types and their properties, custom classes through readers and
// their hooks, nested layouts, and timelines played frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutEntry.h"
#include "engine/loader/LayoutHooks.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/loader/NodeReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/HeadlessStage.h"

using engine::LayoutLoader;
using engine::Node;

namespace {

// A test points this at a local vector to record hooks and sets it back to nullptr before that
// vector goes away. While it is null, Logged nodes run their hooks but record nothing.
std::vector<std::string>* gHookLog = nullptr;

// A custom class that logs its hooks and how many children it had at each.
class Logged : public Node, public engine::LayoutHooks {
public:
    // Construction goes in two steps, new and then init, and autorelease means the caller does not
    // delete the node it gets back.
    static Logged* create() {
        auto* l = new Logged();
        l->init();
        l->autorelease();
        return l;
    }
    // The three hooks differ only in the word they log, so the order and the child counts in the
    // log come from the loader alone.
    void onRegisterCustomClass() override { log("register"); }
    void onAssignMemberVariable() override { log("assign"); }
    void onFinishedLoader() override { log("finished"); }

private:
    // An entry reads name:hook:children, for example "inner:assign:1". Name and count are read at
    // the moment of the call, so the log also shows how much of the node was set up by then.
    void log(const char* hook) {
        if (gHookLog) gHookLog->push_back(getName() + ":" + hook + ":" + std::to_string(getChildrenCount()));
    }
};

// The loader finds a reader by the entry's customClassName with "Reader" added, so "Logged" in a
// layout needs this one registered as "LoggedReader".
class LoggedReader : public engine::NodeReader {
public:
    Node* createNodeWithFlatBuffers(const engine::LayoutEntry& entry) override {
        Logged* node = Logged::create();
        // The properties go on before the node is returned, which is why the register hook can
        // already log the entry's name while the node has no children.
        setPropsWithFlatBuffers(node, entry);
        return node;
    }
};

// A class that sets its own place in the drawing order, as a popup does.
class Raised : public Node {
public:
    // Public so that the expected values in the tests can refer to it. It is far from the small
    // orders used in the layouts, so a lost value shows at once.
    static constexpr int kOwnZ = 10000;
    static Raised* create() {
        auto* r = new Raised();
        r->init();
        // The order and the opacity are set while the object is created, before a reader applies
        // the entry, so they act as the class's defaults and an entry that states either one
        // overrides it.
        r->setLocalZOrder(kOwnZ);
        r->setOpacity(100);
        r->autorelease();
        return r;
    }
};

class RaisedReader : public engine::NodeReader {
public:
    Node* createNodeWithFlatBuffers(const engine::LayoutEntry& entry) override {
        Raised* node = Raised::create();
        // This must come after create(): the entry then overwrites just what it states. An entry
        // with "zOrder": 3 ends at 3, and one without it keeps 10000.
        setPropsWithFlatBuffers(node, entry);
        return node;
    }
};

// Layout files written for one test into a directory searched before the game's resources.
class TempLayouts {
public:
    // The new directory goes in front of the present roots, so a file written here wins over one
    // of the same name further back. The cache is emptied because a layout loaded earlier under
    // the same name could otherwise be returned. Instances may be nested if they are destroyed in
    // reverse order, since each one restores the roots it found.
    TempLayouts() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/layouts.XXXXXX";
        dir_ = mkdtemp(tmpl);
        auto* fu = engine::FileUtils::getInstance();
        saved_ = fu->getResourceRoots();
        auto roots = saved_;
        roots.insert(roots.begin(), dir_);
        fu->setResourceRoots(roots);
        LayoutLoader::getInstance()->purgeCache();
    }
    // The files go first because rmdir removes only an empty directory. Emptying the cache after
    // the roots are restored keeps layouts read from here out of later tests.
    ~TempLayouts() {
        for (const auto& f : files_) std::remove(f.c_str());
        rmdir(dir_.c_str());
        engine::FileUtils::getInstance()->setResourceRoots(saved_);
        LayoutLoader::getInstance()->purgeCache();
    }
    // The name must be a plain file name, as no subdirectories are created. The temporary stream
    // closes at the end of its statement, so the text is on disk before the caller asks the loader
    // for it.
    void write(const std::string& name, const std::string& text) {
        files_.push_back(dir_ + "/" + name);
        std::ofstream(files_.back()) << text;
    }

private:
    std::string dir_;
    // The roots as they were at construction. Inside another TempLayouts this includes the outer
    // one's directory.
    std::vector<std::string> saved_;
    std::vector<std::string> files_;
};

}  // namespace

// One entry of each built-in type under a plain root. The sprite states nearly every common
// property with a value unlike its neighbours', so a mix-up of two fields or of two axes fails a
// check.
TEST(LayoutLoader, BuildsBuiltInTypesWithTheirProperties) {
    HeadlessStage stage;
    Node* root = LayoutLoader::getInstance()->createNodeFromText(R"({"root": {"type": "Node", "name": "R",
        "children": [
          {"type": "Sprite", "name": "s", "image": "star_on.png", "position": [10, 20], "scale": [2, 3],
           "rotation": 45, "opacity": 128, "color": [255, 0, 0], "visible": false, "zOrder": 5, "tag": 9},
          {"type": "Button", "name": "b", "normal": "button_yellow.png", "enabled": false, "text": "OK"},
          {"type": "BitmapFontLabel", "name": "l", "font": "font_white_2.fnt", "text": "abc"},
          {"type": "Text", "name": "t", "text": "a b c d", "fontSize": 20, "size": [30, 0]}]}})");
    ASSERT_NE(root, nullptr);
    // The cast checks the built type along with the lookup: a node of another class gives nullptr
    // and stops the test here.
    auto* s = dynamic_cast<engine::Sprite*>(root->getChildByName("s"));
    ASSERT_NE(s, nullptr);
    // The size stays 24 by 24 although the entry scales the sprite by 2 and 3, because the content
    // size does not include the node's own scale.
    EXPECT_EQ(s->getContentSize(), engine::Size(24, 24));  // from the PNG header
    EXPECT_EQ(s->getPosition(), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(s->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(s->getRotation(), 45.0f);
    EXPECT_EQ(s->getOpacity(), 128);
    EXPECT_EQ(s->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getLocalZOrder(), 5);
    // The lookup by tag has to lead to the very same node as the lookup by name.
    EXPECT_EQ(root->getChildByTag(9), s);
    auto* b = dynamic_cast<engine::Button*>(root->getChildByName("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->getContentSize(), engine::Size(200, 80));
    EXPECT_EQ(b->getTitleText(), "OK");
    auto* l = dynamic_cast<engine::Label*>(root->getChildByName("l"));
    ASSERT_NE(l, nullptr);
    // Both "BitmapFontLabel" and "Text" become a Label, so the cast alone would not tell which
    // kind was built.
    EXPECT_TRUE(l->isBitmapFont());
    auto* t = dynamic_cast<engine::Label*>(root->getChildByName("t"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getStringNumLines(), 2u) << "a size on a text gives its wrap width";
}

// Register runs when a node has been made and named but has no children. Assign and finished run
// after its whole subtree is built, so the inner node's hooks are complete before the outer node's
// last two.
TEST(LayoutLoader, CustomClassesNeedTheirReaderAndRunHooksInOrder) {
    HeadlessStage stage;
    std::vector<std::string> hooks;
    gHookLog = &hooks;
    const char* text = R"({"root": {"type": "Node", "name": "outer", "customClassName": "Logged",
        "children": [{"type": "Node", "name": "inner", "customClassName": "Logged",
                      "children": [{"type": "Node", "name": "leaf"}]},
                     {"type": "Node", "name": "ghost", "customClassName": "Unknown",
                      "children": [{"type": "Sprite", "name": "ghostChild"}]},
                     {"type": "Node", "name": "plain"}]}})";
    LayoutLoader* loader = LayoutLoader::getInstance();
    // The loader is shared by the tests in the process, so a registration left over from another
    // one is dropped before the failing case is tried.
    loader->unregisterReader("LoggedReader");
    EXPECT_EQ(loader->createNodeFromText(text), nullptr) << "a root without its reader is left out";

    LoggedReader reader;
    // The factory hands out the address of a local object, so the registration has to be taken
    // back before this test returns.
    loader->registerReader("LoggedReader", [&] { return &reader; });
    Node* root = loader->createNodeFromText(text);
    ASSERT_NE(dynamic_cast<Logged*>(root), nullptr);
    EXPECT_NE(dynamic_cast<Logged*>(root->getChildByName("inner")), nullptr);
    EXPECT_EQ(root->getChildByName("ghost"), nullptr);
    EXPECT_EQ(root->findDescendantByName("ghostChild"), nullptr) << "its subtree goes with it";
    EXPECT_NE(root->getChildByName("plain"), nullptr);
    // The outer node counts 2 children at assign because "ghost" was left out and only "inner" and
    // "plain" were added. The comparison covers both builds, so it also shows that the first,
    // failed one ran no hooks.
    EXPECT_EQ(hooks, (std::vector<std::string>{"outer:register:0", "inner:register:0", "inner:assign:1",
                                               "inner:finished:1", "outer:assign:2", "outer:finished:2"}));
    loader->unregisterReader("LoggedReader");
    gHookLog = nullptr;
}

// Layouts are kept by the name asked for, but a name found elsewhere after the roots change
// (a directory searched first) loads that file.
TEST(LayoutLoader, ANameIsLookedUpAgainWhenTheRootsChange) {
    HeadlessStage stage;
    // Despite its name this is created first. The one created below puts its directory in front of
    // this one and so is searched earlier.
    TempLayouts later;
    later.write("Which.csb", R"({"root": {"type": "Node", "name": "later"}})");
    LayoutLoader* loader = LayoutLoader::getInstance();
    Node* first = loader->createNode("Which.csb");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "later");
    {
        TempLayouts earlier;
        earlier.write("Which.csb", R"({"root": {"type": "Node", "name": "earlier"}})");
        Node* second = loader->createNode("Which.csb");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->getName(), "earlier");
    }
    // The inner block has ended, so its file is deleted and its directory is out of the roots. The
    // same name must now lead back to the first file and not to the layout loaded a moment ago.
    Node* third = loader->createNode("Which.csb");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getName(), "later");
}

// Some failures cost only one entry and others the whole layout. A self-nesting entry is dropped,
// a missing picture leaves an empty sprite, and a malformed property or a missing file gives
// nullptr. Each of them also has to be logged as an error.
TEST(LayoutLoader, NestedLayoutsAndFailures) {
    HeadlessStage stage;
    TempLayouts files;
    // The nested root has its own name and position so that the checks can tell whether the entry
    // in Outer.csb replaces them.
    files.write("Inner.csb", R"({"root": {"type": "Node", "name": "InnerRoot", "position": [1, 1],
        "children": [{"type": "Sprite", "name": "pic", "image": "dot_on.png"}]}})");
    files.write("Outer.csb", R"({"root": {"type": "Node", "children": [
        {"type": "ProjectNode", "name": "slot", "file": "Inner.csb", "position": [50, 60], "tag": 3},
        {"type": "ProjectNode", "name": "again", "file": "Outer.csb"},
        {"type": "Sprite", "name": "broken", "image": "no_such.png"}]}})");
    // A position is a pair of numbers, so a string in its place makes the layout malformed.
    files.write("Bad.csb", R"({"root": {"type": "Node", "position": "here"}})");

    std::vector<std::string> errors;
    // The sink collects error lines in a local vector, so the previous sink, which setSink
    // returns, must be put back before that vector goes out of scope.
    auto saved = engine::Log::setSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) errors.push_back(line);
    });
    LayoutLoader* loader = LayoutLoader::getInstance();
    Node* root = loader->createNode("Outer.csb");
    ASSERT_NE(root, nullptr);
    Node* slot = root->getChildByName("slot");
    ASSERT_NE(slot, nullptr) << "the nested root takes the entry's name";
    // The entry's position replaces the nested root's (1, 1) and is not added to it, which would
    // give (51, 61).
    EXPECT_EQ(slot->getPosition(), engine::Vec2(50, 60));
    EXPECT_EQ(slot->getTag(), 3);
    EXPECT_NE(slot->getChildByName("pic"), nullptr);
    EXPECT_EQ(root->getChildByName("again"), nullptr) << "a layout nesting itself is left out";
    auto* broken = dynamic_cast<engine::Sprite*>(root->getChildByName("broken"));
    ASSERT_NE(broken, nullptr) << "a missing picture leaves the sprite empty, not the tree broken";
    EXPECT_EQ(broken->getTexture(), nullptr);
    EXPECT_EQ(loader->createNode("Bad.csb"), nullptr);
    EXPECT_EQ(loader->createNode("Nowhere.csb"), nullptr);
    engine::Log::setSink(saved);
    // True if at least one collected line contains the text. The checks below therefore depend
    // neither on the order of the errors nor on their full wording.
    auto mentions = [&](const char* what) {
        for (const auto& e : errors) {
            if (e.find(what) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(mentions("no_such.png"));
    EXPECT_TRUE(mentions("includes itself"));
    EXPECT_TRUE(mentions("position"));
    EXPECT_TRUE(mentions("Nowhere.csb"));
}

// A derived screen nests its base's layout under its own class rather than keeping a copy.
TEST(LayoutLoader, AClassOnANestingEntryBuildsTheNestedRootInsteadOfItsOwn) {
    HeadlessStage stage;
    TempLayouts files;
    files.write("Base.csb", R"({"root": {"type": "Node", "name": "Base", "customClassName": "Raised",
        "position": [7, 8], "children": [{"type": "Node", "name": "part"}]}})");
    files.write("Derived.csb", R"({"root": {"type": "ProjectNode", "name": "Derived",
        "customClassName": "Logged", "file": "Base.csb"}})");
    files.write("Orphan.csb", R"({"root": {"type": "ProjectNode", "customClassName": "Unknown",
        "file": "Base.csb"}})");
    std::vector<std::string> hooks;
    gHookLog = &hooks;
    LoggedReader logged;
    RaisedReader raised;
    LayoutLoader* loader = LayoutLoader::getInstance();
    loader->registerReader("LoggedReader", [&] { return &logged; });
    loader->registerReader("RaisedReader", [&] { return &raised; });
    // All three layouts are built while both readers are registered. Only "Unknown" has none, so
    // Orphan.csb shows that the loader does not fall back on the class named in Base.csb.
    Node* root = loader->createNode("Derived.csb");
    Node* base = loader->createNode("Base.csb");
    Node* orphan = loader->createNode("Orphan.csb");
    // The shared state is put back before the first ASSERT, because a failing ASSERT leaves the
    // test at once and the registered factories refer to local readers.
    loader->unregisterReader("LoggedReader");
    loader->unregisterReader("RaisedReader");
    gHookLog = nullptr;

    ASSERT_NE(dynamic_cast<Logged*>(root), nullptr);
    EXPECT_EQ(root->getName(), "Derived");
    EXPECT_EQ(root->getPosition(), engine::Vec2(7, 8)) << "what the entry leaves out the nested root keeps";
    EXPECT_NE(root->getChildByName("part"), nullptr);
    // The hooks log the name "Base" because the entry's name "Derived" is applied after the nested
    // file is built. Loading Base.csb alone adds nothing here, as Raised has no hooks.
    EXPECT_EQ(hooks, (std::vector<std::string>{"Base:register:0", "Base:assign:1", "Base:finished:1"}))
        << "the hooks run once, while the nested file is built";
    EXPECT_NE(dynamic_cast<Raised*>(base), nullptr) << "the base file alone keeps its own class";
    EXPECT_EQ(orphan, nullptr) << "a class without its reader is left out, as anywhere";
}

// Values are laid down in order: what the class sets itself, then the nested root's entry, then
// the outer entry. Each step changes only what it states, so the absence of a property must not be
// treated as its default.
TEST(LayoutLoader, WhatAnEntryLeavesOutStaysAsTheClassOrTheNestedRootHasIt) {
    HeadlessStage stage;
    TempLayouts files;
    files.write("Hidden.csb", R"({"root": {"type": "Node", "visible": false, "zOrder": 4, "opacity": 50}})");
    files.write("Holder.csb", R"({"root": {"type": "Node", "children": [
        {"type": "ProjectNode", "name": "quiet", "file": "Hidden.csb", "position": [5, 5]},
        {"type": "ProjectNode", "name": "shown", "file": "Hidden.csb", "visible": true, "zOrder": 1},
        {"type": "Node", "name": "raised", "customClassName": "Raised", "position": [1, 2]},
        {"type": "Node", "name": "lowered", "customClassName": "Raised", "zOrder": 3, "opacity": 255}]}})");
    RaisedReader reader;
    LayoutLoader* loader = LayoutLoader::getInstance();
    loader->registerReader("RaisedReader", [&] { return &reader; });
    Node* root = loader->createNode("Holder.csb");
    // Readers are needed only while nodes are created, so this one can go before the checks, one
    // of which may end the test early.
    loader->unregisterReader("RaisedReader");
    ASSERT_NE(root, nullptr);

    // "shown" takes visible and the order 1 from its entry but keeps the nested file's opacity of
    // 50. "lowered" states 255, which must replace the class's 100 even though it is plain full
    // opacity.
    struct Case {
        const char* name;
        bool visible;
        int zOrder;
        int opacity;
    } cases[] = {
        {"quiet", false, 4, 50},  // the nested file's own root as it stands
        {"shown", true, 1, 50},
        {"raised", true, Raised::kOwnZ, 100},  // the class's own values survive its entry
        {"lowered", true, 3, 255},
    };
    for (const Case& c : cases) {
        Node* n = root->getChildByName(c.name);
        // The name goes into each message, since a failure inside the loop would not otherwise say
        // which row it belongs to.
        ASSERT_NE(n, nullptr) << c.name;
        EXPECT_EQ(n->isVisible(), c.visible) << c.name;
        EXPECT_EQ(n->getLocalZOrder(), c.zOrder) << c.name;
        EXPECT_EQ(n->getOpacity(), c.opacity) << c.name;
    }
    EXPECT_EQ(root->getChildByName("raised")->getPosition(), engine::Vec2(1, 2));
}

// The position track covers 120 units in 12 frames, so x is ten times the frame number. One stage
// frame advances the timeline by two, and the checks that follow can be worked out from these two
// figures.
TEST(ActionTimeline, PlaysTracksLoopsAndReportsFramesAt60PerSecond) {
    HeadlessStage stage;
    TempLayouts files;
    // The track for "missing" has no node to act on and must not disturb the others.
    files.write("Anim.csb", R"({"root": {"type": "Node", "children": [{"type": "Node", "name": "a"}]},
        "timeline": {"duration": 12,
          "animations": [{"name": "first", "start": 0, "end": 6}, {"name": "second", "start": 6, "end": 12}],
          "tracks": [{"node": "a", "property": "position", "frames": [{"frame": 0, "value": [0, 0]},
                                                                     {"frame": 12, "value": [120, 0]}]},
                     {"node": "a", "property": "visible", "frames": [{"frame": 0, "value": false},
                                                                    {"frame": 4, "value": true}]},
                     {"node": "missing", "property": "opacity", "frames": [{"frame": 0, "value": 0}]}],
          "events": [{"frame": 3, "name": "hit"}, {"frame": 9, "name": "late"}]}})");
    LayoutLoader* loader = LayoutLoader::getInstance();
    Node* root = loader->createNode("Anim.csb");
    ASSERT_NE(root, nullptr);
    stage.scene()->addChild(root);
    Node* a = root->getChildByName("a");

    engine::ActionTimeline* t = loader->createTimeline("Anim.csb");
    ASSERT_NE(t, nullptr);
    int lastFrames = 0;
    std::vector<std::string> events;
    t->setLastFrameCallFunc([&] { ++lastFrames; });
    t->setFrameEventCallFunc([&](const std::string& e, int) { events.push_back(e); });
    root->runAction(t);
    // The node is hidden before the stage has advanced at all, so going to a frame applies that
    // frame's values immediately.
    t->gotoFrameAndPlay(0, true);
    EXPECT_FALSE(a->isVisible());
    stage.frames(1);  // 1/30 s = 2 frames
    EXPECT_FLOAT_EQ(a->getPositionX(), 20.0f);
    // This step goes from frame 2 to 4. The event at frame 3 is passed over without being landed
    // on and must still be reported.
    stage.frames(1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"hit"}));
    // Four steps are 8 frames, from 4 to 12, passing the event at frame 9. Reaching the end calls
    // the last-frame callback once and the loop starts again at 0.
    stage.frames(4);  // frame 12: the end, then back to 0
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(t->getCurrentFrame(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "late"}));
    // Six steps are exactly one more pass of 12 frames, so the callback count goes up by one.
    stage.frames(6);
    EXPECT_EQ(lastFrames, 2);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u) << "a looping timeline keeps running";

    // A named animation played once stops on its end frame and leaves the node.
    EXPECT_FALSE(t->play("nothing", false));
    // The action is already running on the root, so play only moves it to the range from 6 to 12.
    // Two steps later it is at frame 10, where x is 100.
    ASSERT_TRUE(t->play("second", false));
    stage.frames(2);
    EXPECT_FLOAT_EQ(a->getPositionX(), 100.0f);
    stage.frames(1);
    EXPECT_FLOAT_EQ(a->getPositionX(), 120.0f);
    // The end of a named animation calls the last-frame callback too, after the two loops already
    // counted.
    EXPECT_EQ(lastFrames, 3);
    // The end frame is shown first, and the check that the action has left the node comes one step
    // later.
    stage.frames(1);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(loader->createTimeline("PartsPageDot.csb"), nullptr) << "a layout without a timeline";
}

// Tracks find their nodes once, and again whenever the tree below the timeline's node changes.
TEST(ActionTimeline, ATrackFollowsItsPathWhenNodesAreReplacedOrRenamed) {
    HeadlessStage stage;
    TempLayouts files;
    files.write("Path.csb", R"({"root": {"type": "Node", "children": [{"type": "Node", "name": "a",
          "children": [{"type": "Node", "name": "b"}]}]},
        "timeline": {"duration": 60, "tracks": [{"node": "a/b", "property": "position",
          "frames": [{"frame": 0, "value": [0, 0]}, {"frame": 60, "value": [600, 0]}]}]}})");
    LayoutLoader* loader = LayoutLoader::getInstance();
    Node* root = loader->createNode("Path.csb");
    ASSERT_NE(root, nullptr);
    stage.scene()->addChild(root);
    Node* a = root->getChildByName("a");
    // The reference keeps the node alive after it is removed from its parent, because its position
    // is read again later.
    engine::RefPtr<Node> first(a->getChildByName("b"));
    engine::ActionTimeline* t = loader->createTimeline("Path.csb");
    root->runAction(t);
    t->gotoFrameAndPlay(0, false);
    stage.frames(1);
    EXPECT_FLOAT_EQ(first->getPositionX(), 20.0f);

    first->removeFromParent();
    Node* second = Node::create();
    // The new node takes the same path "a/b", and playback has reached frame 4 when the track
    // first moves it to 40.
    a->addChild(second, 0, "b");
    stage.frames(1);
    EXPECT_FLOAT_EQ(second->getPositionX(), 40.0f);
    EXPECT_FLOAT_EQ(first->getPositionX(), 20.0f) << "the removed node is left alone";

    // After this rename no node answers to "a/b", as the third one is still called "x". The step
    // to frame 6 must then move neither of them.
    second->setName("c");
    Node* third = Node::create();
    third->setName("x");
    a->addChild(third);
    stage.frames(1);
    // A change of name alone, with no node added or removed, has to make the track look again. The
    // next step is frame 8, so the third node jumps straight to 80 while the second stays at 40.
    third->setName("b");
    stage.frames(1);
    EXPECT_FLOAT_EQ(second->getPositionX(), 40.0f);
    EXPECT_FLOAT_EQ(third->getPositionX(), 80.0f);
}

// The callback runs while the timeline is being stepped. Restarting it there must not be undone
// when the step finishes, and removing the node that runs it must not break the step.
TEST(ActionTimeline, ALastFrameCallbackMayRestartOrRemoveItsNode) {
    HeadlessStage stage;
    Node* root = LayoutLoader::getInstance()->createNode("PartsTapEffect.csb");
    ASSERT_EQ(root, nullptr) << "its root class needs its reader";
    // The plain node reader is enough here, since the test needs the layout's tree and timeline
    // but not the behaviour of its root class.
    LayoutLoader::getInstance()->registerReader("PartsAnimationReader",
                                                [] { return engine::NodeReader::getInstance(); });
    root = LayoutLoader::getInstance()->createNode("PartsTapEffect.csb");
    LayoutLoader::getInstance()->unregisterReader("PartsAnimationReader");
    ASSERT_NE(root, nullptr);
    stage.scene()->addChild(root);
    engine::ActionTimeline* t = LayoutLoader::getInstance()->createTimeline("PartsTapEffect.csb");
    int ends = 0;
    // The first end starts the timeline again and the second removes the root, so the two cases
    // follow one another in a single run.
    t->setLastFrameCallFunc([&] {
        if (++ends == 1)
            t->gotoFrameAndPlay(0, false);  // once more from the start
        else
            root->removeFromParent();
    });
    root->runAction(t);
    t->gotoFrameAndPlay(0, false);
    stage.frames(9);  // 18 frames
    EXPECT_EQ(ends, 1);
    // The restart has to leave the action on the node, although playback without a loop had just
    // reached its end.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    stage.frames(9);
    // The root and its timeline may be gone after the second end, so only the counter and the
    // scene are read from here on.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(stage.scene()->getChildrenCount(), 0u);
}
