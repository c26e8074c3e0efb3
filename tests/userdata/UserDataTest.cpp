#include "UserDataTest.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableMissionManager.h"
#include "support/TempDataDir.h"

#include <sqlcipher/sqlite3.h>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

UserDataTest::UserDataTest() = default;
UserDataTest::~UserDataTest() = default;

std::string UserDataTest::fixture(const std::string& name) {
    return readFile(std::string(MARBLEWISP_SOURCE_DIR) + "/tests/userdata/fixtures/" + name);
}

void UserDataTest::SetUp() {
    deleteManagers();
    CoreDatabase::deleteInstance();
    dir_ = std::make_unique<TempDataDir>();
    CoreDatabase* db = CoreDatabase::getInstance();
    const std::string userScript = readFile(MARBLEWISP_SOURCE_DIR "/data/idata.sql");
    ASSERT_FALSE(userScript.empty()) << "data/idata.sql";
    ASSERT_TRUE(db->queryExcute(userScript, CoreDatabase::IDATA));
    ASSERT_TRUE(db->queryExcute(fixture("mdata_userdata.sql"), CoreDatabase::MDATA));
}

void UserDataTest::TearDown() {
    IDataTableUserManager::setCoinStockSource({}, {});
    IDataTableUserManager::setCoinCapBonusSource({});
    deleteManagers();
    CoreDatabase::deleteInstance();
    dir_.reset();
}

void UserDataTest::deleteManagers() {
    IDataTableUserManager::deleteInstance();
    IDataTableCharacterManager::deleteInstance();
    IDataTableItemManager::deleteInstance();
    IDataQuestManager::deleteInstance();
    IDataTableCollectionManager::deleteInstance();
    IDataTableMissionManager::deleteInstance();
    IDataTableRecordManager::deleteInstance();
    MDataTableCommonManager::deleteInstance();
    MDataTableItemManager::deleteInstance();
    MDataTableMissionManager::deleteInstance();
}

void UserDataTest::seed() {
    execUser(fixture("seed_userdata.sql"));
    deleteManagers();
}

void UserDataTest::execUser(const std::string& sql) {
    CoreDatabase* db = CoreDatabase::getInstance();
    db->setFailingWrite(0);
    ASSERT_TRUE(db->queryExcute(sql, CoreDatabase::IDATA)) << sql;
}

int UserDataTest::queryInt(const std::string& sql) {
    CoreDatabase* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, CoreDatabase::IDATA);
    const int value = db->existNext(stmt) ? sqlite3_column_int(stmt, 0) : -1;
    CoreDatabase::finalize(stmt);
    return value;
}

std::string UserDataTest::snapshot() {
    std::ostringstream out;
    if (const IData::UserTable* u = IDataTableUserManager::getInstance()->getUser()) {
        out << "user " << u->i_user_id << " [" << u->uuid << "] [" << u->password << "] " << u->dbid << ' '
            << u->coin << ' ' << u->diamond << ' ' << u->login_count << ' ' << u->login_time << ' '
            << u->login_bonus << ' ' << u->last_fever_time << '\n';
    }
    auto* characters = IDataTableCharacterManager::getInstance();
    for (const auto& c : characters->getCharacterVector()) {
        out << "character " << c.i_character_id << ' ' << c.m_character_id << ' ' << c.level << ' '
            << c.character_order << ' ' << c.arousal << ' ' << c.is_leader << ' ' << c.grade << ' ' << c.limit_up
            << '\n';
    }
    std::vector<IDataTableCharacter::Skill> skills = characters->getSkillVector();
    std::sort(skills.begin(), skills.end(),
              [](const auto& a, const auto& b) { return a.i_character_skill_id < b.i_character_skill_id; });
    for (const auto& s : skills) {
        out << "skill " << s.i_character_skill_id << ' ' << s.i_character_id << ' ' << s.m_skill_id << ' '
            << s.level << '\n';
    }
    for (const auto& item : IDataTableItemManager::getInstance()->getItemVector())
        out << "item " << item.i_item_id << ' ' << item.m_item_id << ' ' << item.count << '\n';
    for (const auto& q : IDataQuestManager::getInstance()->getQuestVector())
        out << "quest " << q.m_quest_id << ' ' << q.floor_clear_count << ' ' << q.clear_status << '\n';
    const auto& set = IDataTableCollectionManager::getInstance()->getCollectionSet();
    std::vector<int> collected(set.begin(), set.end());
    std::sort(collected.begin(), collected.end());
    for (int id : collected) out << "collection " << id << '\n';
    for (const auto& m : IDataTableMissionManager::getInstance()->getMissionVector())
        out << "mission " << m.m_mission_detail_id << '\n';
    for (const auto& r : IDataTableRecordManager::getInstance()->getRecordVector())
        out << "record " << r.i_record_id << ' ' << r.m_mission_id << ' ' << r.count << '\n';
    return out.str();
}

std::string UserDataTest::reloadedSnapshot() {
    deleteManagers();
    return snapshot();
}
