#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Database/MDataManager/MDataSingleton.h"
#include "Database/IDataTable/User/UserTable.h"

// The player's row of i_user in memory: currencies within their caps, login days, the arena
// account. Every change is written first and taken into memory only when the write succeeded.
class IDataTableUserManager : public MDataSingleton<IDataTableUserManager> {
public:
    void initVectors();

    // None until the build script created the row.
    const IData::UserTable* getUser() const;
    // Coins held plus those gathered in battle and not yet written.
    int getCoin() const;
    int getDiamond() const;
    float getCoinCap() const;
    float getDiamondCap() const;

    bool updateCoin(int delta);
    // Writes the battle's unwritten coins on their own. Rules that change coins inside a
    // transaction call it first: a rollback would otherwise lose the coins updateCoin took in.
    // True when nothing was held or the write succeeded.
    bool flushCoinStock();
    bool updateDiamond(int delta);
    // Records a login checked against the network time; a new local calendar date counts a
    // login day and arms the daily bonus.
    bool updateLoginTime(int now);
    bool updateLoginCount();
    // True only when an armed bonus was disarmed now: the caller pays it.
    bool updateLoginBonus();
    bool updateLastFeverTime(int time);
    bool updateRegisterInfo(const std::string& uuid, const std::string& password, int dbid);

    // Coins gathered in battle and the party's coin-cap bonus are kept by the battle side, which
    // installs these readers; without them both count as 0.
    static void setCoinStockSource(std::function<int()> getStock, std::function<void()> resetStock);
    static void setCoinCapBonusSource(std::function<int()> getBonus);

private:
    friend class MDataSingleton<IDataTableUserManager>;
    IDataTableUserManager() = default;

    IData::UserTable* user();
    static int coinStock();

    std::vector<IData::UserTable> users_;

    static inline std::function<int()> getCoinStock_;
    static inline std::function<void()> resetCoinStock_;
    static inline std::function<int()> getCoinCapBonus_;
};
