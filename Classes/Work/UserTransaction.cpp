#include "Work/UserTransaction.h"

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"

bool UserTransaction::run(const std::function<bool()>& steps, unsigned reload) {
    CoreDatabase* db = CoreDatabase::getInstance();
    db->beginTransaction(CoreDatabase::IDATA);
    if (steps()) {
        db->endTransaction(CoreDatabase::IDATA);
        return true;
    }
    db->excuteRollback(CoreDatabase::IDATA);
    if (reload & kReloadCharacters) IDataTableCharacterManager::getInstance()->initVectors();
    if (reload & kReloadUser) IDataTableUserManager::getInstance()->initVectors();
    if (reload & kReloadRecords) IDataTableRecordManager::getInstance()->initVectors();
    if (reload & kReloadCollection) IDataTableCollectionManager::getInstance()->initVectors();
    return false;
}
