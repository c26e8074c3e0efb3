// Every id the data or the code refers to exists, and the two languages carry the same game.
#include <gtest/gtest.h>

#include <cmath>

#include "DataScript.h"

using namespace datatest;

namespace {

// Each entry is handed to loaded(), which returns the data set of that language.
const char* kLanguages[] = {"ja", "en"};

// child.column must name an existing parent.parentColumn (rows filtered by `where`).
struct Reference {
  // Table and column names are pasted into the SQL without quoting, so they must be plain
  // identifiers.
  const char* child;
  const char* column;
  const char* parent;
  const char* parentColumn;
  // A raw SQL condition on the child's rows; "1" keeps every row. It must not be empty, since it
  // is placed between parentheses in the query.
  const char* where;
};

// The conditions skip values that are not references: a character with ssplayer_id 0 is not looked
// up, and a quest condition's value counts as an item id only for condition_type 2. The rarity
// entry matches no unique key; it demands at least one character for each rarity that has odds.
const std::vector<Reference> kReferences = {
    {"m_character", "ssplayer_id", "m_ssplayer", "id", "ssplayer_id >= 1"},
    {"m_character", "change_parts_id", "m_ssplayer_change_parts", "id", "change_parts_id > 0"},
    {"m_character_ability", "m_character_id", "m_character", "id", "1"},
    {"m_character_ability", "m_ability_id", "m_ability", "id", "1"},
    {"m_character_skill", "m_character_id", "m_character", "id", "1"},
    {"m_character_skill", "m_skill_id", "m_skill", "id", "1"},
    {"m_effect", "ssplayer_id", "m_ssplayer", "id", "1"},
    {"m_item", "m_ability_id", "m_ability", "id", "1"},
    {"m_item", "m_quest_id", "m_quest", "id", "m_quest_id <> 0"},  // 0: sold in the shop only
    {"m_mission_detail", "m_mission_id", "m_mission", "id", "1"},
    {"m_quest", "background_file_id", "m_file", "id", "1"},
    {"m_quest", "bgm_audio_id", "m_audio", "id", "1"},
    {"m_quest", "boss_bgm_audio_id", "m_audio", "id", "1"},
    {"m_quest_character_set", "m_quest_id", "m_quest", "id", "1"},
    {"m_quest_character_set", "m_character_id", "m_character", "id", "1"},
    {"m_quest_condition", "m_quest_id", "m_quest", "id", "1"},
    {"m_quest_condition", "value", "m_item", "id", "condition_type = 2"},
    {"m_skill_detail_set", "m_skill_id", "m_skill", "id", "1"},
    {"m_skill_detail_set", "m_skill_detail_id", "m_skill_detail", "id", "1"},
    {"m_skill_detail_set", "m_effect_id", "m_effect", "id", "1"},
    {"m_gacha_rarity_odds", "rarity", "m_character", "rarity", "1"},
    {"i_quest", "m_quest_id", "m_quest", "id", "1"},
    {"i_record", "m_mission_id", "m_mission", "id", "1"},
    {"i_item", "m_item_id", "m_item", "id", "1"},
    {"i_character", "m_character_id", "m_character", "id", "1"},
};

// Ids named by the code itself rather than by another row.
struct FixedIds {
  // The table and column searched. The column need not be a key: m_server is searched by type,
  // which asks for at least one row of type 0.
  const char* table;
  const char* column;
  std::vector<long long> ids;
  // Only printed when an id is missing, to tell which feature would suffer.
  const char* use;
};

// This list is kept by hand: an id that the code starts to name is checked only after it is added
// here.
const std::vector<FixedIds> kFixedIds = {
    {"m_ssplayer", "id", {5, 43, 44, 89, 173, 183, 184, 210, 211},
     "death, gacha machine, capture, hit, diamond, eleven-draw machine, capsule, fade, item drop"},
    {"m_ssplayer_change_parts", "id", {105, 106}, "capsule variants of the eleven-draw machine"},
    {"m_file", "id", {9}, "arena background"},
    {"m_character", "id", {90, 97, 99, 103, 104}, "featured characters of the gacha banner"},
    {"m_skill", "id", {3}, "the party swap action"},
    {"m_quest", "id", {1, 5}, "first quest; the review request after quest 5"},
    {"m_item", "id", {2, 96, 95, 94, 65, 98, 97, 99, 1}, "items of the shop's product types"},
    {"m_mission", "id", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "record types"},
    {"m_server", "type", {0}, "game server"},
};

// Common parameters with the range that keeps the game sound.
struct ParamRange {
  // The id of the row in m_common_param.
  int id;
  // Both bounds are inclusive.
  double min, max;
};
// An id without an entry, such as 10 or 25, is not checked. Parameters 9, 20, 37 and 38 hold ids
// of other rows, so their wide ranges are only a first filter and the test looks the rows up as
// well.
const std::vector<ParamRange> kParams = {
    {2, 1, 10},           {4, 1000, 1e7},      {6, 1, 5},          {7, 0.01, 100},    {8, 0.01, 100},
    {9, 1, 1e6},          {11, 10, 1000},      {12, 1e5, 2e9},     {13, 1, 10},       {14, 60, 86400},
    {15, 5, 600},         {16, 1, 5},          {17, 1.01, 3},      {18, 0.1, 0.99},   {19, 1, 3},
    {20, 1, 1e6},         {21, 1, 5},          {22, 0.1, 5},       {23, -1, -0.01},   {24, 0, 1},
    {26, 1, 1000},        {27, 1, 1000},       {28, 1, 100},       {29, 1, 100},      {30, 1, 10},
    {31, 20, 200},        {32, 20, 200},       {33, 20, 200},      {34, 20, 200},     {35, 60, 86400},
    {36, 0.1, 5},         {37, 1, 1e6},        {38, 1, 1e6},
};

// Every common string the screens ask for, with the conversions its format must carry.
const std::map<int, std::string> kStringFormats = {
    {23, "d"},  {35, "d"},  {37, "s"},  {39, "s"},  {63, "s"},  {66, "s"},  {70, "d"},  {85, "d"},
    {100, "d"}, {102, "dd"}, {110, "s"}, {127, "f"}, {142, "d"}, {143, "d"}, {164, "d"}, {165, "d"},
    {166, "d"}, {167, "s"}, {172, "d"}, {173, "d"}, {178, "dd"}, {184, "d"},
};
// Expands the ranges into single ids. Ids in the gaps, such as 2 or 10, are not required to exist.
std::vector<int> stringIds() {
  // Both ends belong to the range: {3, 9} yields the seven ids 3 to 9, and a lone id is written
  // twice, as in {19, 19}.
  std::vector<std::pair<int, int>> ranges = {
      {1, 1},     {3, 9},     {11, 16},   {19, 19},   {21, 24},   {26, 27},   {29, 31},   {33, 35},
      {37, 43},   {45, 50},   {52, 60},   {62, 98},   {100, 100}, {102, 157}, {159, 198}};
  std::vector<int> ids;
  for (auto [a, b] : ranges)
    for (int id = a; id <= b; ++id) ids.push_back(id);
  return ids;
}

// Text columns that name files, addresses or formats and so must not be translated.
const std::set<std::string> kUntranslated = {
    "m_audio.file_name", "m_file.file_name",          "m_item.image",   "m_shop.image",
    "m_shop.price",      "m_shop.price_format",       "m_server.url",   "m_ssplayer.file_name",
    "m_effect.name",     "m_ssplayer_change_parts.part_image", "m_ssplayer_change_parts.replace_image",
    "m_help.layout_file"};

}  // namespace

// Turns each entry of kReferences into a query for child rows without a parent, so a result row is
// a dangling id and an empty result is a pass.
TEST(DataIntegrity, EveryReferencedIdExists) {
  for (const char* lang : kLanguages) {
    const auto& data = loaded(lang);
    // Stops here on a failed load, so that it is reported as such and not as a flood of missing
    // ids.
    ASSERT_EQ(data.error, "");
    for (const auto& r : kReferences) {
      // For the quest music this gives SELECT c.bgm_audio_id FROM m_quest c WHERE (1) AND NOT
      // EXISTS (SELECT 1 FROM m_audio p WHERE p.id = c.bgm_audio_id). The parentheses keep a
      // condition containing OR from swallowing the AND. A NULL that passes the condition equals
      // no parent and is reported too.
      const std::string sql = std::string("SELECT c.") + r.column + " FROM " + r.child + " c WHERE (" + r.where +
                              ") AND NOT EXISTS (SELECT 1 FROM " + r.parent + " p WHERE p." + r.parentColumn +
                              " = c." + r.column + ")";
      std::string error;
      auto missing = data.db->query(sql, &error);
      // Since no rows means success, a statement that did not run, for instance through a
      // misspelled column, has to be ruled out first.
      ASSERT_EQ(error, "") << sql;
      for (const auto& row : missing)
        ADD_FAILURE() << lang << ": " << r.child << "." << r.column << " = " << row[0].text << " has no "
                      << r.parent << " row";
    }
  }
}

// Reads the Japanese data only; LanguagesDifferOnlyInTexts compares the numeric columns of both
// languages, which carries the result over to the English data.
TEST(DataIntegrity, IdsAreUniqueWhereLookupsExpectOneRow) {
  const auto& data = loaded("ja");
  ASSERT_EQ(data.error, "");
  // m_character_skill and m_gacha_rarity_odds have no id column. m_ssplayer_change_parts has one
  // but is not listed, so repeated ids are accepted there.
  for (const char* table :
       {"m_ability", "m_audio", "m_character", "m_character_ability", "m_common_param", "m_common_string",
        "m_effect", "m_file", "m_help", "m_item", "m_mission", "m_mission_detail", "m_quest",
        "m_quest_character_set", "m_quest_condition", "m_server", "m_shop", "m_skill", "m_skill_detail",
        "m_skill_detail_set", "m_ssplayer"}) {
    // The difference is the number of surplus rows: ids 1, 2, 2 give 3 - 2 = 1. A NULL id is
    // counted by COUNT(*) but not by COUNT(DISTINCT id), so it fails as well.
    EXPECT_EQ(data.db->scalar(std::string("SELECT COUNT(*) - COUNT(DISTINCT id) FROM ") + table), 0) << table;
  }
  EXPECT_EQ(data.db->scalar("SELECT COUNT(*) - COUNT(DISTINCT rarity) FROM m_gacha_rarity_odds"), 0);
  // Items and characters carry a number beside their id, and it must be just as unique.
  EXPECT_EQ(data.db->scalar("SELECT COUNT(*) - COUNT(DISTINCT number) FROM m_item"), 0);
  EXPECT_EQ(data.db->scalar("SELECT COUNT(*) - COUNT(DISTINCT number) FROM m_character"), 0);
}

TEST(DataIntegrity, IdsTheCodeNamesExist) {
  for (const char* lang : kLanguages) {
    const auto& data = loaded(lang);
    ASSERT_EQ(data.error, "");
    for (const auto& f : kFixedIds) {
      // One query per entry collects the column's values in a set, so repeated values do not
      // matter here.
      auto present = data.db->intSet(std::string("SELECT ") + f.column + " FROM " + f.table);
      // The check does not stop at the first gap, so one run names all missing ids.
      for (long long id : f.ids)
        EXPECT_TRUE(present.count(id)) << lang << ": " << f.table << " lacks " << f.column << " " << id << " ("
                                       << f.use << ")";
    }
  }
}

// Reads the whole parameter table into a map, checks the single ranges first, then the relations
// between parameters, and last the rows that some of them point to.
TEST(DataIntegrity, CommonParametersExistWithSoundValues) {
  for (const char* lang : kLanguages) {
    const auto& data = loaded(lang);
    ASSERT_EQ(data.error, "");
    std::map<int, double> value;
    for (const auto& row : data.db->query("SELECT id, value FROM m_common_param"))
      value[static_cast<int>(row[0].integer)] = row[1].real;
    for (const auto& p : kParams) {
      // Must stop the test: operator[] on a missing id would insert 0 and the checks after it
      // would judge that 0. The direct lookups further down, such as value[9] or value[31], rely
      // on their ids being listed in kParams.
      ASSERT_TRUE(value.count(p.id)) << lang << ": common parameter " << p.id << " is missing";
      EXPECT_GE(value[p.id], p.min) << "common parameter " << p.id;
      EXPECT_LE(value[p.id], p.max) << "common parameter " << p.id;
    }
    // Higher rarities level further; the upper buff bound lies above the lower one.
    EXPECT_GE(value[31], value[32]);
    // Equal values pass; only a lower rarity with a higher limit fails.
    EXPECT_GE(value[32], value[33]);
    EXPECT_GE(value[33], value[34]);
    // With the present ranges 22 is at least 0.1 and 23 at most -0.01, so this adds something only
    // if those ranges are changed.
    EXPECT_GT(value[22], value[23]);
    // Ids held in parameters name real rows.
    const auto& db = *data.db;
    // Parameters are stored as REAL, so the id is cut to an integer before it goes into the SQL:
    // 12.0 becomes "12", where to_string on the double would give "12.000000". Exactly one row
    // must match, so a duplicate id fails too.
    auto has = [&](const char* table, double id) {
      return db.scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE id = " +
                       std::to_string(static_cast<long long>(id))) == 1;
    };
    EXPECT_TRUE(has("m_character", value[9])) << "starter character";
    EXPECT_TRUE(has("m_skill", value[20])) << "fixed skill";
    EXPECT_TRUE(has("m_skill", value[37])) << "ordinary attack";
    EXPECT_TRUE(has("m_skill", value[38])) << "tap attack";
    // The ordinary and tap attacks are never spent and hit with at least one effect.
    for (int id : {37, 38}) {
      const std::string skill = std::to_string(static_cast<long long>(value[id]));
      // A negative use_count marks a skill without a limit; 0 does not pass.
      EXPECT_LT(db.scalar("SELECT use_count FROM m_skill WHERE id = " + skill), 0) << "skill " << skill;
      // Counts the skill's details of type 0 through the set table. A skill whose details are all
      // of other types fails.
      EXPECT_GT(db.scalar("SELECT COUNT(*) FROM m_skill_detail_set s JOIN m_skill_detail d ON d.id = "
                          "s.m_skill_detail_id WHERE d.type = 0 AND s.m_skill_id = " + skill), 0);
    }
    // The starter can fight from the first second.
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM m_character_skill WHERE level <= 1 AND m_character_id = " +
                        std::to_string(static_cast<long long>(value[9]))),
              0);
  }
}

// Works in two passes: the ids from stringIds() must exist with some text, then each string in the
// table, required or not, must have the expected conversions.
TEST(DataIntegrity, CommonStringsExistWithTheirFormats) {
  for (const char* lang : kLanguages) {
    const auto& data = loaded(lang);
    ASSERT_EQ(data.error, "");
    std::map<int, std::string> text;
    for (const auto& row : data.db->query("SELECT id, text FROM m_common_string"))
      text[static_cast<int>(row[0].integer)] = row[1].text;
    for (int id : stringIds()) {
      // Stops before text[id] could insert an empty string for a missing id, which the second pass
      // would then visit.
      ASSERT_TRUE(text.count(id)) << lang << ": common string " << id << " is missing";
      EXPECT_FALSE(text[id].empty()) << lang << ": common string " << id;
    }
    // Walking the table rather than kStringFormats also catches a stray conversion in a string
    // shown without arguments. The ids in kStringFormats all lie within stringIds(), so their
    // presence is already settled.
    for (const auto& [id, t] : text) {
      auto f = kStringFormats.find(id);
      // An id without an entry must have the empty signature, while 102 must give "dd".
      EXPECT_EQ(formatSignature(t), f == kStringFormats.end() ? "" : f->second)
          << lang << ": common string " << id << " \"" << t << "\"";
    }
    // The sort popup compares the chosen label with these texts: they must tell the orderings apart.
    std::set<std::string> sortKeys;
    // A set drops equal texts, so two labels translated alike leave nine entries instead of ten.
    for (int id : {52, 53, 54, 55, 56, 57, 58, 59, 132, 133}) sortKeys.insert(text[id]);
    EXPECT_EQ(sortKeys.size(), 10u) << lang;
  }
}

// Pairs the rows of both databases by position and compares them cell by cell: numbers and
// untranslated columns must be equal, other texts need only agree on being empty and on their
// conversions.
TEST(DataIntegrity, LanguagesDifferOnlyInTexts) {
  const auto& ja = loaded("ja");
  const auto& en = loaded("en");
  ASSERT_EQ(ja.error, "");
  ASSERT_EQ(en.error, "");
  // An unescaped underscore in LIKE matches any character, hence the ESCAPE clause.
  auto tables = ja.db->query("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'm\\_%' ESCAPE '\\'");
  // Has to be raised together with kMasterTables in SchemaTest.cpp when a master table is added.
  ASSERT_EQ(tables.size(), 24u);
  for (const auto& t : tables) {
    const std::string table = t[0].text;
    auto columns = ja.db->query("PRAGMA table_info(" + table + ")");
    // Rows are paired by rowid order, so an extra row in one script shifts every pair after it.
    auto a = ja.db->query("SELECT * FROM " + table + " ORDER BY rowid");
    auto b = en.db->query("SELECT * FROM " + table + " ORDER BY rowid");
    // The loop below indexes b with the size of a, so unequal counts must end the test here.
    ASSERT_EQ(a.size(), b.size()) << table << " row count";
    for (size_t r = 0; r < a.size(); ++r) {
      for (size_t c = 0; c < columns.size(); ++c) {
        // The row number is the position in rowid order, counted from 1, and not the row's id.
        const std::string where = table + "." + columns[c][1].text + " row " + std::to_string(r + 1);
        const Value& x = a[r][c];
        const Value& y = b[r][c];
        // The class of the Japanese value decides the branch. Field 1 of a table_info row is the
        // column's name.
        if (x.type != SQLITE_TEXT || kUntranslated.count(table + "." + columns[c][1].text)) {
          EXPECT_EQ(x.text, y.text) << where;
          continue;
        }
        EXPECT_EQ(x.text.empty(), y.text.empty()) << where;
        // A translation may reword a text but must keep its conversions in the same order, because
        // the same arguments are passed to it in either language.
        EXPECT_EQ(formatSignature(x.text), formatSignature(y.text)) << where << ": \"" << x.text << "\" / \""
                                                                    << y.text << "\"";
      }
    }
  }
}
