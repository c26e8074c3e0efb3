// The gauge over a battle object: immediate and animated values, retargeting, and a step that
// allocates nothing although the ATB gauge is retargeted every frame.
#include "Csb/SceneBattle/PartsGage.h"
#include "battledisplay/AllocationCounter.h"
#include "battledisplay/BattleDisplayFixture.h"
#include "engine/base/Scene.h"
#include "engine/ui/LoadingBar.h"

namespace {

class GageTest : public BattleDisplayFixture {
protected:
    // The maximum of 100 makes a value and its percentage the same number, so the tests can
    // compare the bar with the value they set. A layout that can't be built gives null, which
    // callers must check.
    PartsGage* addGage(const char* layout = PartsGage::kHpLayout) {
        PartsGage* gage = PartsGage::createNode(layout);
        if (!gage) return nullptr;
        scene()->addChild(gage);
        gage->setMaxValue(100.0f);
        gage->setCurrentValue(0.0f, false);
        return gage;
    }
    static float bar(const PartsGage* gage) { return gage->getLoadingBar()->getPercent(); }
};

TEST_F(GageTest, BothLayoutsHoldABarAndAFrame) {
    for (const char* layout : {PartsGage::kHpLayout, PartsGage::kAtbLayout}) {
        PartsGage* gage = PartsGage::createNode(layout);
        ASSERT_NE(gage, nullptr) << layout;
        EXPECT_NE(gage->getLoadingBar(), nullptr) << layout;
        EXPECT_NE(gage->getFrame(), nullptr) << layout;
    }
}

TEST_F(GageTest, AFullBarTakesOneSecond) {
    PartsGage* gage = addGage();
    ASSERT_NE(gage, nullptr);
    gage->setCurrentValue(100.0f, true);
    EXPECT_FLOAT_EQ(bar(gage), 0.0f) << "the bar moves only with the frames";

    // At 30 frames a second, 15 frames carry the bar to 50 and 29 to about 96.7, so it is still
    // moving. The 30th must land on 100 exactly, since the check below allows no rounding error
    // from the summed steps.
    frames(15);
    EXPECT_NEAR(bar(gage), 50.0f, 0.01f);
    frames(14);
    EXPECT_LT(bar(gage), 100.0f);
    EXPECT_TRUE(gage->isAnimating());
    frames(1);
    EXPECT_EQ(bar(gage), 100.0f);
    EXPECT_FALSE(gage->isAnimating());
}

TEST_F(GageTest, ASecondCallDuringTheAnimationRetargetsIt) {
    PartsGage* gage = addGage();
    ASSERT_NE(gage, nullptr);
    gage->setCurrentValue(100.0f, true);
    frames(15);
    gage->setCurrentValue(20.0f, true);
    frames(1);
    EXPECT_NEAR(bar(gage), 50.0f - 100.0f / 30.0f, 0.01f) << "turns round at once";
    // The speed is constant, not the duration: from 50 down to 20 takes 30 / 3.33 = 9 frames, and
    // the tenth leaves room for rounding.
    frames(9);
    EXPECT_EQ(bar(gage), 20.0f);
    EXPECT_FALSE(gage->isAnimating());
    frames(5);
    EXPECT_EQ(bar(gage), 20.0f);
}

TEST_F(GageTest, AValueWithoutAnimationStopsTheRunningOne) {
    PartsGage* gage = addGage();
    ASSERT_NE(gage, nullptr);
    gage->setCurrentValue(100.0f, true);
    frames(5);
    // The immediate value has to replace the old target as well as the bar. Otherwise the ten
    // frames below would carry the bar on towards 100.
    gage->setCurrentValue(40.0f, false);
    EXPECT_EQ(bar(gage), 40.0f);
    EXPECT_FALSE(gage->isAnimating());
    frames(10);
    EXPECT_EQ(bar(gage), 40.0f);
}

TEST_F(GageTest, TheBarShowsTheClampedShareOfTheMaximum) {
    struct Case {
        // The percentage is unclamped while the bar is held to 0..100: 150 of 100 gives a
        // percentage of 150 and a bar of 100. A maximum of zero gives 0 for both instead of a
        // division.
        float max, value, percentage, bar;
    } cases[] = {
        {200.0f, 50.0f, 25.0f, 25.0f},
        {100.0f, 150.0f, 150.0f, 100.0f},  // healed past the maximum: full, and the slide ends
        {100.0f, -10.0f, -10.0f, 0.0f},
        {0.0f, 5.0f, 0.0f, 0.0f},  // no maximum yet
    };
    for (const Case& c : cases) {
        for (bool animate : {false, true}) {
            PartsGage* gage = addGage();
            ASSERT_NE(gage, nullptr);
            gage->setCurrentValue(50.0f, false);
            gage->setMaxValue(c.max);
            gage->setCurrentValue(c.value, animate);
            // One frame more than a full slide needs, so an animated row has ended wherever it
            // started. A slide aimed at the unclamped 150 would never arrive and would still
            // report that it is animating.
            frames(framesFor(1.0) + 1);
            EXPECT_FLOAT_EQ(gage->getPercentage(), c.percentage) << c.max << " " << c.value;
            EXPECT_FLOAT_EQ(bar(gage), c.bar) << c.max << " " << c.value << " animate " << animate;
            EXPECT_FALSE(gage->isAnimating()) << c.max << " " << c.value;
            gage->removeFromParent();
        }
    }
}

TEST_F(GageTest, RetargetingEveryFrameAllocatesNothing) {
    PartsGage* gage = addGage(PartsGage::kAtbLayout);
    ASSERT_NE(gage, nullptr);
    gage->setMaxValue(3.0f);
    // Counted only after the gauge is built, as creating it may allocate.
    const long before = allocationCount();
    for (int i = 0; i < 90; ++i) {
        gage->setCurrentValue(static_cast<float>(i) / 30.0f, true);
        // Stepped directly, so that work done elsewhere in a frame can't add to the count. The
        // target rises by 1.11 percent a step and the bar can move 3.33, so it keeps up and ends
        // near 98.9 (89/30 of 3).
        gage->update(1.0f / 30.0f);
    }
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_GT(bar(gage), 90.0f);
}

}  // namespace
