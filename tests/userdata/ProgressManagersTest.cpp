/*
 * Tests the managers that hold the player's progress: items, quests, collection entries, claimed
 * missions and the record counters. A test changes the seeded data through one manager, drops them
 * all and reads the result back from the database. Item operations also raise the item counter
 * kept by the record manager, so those tests compare it with its value at the start. Where a call
 * should change nothing, the number of writes is checked as well as the return value.
 */
#include <string>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "UserDataTest.h"

namespace {

using Mission = MDataTableMissionManager;

IDataTableItemManager* items() { return IDataTableItemManager::getInstance(); }
IDataTableRecordManager* records() { return IDataTableRecordManager::getInstance(); }
// Fetches the record manager on each call, so it can be used on both sides of deleteManagers().
int itemRecord() { return records()->getRecordCount(Mission::MISSION_TYPE_ITEM); }

class ProgressManagersTest : public UserDataTest {
protected:
    void SetUp() override {
        UserDataTest::SetUp();
        seed();
    }
    // Setting the failing write to 0 refuses nothing and restarts the count. The operation is a
    // plain function pointer, so its lambda cannot capture and has to look up the manager itself;
    // writes made by loading a manager inside it would count too.
    static int writesOf(bool (*operation)(), bool expected) {
        CoreDatabase::getInstance()->setFailingWrite(0);
        EXPECT_EQ(operation(), expected);
        return CoreDatabase::getInstance()->getWriteCount();
    }
};

TEST_F(ProgressManagersTest, ItemsAreOwnedOncePerMasterItem) {
    const int before = itemRecord();
    int iid = 0;
    ASSERT_TRUE(items()->insertItem(3, &iid));
    EXPECT_EQ(iid, queryInt("SELECT i_item_id FROM i_item WHERE m_item_id = 3"));
    // Starts at 0, so matching iid below proves that the refused call still reported the row
    // already owned.
    int again = 0;
    CoreDatabase::getInstance()->setFailingWrite(0);
    EXPECT_FALSE(items()->insertItem(3, &again)) << "already owned";
    EXPECT_EQ(again, iid);
    EXPECT_EQ(CoreDatabase::getInstance()->getWriteCount(), 0);
    EXPECT_TRUE(items()->insertItem(77, &iid)) << "unknown master ids are kept";
    deleteManagers();
    IDataTableItem::Item item;
    ASSERT_TRUE(items()->selectItemByMid(3, &item));
    EXPECT_EQ(item.count, 1);
    EXPECT_TRUE(items()->existItem(77));
    // Items 3 and 77 were each added once and the refused repeat adds nothing, hence 2.
    EXPECT_EQ(itemRecord(), before + 2);
}

TEST_F(ProgressManagersTest, AddCountStopsAtTheMaximumButStillCounts) {
    // Seeded: item row 1 holds 1 of 3, row 2 already holds its maximum of 2.
    const int before = itemRecord();
    // Row 1 goes from 1 to 2 to 3, and the third call finds it full; the call on row 2 finds that
    // full too. All four return true and the counter rises by 4, although the two counts together
    // rise by only 2. The refused call for row 99 moves neither.
    ASSERT_TRUE(items()->addCount(1));
    ASSERT_TRUE(items()->addCount(1));
    ASSERT_TRUE(items()->addCount(1));
    ASSERT_TRUE(items()->addCount(2));
    EXPECT_FALSE(items()->addCount(99)) << "not owned";
    deleteManagers();
    IDataTableItem::Item item;
    ASSERT_TRUE(items()->selectItem(1, &item));
    EXPECT_EQ(item.count, 3);
    ASSERT_TRUE(items()->selectItem(2, &item));
    EXPECT_EQ(item.count, 2);
    EXPECT_EQ(itemRecord(), before + 4);
}

TEST_F(ProgressManagersTest, QuestProgress) {
    auto* quests = IDataQuestManager::getInstance();
    EXPECT_EQ(writesOf([] { return IDataQuestManager::getInstance()->insertQuest(1, 0, 0); }, false), 0)
        << "one row per quest";
    ASSERT_TRUE(quests->insertQuest(2, 0, 0));
    ASSERT_TRUE(quests->updateQuest(1, 7, -1));
    ASSERT_TRUE(quests->updateQuest(2, 3, 2));
    EXPECT_FALSE(quests->updateQuest(5, 1, 1)) << "no row";
    deleteManagers();
    // deleteManagers() destroyed the manager behind the old pointer.
    quests = IDataQuestManager::getInstance();
    ASSERT_NE(quests->getQuest(1), nullptr);
    EXPECT_EQ(quests->getQuest(1)->floor_clear_count, 7);
    EXPECT_EQ(quests->getQuest(1)->clear_status, 1) << "-1 keeps the status";
    EXPECT_EQ(quests->getQuest(2)->clear_status, 2);
    EXPECT_EQ(quests->getQuest(5), nullptr);
}

TEST_F(ProgressManagersTest, CollectionAndClaimedMissions) {
    // Adding an entry that is already there counts as success and costs no write, unlike the
    // repeated quest insertion, which returns false.
    EXPECT_EQ(writesOf([] { return IDataTableCollectionManager::getInstance()->insertCollectionIfNotExist(101); },
                       true),
              0);
    ASSERT_TRUE(IDataTableCollectionManager::getInstance()->insertCollectionIfNotExist(102));
    EXPECT_FALSE(IDataTableMissionManager::getInstance()->existMission(2));
    ASSERT_TRUE(IDataTableMissionManager::getInstance()->insertMission(2));
    deleteManagers();
    EXPECT_TRUE(IDataTableCollectionManager::getInstance()->existCollection(102));
    EXPECT_FALSE(IDataTableCollectionManager::getInstance()->existCollection(103));
    EXPECT_TRUE(IDataTableMissionManager::getInstance()->existMission(2));
    EXPECT_FALSE(IDataTableMissionManager::getInstance()->existMission(1));
}

TEST_F(ProgressManagersTest, EveryMissionTypeGetsACounterAtLoad) {
    // Leaves a single counter, type 6 at 7, so that loading has to add the others without
    // resetting this one.
    execUser("DELETE FROM i_record; INSERT INTO i_record (m_mission_id, count) VALUES (6, 7)");
    deleteManagers();
    // Called only to make the manager load. The direct query in the loop does not do that, and
    // would find the missing rows still missing.
    records();
    for (const MData::Mission& mission : MDataTableMissionManager::getInstance()->getMissionList()) {
        SCOPED_TRACE(mission.id);
        EXPECT_EQ(queryInt("SELECT count(*) FROM i_record WHERE m_mission_id = " + std::to_string(mission.id)), 1);
        EXPECT_EQ(records()->getRecordCount(mission.id), mission.id == 6 ? 7 : 0);
    }
    EXPECT_EQ(records()->getRecordVector().size(), 10u);
    deleteManagers();
    records();
    EXPECT_EQ(queryInt("SELECT count(*) FROM i_record"), 10) << "a second load adds nothing";
}

TEST_F(ProgressManagersTest, CountersMoveBothWays) {
    ASSERT_TRUE(records()->updateRecord(30, Mission::MISSION_TYPE_ARENA_POINT));
    ASSERT_TRUE(records()->updateRecord(-12, Mission::MISSION_TYPE_ARENA_POINT));
    deleteManagers();
    // Changes are added to the stored value: 30 - 12 = 18 from a start at 0.
    EXPECT_EQ(records()->getRecordCount(Mission::MISSION_TYPE_ARENA_POINT), 18);
    // An unknown type reads the same as an unused counter; only the false from updateRecord()
    // tells them apart.
    EXPECT_EQ(records()->getRecordCount(99), 0) << "no such counter";
    EXPECT_FALSE(records()->updateRecord(1, static_cast<Mission::MISSION_TYPE>(99)));
}

}  // namespace
