// The scripts run, and create every table with the columns the readers take by position.
#include <gtest/gtest.h>

#include "DataScript.h"

using namespace datatest;

namespace {

// One expected column. Its type letter is used in two spellings: the declared type, such as
// INTEGER, and the storage class that typeof() reports, such as integer.
struct Column {
  const char* name;
  char type;  // 'i' integer, 'r' real, 't' text
};
// The order of the columns is part of the expectation, since they are compared index by index.
struct TableLayout {
  const char* name;
  std::vector<Column> columns;
};

// A reader that takes columns by position depends on this order: in m_character, hp is column 7
// and speed column 10. A new column must be entered at its real position, and a new table needs an
// entry too, because the number of tables is compared with this list.
const std::vector<TableLayout> kMasterTables = {
    {"m_ability", {{"id", 'i'}, {"description", 't'}, {"log_text", 't'}, {"scope", 'i'}, {"effect_type", 'i'},
                   {"character_type", 'i'}, {"element", 'i'}}},
    {"m_audio", {{"id", 'i'}, {"file_name", 't'}}},
    {"m_character", {{"id", 'i'}, {"number", 'i'}, {"element", 'i'}, {"name", 't'}, {"text", 't'},
                     {"ssplayer_id", 'i'}, {"change_parts_id", 'i'}, {"hp", 'i'}, {"attack", 'i'},
                     {"defense", 'i'}, {"speed", 'r'}, {"rarity", 'i'}}},
    {"m_character_ability", {{"id", 'i'}, {"m_character_id", 'i'}, {"m_ability_id", 'i'}, {"value", 'i'},
                             {"level", 'i'}, {"leader_only", 'i'}}},
    {"m_character_skill", {{"m_character_id", 'i'}, {"m_skill_id", 'i'}, {"level", 'i'}}},
    {"m_common_param", {{"id", 'i'}, {"value", 'r'}}},
    {"m_common_string", {{"id", 'i'}, {"text", 't'}}},
    {"m_effect", {{"id", 'i'}, {"ssplayer_id", 'i'}, {"name", 't'}, {"position", 'i'}}},
    {"m_file", {{"id", 'i'}, {"file_name", 't'}}},
    {"m_gacha_rarity_odds", {{"rarity", 'i'}, {"weight", 'i'}}},
    {"m_help", {{"id", 'i'}, {"title", 't'}, {"body", 't'}, {"layout_file", 't'}}},
    {"m_item", {{"id", 'i'}, {"number", 'i'}, {"m_ability_id", 'i'}, {"ability_value", 'i'}, {"max_count", 'i'},
                {"m_quest_id", 'i'}, {"image", 't'}}},
    {"m_mission", {{"id", 'i'}, {"name", 't'}}},
    {"m_mission_detail", {{"id", 'i'}, {"m_mission_id", 'i'}, {"target_count", 'i'}, {"reward_diamond", 'i'},
                          {"category", 'i'}}},
    {"m_quest", {{"id", 'i'}, {"stage", 'i'}, {"kind", 'i'}, {"name", 't'}, {"enemy_level", 'i'},
                 {"boss_level", 'i'}, {"background_file_id", 'i'}, {"floor_count", 'i'}, {"bgm_audio_id", 'i'},
                 {"boss_bgm_audio_id", 'i'}}},
    {"m_quest_character_set", {{"id", 'i'}, {"m_quest_id", 'i'}, {"m_character_id", 'i'}, {"spare", 'i'},
                               {"capture_rate", 'i'}, {"is_boss", 'i'}}},
    {"m_quest_condition", {{"id", 'i'}, {"m_quest_id", 'i'}, {"condition_type", 'i'}, {"value", 'i'}}},
    {"m_server", {{"id", 'i'}, {"url", 't'}, {"type", 'i'}}},
    {"m_shop", {{"id", 'i'}, {"name", 't'}, {"description", 't'}, {"price_type", 'i'}, {"price", 't'},
                {"price_format", 't'}, {"product_type", 'i'}, {"image", 't'}}},
    // Columns 4 and 7 are both unused; SQL needs two distinct names for them.
    {"m_skill", {{"id", 'i'}, {"name", 't'}, {"description", 't'}, {"element", 'i'}, {"spare", 'i'},
                 {"attribute", 'i'}, {"category", 'i'}, {"spare2", 'i'}, {"use_count", 'i'}, {"announce", 'i'},
                 {"hit_rate", 'i'}}},
    {"m_skill_detail", {{"id", 'i'}, {"name", 't'}, {"log_text", 't'}, {"type", 'i'}, {"value", 'i'},
                        {"value2", 'i'}, {"duration", 'i'}}},
    {"m_skill_detail_set", {{"id", 'i'}, {"m_skill_id", 'i'}, {"m_skill_detail_id", 'i'}, {"rate", 'i'},
                            {"m_effect_id", 'i'}, {"target", 'i'}, {"timing", 'i'}}},
    {"m_ssplayer", {{"id", 'i'}, {"file_name", 't'}, {"width", 'i'}, {"height", 'i'}}},
    {"m_ssplayer_change_parts", {{"id", 'i'}, {"part_image", 't'}, {"replace_image", 't'}}},
};

// These tables are checked like the master tables, in the same loaded database.
// i_collection_character and i_mission have a single column, so the presence of a row is all they
// record.
const std::vector<TableLayout> kUserTables = {
    {"i_user", {{"i_user_id", 'i'}, {"uuid", 't'}, {"password", 't'}, {"dbid", 'i'}, {"coin", 'i'},
                {"diamond", 'i'}, {"login_count", 'i'}, {"login_time", 'i'}, {"login_bonus", 'i'},
                {"last_fever_time", 'i'}}},
    {"i_character", {{"i_character_id", 'i'}, {"m_character_id", 'i'}, {"level", 'i'}, {"character_order", 'i'},
                     {"is_leader", 'i'}, {"arousal", 'i'}, {"grade", 'i'}, {"limit_up", 'i'}}},
    {"i_character_skill", {{"i_character_skill_id", 'i'}, {"i_character_id", 'i'}, {"m_skill_id", 'i'},
                           {"level", 'i'}}},
    {"i_item", {{"i_item_id", 'i'}, {"m_item_id", 'i'}, {"count", 'i'}}},
    {"i_quest", {{"m_quest_id", 'i'}, {"floor_clear_count", 'i'}, {"clear_status", 'i'}}},
    {"i_collection_character", {{"m_character_id", 'i'}}},
    {"i_mission", {{"m_mission_detail_id", 'i'}}},
    {"i_record", {{"i_record_id", 'i'}, {"m_mission_id", 'i'}, {"count", 'i'}}},
};

const char* kLanguages[] = {"ja", "en"};

void expectLayout(const ScriptDb& db, const TableLayout& table, const std::string& label) {
  auto info = db.query(std::string("PRAGMA table_info(") + table.name + ")");
  // The loop indexes table.columns with the size of info, so the sizes must agree first. A missing
  // table yields no rows and shows up here as a count of 0.
  ASSERT_EQ(info.size(), table.columns.size()) << label << ": " << table.name << " column count";
  for (size_t i = 0; i < info.size(); ++i) {
    // Fields 1 and 2 of a table_info row are the column's name and its declared type.
    EXPECT_EQ(info[i][1].text, table.columns[i].name) << label << ": " << table.name << " column " << i;
    // The declared type is compared as written: INT would fail although SQLite gives it the same
    // affinity as INTEGER.
    const char* declared = table.columns[i].type == 'i' ? "INTEGER" : table.columns[i].type == 'r' ? "REAL" : "TEXT";
    EXPECT_EQ(info[i][2].text, declared) << label << ": " << table.name << "." << table.columns[i].name;
  }
}

// Stored values must have the class the reader takes; a NULL would read as 0 or "".
void expectStoredTypes(const ScriptDb& db, const TableLayout& table, const std::string& label) {
  // The declared type alone proves little, since an ordinary SQLite table keeps a text such as
  // 'abc' in an INTEGER column as text.
  for (const auto& column : table.columns) {
    const char* wanted = column.type == 'i' ? "integer" : column.type == 'r' ? "real" : "text";
    // Counts the offending rows, for example SELECT COUNT(*) FROM m_audio WHERE typeof(file_name)
    // <> 'text'. For NULL typeof() gives 'null', so NULLs are counted as well. A whole number
    // written to a REAL column is stored as real and passes.
    const std::string sql = std::string("SELECT COUNT(*) FROM ") + table.name + " WHERE typeof(" + column.name +
                            ") <> '" + wanted + "'";
    EXPECT_EQ(db.scalar(sql), 0) << label << ": " << table.name << "." << column.name << " holds non-" << wanted;
  }
}

}  // namespace

// The other tests stop on a load error; this one reports it for both languages.
TEST(DataSchema, EveryScriptRunsWithoutError) {
  for (const char* lang : kLanguages) EXPECT_EQ(loaded(lang).error, "") << lang;
}

// Checks layout and stored values for both groups of tables in each language, then makes sure that
// there are no further tables.
TEST(DataSchema, TablesHaveTheReadersColumnsInOrder) {
  for (const char* lang : kLanguages) {
    const auto& data = loaded(lang);
    ASSERT_EQ(data.error, "");
    for (const auto& table : kMasterTables) {
      // The layout comes first: if a column is missing, its message explains why the type query
      // after it fails too.
      expectLayout(*data.db, table, lang);
      expectStoredTypes(*data.db, table, lang);
    }
    for (const auto& table : kUserTables) {
      expectLayout(*data.db, table, lang);
      expectStoredTypes(*data.db, table, lang);
    }
    // Nothing else: a stray m_/i_ table means a name the code does not know.
    auto tables = data.db->query(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE 'm\\_%' ESCAPE '\\' OR "
        "name LIKE 'i\\_%' ESCAPE '\\')");
    // A missing table has already failed in expectLayout(), so with all layouts in place an
    // unequal total means a table that is in neither list.
    EXPECT_EQ(tables.size(), kMasterTables.size() + kUserTables.size()) << lang;
  }
}

// Searches the raw script text, so nothing is executed here. A quoted text or a comment holding
// one of the words followed by a space fails as well.
TEST(DataSchema, ScriptsHoldNoStatementsTheLoaderForbids) {
  // The loader wraps each script in its own transaction and issues no PRAGMA.
  for (const char* file : {"mdata_ja.sql", "mdata_en.sql", "idata.sql"}) {
    std::string text = readFile(dataPath(file));
    // An empty text contains none of the words and would pass without having been checked.
    ASSERT_FALSE(text.empty()) << file;
    // Upper case makes the search find "begin " too. The cast to unsigned char is needed because
    // toupper() is undefined for negative values, which the bytes of Japanese text can be where
    // char is signed.
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* word : {"BEGIN", "COMMIT", "ROLLBACK", "PRAGMA", "ATTACH"})
      EXPECT_EQ(text.find(std::string(word) + " "), std::string::npos) << file << " contains " << word;
  }
}

// Checks the rows that the user script itself inserts, before any game code has touched them.
TEST(DataSchema, FreshUserDatabaseStartsAsANewPlayer) {
  const auto& data = loaded("ja");
  ASSERT_EQ(data.error, "");
  const auto& db = *data.db;
  auto user = db.query("SELECT uuid, password, dbid, coin, diamond, login_count, login_bonus FROM i_user");
  // The game's statements update the row with i_user_id 1 and do not insert it, so the script has
  // to supply exactly one.
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0][0].text, "0");  // the arena's mark of an unregistered player
  EXPECT_EQ(user[0][1].text, "");
  EXPECT_EQ(user[0][2].integer, 0);
  // Starting coins and diamonds are a matter of balance, so only negative amounts are refused.
  EXPECT_GE(user[0][3].integer, 0);
  EXPECT_GE(user[0][4].integer, 0);
  // Common parameter 4 is the upper limit for the starting diamonds. The query works because user
  // and master tables sit in one database here.
  EXPECT_LE(user[0][4].integer, db.scalar("SELECT value FROM m_common_param WHERE id = 4"));
  EXPECT_EQ(user[0][5].integer, 0);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM i_character"), 0) << "the first character is granted by the game";
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM i_collection_character"), 0);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM i_mission"), 0);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM i_item"), 0);
  // Record rows may exist from the start, and the statement test below relies on the one for
  // mission 6, but their counts must be 0.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM i_record WHERE count <> 0"), 0);
}

// The user managers' own statements, with sample numbers, must fit the tables the script makes.
TEST(DataSchema, UserTablesAcceptTheManagersStatements) {
  // A database of its own, filled from the user script alone, gives predictable row ids and leaves
  // the data returned by loaded() untouched.
  ScriptDb db;
  ASSERT_EQ(db.runScript(readFile(dataPath("idata.sql"))), "");
  struct Statement {
    const char* sql;
    long long insertedId;  // expected row id after an insert, 0 = not checked
  };
  // The order matters, because later statements use rows made by earlier ones. Characters 1 and 2
  // are inserted and 2 is deleted; the next insert must get 3. A plain rowid would hand out 2
  // again, as the largest remaining id is 1, so the table has to use AUTOINCREMENT. Quest 2 is
  // inserted here, whereas the row for quest 1 comes from the script.
  const std::vector<Statement> statements = {
      {"UPDATE `i_user` SET coin = 100 WHERE i_user_id = 1", 0},
      {"UPDATE `i_user` SET diamond = 20 WHERE i_user_id = 1", 0},
      {"UPDATE `i_user` SET login_time = 1700000000 WHERE i_user_id = 1", 0},
      {"UPDATE `i_user` SET login_count = 1,login_bonus = 1 WHERE i_user_id = 1", 0},
      {"UPDATE `i_user` SET login_bonus = 0 WHERE i_user_id = 1", 0},
      {"UPDATE `i_user` SET last_fever_time = 1700000000 WHERE i_user_id = 1", 0},
      {"INSERT INTO i_character (m_character_id, level,character_order,arousal,is_leader,grade, limit_up) "
       "VALUES (1, 1,1,0,1,0,0)", 1},
      {"INSERT INTO i_character (m_character_id, level,character_order,arousal,is_leader,grade, limit_up) "
       "VALUES (12, 1,2,0,0,0,0)", 2},
      {"INSERT INTO i_character_skill (i_character_id, m_skill_id,level) VALUES (1,10,1)", 1},
      {"UPDATE i_character_skill SET i_character_id = 1, m_skill_id = 10 ,level = 2 WHERE i_character_skill_id = 1",
       0},
      {"UPDATE i_character SET m_character_id = 1, level = 2, character_order = 1, arousal = 0 , is_leader = 1, "
       "grade = 0, limit_up = 0 WHERE i_character_id = 1", 0},
      {"UPDATE i_character SET level = 1", 0},
      {"DELETE FROM i_character WHERE i_character_id = 2", 0},
      {"DELETE FROM i_character_skill WHERE i_character_id = 2", 0},
      {"INSERT INTO i_character (m_character_id, level,character_order,arousal,is_leader,grade, limit_up) "
       "VALUES (13, 1,2,0,0,0,0)", 3},  // a sold character's id is never handed out again
      {"DELETE FROM i_character_skill WHERE i_character_skill_id = 1", 0},
      {"INSERT INTO i_item (m_item_id,count) VALUES (3,1)", 1},
      {"UPDATE i_item SET count = 2 WHERE i_item_id = 1", 0},
      {"INSERT INTO i_quest (m_quest_id,floor_clear_count,clear_status) VALUES (2,0,0)", 0},
      {"UPDATE i_quest SET floor_clear_count = 3 ,clear_status = 1 WHERE m_quest_id = 1", 0},
      {"INSERT INTO i_collection_character (m_character_id) VALUES (12)", 0},
      {"INSERT INTO i_mission (m_mission_detail_id) VALUES (1)", 0},
      {"UPDATE i_record SET count = count + 5 WHERE m_mission_id = 6", 0},
  };
  for (const auto& s : statements) {
    // exec() returns the error text, empty on success. An UPDATE that matches no row succeeds too,
    // so this shows that the names fit, not that a row was changed.
    EXPECT_EQ(db.exec(s.sql), "") << s.sql;
    if (s.insertedId) {
      // Asked right after the insert, before another statement can change the last id.
      EXPECT_EQ(db.lastInsertId(), s.insertedId) << s.sql;
    }
  }
  // The statement added 5 to the script's own row, so 5 proves both that the row for mission 6
  // exists and that it started at 0.
  EXPECT_EQ(db.scalar("SELECT count FROM i_record WHERE m_mission_id = 6"), 5);
  // One row per item, quest, collected kind, claimed step and record type.
  for (const char* duplicate : {"INSERT INTO i_item (m_item_id,count) VALUES (3,1)",
                                "INSERT INTO i_quest (m_quest_id,floor_clear_count,clear_status) VALUES (1,0,0)",
                                "INSERT INTO i_collection_character (m_character_id) VALUES (12)",
                                "INSERT INTO i_mission (m_mission_detail_id) VALUES (1)",
                                "INSERT INTO i_record (m_mission_id, count) VALUES (6, 0)"})
    EXPECT_NE(db.exec(duplicate), "") << duplicate;
}
