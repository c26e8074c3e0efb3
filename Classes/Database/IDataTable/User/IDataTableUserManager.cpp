/*
 * Keeps the loaded i_user rows in users_ and serves the first one as the player. initVectors() has
 * to run before there is a row to read or change. An update of a balance or login field takes the
 * row from user(), writes through IDataTableUser and then changes the field in memory. Coins take
 * a longer path: the battle stock is added, and the balance and the earned-coins record are
 * written inside one transaction.
 */
#include "Database/IDataTable/User/IDataTableUserManager.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "Common/GameAssert.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUser.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/UserTransaction.h"

namespace {

// The year is compared too: a login one year later to the day is still a new day.
bool isSameLocalDate(int a, int b) {
    const time_t ta = a;
    const time_t tb = b;
    tm da{};
    tm db{};
    // Both times are broken down in the device's time zone, so the day changes at local midnight,
    // not 24 hours after the last login.
    localtime_r(&ta, &da);
    localtime_r(&tb, &db);
    return da.tm_year == db.tm_year && da.tm_yday == db.tm_yday;
}

// held + delta, never below 0; a rise stops at the cap, a loss from above it (a party bonus
// lost) is taken as it is.
int clampToCap(int held, long long delta, float cap) {
    // Summed in long long, so a large balance plus a large gain cannot overflow int. Held 90,
    // delta 20 and cap 100 give 100; held 120, delta -5 and cap 100 give 115.
    long long next = held + delta;
    if (static_cast<double>(next) > cap && delta >= 0) next = static_cast<long long>(cap);
    if (next < 0) next = 0;
    if (next > INT32_MAX) next = INT32_MAX;
    return static_cast<int>(next);
}

}  // namespace

// selectUser appends, so the vector is emptied first; pointers from getUser() are invalid after
// this call.
void IDataTableUserManager::initVectors() {
    users_.clear();
    IDataTableUser::selectUser(users_);
}

const IData::UserTable* IDataTableUserManager::getUser() const {
    return users_.empty() ? nullptr : &users_.front();
}

// Unlike getUser(), reports a missing row, since an update has nothing to work on without one.
IData::UserTable* IDataTableUserManager::user() {
    if (users_.empty()) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    return &users_.front();
}

int IDataTableUserManager::coinStock() {
    return getCoinStock_ ? getCoinStock_() : 0;
}

int IDataTableUserManager::getCoin() const {
    const IData::UserTable* u = getUser();
    return (u ? u->coin : 0) + coinStock();
}

int IDataTableUserManager::getDiamond() const {
    const IData::UserTable* u = getUser();
    return u ? u->diamond : 0;
}

float IDataTableUserManager::getCoinCap() const {
    const float bonus = getCoinCapBonus_ ? static_cast<float>(getCoinCapBonus_()) : 0.0f;
    return MDataTableCommonManager::getInstance()->getCommonParam(MDataTableCommonManager::kParamCoinCap) + bonus;
}

float IDataTableUserManager::getDiamondCap() const {
    return MDataTableCommonManager::getInstance()->getCommonParam(MDataTableCommonManager::kParamDiamondCap);
}

bool IDataTableUserManager::updateCoin(int delta) {
    IData::UserTable* u = user();
    if (!u) return false;
    // Each update also takes in the battle stock, which is why flushCoinStock() can pass a delta
    // of 0.
    const long long total = static_cast<long long>(delta) + coinStock();
    const float cap = getCoinCap();
    // At the cap nothing is written and the stock waits for the cap to rise.
    if (static_cast<double>(u->coin) >= cap && total >= 0) return true;
    // With 950 coins, a total of 80 and a cap of 1000, next is 1000 and earned is 50, not 80.
    const int next = clampToCap(u->coin, total, cap);
    // Coins earned count what reached the store, so a capped or unwritten stock never counts twice.
    const int earned = total > 0 ? std::max(0, next - u->coin) : 0;

    // The record and the balance share this transaction; a return before commit() commits neither.
    UserTransaction transaction(UserTransaction::kReloadUser | UserTransaction::kReloadRecords);
    if (!transaction.begun()) return false;
    if (earned > 0 &&
        !IDataTableRecordManager::getInstance()->updateRecord(earned, MDataTableMissionManager::MISSION_TYPE_COIN))
        return false;
    if (!IDataTableUser::updateCoin(next, u->i_user_id)) return false;
    u->coin = next;
    // The stock is not emptied here but handed to onCommitted, because commit() can still fail.
    if (resetCoinStock_) UserTransaction::onCommitted(resetCoinStock_);
    return transaction.commit();
}

bool IDataTableUserManager::flushCoinStock() {
    if (coinStock() == 0) return true;
    return updateCoin(0);
}

bool IDataTableUserManager::updateDiamond(int delta) {
    IData::UserTable* u = user();
    if (!u) return false;
    const float cap = getDiamondCap();
    if (static_cast<double>(u->diamond) >= cap && delta >= 0) return true;
    const int next = clampToCap(u->diamond, delta, cap);
    if (!IDataTableUser::updateDiamond(next, u->i_user_id)) return false;
    u->diamond = next;
    return true;
}

bool IDataTableUserManager::updateLoginTime(int now) {
    IData::UserTable* u = user();
    if (!u) return false;
    // Kept before the field is overwritten; both checks below need the old value.
    const int previous = u->login_time;
    if (!IDataTableUser::updateLoginTime(now, u->i_user_id)) return false;
    u->login_time = now;
    // A clock set back must not hand out another login day.
    if (previous >= now) return true;
    if (isSameLocalDate(previous, now)) return true;
    return updateLoginCount();
}

bool IDataTableUserManager::updateLoginCount() {
    IData::UserTable* u = user();
    if (!u) return false;
    const int count = u->login_count + 1;
    // The new count and the armed bonus go out in one statement, so neither is stored without the
    // other.
    if (!IDataTableUser::updateLoginCount(count, 1, u->i_user_id)) return false;
    u->login_count = count;
    u->login_bonus = 1;
    return true;
}

bool IDataTableUserManager::updateLoginBonus() {
    IData::UserTable* u = user();
    // A second call finds 0 here and returns false, so one armed bonus yields true once.
    if (!u || u->login_bonus != 1) return false;
    if (!IDataTableUser::updateLoginBonus(0, u->i_user_id)) return false;
    u->login_bonus = 0;
    return true;
}

bool IDataTableUserManager::updateLastFeverTime(int time) {
    IData::UserTable* u = user();
    if (!u) return false;
    if (!IDataTableUser::updateLastFeverTime(time, u->i_user_id)) return false;
    u->last_fever_time = time;
    return true;
}

bool IDataTableUserManager::updateRegisterInfo(const std::string& uuid, const std::string& password, int dbid) {
    if (!IDataTableUser::updateRegisterInfo(uuid, password, dbid)) return false;
    // The statement has no WHERE clause, so every loaded row takes the same account.
    for (IData::UserTable& u : users_) {
        u.uuid = uuid;
        u.password = password;
        u.dbid = dbid;
    }
    return true;
}

void IDataTableUserManager::setCoinStockSource(std::function<int()> getStock, std::function<void()> resetStock) {
    getCoinStock_ = std::move(getStock);
    resetCoinStock_ = std::move(resetStock);
}

void IDataTableUserManager::setCoinCapBonusSource(std::function<int()> getBonus) {
    getCoinCapBonus_ = std::move(getBonus);
}
