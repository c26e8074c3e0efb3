/*
 * Gathers the coins and taps earned in battle in memory and writes them out in batches instead of
 * on every hit. The constructor gives the user table and the missions callbacks that read these
 * stocks, and the coin write empties its stock through one of them.
 */
#include "Csb/SceneBattle/CountManager.h"

#include <algorithm>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Work/WorkMission.h"

CountManager* CountManager::getInstance() {
    static CountManager* instance = new CountManager();
    return instance;
}

// The callbacks capture this, which stays valid because the instance is never deleted.
CountManager::CountManager() {
    IDataTableUserManager::setCoinStockSource([this] { return coinStock; }, [this] { resetCoinStock(); });
    IDataTableUserManager::setCoinCapBonusSource([] { return BattleManager::getInstance()->coinCapBonus; });
    WorkMission::setTapStockSource([this] { return tapStock; });
}

void CountManager::resetCoinStock() {
    coinStock = 0;
    coinStockCount = 0;
}

int CountManager::stockAfterHit(int held, int stock, int coins, float cap) {
    const long long total = static_cast<long long>(held) + stock + coins;
    if (static_cast<double>(total) < static_cast<double>(cap)) return stock + coins;
    const double room = static_cast<double>(cap) - static_cast<double>(held);
    // With 950 held, 20 in stock, 50 new and a cap of 1000, the stock becomes 50. It never
    // shrinks: with 1000 held it stays 20.
    return std::max(stock, static_cast<int>(std::max(room, 0.0)));
}

void CountManager::stockCoin(int coins) {
    auto* users = IDataTableUserManager::getInstance();
    const IData::UserTable* user = users->getUser();
    if (!user) {
        GAME_ASSERT_REPORT();
        return;
    }
    coinStock = stockAfterHit(user->coin, coinStock, coins, users->getCoinCap());
    coinStockCount += 1;
    if (coinStockCount >= kHitsPerCoinWrite) updateCoin();
}

void CountManager::stockTap() {
    tapStock += 1;
    // After a failed write the stock stays above the limit, so the next tap tries again.
    if (tapStock > kTapsHeldBeforeWrite) updateTap();
}

bool CountManager::updateCoin() {
    if (coinStock == 0) {
        coinStockCount = 0;
        return true;
    }
    // The stock is emptied only once the coins and the earned-coins counter are stored.
    return IDataTableUserManager::getInstance()->updateCoin(0);
}

bool CountManager::updateTap() {
    if (tapStock == 0) return true;
    if (!IDataTableRecordManager::getInstance()->updateRecord(tapStock, MDataTableMissionManager::MISSION_TYPE_TAP))
        return false;
    tapStock = 0;
    return true;
}
