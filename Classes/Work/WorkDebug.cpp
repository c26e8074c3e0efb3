/*
 * Grants characters, quests, items and currency straight to the player's data. The character,
 * quest and item grants each open one UserTransaction, return early on the first failure and reach
 * commit() only when every step worked. Characters go through WorkGacha::getCharacter, so they get
 * skills and party slots as drawn ones do. Coins and diamonds are single manager calls with no
 * transaction opened here.
 */
#include "Work/WorkDebug.h"

#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "Database/UserTransaction.h"
#include "Work/WorkGacha.h"

namespace {
// Not challenged yet.
const int kQuestStatus = 0;
}  // namespace

bool WorkDebug::addAllCharacters(int level) {
    UserTransaction transaction(UserTransaction::kReloadCharacters);
    if (!transaction.begun()) return false;
    // One transaction spans the whole list, so a single failed character discards those granted
    // before it.
    for (const MData::Character& c : MDataTableCharacterManager::getInstance()->getCharacterList())
        if (!WorkGacha::getCharacter(c.id, nullptr, level)) return false;
    return transaction.commit();
}

bool WorkDebug::addCharacter(int mCharacterId, int level) {
    // The character and its skills arrive together or not at all.
    UserTransaction transaction(UserTransaction::kReloadCharacters);
    return transaction.begun() && WorkGacha::getCharacter(mCharacterId, nullptr, level) && transaction.commit();
}

bool WorkDebug::addAllQuests() {
    UserTransaction transaction(UserTransaction::kReloadQuests);
    if (!transaction.begun()) return false;
    auto* progress = IDataQuestManager::getInstance();
    for (const MData::Quest& q : MDataTableQuestManager::getInstance()->getQuestList()) {
        // Existing progress is skipped, so running this again leaves played quests untouched.
        if (progress->getQuest(q.id)) continue;
        if (!progress->insertQuest(q.id, kQuestFloors, kQuestStatus)) return false;
    }
    return transaction.commit();
}

bool WorkDebug::addAllItems() {
    UserTransaction transaction(UserTransaction::kReloadItems | UserTransaction::kReloadRecords);
    if (!transaction.begun()) return false;
    auto* owned = IDataTableItemManager::getInstance();
    for (const MData::Item& item : MDataTableItemManager::getInstance()->getItemList()) {
        if (!owned->existItem(item.id) && !owned->insertItem(item.id, nullptr)) return false;
        IDataTableItem::Item row;
        // The row is read again on each pass because the test sees only this copy; with a single
        // read before the loop, the count would never appear to rise.
        while (owned->selectItemByMid(item.id, &row) && row.count < item.max_count)
            if (!owned->addCount(row.i_item_id)) return false;
    }
    return transaction.commit();
}

bool WorkDebug::addCoin(int coins) { return IDataTableUserManager::getInstance()->updateCoin(coins); }

// The amount is a change, not a new total: WorkGacha::useGold pays through the same call with a
// negative number.
bool WorkDebug::addDiamond(int diamonds) { return IDataTableUserManager::getInstance()->updateDiamond(diamonds); }
