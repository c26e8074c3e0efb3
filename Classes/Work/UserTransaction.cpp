/*
 * Ties a user database transaction to a scope: the constructor begins it, commit() ends it, and
 * the destructor undoes it if commit() was not reached.
 */
#include "Work/UserTransaction.h"

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"

UserTransaction::UserTransaction(unsigned reload) : reload_(reload) {
    CoreDatabase::getInstance()->beginTransaction(CoreDatabase::IDATA);
}

UserTransaction::~UserTransaction() {
    if (!open_) return;
    CoreDatabase::getInstance()->excuteRollback(CoreDatabase::IDATA);
    // Reloading comes after the rollback, since earlier it would read the rows about to be undone.
    // Managers not named in reload_ keep their memory unchanged.
    if (reload_ & kReloadCharacters) IDataTableCharacterManager::getInstance()->initVectors();
    if (reload_ & kReloadUser) IDataTableUserManager::getInstance()->initVectors();
    if (reload_ & kReloadRecords) IDataTableRecordManager::getInstance()->initVectors();
    if (reload_ & kReloadCollection) IDataTableCollectionManager::getInstance()->initVectors();
}

void UserTransaction::commit() {
    CoreDatabase::getInstance()->endTransaction(CoreDatabase::IDATA);
    // Makes the destructor return early.
    open_ = false;
}
