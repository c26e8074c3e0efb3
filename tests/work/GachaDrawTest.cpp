// Granting characters and the paid draws as stored changes.

#include <set>
#include <string>
#include <vector>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Work/WorkGacha.h"
#include "WorkTest.h"

namespace {

IDataTableCharacterManager* characters() {
    return IDataTableCharacterManager::getInstance();
}
IDataTableCollectionManager* collection() {
    return IDataTableCollectionManager::getInstance();
}

// Checks on the way that each skill is stored at level 1, as a fresh grant must leave it. EXPECT
// is used because gtest's ASSERT macros need a function that returns void. The ids keep the order
// of the stored rows, which callers compare directly with startingSkills.
std::vector<int> skillIdsOf(int iid) {
    std::vector<IDataTableCharacter::Skill> skills;
    characters()->selectCharacterSkill(iid, skills);
    std::vector<int> ids;
    for (const auto& s : skills) {
        EXPECT_EQ(s.level, 1);
        ids.push_back(s.m_skill_id);
    }
    return ids;
}

// The skills a kind learns up to level, in master order.
std::vector<int> startingSkills(int masterId, int level) {
    std::vector<MData::CharacterSkill> rows;
    MDataTableCharacterManager::getInstance()->selectCharacterSkill(masterId, rows);
    std::vector<int> ids;
    for (const auto& row : rows)
        if (row.level <= level) ids.push_back(row.m_skill_id);
    return ids;
}

// One call of the party join handler. The diamonds held at that moment show whether the battle was
// told before or after the draw was paid.
struct Join {
    int slot, iid, diamondsAtCall;
};

// Fixture for grants and draws. Tests seed a box, optionally record what the battle is told, and
// narrow the master data when the number of writes or the drawn kind has to be known in advance.
class GachaDrawTest : public WorkTest {
protected:
    // A box of count characters in slots 1.. (the first leads), bench beyond five.
    static void ownCharacters(int count) {
        // The instance ids run from 1 to count and no skill rows are stored. With 7, the orders
        // are 1 to 5 and then 0, 0 for the bench; with 0 the box is empty.
        std::vector<Character> box;
        for (int i = 1; i <= count; ++i) box.push_back({i, 9002, 1, i <= 5 ? i : 0, 0, i == 1, 0, 0});
        setCharacters(box, {});
    }
    void recordJoins() {
        // The balance is read inside the handler, at the time of the call and not when the handler
        // is installed. Entries pile up in joins_ until a test clears it.
        WorkGacha::setPartyJoinHandler([this](int slot, int iid) {
            joins_.push_back({slot, iid, IDataTableUserManager::getInstance()->getDiamond()});
        });
    }
    // Only kind 9003 (learning skill 15 at level 1) can be drawn.
    static void onlyOneKindCanBeDrawn() {
        // Rarity 4 is left as the only row of the odds, and the other characters of that rarity
        // are moved to rarity 1. Both picks, the rarity and the character, then have a single
        // outcome whatever the random engine gives.
        execMaster(
            "DELETE FROM m_gacha_rarity_odds; INSERT INTO m_gacha_rarity_odds (rarity, weight) VALUES (4, 1);"
            "UPDATE m_character SET rarity = 1 WHERE rarity = 4 AND id != 9003;");
    }

    std::vector<Join> joins_;
};

// Kind 9001 learns 10 and 11 at level 1 and 12 at level 2, so a grant at level 2 must store all
// three. A plain grant adds no collection entry; that belongs to the paid draws.
TEST_F(GachaDrawTest, AGrantLearnsTheSkillsUpToItsLevel) {
    int iid = 0;
    ASSERT_TRUE(WorkGacha::getCharacter(9001, &iid, 2));
    const Character* c = characters()->getCharacterByIId(iid);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_character_id, 9001);
    EXPECT_EQ(c->level, 2);
    EXPECT_EQ(c->grade, 0);
    EXPECT_EQ(c->limit_up, 0);
    EXPECT_EQ(c->arousal, 0);
    EXPECT_EQ(skillIdsOf(iid), (std::vector<int>{10, 11, 12}));
    EXPECT_FALSE(collection()->existCollection(9001));
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(GachaDrawTest, GrantsFillThePartyThenTheBenchAndJoinTheRunningBattle) {
    // The order stored with the character and the slot told to the battle differ. With three
    // owned, the new one gets order 4 but joins slot 3; into an empty box both are 1. From five
    // owned on, the order is 0 and the handler is not called.
    struct Case {
        int owned, expectedOrder;
        bool expectedLeader;
        int expectedJoinSlot;  // 0: the battle is not told
    };
    const Case cases[] = {
        {0, 1, true, 1}, {3, 4, false, 3}, {4, 5, false, 4}, {5, 0, false, 0}, {7, 0, false, 0}};
    recordJoins();
    for (const Case& c : cases) {
        SCOPED_TRACE("owned " + std::to_string(c.owned));
        ownCharacters(c.owned);
        // The handler keeps appending to the same list, so without this the case with four owned
        // would still see the join of the case before it.
        joins_.clear();
        int iid = 0;
        ASSERT_TRUE(WorkGacha::getCharacter(9003, &iid, 1));
        const Character* granted = characters()->getCharacterByIId(iid);
        ASSERT_NE(granted, nullptr);
        EXPECT_EQ(granted->character_order, c.expectedOrder);
        EXPECT_EQ(granted->is_leader, c.expectedLeader);
        if (c.expectedJoinSlot == 0) {
            EXPECT_TRUE(joins_.empty());
        } else {
            ASSERT_EQ(joins_.size(), 1u);
            EXPECT_EQ(joins_[0].slot, c.expectedJoinSlot);
            EXPECT_EQ(joins_[0].iid, iid);
        }
    }
}

TEST_F(GachaDrawTest, AFailedGrantLeavesMemoryAsTheDatabase) {
    CoreDatabase* db = CoreDatabase::getInstance();
    // Write 1 stores the character and write 2 its first skill. In both cases memory and database
    // must agree afterwards; only for write 1 does the test also demand that the id is untouched
    // and that the box has not grown.
    for (int failing : {1, 2}) {
        SCOPED_TRACE("failing write " + std::to_string(failing));
        const int before = static_cast<int>(characters()->getCharacterVector().size());
        db->setFailingWrite(failing);
        int iid = -1;
        EXPECT_FALSE(WorkGacha::getCharacter(9001, &iid, 1));
        db->setFailingWrite(0);
        EXPECT_EQ(userStateInMemory(), userStateInDatabase());
        if (failing == 1) {
            EXPECT_EQ(iid, -1);
            EXPECT_EQ(static_cast<int>(characters()->getCharacterVector().size()), before);
        }
    }
}

TEST_F(GachaDrawTest, ASingleDrawGrantsRegistersAndPays) {
    setCoinsAndDiamonds(0, 1200);
    pinRandom(1);
    // Rarity 0 leaves the choice to the odds, while 4 forces that rarity. The two draws take the
    // diamonds from 1200 to 700 and then to 200, so the starting balance must cover both.
    for (int rarity : {0, 4}) {
        SCOPED_TRACE("rarity " + std::to_string(rarity));
        const size_t owned = characters()->getCharacterVector().size();
        const int diamonds = IDataTableUserManager::getInstance()->getDiamond();
        int iid = 0;
        ASSERT_TRUE(WorkGacha().doGachaFromGachaId(&iid, WorkGacha::kGachaPrice[WorkGacha::kGachaTypeSingle],
                                                   rarity));
        const Character* c = characters()->getCharacterByIId(iid);
        ASSERT_NE(c, nullptr);
        const MData::Character* master =
            MDataTableCharacterManager::getInstance()->getCharacter(c->m_character_id);
        ASSERT_NE(master, nullptr);
        // With rarity 0 any rarity of the odds may come out, so there is nothing fixed to compare
        // with.
        if (rarity != 0) {
            EXPECT_EQ(master->rarity, rarity);
        }
        EXPECT_EQ(c->level, 1);
        // A drawn character starts at level 1 and owns exactly what its kind teaches by then, in
        // the same order as the master rows.
        EXPECT_EQ(skillIdsOf(iid), startingSkills(c->m_character_id, 1));
        EXPECT_TRUE(collection()->existCollection(c->m_character_id));
        EXPECT_EQ(characters()->getCharacterVector().size(), owned + 1);
        EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond(), diamonds - 500);
    }
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

// Lets the draw fail at its writes in turn and then succeed. Pinning the random engine in the
// second lambda lets the helper repeat the same draw, so that the number of writes does not vary
// between attempts.
TEST_F(GachaDrawTest, ASingleDrawIsAllOrNothing) {
    setCoinsAndDiamonds(0, 1200);
    ownCharacters(2);
    recordJoins();
    const int writes = expectAllOrNothing(
        [] {
            int iid = 0;
            return WorkGacha().doGachaFromGachaId(&iid, 500, 0);
        },
        [] { pinRandom(11); });
    // The character, its collection entry and the payment make three; skill rows come on top.
    EXPECT_GE(writes, 3);
    // Only the draw that was stored reached the battle.
    ASSERT_EQ(joins_.size(), 1u);
    // Two characters were owned, so the new one joins slot 2. The 700 diamonds seen by the handler
    // are 1200 - 500: the battle hears of the character only after the payment.
    EXPECT_EQ(joins_[0].slot, 2);
    EXPECT_EQ(joins_[0].diamondsAtCall, 700);
}

TEST_F(GachaDrawTest, ADrawWhosePickFailsWritesNothing) {
    // Without odds no rarity can be picked. The pick comes before the first write, so the draw
    // ends with a write count of 0 and nothing to roll back.
    execMaster("DELETE FROM m_gacha_rarity_odds;");
    setCoinsAndDiamonds(0, 1200);
    const std::string before = userStateInMemory();
    // Zero arms no failure, but the call also restarts the write count, so that the check below
    // sees only the writes of the draw and not those of the seeding.
    CoreDatabase::getInstance()->setFailingWrite(0);
    int iid = -1;
    EXPECT_FALSE(WorkGacha().doGachaFromGachaId(&iid, 500, 0));
    EXPECT_EQ(CoreDatabase::getInstance()->getWriteCount(), 0);
    EXPECT_EQ(iid, -1);
    EXPECT_EQ(userStateInMemory(), before);
    EXPECT_EQ(userStateInDatabase(), before);

    std::vector<gacha::GachaData> results;
    EXPECT_FALSE(WorkGacha().doGacha11renFromGachaId(&results, 5000));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(userStateInDatabase(), before);
}

TEST_F(GachaDrawTest, AnElevenDrawAppendsElevenGrantsAndPaysOnce) {
    setCoinsAndDiamonds(0, 6000);
    ownCharacters(1);
    pinRandom(21);
    // An entry from an earlier draw, which must survive at index 0: the draw appends to the list
    // and does not clear it. That is why the size is 12 and the loop below starts at 1.
    std::vector<gacha::GachaData> results = {{77, 1, 2, true}};
    // A copy, because the draw itself adds to the collection.
    const std::set<int> collectedBefore(collection()->getCollectionSet().begin(),
                                        collection()->getCollectionSet().end());

    ASSERT_TRUE(
        WorkGacha().doGacha11renFromGachaId(&results, WorkGacha::kGachaPrice[WorkGacha::kGachaTypeEleven]));

    ASSERT_EQ(results.size(), 12u);
    EXPECT_EQ(results[0].i_character_id, 77);
    std::set<int> seen = collectedBefore;
    std::set<int> iids;
    for (size_t i = 1; i < results.size(); ++i) {
        const gacha::GachaData& r = results[i];
        const Character* c = characters()->getCharacterByIId(r.i_character_id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_character_id, r.m_character_id);
        EXPECT_EQ(r.rarity,
                  MDataTableCharacterManager::getInstance()->getCharacter(r.m_character_id)->rarity);
        // seen replays the collection result by result. A kind counts as collected if it was there
        // before the draw or came up earlier among the eleven, so it has to be inserted only after
        // this check.
        EXPECT_EQ(r.was_collected, seen.count(r.m_character_id) == 1) << "result " << i;
        EXPECT_TRUE(collection()->existCollection(r.m_character_id));
        EXPECT_EQ(skillIdsOf(r.i_character_id), startingSkills(r.m_character_id, 1));
        seen.insert(r.m_character_id);
        iids.insert(r.i_character_id);
    }
    // Duplicates of a kind are separate characters, so eleven results must give eleven different
    // instance ids.
    EXPECT_EQ(iids.size(), 11u);
    EXPECT_EQ(characters()->getCharacterVector().size(), 12u);
    EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond(), 1000);
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

// All eleven results are kind 9003. The first one is new and the ten after it are not, although
// the collection was empty when the draw began. The 5000 diamonds match the price exactly, which
// is enough to draw.
TEST_F(GachaDrawTest, ASecondCopyOfANewKindCountsAsCollected) {
    onlyOneKindCanBeDrawn();
    setCoinsAndDiamonds(0, 5000);
    std::vector<gacha::GachaData> results;
    ASSERT_TRUE(WorkGacha().doGacha11renFromGachaId(&results, 5000));
    ASSERT_EQ(results.size(), 11u);
    EXPECT_FALSE(results[0].was_collected);
    for (size_t i = 1; i < results.size(); ++i) {
        EXPECT_EQ(results[i].m_character_id, 9003);
        EXPECT_TRUE(results[i].was_collected) << "result " << i;
    }
}

// With a single kind each grant has a known number of writes, which makes it possible to aim at
// one particular insert.
TEST_F(GachaDrawTest, AnElevenDrawFailingOnTheNinthGrantStoresNothing) {
    onlyOneKindCanBeDrawn();
    setCoinsAndDiamonds(0, 6000);
    recordJoins();
    const std::string before = userStateInMemory();
    std::vector<gacha::GachaData> results;
    // First grant: character, skill, collection; then character and skill each: the ninth
    // character insert is write 3 + 7 * 2 + 1.
    constexpr int kNinthGrant = 18;
    CoreDatabase::getInstance()->setFailingWrite(kNinthGrant);
    EXPECT_FALSE(WorkGacha().doGacha11renFromGachaId(&results, 5000));
    // The draw stops at the write that fails, and the rollback adds nothing to the count. Read it
    // before disarming, since setFailingWrite starts the count again.
    EXPECT_EQ(CoreDatabase::getInstance()->getWriteCount(), kNinthGrant);
    CoreDatabase::getInstance()->setFailingWrite(0);

    // Eight grants had gone through before the failure, yet neither the caller's list nor the
    // battle may show any of them: both are served only after the whole draw is stored.
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(joins_.empty());
    EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond(), 6000);
    EXPECT_EQ(userStateInMemory(), before);
    EXPECT_EQ(userStateInDatabase(), before);
}

TEST_F(GachaDrawTest, AnElevenDrawIsAllOrNothing) {
    setCoinsAndDiamonds(0, 6000);
    ownCharacters(3);
    recordJoins();
    const int writes = expectAllOrNothing(
        [] {
            std::vector<gacha::GachaData> results;
            return WorkGacha().doGacha11renFromGachaId(&results, 5000);
        },
        [] { pinRandom(5); });
    // Each grant writes at least its character and one skill, and the payment is one more: 2 * 11
    // + 1 = 23.
    EXPECT_GE(writes, 2 * WorkGacha::kElevenDrawCount + 1);
    // Party of three: the first two grants join slots 3 and 4, once the draw is paid.
    ASSERT_EQ(joins_.size(), 2u);
    EXPECT_EQ(joins_[0].slot, 3);
    EXPECT_EQ(joins_[1].slot, 4);
    EXPECT_EQ(joins_[1].diamondsAtCall, 1000);
}

TEST_F(GachaDrawTest, TheFirstCharacterIsGrantedOnceIntoAnEmptyBox) {
    // The parameter is stored as a fraction and cut to a whole id, so 9001.7 must give kind 9001
    // and not 9002.
    execMaster("UPDATE m_common_param SET value = 9001.7 WHERE id = 9;");
    ASSERT_TRUE(characters()->getCharacterVector().empty());

    EXPECT_TRUE(WorkGacha::grantFirstCharacter());
    ASSERT_EQ(characters()->getCharacterVector().size(), 1u);
    const Character first = characters()->getCharacterVector().front();
    EXPECT_EQ(first.m_character_id, 9001);
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.character_order, 1);
    EXPECT_TRUE(first.is_leader);
    EXPECT_EQ(skillIdsOf(first.i_character_id), (std::vector<int>{10, 11}));
    // The first character is not a collection entry.
    EXPECT_TRUE(collection()->getCollectionSet().empty());

    // A box that already holds a character counts as success: the call returns true and grants
    // nothing, so it can be repeated.
    EXPECT_TRUE(WorkGacha::grantFirstCharacter());
    EXPECT_EQ(characters()->getCharacterVector().size(), 1u);
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(GachaDrawTest, TheFirstCharacterComesWithItsSkillsOrNotAtAll) {
    execMaster("UPDATE m_common_param SET value = 9001 WHERE id = 9;");
    // Three writes: the character and its two level-1 skills, 10 and 11. There is no collection
    // entry and no payment.
    EXPECT_EQ(expectAllOrNothing([] { return WorkGacha::grantFirstCharacter(); }), 3);
}

}  // namespace
