/*
 * Drops the process-wide singletons that hold game data, so that one test's loaded rows do not
 * show up in the next. There are two depths: one function drops just the managers and leaves the
 * database object in place, the other goes on to drop the database and the settings store as well.
 */
#include "support/DataManagers.h"

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataFileManager.h"
#include "Database/MDataManager/MDataServerManager.h"
#include "Database/MDataManager/MDataTableAudioManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableGachaManager.h"
#include "Database/MDataManager/MDataTableHelpManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableMissionManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "Database/MDataManager/MDataTableSSPlayerManager.h"
#include "Database/MDataManager/MDataTableShopManager.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "engine/platform/UserDefault.h"

// CoreDatabase is left alone, so rows a test has just written are what the next managers load.
// Pointers taken from getInstance() before this call must be fetched again. A new manager that
// caches rows belongs in this list too, or its old contents would outlive the reset.
void deleteDataManagers() {
    IDataTableUserManager::deleteInstance();
    IDataTableCharacterManager::deleteInstance();
    IDataTableItemManager::deleteInstance();
    IDataQuestManager::deleteInstance();
    IDataTableCollectionManager::deleteInstance();
    IDataTableMissionManager::deleteInstance();
    IDataTableRecordManager::deleteInstance();
    MDataAbilityManager::deleteInstance();
    MDataTableAudioManager::deleteInstance();
    MDataTableCharacterManager::deleteInstance();
    MDataTableCommonManager::deleteInstance();
    MDataFileManager::deleteInstance();
    MDataTableGachaManager::deleteInstance();
    MDataTableHelpManager::deleteInstance();
    MDataTableItemManager::deleteInstance();
    MDataTableMissionManager::deleteInstance();
    MDataTableQuestManager::deleteInstance();
    MDataServerManager::deleteInstance();
    MDataTableShopManager::deleteInstance();
    MDataTableSkillManager::deleteInstance();
    MDataTableSSPlayerManager::deleteInstance();
}

void resetDatabaseSingletons() {
    // The managers go first, while the database they load from still exists.
    deleteDataManagers();
    CoreDatabase::deleteInstance();
    engine::UserDefault::destroyInstance();
}
