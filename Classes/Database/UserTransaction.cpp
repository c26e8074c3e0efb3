#include "Database/UserTransaction.h"

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"

namespace {

UserTransaction* s_innermost = nullptr;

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
        committed_.clear();
        reload(reload_);
        return false;
    }
    if (outer_) {
        for (auto& action : committed_) outer_->committed_.push_back(std::move(action));
    } else {
        for (auto& action : committed_) action();
    }
    committed_.clear();
    return true;
}

void UserTransaction::onCommitted(std::function<void()> action) {
    if (s_innermost)
        s_innermost->committed_.push_back(std::move(action));
    else
        action();
}

void UserTransaction::rollBack() {
    s_innermost = outer_;
    open_ = false;
    committed_.clear();
    CoreDatabase::getInstance()->excuteRollback(CoreDatabase::IDATA);
    reload(reload_);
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
