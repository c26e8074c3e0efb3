#include "support/GameDataFixture.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <sstream>

#include "Database/CoreDatabase.h"
#include "Database/DatabaseManager.h"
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
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"
#include "support/TempDataDir.h"

namespace {

std::vector<std::string> buildResourceRoots() {
    std::vector<std::string> roots;
    std::stringstream in(MARBLEWISP_RESOURCE_DIRS);
    for (std::string root; std::getline(in, root, ':');)
        if (!root.empty()) roots.push_back(root);
    return roots;
}

void exec(const std::string& sql, CoreDatabase::DB_TYPE type) {
    CoreDatabase* db = CoreDatabase::getInstance();
    db->setFailingWrite(0);
    ASSERT_TRUE(db->queryExcute(sql, type)) << sql;
}

// Each row of the query as one line: prefix, then every column as an integer or text.
void appendRows(std::ostringstream& out, const char* prefix, const std::string& sql) {
    CoreDatabase* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, CoreDatabase::IDATA);
    while (db->existNext(stmt)) {
        out << prefix;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                out << " [" << reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)) << ']';
            else
                out << ' ' << sqlite3_column_int(stmt, i);
        }
        out << '\n';
    }
    CoreDatabase::finalize(stmt);
}

}  // namespace

GameDataFixture::GameDataFixture() = default;
GameDataFixture::~GameDataFixture() = default;

void GameDataFixture::SetUp() {
    deleteManagers();
    CoreDatabase::deleteInstance();
    dir_ = std::make_unique<TempDataDir>();

    auto* files = engine::FileUtils::getInstance();
    savedRoots_ = files->getResourceRoots();
    savedSearchPaths_ = files->getSearchPaths();
    files->setResourceRoots(buildResourceRoots());
    files->setSearchPaths({"db"});
    engine::Device::setLanguage(engine::Device::Language::English);
    engine::PlatformBridge::registerMethod(
        "Utility", "getVersionNo", "()Ljava/lang/String;",
        [](const std::vector<engine::PlatformBridge::Value>&) {
            return engine::PlatformBridge::Value::of(std::string("fixture"));
        });
    previousSink_ = engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) errors_.push_back(line);
    });

    DatabaseManager::createDB();
    ASSERT_EQ(queryInt("SELECT count(*) FROM i_user", CoreDatabase::IDATA), 1) << "user database built";
    ASSERT_GT(queryInt("SELECT count(*) FROM m_character", CoreDatabase::MDATA), 0)
        << "master database built";
    errors_.clear();
}

void GameDataFixture::TearDown() {
    deleteManagers();
    CoreDatabase::deleteInstance();
    engine::Log::setSink(previousSink_);
    engine::PlatformBridge::unregisterAll();
    engine::Device::resetLanguage();
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoots(savedRoots_);
    files->setSearchPaths(savedSearchPaths_);
    dir_.reset();
}

void GameDataFixture::deleteManagers() {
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

void GameDataFixture::execMaster(const std::string& sql) {
    exec(sql, CoreDatabase::MDATA);
    deleteManagers();
}

void GameDataFixture::execUser(const std::string& sql) {
    exec(sql, CoreDatabase::IDATA);
    deleteManagers();
}

int GameDataFixture::queryInt(const std::string& sql, int dbType) {
    CoreDatabase* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, static_cast<CoreDatabase::DB_TYPE>(dbType));
    const int value = db->existNext(stmt) ? sqlite3_column_int(stmt, 0) : -1;
    CoreDatabase::finalize(stmt);
    return value;
}

std::string GameDataFixture::userStateInMemory() {
    std::ostringstream out;
    if (const IData::UserTable* u = IDataTableUserManager::getInstance()->getUser()) {
        out << "user " << u->i_user_id << " [" << u->uuid << "] [" << u->password << "] " << u->dbid << ' '
            << u->coin << ' ' << u->diamond << ' ' << u->login_count << ' ' << u->login_time << ' '
            << u->login_bonus << ' ' << u->last_fever_time << '\n';
    }
    auto* characters = IDataTableCharacterManager::getInstance();
    for (const auto& c : characters->getCharacterVector()) {
        // In the column order of i_character: is_leader before arousal.
        out << "character " << c.i_character_id << ' ' << c.m_character_id << ' ' << c.level << ' '
            << c.character_order << ' ' << (c.is_leader ? 1 : 0) << ' ' << c.arousal << ' ' << c.grade << ' '
            << c.limit_up << '\n';
    }
    std::vector<IDataTableCharacter::Skill> skills = characters->getSkillVector();
    std::sort(skills.begin(), skills.end(),
              [](const auto& a, const auto& b) { return a.i_character_skill_id < b.i_character_skill_id; });
    for (const auto& s : skills)
        out << "skill " << s.i_character_skill_id << ' ' << s.i_character_id << ' ' << s.m_skill_id << ' '
            << s.level << '\n';
    std::vector<IDataTableItem::Item> items = IDataTableItemManager::getInstance()->getItemVector();
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b) { return a.i_item_id < b.i_item_id; });
    for (const auto& item : items)
        out << "item " << item.i_item_id << ' ' << item.m_item_id << ' ' << item.count << '\n';
    std::vector<IData::Quest> quests = IDataQuestManager::getInstance()->getQuestVector();
    std::sort(quests.begin(), quests.end(),
              [](const auto& a, const auto& b) { return a.m_quest_id < b.m_quest_id; });
    for (const auto& q : quests)
        out << "quest " << q.m_quest_id << ' ' << q.floor_clear_count << ' ' << q.clear_status << '\n';
    const auto& set = IDataTableCollectionManager::getInstance()->getCollectionSet();
    std::vector<int> collected(set.begin(), set.end());
    std::sort(collected.begin(), collected.end());
    for (int id : collected) out << "collection " << id << '\n';
    std::vector<int> missions;
    for (const auto& m : IDataTableMissionManager::getInstance()->getMissionVector())
        missions.push_back(m.m_mission_detail_id);
    std::sort(missions.begin(), missions.end());
    for (int id : missions) out << "mission " << id << '\n';
    std::vector<IData::Record> records = IDataTableRecordManager::getInstance()->getRecordVector();
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return a.i_record_id < b.i_record_id; });
    for (const auto& r : records)
        out << "record " << r.i_record_id << ' ' << r.m_mission_id << ' ' << r.count << '\n';
    return out.str();
}

std::string GameDataFixture::userStateInDatabase() {
    std::ostringstream out;
    appendRows(out, "user",
               "SELECT i_user_id, uuid, password, dbid, coin, diamond, login_count, login_time, login_bonus, "
               "last_fever_time FROM i_user LIMIT 1");
    appendRows(
        out, "character",
        "SELECT i_character_id, m_character_id, level, character_order, is_leader != 0, arousal, grade, "
        "limit_up FROM i_character ORDER BY i_character_id");
    appendRows(out, "skill",
               "SELECT i_character_skill_id, i_character_id, m_skill_id, level FROM i_character_skill "
               "ORDER BY i_character_skill_id");
    appendRows(out, "item", "SELECT i_item_id, m_item_id, count FROM i_item ORDER BY i_item_id");
    appendRows(out, "quest",
               "SELECT m_quest_id, floor_clear_count, clear_status FROM i_quest ORDER BY m_quest_id");
    appendRows(out, "collection",
               "SELECT m_character_id FROM i_collection_character ORDER BY m_character_id");
    appendRows(out, "mission", "SELECT m_mission_detail_id FROM i_mission ORDER BY m_mission_detail_id");
    appendRows(out, "record", "SELECT i_record_id, m_mission_id, count FROM i_record ORDER BY i_record_id");
    return out.str();
}

int GameDataFixture::errorCount(const std::string& text) const {
    return static_cast<int>(std::count_if(errors_.begin(), errors_.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}
