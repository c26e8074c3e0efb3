// The developer menu's grants: all or nothing under failing writes and refused commits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "Work/WorkDebug.h"
#include "work/WorkTest.h"

namespace {

// The all-or-nothing check runs a grant once per write it makes, so the work grows roughly with
// the square of the rows granted. Cutting the master tables keeps that small.
class WorkDebugTest : public WorkTest {
protected:
    // Three master characters and small item counts keep the grants short.
    static void fewMasterRows() {
        execMaster("DELETE FROM m_character WHERE id NOT IN (SELECT id FROM m_character ORDER BY id LIMIT 3)");
        execMaster("DELETE FROM m_item WHERE id NOT IN (SELECT id FROM m_item ORDER BY id LIMIT 4)");
        execMaster("UPDATE m_item SET max_count = 3");
        // Must come last: managers already loaded would go on with the uncut lists, so they are
        // dropped and read the shortened tables at their next use. Pointers to managers taken
        // earlier must not be used afterwards.
        deleteManagers();
    }
};

TEST_F(WorkDebugTest, EveryGrantIsAllOrNothing) {
    fewMasterRows();
    // The grants run one after the other on the same data, and each one that finally goes through
    // leaves its rows for the next.
    const struct {
        const char* name;
        std::function<bool()> grant;
    } grants[] = {
        {"characters", [] { return WorkDebug::addAllCharacters(); }},
        {"one character", [] { return WorkDebug::addCharacter(1, 20); }},
        {"quests", [] { return WorkDebug::addAllQuests(); }},
        {"items", [] { return WorkDebug::addAllItems(); }},
        {"coins", [] { return WorkDebug::addCoin(1000000); }},
        {"diamonds", [] { return WorkDebug::addDiamond(100); }},
    };
    for (const auto& g : grants) {
        SCOPED_TRACE(g.name);
        // A result of -1 means a check failed, and 0 would mean that the grant wrote nothing and
        // so proved nothing. No reset is passed, because a failed try has to leave the state as it
        // was.
        EXPECT_GT(expectAllOrNothing(g.grant), 0);
    }
}

TEST_F(WorkDebugTest, GrantsGiveWhatTheirEntriesSay) {
    fewMasterRows();
    // New characters are expected behind those already held, so this count marks where the granted
    // ones begin.
    const size_t owned = IDataTableCharacterManager::getInstance()->getCharacterVector().size();
    ASSERT_TRUE(WorkDebug::addAllCharacters());
    const auto& characters = IDataTableCharacterManager::getInstance()->getCharacterVector();
    ASSERT_EQ(characters.size(), owned + 3);
    for (size_t i = owned; i < characters.size(); ++i) {
        EXPECT_EQ(characters[i].level, WorkDebug::kAllCharactersLevel);
        // The granted characters follow the order of the master list: the first new one belongs to
        // its entry 0.
        EXPECT_EQ(characters[i].m_character_id,
                  MDataTableCharacterManager::getInstance()->getCharacterList()[i - owned].id);
    }

    // Gives quest 1 a row with two cleared floors beforehand. The grant has to leave that 2 alone
    // and create rows with kQuestFloors for the other quests.
    ASSERT_TRUE(IDataQuestManager::getInstance()->updateQuest(1, 2, 1));
    ASSERT_TRUE(WorkDebug::addAllQuests());
    for (const MData::Quest& q : MDataTableQuestManager::getInstance()->getQuestList()) {
        const IData::Quest* row = IDataQuestManager::getInstance()->getQuest(q.id);
        ASSERT_NE(row, nullptr) << q.id;
        EXPECT_EQ(row->floor_clear_count, q.id == 1 ? 2 : WorkDebug::kQuestFloors) << "a row held is kept";
    }
    // Twice: every quest has its row already, so nothing is written and all is well.
    EXPECT_TRUE(WorkDebug::addAllQuests());

    ASSERT_TRUE(WorkDebug::addAllItems());
    for (const MData::Item& item : MDataTableItemManager::getInstance()->getItemList()) {
        IDataTableItem::Item row;
        ASSERT_TRUE(IDataTableItemManager::getInstance()->selectItemByMid(item.id, &row)) << item.id;
        // The cut table sets each maximum to 3, so the grant has to fill each item up to its
        // limit, not add a single piece.
        EXPECT_EQ(row.count, item.max_count);
    }
}

TEST_F(WorkDebugTest, ARefusedCommitStoresNothing) {
    fewMasterRows();
    // These three grants store several rows each, so a grant that committed row by row would leave
    // some of them behind.
    for (const auto& grant : {std::function<bool()>([] { return WorkDebug::addAllCharacters(); }),
                              std::function<bool()>(&WorkDebug::addAllQuests),
                              std::function<bool()>(&WorkDebug::addAllItems)}) {
        // Taken anew for each grant. The text from the database also serves for the check of
        // memory, since both must describe the same state.
        const std::string before = userStateInDatabase();
        // The refusal has to meet the grant's own outermost commit, so no transaction may still be
        // open here.
        ASSERT_EQ(CoreDatabase::getInstance()->getTransactionDepth(CoreDatabase::IDATA), 0);
        CoreDatabase::getInstance()->setFailingCommit(1);
        EXPECT_FALSE(grant());
        CoreDatabase::getInstance()->setFailingCommit(0);
        EXPECT_EQ(userStateInDatabase(), before);
        EXPECT_EQ(userStateInMemory(), before);
    }
}

}  // namespace
