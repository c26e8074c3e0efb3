#include <gtest/gtest.h>

#include <cstdint>

#include "Common/Random.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/WorkCommon.h"
#include "Work/WorkCommonBattle.h"
#include "support/GameDataFixture.h"

namespace {

using W = WorkCommonBattle;
using E = ELEMENT_TYPE;

// Pins arc4random for one test.
class PinnedArc4 {
public:
    explicit PinnedArc4(uint32_t value) {
        Random::setArc4Source([value] { return value; });
    }
    ~PinnedArc4() { Random::setArc4Source({}); }
};

struct DamageCase {
    int atk, def, power, expected;
};

TEST(CalculateDamage, WorkedExamplesWithoutTheRandomPart) {
    // A draw of 0 adds nothing: it is even, its negation is 0 again.
    PinnedArc4 zero(0);
    const DamageCase cases[] = {
        {100, 50, 100, 27},  {100, 100, 100, 25}, {50, 100, 100, 6},  {130, 100, 100, 35},
        {180, 100, 100, 48}, {200, 100, 100, 53}, {100, 130, 100, 20}, {100, 180, 100, 13},
        {100, 300, 100, 1},  {1000, 100, 100, 213},
        // Equal attack and defence: a quarter of the attack, times power / 100.
        {400, 400, 100, 100}, {400, 400, 50, 50},
        // Nothing to hit with: still 1.
        {0, 0, 100, 1}, {10, 5000, 300, 1},
    };
    for (const DamageCase& c : cases)
        EXPECT_EQ(WorkCommon::calculateDamage(c.atk, c.def, c.power), c.expected) << c.atk << " vs " << c.def << " at " << c.power;
}

TEST(CalculateDamage, AddsUpToASixteenthDrawnFromArc4random) {
    // (1000, 100, 100): base 213, spread 13. Odd draws add draw mod 13; even ones are negated
    // first (2^32 mod 13 is 9, so 2 gives 7).
    const struct {
        uint32_t draw;
        int expected;
    } cases[] = {{0, 213}, {1, 214}, {25, 225}, {13, 213}, {2, 220}, {0xFFFFFFFFu, 213 + static_cast<int>(0xFFFFFFFFu % 13)}};
    for (const auto& c : cases) {
        PinnedArc4 pinned(c.draw);
        EXPECT_EQ(WorkCommon::calculateDamage(1000, 100, 100), c.expected) << c.draw;
    }
}

TEST(CalculateDamage, SmallDamageIsNeverSpread) {
    // (180, 100) gives 48: spread 3 adds; (100, 100) gives 25: spread 1 adds nothing.
    PinnedArc4 odd(7);
    EXPECT_EQ(WorkCommon::calculateDamage(100, 100, 100), 25);
    EXPECT_EQ(WorkCommon::calculateDamage(180, 100, 100), 48 + 7 % 3);
}

TEST(ElementDamageRate, EverySkillAgainstEveryTarget) {
    const float adv = 1.5f, dis = 0.75f;
    // Rows: skill element 0..6; columns: target element 0..6.
    const float expected[7][7] = {
        {1, 1, 1, 1, 1, 1, 1},          // NORMAL
        {1, 1, dis, adv, 1, 1, 1},      // FIRE: wind weak, water strong
        {1, adv, 1, 1, dis, 1, 1},      // WATER
        {1, dis, 1, 1, adv, 1, 1},      // WIND
        {1, 1, adv, dis, 1, 1, 1},      // SOIL
        {1, 1, 1, 1, 1, 1, adv},        // LIGHT
        {1, 1, 1, 1, 1, adv, 1},        // DARK
    };
    for (int s = 0; s < 7; ++s)
        for (int t = 0; t < 7; ++t)
            EXPECT_EQ(W::getElementDamageRate(static_cast<E>(s), static_cast<E>(t), adv, dis), expected[s][t])
                << s << " against " << t;
    EXPECT_EQ(W::getElementDamageRate(static_cast<E>(7), E::WIND, adv, dis), 1.0f);
    EXPECT_EQ(W::getElementDamageRate(static_cast<E>(-1), E::FIRE, adv, dis), 1.0f);
}

using ElementDamageRateData = GameDataFixture;

TEST_F(ElementDamageRateData, TakesItsMultipliersFromCommonParameters17And18) {
    auto* common = MDataTableCommonManager::getInstance();
    const float adv = common->getCommonParam(17);
    const float dis = common->getCommonParam(18);
    ASSERT_GT(adv, 1.0f);
    ASSERT_LT(dis, 1.0f);
    for (int s = 0; s < 7; ++s)
        for (int t = 0; t < 7; ++t)
            EXPECT_EQ(WorkCommon::getElementDamageRate(static_cast<E>(s), static_cast<E>(t)),
                      W::getElementDamageRate(static_cast<E>(s), static_cast<E>(t), adv, dis))
                << s << " against " << t;
}

TEST(HealAndPower, TruncateAtTheStatedSteps) {
    EXPECT_EQ(WorkCommon::calculateHeal(1000.0f, 30), 300);
    EXPECT_EQ(WorkCommon::calculateHeal(999.0f, 33), 329);
    EXPECT_EQ(WorkCommon::calculateHeal(500.0f, 0), 0);

    // 33 + 33 x (3 x 0.1f) = 42.9
    EXPECT_EQ(W::calculateSkillPower(33, 3, 0.1f), 42);
    EXPECT_EQ(W::calculateSkillPower(100, 1, 0.1f), 110);
    EXPECT_EQ(W::calculateSkillPower(100, 0, 0.1f), 100);

    // A tap at power 100 with divisor 2 hits at 50 before the tap power rate.
    EXPECT_EQ(W::calculateTapPower(100, 2.0f, 0.0f), 50);
    EXPECT_EQ(W::calculateTapPower(101, 2.0f, 0.0f), 50);
    EXPECT_EQ(W::calculateTapPower(100, 2.0f, 0.25f), 62);

    EXPECT_EQ(W::applyStatRate(99.0f, 0.5f), 148);
    EXPECT_EQ(W::applyStatRate(100.0f, -0.2f), 80);
    EXPECT_FLOAT_EQ(W::applyDamageUpCut(100.0f, 0.3f, 0.1f), 120.0f);
}

TEST(HitAndCritical, RollsAgainstTheRates) {
    const struct {
        int rate;
        float buff;
        long roll;
        bool hit;
    } hits[] = {{90, 0.0f, 89, true}, {90, 0.0f, 90, false}, {50, 0.2f, 59, true}, {50, 0.2f, 60, false},
                {0, 0.0f, 0, false},  {100, -0.2f, 79, true}, {100, -0.2f, 80, false}};
    for (const auto& h : hits) EXPECT_EQ(W::isHit(h.rate, h.buff, h.roll), h.hit) << h.rate << " " << h.roll;

    // Rolls run 1 to 100: rate 100 always, rate 0 never without a modifier.
    EXPECT_TRUE(W::isCritical(100, 100, 0.0f));
    EXPECT_FALSE(W::isCritical(1, 0, 0.0f));
    EXPECT_TRUE(W::isCritical(1, 0, 0.01f));
    EXPECT_TRUE(W::isCritical(30, 10, 0.2f));
    EXPECT_FALSE(W::isCritical(31, 10, 0.2f));
}

TEST(DamageSteps, ApplyInOrderAndNeverGoBelowOne) {
    W::DamageSteps none;
    EXPECT_FLOAT_EQ(W::applyDamageSteps(100.0f, none), 100.0f);

    W::DamageSteps all;
    all.elementRate = 1.5f;
    all.sameElement = true;
    all.sameElementRate = 1.2f;
    all.critical = true;
    all.criticalRate = 1.5f;
    all.criticalDamageRate = 0.5f;
    all.elementCutRate = 0.25f;
    all.fever = true;
    all.guard = true;
    all.guardRate = 50.0f;
    // 100 x 1.5 x 1.2 = 180; x 1.5 = 270; + 135 = 405; - 25 % = 303.75; x 5 = 1518.75; - 50 %.
    EXPECT_FLOAT_EQ(W::applyDamageSteps(100.0f, all), 759.375f);

    // A full guard leaves exactly 1.
    W::DamageSteps guard;
    guard.guard = true;
    guard.guardRate = 100.0f;
    EXPECT_EQ(W::applyDamageSteps(5000.0f, guard), 1.0f);

    // A critical without the critical flag changes nothing, whatever its rates.
    W::DamageSteps notCritical;
    notCritical.criticalRate = 3.0f;
    notCritical.criticalDamageRate = 1.0f;
    EXPECT_FLOAT_EQ(W::applyDamageSteps(40.0f, notCritical), 40.0f);
}

}  // namespace
