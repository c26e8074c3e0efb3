// The arena's pure rules: the opponent's skill choice, the ranking's order and pictures, the
// party check and the bot's arena decisions, as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/BotArenaPlan.h"
#include "Csb/SceneBattle/BattleTypes.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Work/ArenaRules.h"
#include "Work/ArenaSkillChoice.h"

namespace {

constexpr int kNormal = ArenaSkillChoice::kNormal;
constexpr int kGuard = static_cast<int>(SKILL_TYPE_2::GUARD);
constexpr int kMagic = static_cast<int>(SKILL_TYPE_2::MAGIC);
constexpr int kAttack = static_cast<int>(SKILL_TYPE_2::ATTACK);
constexpr int kHeal = static_cast<int>(SKILL_TYPE_2::HEAL);

// Slots by category; each pick returns a fixed slot (or kNormal) and counts its calls.
struct Picks {
    std::vector<int> categories;
    int heal = kNormal;
    int random = kNormal;
    int attack = kNormal;
    int randomCalls = 0;

    ArenaSkillChoice::Turn turn(long roll, std::vector<float> shares) {
        ArenaSkillChoice::Turn t;
        t.roll = roll;
        t.hasSkills = !categories.empty();
        t.healPick = [this] { return heal; };
        t.randomPick = [this] { return ++randomCalls, random; };
        t.attackPick = [this] { return attack; };
        t.sideHpShares = std::move(shares);
        t.categoryOf = [this](int slot) { return categories[static_cast<size_t>(slot)]; };
        return t;
    }
};

TEST(ArenaSkillChoiceTest, ChoosesByRollHealthAndTheLastChoice) {
    struct Case {
        const char* what;
        long roll;
        std::vector<float> shares;
        int heal;
        bool lastWasSupport;
        int expected;
        bool supportAfter;
    };
    // Slots: 0 guard, 1 attack, 2 heal, 3 magic. The random pick gives the guard.
    const Case cases[] = {
        {"a roll of 50 keeps the normal attack", 150, {1.0f}, 2, false, kNormal, false},
        {"a roll of 51 tries a skill", 151, {1.0f}, kNormal, false, 0, true},
        {"a hurt last member is healed", 151, {1.0f, 0.5f}, 2, false, 2, false},
        {"the last member walked decides", 151, {0.2f, 0.9f}, 2, false, 0, true},
        {"a support right after a support becomes an attack", 151, {1.0f}, kNormal, true, 1, true},
        {"a heal after a support stays", 151, {0.3f}, 2, true, 2, false},
    };
    for (const Case& c : cases) {
        Picks picks{{kGuard, kAttack, kHeal, kMagic}, c.heal, 0, 1};
        bool last = c.lastWasSupport;
        EXPECT_EQ(ArenaSkillChoice::choose(picks.turn(c.roll, c.shares), &last), c.expected) << c.what;
        EXPECT_EQ(last, c.supportAfter) << c.what;
    }
}

TEST(ArenaSkillChoiceTest, SupportChoicesInARowAreReplacedWhileTheFlagHolds) {
    Picks picks{{kGuard, kMagic}, kNormal, 0, kNormal};
    bool last = false;
    EXPECT_EQ(ArenaSkillChoice::choose(picks.turn(99, {1.0f}), &last), 0);
    // No attack skill to fall back on: the normal attack, and the flag stays set.
    EXPECT_EQ(ArenaSkillChoice::choose(picks.turn(99, {1.0f}), &last), kNormal);
    EXPECT_TRUE(last);
    EXPECT_EQ(ArenaSkillChoice::choose(picks.turn(99, {1.0f}), &last), kNormal);
    EXPECT_TRUE(last);
}

TEST(ArenaSkillChoiceTest, AHealerWithEveryoneHealthyUsesTheNormalAttack) {
    // Only heal skills: the random pick finds nothing for a member above half its HP.
    Picks picks{{kHeal, kHeal}, 1, kNormal, kNormal};
    bool last = false;
    EXPECT_EQ(ArenaSkillChoice::choose(picks.turn(99, {0.4f, 0.51f}), &last), kNormal);
    EXPECT_EQ(picks.randomCalls, 1);
    // Without skills the roll is not looked at.
    Picks none{{}, kNormal, kNormal, kNormal};
    EXPECT_EQ(ArenaSkillChoice::choose(none.turn(99, {0.1f}), &last), kNormal);
    EXPECT_EQ(none.randomCalls, 0);
}

TEST(ArenaRulesTest, RankingPicturesByRank) {
    const std::pair<int, const char*> cases[] = {
        {1, "rank_table_1.png"},          {2, "rank_table_2.png"},          {3, "rank_table_3.png"},
        {4, "rank_table_4kara10.png"},    {7, "rank_table_4kara10.png"},    {10, "rank_table_4kara10.png"},
        {11, "rank_table_under11.png"},   {0, "rank_table_under11.png"},    {-1, "rank_table_under11.png"},
    };
    for (const auto& [rank, picture] : cases) EXPECT_STREQ(ArenaRules::rankTablePicture(rank), picture) << rank;
}

TEST(ArenaRulesTest, RankingByPointsAndTheTextsShown) {
    std::vector<RankingUserInfo> list(3);
    list[0].user.point = 900;
    list[1].user.point = 1200;
    list[2].user.point = 1000;
    ArenaRules::sortRanking(list);
    EXPECT_EQ(list[0].user.point, 1200u);
    EXPECT_EQ(list[2].user.point, 900u);

    EXPECT_EQ(ArenaRules::rankText(-1, "---"), "---");
    EXPECT_EQ(ArenaRules::rankText(0, "---"), "0");
    EXPECT_EQ(ArenaRules::rankText(12, "---"), "12");
    EXPECT_EQ(ArenaRules::withoutLineBreaks("Wi\r\nsp\n"), "Wisp");
    EXPECT_TRUE(ArenaRules::isPartyComplete(4, 0, 9));
    EXPECT_FALSE(ArenaRules::isPartyComplete(4, -1, 9));
}

TEST(BotArenaPlanTest, TheThreeStrongestAndTheSwapsToThem) {
    std::vector<BotPlan::Member> owned(5);
    const long powers[] = {50, 300, 120, 300, 10};
    for (int i = 0; i < 5; ++i) owned[static_cast<size_t>(i)].iCharacterId = i + 1, owned[static_cast<size_t>(i)].power = powers[i];
    const std::vector<int> wanted = BotArenaPlan::strongest(owned);
    EXPECT_EQ(wanted, (std::vector<int>{2, 4, 3}));
    EXPECT_EQ(BotArenaPlan::strongest({owned[0]}), std::vector<int>{1});

    struct Case {
        BotArenaPlan::Slots slots;
        int slot;
        int id;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 2},    // empty: the strongest first
        {{2, 0, 0}, 1, 4},
        {{3, 1, 2}, 1, 4},    // 3 and 2 stay; 1 makes way
        {{4, 3, 2}, -1, 0},   // as wanted, in any order
    };
    for (const Case& c : cases) {
        const BotArenaPlan::Swap swap = BotArenaPlan::nextSwap(c.slots, wanted);
        EXPECT_EQ(swap.slot, c.slot);
        EXPECT_EQ(swap.iCharacterId, c.id);
    }
    // Fewer than three owned: the party stays short.
    EXPECT_EQ(BotArenaPlan::nextSwap({1, 0, 0}, {1}).slot, -1);
}

}  // namespace
