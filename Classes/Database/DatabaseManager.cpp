#include "Database/DatabaseManager.h"

#include <string>

#include "Common/NativeLauncher.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "engine/platform/UserDefault.h"

void DatabaseManager::createDB() {
    auto* db = CoreDatabase::getInstance();

    if (UserDefaultCipher::getIntValue(SettingsKeys::kUserDatabaseCreated, 0) == 0 &&
        buildDatabase(CoreDatabase::IDATA)) {
        UserDefaultCipher::setIntValue(SettingsKeys::kUserDatabaseCreated, 1);
    }

    // The player's data survives updates; the master data is replaced as a whole.
    const std::string version = NativeLauncher::getVersionNo();
    auto* settings = engine::UserDefault::getInstance();
    if (settings->getStringForKey(SettingsKeys::kMasterVersion, SettingsKeys::kMasterVersionDefault) ==
        version)
        return;

    db->removeFile(CoreDatabase::MDATA);
    db->newFile(CoreDatabase::MDATA);
    if (!buildDatabase(CoreDatabase::MDATA)) return;
    reloadMData();
    settings->setStringForKey(SettingsKeys::kMasterVersion, version);
    settings->flush();
}

void DatabaseManager::reloadMData() {}

bool DatabaseManager::buildDatabase(CoreDatabase::DB_TYPE type) {
    auto* db = CoreDatabase::getInstance();
    db->beginTransaction(type);
    // excuteFromFilepath hides the outcome; the build must know it.
    if (db->excuteScript(db->getDBCreateFilePath(type), type) && db->endTransaction(type)) return true;
    db->excuteRollback(type);
    return false;
}
