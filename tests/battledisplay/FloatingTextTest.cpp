// Damage numbers, log labels, layout effects and the ability log: text and colour, the markers,
// the rise and fade of the timeline, and the widget removing itself when it is done.
#include <algorithm>
#include <string>
#include <vector>

#include "Csb/SceneBattle/BattleObjectDisplay.h"
#include "Csb/SceneBattle/PartsAbilityLogLabel.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Csb/SceneBattle/PartsDamage.h"
#include "Csb/SceneBattle/PartsLogLabel.h"
#include "battledisplay/BattleDisplayFixture.h"
#include "engine/base/Scene.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

namespace {

using engine::Color3B;

constexpr Color3B kRed(255, 0, 0);
constexpr Color3B kBlue(0, 0, 255);
constexpr Color3B kGreen(0, 255, 0);

// Reads the expected lifetime of a widget from its layout's own timeline, so the tests still hold
// when the length of an animation changes.
class FloatingTextTest : public BattleDisplayFixture {
protected:
    // Steps of 1/30 s (two timeline frames each) until a layout's timeline reaches its end.
    static long stepsToEnd(const char* layout) {
        // The division rounds up, since a step covers two frames: 30 frames take 15 steps and 31
        // take 16. A layout without a timeline gives -1, which the callers' check for more than
        // one step turns into a failure.
        engine::ActionTimeline* t = engine::LayoutLoader::getInstance()->createTimeline(layout);
        return t ? (t->getDuration() + 1) / 2 : -1;
    }
    // The widget is on stage until the step that plays the last frame, then gone.
    void expectRemovedAfter(long steps) {
        // The counts below cover the whole scene, so the widget has to be its only child when this
        // is called.
        ASSERT_GT(steps, 1);
        frames(steps - 1);
        EXPECT_EQ(scene()->getChildrenCount(), 1u) << "still playing";
        frames(1);
        EXPECT_EQ(scene()->getChildrenCount(), 0u) << "removed at the last frame";
    }
};

TEST_F(FloatingTextTest, DamageShowsItsTextInItsColourRisesAndRemovesItself) {
    struct Case {
        int number;  // used unless text is set
        const char* text;
        Color3B colour;
        const char* shown;
    } cases[] = {
        {1234, nullptr, kRed, "1234"},
        {0, nullptr, Color3B::white(), "0"},
        {0, "miss", Color3B::white(), "miss"},
        {-7, nullptr, kGreen, "-7"},
    };
    // Each case plays its widget to the end, which leaves the scene empty for the child counts of
    // the next one.
    for (const Case& c : cases) {
        PartsDamage* damage = PartsDamage::createNode();
        ASSERT_NE(damage, nullptr);
        ASSERT_NE(damage->getLabel(), nullptr);
        scene()->addChild(damage);
        engine::Node* text = damage->getChildByName("Node_1");
        // From the second case on, this can be a label that has already played, so the check also
        // covers the reset of its opacity.
        EXPECT_EQ(text->getOpacity(), 0) << "starts fully transparent";
        if (c.text)
            damage->initString(c.text, c.colour);
        else
            damage->initDamage(c.number, c.colour);
        EXPECT_EQ(damage->getLabel()->getString(), c.shown);
        EXPECT_EQ(damage->getLabel()->getColor(), c.colour) << c.shown;

        const float startY = text->getPositionY();
        // Four steps are eight timeline frames, by which the text has faded in fully.
        frames(4);
        EXPECT_EQ(text->getOpacity(), 255) << c.shown;
        EXPECT_GT(text->getPositionY(), startY) << "floats up";
        // The four steps already played are taken off the lifetime.
        expectRemovedAfter(stepsToEnd(PartsDamage::kLayoutFile) - 4);
    }
}

TEST_F(FloatingTextTest, DamageMarkersStartHiddenAndTravelWithTheNumber) {
    // Pairs the name of a marker node with the setter that shows it, so one loop body serves all
    // three.
    struct Case {
        const char* marker;
        void (PartsDamage::*show)(bool);
    } cases[] = {
        {"criticalNode", &PartsDamage::setCriticalVisible},
        {"weakNode", &PartsDamage::setWeakVisible},
        {"resistNode", &PartsDamage::setResistVisible},
    };
    for (const Case& c : cases) {
        PartsDamage* damage = PartsDamage::createNode();
        ASSERT_NE(damage, nullptr);
        scene()->addChild(damage);
        // Checked before the setter is called, for all three markers and not just the one under
        // test.
        for (const char* name : {"criticalNode", "weakNode", "resistNode"})
            EXPECT_FALSE(damage->getChildByName(name)->isVisible()) << name;
        engine::Node* marker = damage->getChildByName(c.marker);
        (damage->*c.show)(true);
        damage->initDamage(999, kRed);
        const float startY = marker->getPositionY();
        // The marker is switched on before these steps, so a timeline that set its visibility on
        // the way would show up here.
        frames(8);
        EXPECT_TRUE(marker->isVisible()) << c.marker << " is not switched off by the timeline";
        EXPECT_GT(marker->getPositionY(), startY) << c.marker;
        EXPECT_EQ(marker->getOpacity(), 255) << c.marker;
        (damage->*c.show)(false);
        EXPECT_FALSE(marker->isVisible()) << c.marker;
        // The label is taken away before its float ends, so the next case starts with an empty
        // scene.
        damage->removeFromParent();
    }
}

TEST_F(FloatingTextTest, AFinishedDamageLabelIsShownAgainAsIfNew) {
    PartsDamage* first = PartsDamage::createNode();
    ASSERT_NE(first, nullptr);
    scene()->addChild(first);
    // Switched on only so that the second use can prove the marker is hidden again.
    first->setCriticalVisible(true);
    first->initDamage(12, kRed);
    expectRemovedAfter(stepsToEnd(PartsDamage::kLayoutFile));

    // The first label has left the scene but is kept alive while it waits, so comparing with its
    // old pointer is meaningful.
    PartsDamage* again = PartsDamage::createNode();
    EXPECT_EQ(again, first) << "the finished label is reused";
    EXPECT_FALSE(again->getChildByName("criticalNode")->isVisible());
    scene()->addChild(again);
    again->initDamage(34, kBlue);
    EXPECT_EQ(again->getLabel()->getString(), "34");
    frames(4);
    EXPECT_EQ(again->getChildByName("Node_1")->getOpacity(), 255) << "its timeline plays from the start";
    expectRemovedAfter(stepsToEnd(PartsDamage::kLayoutFile) - 4);

    // This takes the waiting label that has just finished. Removed before its float ends, it must
    // not be handed out a second time.
    PartsDamage* removedEarly = PartsDamage::createNode();
    scene()->addChild(removedEarly);
    removedEarly->removeFromParent();
    EXPECT_NE(PartsDamage::createNode(), removedEarly) << "only a label whose float ended waits";
}

TEST_F(FloatingTextTest, LogLabelShowsItsTextInItsColourAndRemovesItself) {
    PartsLogLabel* log = PartsLogLabel::createNode();
    ASSERT_NE(log, nullptr);
    ASSERT_NE(log->getLabel(), nullptr);
    scene()->addChild(log);
    log->initString("ATK UP", kGreen);
    EXPECT_EQ(log->getLabel()->getString(), "ATK UP");
    EXPECT_EQ(log->getLabel()->getColor(), kGreen);
    engine::Node* text = log->getChildByName("Node_1");
    const float startY = text->getPositionY();
    frames(6);
    EXPECT_GT(text->getOpacity(), 0);
    EXPECT_GT(text->getPositionY(), startY);
    expectRemovedAfter(stepsToEnd(PartsLogLabel::kLayoutFile) - 6);
}

TEST_F(FloatingTextTest, AFinishedLogLabelIsShownAgainAsIfNew) {
    PartsLogLabel* first = PartsLogLabel::createNode();
    ASSERT_NE(first, nullptr);
    scene()->addChild(first);
    first->initString("ATK UP", kGreen);
    // Only playing to the end puts the label among those that wait for reuse.
    expectRemovedAfter(stepsToEnd(PartsLogLabel::kLayoutFile));

    PartsLogLabel* again = PartsLogLabel::createNode();
    EXPECT_EQ(again, first) << "the finished label is reused";
    scene()->addChild(again);
    // Text and colour both differ from the first use, so a leftover of either would be noticed.
    again->initString("DEF DOWN", kRed);
    EXPECT_EQ(again->getLabel()->getString(), "DEF DOWN");
    EXPECT_EQ(again->getLabel()->getColor(), kRed);
    frames(6);
    EXPECT_GT(again->getChildByName("Node_1")->getOpacity(), 0) << "its timeline plays from the start";
    expectRemovedAfter(stepsToEnd(PartsLogLabel::kLayoutFile) - 6);

    // Takes the label that just finished, then removes it before any frame is played.
    PartsLogLabel* removedEarly = PartsLogLabel::createNode();
    scene()->addChild(removedEarly);
    removedEarly->removeFromParent();
    EXPECT_NE(PartsLogLabel::createNode(), removedEarly) << "only a label whose play ended waits";
}

TEST_F(FloatingTextTest, AFinishedLayoutEffectPlaysAgainFromItsStartOnlyUnderItsOwnName) {
    PartsBattleObject* on = PartsBattleObject::create();
    scene()->addChild(on);
    const long steps = stepsToEnd("PartsEffePanic.csb");
    ASSERT_GT(steps, 1);
    // The host object stays on the scene the whole time, so this test counts the host's children
    // instead of the scene's.
    BattleObjectDisplay::showLayoutEffect(on, "PartsEffePanic", 10.0f);
    ASSERT_EQ(on->getChildrenCount(), 1u);
    engine::Node* panic = on->getChildren().front();
    frames(steps);
    EXPECT_EQ(on->getChildrenCount(), 0u) << "removed at the last frame";

    // The finished panic effect is waiting at this point, so this request could wrongly pick it up
    // if layout names were not compared.
    BattleObjectDisplay::showLayoutEffect(on, "PartsEffeReflect", 10.0f);
    ASSERT_EQ(on->getChildrenCount(), 1u);
    EXPECT_NE(on->getChildren().front(), panic) << "another layout is never shown by it";
    // Plays the second effect out too. Both layouts then have a finished effect waiting, and the
    // next request has to choose by name.
    frames(stepsToEnd("PartsEffeReflect.csb"));
    BattleObjectDisplay::showLayoutEffect(on, "PartsEffePanic", 10.0f);
    ASSERT_EQ(on->getChildrenCount(), 1u);
    EXPECT_EQ(on->getChildren().front(), panic) << "the finished effect is reused";
    // A reused effect whose timeline had stayed at its end would be gone before these steps are
    // over.
    frames(steps - 1);
    EXPECT_EQ(on->getChildrenCount(), 1u) << "still playing from its first frame";
    frames(1);
    EXPECT_EQ(on->getChildrenCount(), 0u);
}

// The ability log's texts from top to bottom, with their labels.
std::vector<engine::Label*> abilityLines(engine::Node* inner) {
    // Every child of the inner node must be a label, because the sort reads through each pointer.
    // A larger y is higher on screen, so sorting by falling y gives the reading order.
    std::vector<engine::Label*> lines;
    for (engine::Node* n : inner->getChildren()) lines.push_back(dynamic_cast<engine::Label*>(n));
    std::sort(lines.begin(), lines.end(),
              [](engine::Label* a, engine::Label* b) { return a->getPositionY() > b->getPositionY(); });
    return lines;
}

TEST_F(FloatingTextTest, AbilityLogDropsEmptyTextsAndStacksTheFirstOnTop) {
    PartsAbilityLogLabel* log = PartsAbilityLogLabel::create();
    scene()->addChild(log);
    log->push("HP +10%");
    // An empty text takes up no line: three pushes leave two texts.
    log->push("");
    log->push("Attack of the party +5%");
    EXPECT_EQ(log->getTexts().size(), 2u);
    log->show(kGreen);

    engine::Node* clip = log->getChildByName(PartsAbilityLogLabel::kClipName);
    ASSERT_NE(clip, nullptr);
    engine::Node* inner = clip->getChildByName(PartsAbilityLogLabel::kInnerName);
    ASSERT_NE(inner, nullptr);
    const std::vector<engine::Label*> lines = abilityLines(inner);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->getString(), "HP +10%");
    EXPECT_EQ(lines[1]->getString(), "Attack of the party +5%");
    // The content size does not include the node's scale, so the height on screen is the label's
    // height times kTextScale.
    const float lineHeight = lines[1]->getContentSize().height * PartsAbilityLogLabel::kTextScale;
    // Lines are stacked from the bottom: the last text sits at 0 and the first one line above it.
    EXPECT_FLOAT_EQ(lines[1]->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(lines[0]->getPositionY(), lineHeight);
    for (engine::Label* l : lines) {
        EXPECT_EQ(l->getColor(), kGreen);
        EXPECT_FLOAT_EQ(l->getScale(), PartsAbilityLogLabel::kTextScale);
        EXPECT_FLOAT_EQ(l->getPositionX(), 0.0f);
    }

    // As wide as the longer text, two lines high, centred on the widget.
    const float width = lines[1]->getContentSize().width * PartsAbilityLogLabel::kTextScale;
    EXPECT_FLOAT_EQ(clip->getContentSize().width, width);
    EXPECT_FLOAT_EQ(clip->getContentSize().height, 2.0f * lineHeight);
    EXPECT_FLOAT_EQ(clip->getPositionX(), -width * 0.5f);
    // Two lines fit the window, so the inner node needs no shift.
    EXPECT_FLOAT_EQ(inner->getPositionY(), 0.0f);
}

TEST_F(FloatingTextTest, AbilityLogOpensScrollsThreeLinesAndRemovesItself) {
    PartsAbilityLogLabel* log = PartsAbilityLogLabel::create();
    scene()->addChild(log);
    for (const char* text : {"one", "two", "three", "four", "five"}) log->push(text);
    log->show(kBlue);
    engine::Node* clip = log->getChildByName(PartsAbilityLogLabel::kClipName);
    ASSERT_NE(clip, nullptr);
    engine::Node* inner = clip->getChildByName(PartsAbilityLogLabel::kInnerName);
    ASSERT_NE(inner, nullptr);
    // With more than three texts the window is three lines high, so a third of it is one line.
    const float line = clip->getContentSize().height / 3.0f;
    ASSERT_GT(line, 0.0f);
    // The five texts sit at 4, 3, 2, 1 and 0 lines. Moved down by two lines they are at 2, 1, 0,
    // -1 and -2, which leaves the first three inside the window.
    EXPECT_FLOAT_EQ(abilityLines(inner)[0]->getPositionY(), 4.0f * line);

    // Five lines in a three-line window: the first three show at its top.
    EXPECT_FLOAT_EQ(inner->getPositionY(), -2.0f * line);
    EXPECT_FLOAT_EQ(inner->getScaleY(), 0.0f);
    frames(framesFor(0.2));
    // 0.4 after 0.2 s matches an even opening that takes 0.5 s.
    EXPECT_NEAR(inner->getScaleY(), 0.4f, 0.01f);
    // Subtracting whole frame counts moves on to the absolute time of 0.8 s: 24 frames less the 6
    // already played.
    frames(framesFor(0.8) - framesFor(0.2));
    EXPECT_FLOAT_EQ(inner->getScaleY(), 1.0f);
    EXPECT_NEAR(inner->getPositionY(), -2.0f * line, 0.01f) << "still during the pause";

    // One line every 0.25 s (0.15 s moving, 0.1 s resting), three times.
    const double rests[] = {1.0, 1.25, 1.5};
    for (int k = 0; k < 3; ++k) {
        // The steps are differences of rounded totals, so rounding does not add up: the times 1.0,
        // 1.25 and 1.5 s are frames 30, 38 and 45, giving steps of 6, 8 and 7.
        frames(framesFor(rests[k]) - framesFor(k == 0 ? 0.8 : rests[k - 1]));
        // From -2 lines, each scroll lifts the inner node by one: -1, 0, then 1. After the last
        // one the fifth text stands one line above the bottom of the window.
        EXPECT_NEAR(inner->getPositionY(), (k - 1.0f) * line, 0.01f) << "after scroll " << k + 1;
        EXPECT_EQ(scene()->getChildrenCount(), 1u);
    }
    // These 3 frames are the last rest of 0.1 s, after which the widget must have removed itself.
    frames(framesFor(1.6) - framesFor(1.5));
    EXPECT_EQ(scene()->getChildrenCount(), 0u) << "removed once it has scrolled three lines";
}

}  // namespace
