// The layout-class pattern: readers, nested custom classes registered by their owner, and the
// small generic classes built on it.
#include <gtest/gtest.h>

#include "Common/PartsAnimation.h"
#include "Common/PartsAnimationButton.h"
#include "Common/PartsAnimationButtonReader.h"
#include "Common/PartsAnimationReader.h"
#include "Common/PartsLightcircle.h"
#include "Common/PartsLightcircleReader.h"
#include "Common/PartsScreenFrame.h"
#include "Common/PartsScreenFrameReader.h"
#include "Csb/Common/PartsPageDot.h"
#include "Csb/Common/PartsPageDotCluster.h"
#include "Csb/Common/PartsPageDotClusterReader.h"
#include "engine/base/Scene.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

using engine::LayoutLoader;
using engine::Vec2;

// The pointer from before the purge is only compared, never used afterwards. The last step asks
// the loader for a node without registering again, so it passes only if the loader's entry
// outlives the reader object.
TEST(LayoutClasses, ReadersAreOnePerClassUntilPurged) {
    PartsAnimationReader* a = PartsAnimationReader::getInstance();
    EXPECT_EQ(PartsAnimationReader::getInstance(), a);
    PartsAnimationReader::registerReader();
    PartsAnimationReader::registerReader();  // twice is harmless
    EXPECT_TRUE(LayoutLoader::getInstance()->isReaderRegistered("PartsAnimationReader"));
    PartsAnimationReader::purge();
    // The registration goes through getInstance, so loading after a purge still works.
    HeadlessStage stage;
    // The class comes from the layout file itself; the cast fails if the loader falls back to
    // another node type.
    EXPECT_NE(dynamic_cast<PartsAnimation*>(LayoutLoader::getInstance()->createNode("PartsTapEffect.csb")),
              nullptr);
}

// Two layouts hold the same inner class under different owners. The frame's reader knows nothing
// of the dot, while the cluster's reader brings the dot's reader in, but only once a cluster is
// being built.
TEST(LayoutClasses, ANestedClassIsBuiltThroughItsOwnersRegistration) {
    HeadlessStage stage;
    LayoutLoader* loader = LayoutLoader::getInstance();
    const char* text = R"({"root": {"type": "Node", "name": "row", "customClassName": "PartsPageDotCluster",
        "children": [{"type": "ProjectNode", "name": "firstDot", "file": "PartsPageDot.csb"},
                     {"type": "Node", "name": "plainDot", "customClassName": "PartsPageDot"}]}})";
    // The loader is shared by all tests, so an earlier one may have left the dot's reader
    // registered. Without this line both the missing child and the later isReaderRegistered check
    // would depend on test order.
    loader->unregisterReader("PartsPageDotReader");
    // An owner that does not register the inner reader loses the inner entries.
    const char* foreign = R"({"root": {"type": "Node", "customClassName": "PartsScreenFrame",
        "children": [{"type": "Node", "name": "plainDot", "customClassName": "PartsPageDot"}]}})";
    PartsScreenFrameReader::registerReader();
    engine::Node* frame = loader->createNodeFromText(foreign);
    ASSERT_NE(frame, nullptr);
    // An entry whose class has no reader is dropped, not replaced by a plain Node, and the rest of
    // the layout still loads.
    EXPECT_EQ(frame->getChildByName("plainDot"), nullptr);

    PartsPageDotClusterReader::registerReader();
    // Registering the cluster's reader does not yet register the dot's. That happens inside the
    // createNodeFromText call below, between building the root and building its children.
    EXPECT_FALSE(loader->isReaderRegistered("PartsPageDotReader"));
    engine::Node* row = loader->createNodeFromText(text);
    ASSERT_NE(dynamic_cast<PartsPageDotCluster*>(row), nullptr);
    // This child is a ProjectNode with no class name in the row's text, so its class comes from
    // PartsPageDot.csb; plainDot below names the class directly. Both ways need the dot's reader.
    auto* first = dynamic_cast<PartsPageDot*>(row->getChildByName("firstDot"));
    ASSERT_NE(first, nullptr) << "the row registered the dot's reader before its children were built";
    EXPECT_NE(first->getSprite(), nullptr) << "and the dot's own hooks found its sprite";
    EXPECT_NE(dynamic_cast<PartsPageDot*>(row->getChildByName("plainDot")), nullptr);
}

TEST(PartsAnimation, PlaysOnceWithOrWithoutACallbackAndLoops) {
    HeadlessStage stage;
    auto* effect = dynamic_cast<PartsAnimation*>(PartsAnimation::createNode("PartsTapEffect.csb"));
    ASSERT_NE(effect, nullptr);
    stage.scene()->addChild(effect);
    engine::Node* ring = effect->getChildByName("ring");
    effect->startAnimation("PartsTapEffect", nullptr);
    // A stage frame advances the timeline by two of its own frames. 8 stage frames reach 16 of the
    // effect's 18, so the ring still shows; 2 more reach 20, past the end.
    stage.frames(8);
    EXPECT_TRUE(ring->isVisible());
    stage.frames(2);
    EXPECT_FALSE(ring->isVisible()) << "played to its last frame";
    // A finished one-shot leaves no action behind, so the node can be started again without
    // stopping it first.
    EXPECT_EQ(effect->getNumberOfRunningActions(), 0u);

    int ends = 0;
    effect->startAnimation("PartsTapEffect", [&] { ++ends; });
    // 20 stage frames are 40 timeline frames, more than twice the effect's length, so a callback
    // repeated on every pass would be counted here.
    stage.frames(20);
    EXPECT_EQ(ends, 1);
    effect->startAnimationLoop("PartsTapEffect");
    // 80 timeline frames cover more than four passes. The single action is still running, and ends
    // stays at 1 because the loop does not inherit the callback of the earlier start.
    stage.frames(40);
    EXPECT_EQ(effect->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(ends, 1);
}

namespace {
// The child names matter: the entries called button and label are the ones the test later finds in
// the fields of the same names.
const char* kButtonLayout = R"({"root": {"type": "Node", "customClassName": "PartsAnimationButton",
    "position": [300, 300], "children": [
      {"type": "Button", "name": "button", "normal": "button_yellow.png"},
      {"type": "BitmapFontLabel", "name": "label", "font": "font_white_2.fnt", "text": "go"}]}})";
}

TEST(PartsAnimationButton, CallsBackOnlyForATapThatEndsOnTheButton) {
    HeadlessStage stage;
    PartsAnimationButtonReader::registerReader();
    auto* b =
        dynamic_cast<PartsAnimationButton*>(LayoutLoader::getInstance()->createNodeFromText(kButtonLayout));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->button, nullptr);
    ASSERT_NE(b->label, nullptr);
    stage.scene()->addChild(b);
    // The touch is still taken, so tapAt returns true although there is no callback to run.
    EXPECT_TRUE(UiDriver::tapAt(Vec2(300, 300))) << "no callback set: nothing happens";
    int taps = 0;
    b->callback = [&] { ++taps; };
    UiDriver::tapAt(Vec2(300, 300));
    EXPECT_EQ(taps, 1);
    // The press lands on the button but the release is 300 higher, outside it. A button that fired
    // on press, or on any release, would raise taps to 2.
    UiDriver::press(Vec2(300, 300));
    UiDriver::moveTo(Vec2(300, 600));
    UiDriver::release(Vec2(300, 600));
    EXPECT_EQ(taps, 1);
    b->setEnabled(false);
    UiDriver::tapAt(Vec2(300, 300));
    EXPECT_EQ(taps, 1);
    // The button is still disabled here; that blocks taps, not changes of the text.
    b->setText("stop");
    EXPECT_EQ(b->label->getString(), "stop");

    // startAnimation stops whatever the node was running first.
    b->runAction(engine::LayoutLoader::getInstance()->createTimeline("PartsLightcircle.csb"));
    // The node already runs the light circle's timeline, so the count below would be 2 if the old
    // action were kept beside the new one.
    b->startAnimation("PartsTapEffect.csb", "PartsTapEffect", true);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);

    // A layout may leave the label out: the field stays null, and setText has to check it before
    // writing.
    auto* bare = dynamic_cast<PartsAnimationButton*>(LayoutLoader::getInstance()->createNodeFromText(
        R"({"root": {"type": "Node", "customClassName": "PartsAnimationButton",
            "children": [{"type": "Button", "name": "button", "normal": "button_yellow.png"}]}})"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->label, nullptr);
    bare->setText("ignored");  // no label: nothing to do
}

TEST(DecorationClasses, ScreenFrameDrawsOnTopAndLightcircleKeepsTurning) {
    HeadlessStage stage;
    PartsScreenFrameReader::registerReader();
    engine::Node* frame = LayoutLoader::getInstance()->createNode("PartsScreenFrame.csb");
    ASSERT_NE(dynamic_cast<PartsScreenFrame*>(frame), nullptr);
    // The frame is never added to a scene here, so the order must already be set on both sprites
    // when createNode returns.
    EXPECT_FLOAT_EQ(frame->getChildByName("screen_frame_1")->getGlobalZOrder(), 3.0f);
    EXPECT_FLOAT_EQ(frame->getChildByName("screen_frame_1_0")->getGlobalZOrder(), 3.0f);

    PartsLightcircleReader::registerReader();
    engine::Node* circle = LayoutLoader::getInstance()->createNode("PartsLightcircle.csb");
    ASSERT_NE(dynamic_cast<PartsLightcircle*>(circle), nullptr);
    engine::Node* light = circle->getChildByName("lightcircle");
    stage.scene()->addChild(circle);
    // 15 stage frames are 30 timeline frames, a quarter of the 120 that make one turn: 30 / 120 *
    // 360 = 90 degrees.
    stage.frames(15);  // 30 of 120 frames
    EXPECT_NEAR(light->getRotation(), 90.0f, 0.01f);
    // 90 stage frames in total make 180 timeline frames, or 540 degrees. The angle reads 180, so
    // the loop starts again from 0 after each turn.
    stage.frames(75);  // 180 frames: once round and half again
    EXPECT_NEAR(light->getRotation(), 180.0f, 0.01f);
    // Leaving and entering again keeps one spin.
    circle->retain();
    // Passing false skips the cleanup, so the running spin stays on the node while it is outside
    // the scene. Entering again must therefore not add a second one. The retain above keeps the
    // node alive while it has no parent.
    circle->removeFromParent(false);
    stage.scene()->addChild(circle);
    circle->release();
    EXPECT_EQ(circle->getNumberOfRunningActions(), 1u);
}
