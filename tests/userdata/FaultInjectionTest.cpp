/*
 * Makes chosen writes and commits fail under a table of user-data operations, and checks that the
 * managers' memory still agrees with the stored rows. Each round seeds the player, takes a
 * snapshot, sets the fault, runs the operation and compares memory with a fresh reload. The last
 * two tests drive UserTransaction directly, covering nesting, rollback when a scope ends without
 * commit(), and actions queued until the commit. The fault setting lives in the CoreDatabase
 * singleton, so it has to go back to 0 before steps that are meant to succeed.
 */
#include <functional>
#include <string>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/UserTransaction.h"
#include "UserDataTest.h"

namespace {

using Mission = MDataTableMissionManager;

struct Operation {
    const char* name;
    // Looks up its manager on every call; seed() deletes the managers between rounds, so a pointer
    // kept here would dangle.
    std::function<bool()> run;
    bool transaction;  // all or nothing, also across several writes
};

IDataTableUserManager* users() { return IDataTableUserManager::getInstance(); }
IDataTableCharacterManager* characters() { return IDataTableCharacterManager::getInstance(); }

// With no fault each entry must return true and change the snapshot, so its arguments have to suit
// the seeded rows: an existing row to update, or something not yet owned to insert. An entry may
// use at most four writes, because the loop below stops the test when a fifth is reached. Marking
// an entry as a transaction demands that a failure at any of its writes restores everything.
const Operation kOperations[] = {
    {"updateCoin rise", [] { return users()->updateCoin(100); }, true},
    {"updateCoin loss", [] { return users()->updateCoin(-50); }, true},
    {"updateDiamond", [] { return users()->updateDiamond(10); }, false},
    {"updateLoginTime new day", [] { return users()->updateLoginTime(1700000000 + 3 * 86400); }, false},
    {"updateLoginBonus", [] { return users()->updateLoginBonus(); }, false},
    {"updateLastFeverTime", [] { return users()->updateLastFeverTime(1700001234); }, false},
    {"updateRegisterInfo", [] { return users()->updateRegisterInfo("uuid'1", "pass", 9); }, false},
    {"insertCharacter", [] { int iid = 0; return characters()->insertCharacter(300, &iid, 1); }, false},
    {"insertCharacterSkill", [] { return characters()->insertCharacterSkill(3, 1005); }, false},
    {"levelupCharacter", [] { return characters()->levelupCharacter(2, true); }, false},
    {"levelupSkill", [] { return characters()->levelupSkill(1, 1001); }, false},
    {"updateCharacterSkill", [] { return characters()->updateCharacterSkill({3, 2, 1004, 8}); }, false},
    {"resetAllCharacterLevel", [] { return characters()->resetAllCharacterLevel(); }, false},
    {"changeCharacterOrder", [] { return characters()->changeCharacterOrder(1, 6); }, true},
    {"changeLeader", [] { return characters()->changeLeader(4); }, true},
    {"plusLimit", [] { return characters()->plusLimit(1); }, false},
    {"deleteCharacter", [] { return characters()->deleteCharacter(1); }, false},
    {"deleteSkill", [] { return characters()->deleteSkill(2); }, false},
    {"insertItem", [] { int iid = 0; return IDataTableItemManager::getInstance()->insertItem(3, &iid); }, false},
    {"addCount", [] { return IDataTableItemManager::getInstance()->addCount(1); }, false},
    {"insertQuest", [] { return IDataQuestManager::getInstance()->insertQuest(2, 0, 0); }, false},
    {"updateQuest", [] { return IDataQuestManager::getInstance()->updateQuest(1, 5, 2); }, false},
    {"insertCollectionIfNotExist",
     [] { return IDataTableCollectionManager::getInstance()->insertCollectionIfNotExist(105); }, false},
    {"insertMission", [] { return IDataTableMissionManager::getInstance()->insertMission(1); }, false},
    {"updateRecord", [] { return IDataTableRecordManager::getInstance()->updateRecord(3, Mission::MISSION_TYPE_TAP); },
     false},
    {"insertRecord",
     [] { return IDataTableRecordManager::getInstance()->insertRecord(static_cast<Mission::MISSION_TYPE>(11)); },
     false},
};

class FaultInjectionTest : public UserDataTest {};

// Fails each write of every operation in turn. Whatever fails, the operation says so, memory
// matches the database, and nothing at all changes when the first write (or any write of a
// transaction) failed.
TEST_F(FaultInjectionTest, AFailedWriteLeavesMemoryAsTheDatabase) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // The failing write moves on by one each round until the operation finishes without
        // reaching it. An operation with two writes therefore runs three times: write 1 fails,
        // write 2 fails, then nothing fails.
        for (int failing = 1;; ++failing) {
            SCOPED_TRACE("failing write " + std::to_string(failing));
            seed();
            // Taken before the fault is set, which also gets the managers loaded, so writes done
            // while loading are not taken for the operation's own.
            const std::string before = snapshot();
            CoreDatabase* db = CoreDatabase::getInstance();
            db->setFailingWrite(failing);
            const bool result = op.run();
            // Must be read before the next call, which restarts the count. The refused write is
            // counted too, so a count equal to failing means the fault was hit.
            const bool hitFailure = db->getWriteCount() >= failing;
            db->setFailingWrite(0);
            if (!hitFailure) {
                EXPECT_TRUE(result);
                // Missing the fault in the very first round would mean that the operation never
                // wrote.
                EXPECT_GT(failing, 1) << "the operation writes something";
                // Held in a variable because reloadedSnapshot() drops the managers; memory has to
                // be read before that, and the order of two calls inside one comparison would not
                // be guaranteed.
                const std::string memory = snapshot();
                EXPECT_NE(memory, before);
                EXPECT_EQ(reloadedSnapshot(), memory);
                break;
            }
            EXPECT_FALSE(result);
            const std::string memory = snapshot();
            EXPECT_EQ(reloadedSnapshot(), memory);
            // An operation outside a transaction may keep its earlier writes when a later one
            // fails. Memory must then show that partial result, so it is compared with the reload
            // but not with the starting state.
            if (failing == 1 || op.transaction) {
                EXPECT_EQ(memory, before);
            }
            // Ends the test if an operation still reaches its fifth write, since the loop has no
            // other upper limit.
            ASSERT_LT(failing, 5) << "runaway";
        }
    }
}

// Every write of a transaction goes through and SQLite then refuses the COMMIT itself.
TEST_F(FaultInjectionTest, ARefusedCommitLeavesMemoryAsBefore) {
    for (const Operation& op : kOperations) {
        if (!op.transaction) continue;
        SCOPED_TRACE(op.name);
        seed();
        const std::string before = snapshot();
        // Set only after seeding and the snapshot, so that the commit refused is the operation's
        // own.
        CoreDatabase::getInstance()->setFailingCommit(1);
        EXPECT_FALSE(op.run());
        CoreDatabase::getInstance()->setFailingCommit(0);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(reloadedSnapshot(), before);
    }
}

// Party changes inside an enclosing rule join its transaction: when that one is rolled back,
// their rows and their memory go with it.
TEST_F(FaultInjectionTest, ChangesInsideAnEnclosingTransactionGoWithItsRollback) {
    seed();
    const std::string before = snapshot();
    {
        // Nothing calls commit() on this one, so leaving the block rolls it back.
        UserTransaction outer(0);
        ASSERT_TRUE(outer.begun());
        ASSERT_TRUE(characters()->changeLeader(4));
        ASSERT_TRUE(characters()->changeCharacterOrder(1, 6));
        // Shows that both changes had reached memory; without this, calls that did nothing would
        // pass the comparisons below.
        EXPECT_NE(snapshot(), before);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(reloadedSnapshot(), before);
}

// What waits for a commit runs once the outermost transaction has stored it, in the order it
// was queued, and never after a rollback or a refused commit.
TEST_F(FaultInjectionTest, ActionsWaitForTheOutermostCommitAndDieWithARollback) {
    seed();
    std::string ran;
    // Makes an action that appends its word to ran, so the final string shows which actions ran
    // and in what order.
    auto note = [&ran](const char* what) { return [&ran, what] { ran += what; }; };
    // No transaction is open here, so the action runs at once.
    UserTransaction::onCommitted(note("now "));
    {
        UserTransaction outer(0);
        ASSERT_TRUE(outer.begun());
        UserTransaction::onCommitted(note("a "));
        {
            UserTransaction kept(0);
            UserTransaction::onCommitted(note("b "));
            // Committing the inner transaction only hands its action on to the outer one; ran
            // still reads "now " further down.
            ASSERT_TRUE(kept.commit());
        }
        {
            // Ends without commit(), so its own action is dropped, while "a " and "b " stay queued
            // and outer can still commit.
            UserTransaction dropped(0);
            UserTransaction::onCommitted(note("never "));
        }
        // An action may open a transaction of its own and queue more.
        UserTransaction::onCommitted([&ran, note] {
            // The outer transaction is already stored when this runs, so inner is the outermost
            // one now. Its "c " is queued before "inner " is written but waits for inner.commit(),
            // which gives "inner c ".
            UserTransaction inner(0);
            UserTransaction::onCommitted(note("c "));
            ran += "inner ";
            inner.commit();
        });
        EXPECT_EQ(ran, "now ");
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(ran, "now a b inner c ");

    ran.clear();
    CoreDatabase::getInstance()->setFailingCommit(1);
    {
        UserTransaction refused(0);
        // A commit with nothing written never reaches the hook.
        ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute("UPDATE i_user SET coin = coin", CoreDatabase::IDATA));
        UserTransaction::onCommitted(note("never "));
        EXPECT_FALSE(refused.commit());
    }
    CoreDatabase::getInstance()->setFailingCommit(0);
    {
        // This commit succeeds, so an action left in the queue by the refused one would show up
        // here.
        UserTransaction next(0);
        ASSERT_TRUE(next.commit());
    }
    EXPECT_EQ(ran, "");
}

}  // namespace
