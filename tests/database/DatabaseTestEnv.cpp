#include "DatabaseTestEnv.h"

#include <sqlcipher/sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Common/Utility.h"
#include "Database/CoreDatabase.h"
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
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/UserDefault.h"

namespace fs = std::filesystem;

void DatabaseTestEnv::SetUp() {
    char pattern[] = "/tmp/marblewisp-db-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    dataDir_ = root_ + "/data/";
    resourceDir_ = root_ + "/res";
    fs::create_directories(resourceDir_ + "/db");

    auto* files = engine::FileUtils::getInstance();
    savedRoots_ = files->getResourceRoots();
    savedSearchPaths_ = files->getSearchPaths();
    savedWritablePath_ = files->getWritablePath();
    files->setResourceRoots({resourceDir_});
    files->setSearchPaths({"db"});
    files->setWritablePath(dataDir_);

    engine::Device::setLanguage(engine::Device::Language::English);
    engine::PlatformBridge::unregisterAll();
    previousSink_ = engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) errors_.push_back(line);
    });
    relaunch();
}

void DatabaseTestEnv::TearDown() {
    relaunch();
    engine::Log::setSink(previousSink_);
    engine::PlatformBridge::unregisterAll();
    engine::Device::resetLanguage();
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoots(savedRoots_);
    files->setSearchPaths(savedSearchPaths_);
    files->setWritablePath(savedWritablePath_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void resetDatabaseSingletons() {
    CoreDatabase::deleteInstance();
    engine::UserDefault::destroyInstance();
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

std::vector<std::string> buildResourceRoots() {
    std::vector<std::string> roots;
    std::stringstream in(MARBLEWISP_RESOURCE_DIRS);
    for (std::string root; std::getline(in, root, ':');)
        if (!root.empty()) roots.push_back(root);
    return roots;
}

void DatabaseTestEnv::writeScript(const std::string& name, const std::string& sql, int key) const {
    std::ofstream out(resourceDir_ + "/db/" + name, std::ios::binary | std::ios::trunc);
    out << Utility::xorValue(sql, key);
}

void DatabaseTestEnv::removeScript(const std::string& name) const {
    fs::remove(resourceDir_ + "/db/" + name);
}

void registerVersion(const std::string& version) {
    engine::PlatformBridge::registerMethod("Utility", "getVersionNo", "()Ljava/lang/String;",
                                           [version](const std::vector<engine::PlatformBridge::Value>&) {
                                               return engine::PlatformBridge::Value::of(version);
                                           });
}

int DatabaseTestEnv::errorCount(const std::string& text) const {
    int count = 0;
    for (const auto& line : errors_)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

int countRows(const std::string& sql, int type) {
    auto* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, static_cast<CoreDatabase::DB_TYPE>(type));
    if (!stmt) return -1;
    int rows = 0;
    while (db->existNext(stmt)) ++rows;
    CoreDatabase::finalize(stmt);
    return rows;
}

int firstInt(const std::string& sql, int type) {
    auto* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, static_cast<CoreDatabase::DB_TYPE>(type));
    const int value = db->existNext(stmt) ? sqlite3_column_int(stmt, 0) : -1;
    CoreDatabase::finalize(stmt);
    return value;
}
