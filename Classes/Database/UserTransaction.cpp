#include "Database/UserTransaction.h"

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"

#include <algorithm>
#include <vector>

namespace {

UserTransaction* s_innermost = nullptr;

// Actions waiting for a commit, with the transaction they wait for. One list for all, so that
// its room is kept between transactions: the coin writes of a battle allocate nothing here.
struct Pending {
    const UserTransaction* owner;
    std::function<void()> action;
};
std::vector<Pending> s_pending;

}  // namespace

UserTransaction::UserTransaction(unsigned reload) : reload_(reload), outer_(s_innermost) {
    open_ = CoreDatabase::getInstance()->beginTransaction(CoreDatabase::IDATA);
    if (!open_) return;
    s_innermost = this;
    // A failure of the outer transaction undoes this one's rows as well.
    for (UserTransaction* t = outer_; t; t = t->outer_) t->reload_ |= reload;
}

UserTransaction::~UserTransaction() {
    if (open_) rollBack();
}

bool UserTransaction::commit() {
    if (!open_) return false;
    s_innermost = outer_;
    open_ = false;
    if (!CoreDatabase::getInstance()->endTransaction(CoreDatabase::IDATA)) {
        dropActions();
        reload(reload_);
        return false;
    }
    if (outer_) {
        for (Pending& p : s_pending)
            if (p.owner == this) p.owner = outer_;
        return true;
    }
    // One at a time: an action may open a transaction of its own and queue more.
    for (;;) {
        const auto it = std::find_if(s_pending.begin(), s_pending.end(), [this](const Pending& p) { return p.owner == this; });
        if (it == s_pending.end()) break;
        std::function<void()> action = std::move(it->action);
        s_pending.erase(it);
        action();
    }
    return true;
}

void UserTransaction::onCommitted(std::function<void()> action) {
    if (s_innermost)
        s_pending.push_back({s_innermost, std::move(action)});
    else
        action();
}

void UserTransaction::rollBack() {
    s_innermost = outer_;
    open_ = false;
    dropActions();
    CoreDatabase::getInstance()->excuteRollback(CoreDatabase::IDATA);
    reload(reload_);
}

void UserTransaction::dropActions() const {
    s_pending.erase(std::remove_if(s_pending.begin(), s_pending.end(), [this](const Pending& p) { return p.owner == this; }),
                    s_pending.end());
}

void UserTransaction::reload(unsigned managers) {
    if (managers & kReloadCharacters) IDataTableCharacterManager::getInstance()->initVectors();
    if (managers & kReloadUser) IDataTableUserManager::getInstance()->initVectors();
    if (managers & kReloadRecords) IDataTableRecordManager::getInstance()->initVectors();
    if (managers & kReloadCollection) IDataTableCollectionManager::getInstance()->initVectors();
    if (managers & kReloadItems) IDataTableItemManager::getInstance()->initVectors();
    if (managers & kReloadMissions) IDataTableMissionManager::getInstance()->initVectors();
    if (managers & kReloadQuests) IDataQuestManager::getInstance()->initVectors();
}
