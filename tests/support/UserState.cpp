/*
 * Writes the user's state as text twice over, once from the managers' lists and once from SQL
 * queries, so that two plain strings can be compared. Both sides have to agree on the prefixes,
 * the order of the tables, the order of the columns and the brackets around text. A column added
 * to one side therefore has to be added at the same place on the other. The query side goes
 * through one generic row printer, while the memory side spells out its fields by hand.
 */
#include "support/UserState.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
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

namespace {

// Sorts by ascending key for ById and leaves the rows untouched for AsHeld. The key is a function,
// so plain ids and whole rows share the same code.
template <typename Row, typename Key>
void sortBy(std::vector<Row>& rows, UserState::Order order, Key key) {
    if (order == UserState::Order::ById)
        std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return key(a) < key(b); });
}

// Each row of the query as one line: prefix, then every column as an integer or text.
void appendRows(std::ostringstream& out, const char* prefix, const std::string& sql) {
    // An i_item row with id 3, item 12 and count 5 comes out as "item 3 12 5". The statement is
    // finalized after the last row, and a query without rows adds nothing.
    CoreDatabase* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, CoreDatabase::IDATA);
    while (db->existNext(stmt)) {
        out << prefix;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // The type is asked for each value, not for each column. A NULL is not text, so it is
            // printed as an integer, which SQLite gives as 0.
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

std::string UserState::inMemory(Order order) {
    std::ostringstream out;
    // Without a user the line is left out, just as the query gives no line for an empty i_user.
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
    // Skills and collected characters compare as sets in either order.
    std::vector<IDataTableCharacter::Skill> skills = characters->getSkillVector();
    sortBy(skills, Order::ById, [](const auto& s) { return s.i_character_skill_id; });
    for (const auto& s : skills)
        out << "skill " << s.i_character_skill_id << ' ' << s.i_character_id << ' ' << s.m_skill_id << ' '
            << s.level << '\n';
    // A copy, here and for the lists below, so that sorting does not disturb the manager's own
    // order.
    std::vector<IDataTableItem::Item> items = IDataTableItemManager::getInstance()->getItemVector();
    sortBy(items, order, [](const auto& item) { return item.i_item_id; });
    for (const auto& item : items)
        out << "item " << item.i_item_id << ' ' << item.m_item_id << ' ' << item.count << '\n';
    std::vector<IData::Quest> quests = IDataQuestManager::getInstance()->getQuestVector();
    sortBy(quests, order, [](const auto& q) { return q.m_quest_id; });
    for (const auto& q : quests)
        out << "quest " << q.m_quest_id << ' ' << q.floor_clear_count << ' ' << q.clear_status << '\n';
    const auto& set = IDataTableCollectionManager::getInstance()->getCollectionSet();
    // Copied into a vector to be sorted by id, which matches the ORDER BY of the collection query.
    std::vector<int> collected(set.begin(), set.end());
    std::sort(collected.begin(), collected.end());
    for (int id : collected) out << "collection " << id << '\n';
    // Only the ids are kept, since the mission query reads no other column.
    std::vector<int> missions;
    for (const auto& m : IDataTableMissionManager::getInstance()->getMissionVector())
        missions.push_back(m.m_mission_detail_id);
    sortBy(missions, order, [](int id) { return id; });
    for (int id : missions) out << "mission " << id << '\n';
    std::vector<IData::Record> records = IDataTableRecordManager::getInstance()->getRecordVector();
    sortBy(records, order, [](const auto& r) { return r.i_record_id; });
    for (const auto& r : records)
        out << "record " << r.i_record_id << ' ' << r.m_mission_id << ' ' << r.count << '\n';
    return out.str();
}

std::string UserState::inDatabase() {
    std::ostringstream out;
    // LIMIT 1 because memory holds a single user. The columns follow the order in which inMemory()
    // writes the fields.
    appendRows(out, "user",
               "SELECT i_user_id, uuid, password, dbid, coin, diamond, login_count, login_time, login_bonus, "
               "last_fever_time FROM i_user LIMIT 1");
    // "is_leader != 0" turns any non-zero flag into 1, the same as the 1 or 0 written from memory.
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
