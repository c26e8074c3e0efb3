// The master data makes a whole game: every rule has the rows it needs to be reachable.
#include <gtest/gtest.h>

#include <regex>

#include "DataScript.h"

using namespace datatest;

namespace {

// The load is cached, so the scripts run once however many tests call this, and a load error is
// reported in each of them. The database object exists even when loading failed, so the
// dereference holds. EXPECT is used because ASSERT cannot return from a function with a result.
const ScriptDb& master() {
  const auto& data = loaded("ja");
  EXPECT_EQ(data.error, "");
  return *data.db;
}

// Both ends belong to the set: range(2, 4) is {2, 3, 4}.
std::set<long long> range(long long a, long long b) {
  std::set<long long> s;
  for (long long i = a; i <= b; ++i) s.insert(i);
  return s;
}

std::set<long long> unite(std::initializer_list<std::set<long long>> parts) {
  std::set<long long> s;
  for (const auto& p : parts) s.insert(p.begin(), p.end());
  return s;
}

// Looks in one direction only: want {1, 2, 3} against have {1, 3} gives "2 ", while extra values
// in have go unreported. An empty result means nothing is missing, and otherwise the text names
// the ids in the failure message.
std::string missingFrom(const std::set<long long>& want, const std::set<long long>& have) {
  std::string out;
  for (long long v : want)
    if (!have.count(v)) out += std::to_string(v) + " ";
  return out;
}

// Skill effect kinds that the effect factory turns into an effect class.
const std::set<long long> kDetailTypes =
    unite({{-1, 0, 1}, range(2, 21), range(30, 33), range(40, 48), {50, 51, 60, 61}, range(80, 89)});
// Effect kinds an ability may carry: modifiers, resistances, scene bonuses.
const std::set<long long> kAbilityTypes = unite({range(2, 39), range(40, 46), range(100, 109)});

}  // namespace

TEST(DataContent, SkillsUseEveryEffectKindAndOnlyKnownOnes) {
  const auto& db = master();
  // The join counts a detail only when some skill carries it, so a detail row attached to no skill
  // does not make its kind used.
  auto used = db.intSet(
      "SELECT DISTINCT d.type FROM m_skill_detail_set s JOIN m_skill_detail d ON d.id = s.m_skill_detail_id");
  // The two calls with swapped arguments together demand equal sets, but tell an unused kind from
  // an unknown one.
  EXPECT_EQ(missingFrom(kDetailTypes, used), "") << "effect kinds no skill uses";
  EXPECT_EQ(missingFrom(used, kDetailTypes), "") << "effect kinds the factory drops";
  struct Bound {
    const char* what;
    const char* sql;
  };
  // Each query selects the offending rows, so a good table returns none. A use_count of -1 passes
  // the check for 0, but not for attribute 2, which needs at least 1. Skill 3 is the one skill
  // allowed to have no effect. In the last pattern the middle percent sign is escaped, so it finds
  // a literal "%" anywhere in the log text.
  for (const Bound& b : std::vector<Bound>{
           {"skill element", "SELECT id FROM m_skill WHERE element NOT BETWEEN 0 AND 6"},
           {"skill attribute", "SELECT id FROM m_skill WHERE attribute NOT BETWEEN 0 AND 2"},
           {"skill category", "SELECT id FROM m_skill WHERE category NOT BETWEEN 0 AND 5"},
           {"hit rate", "SELECT id FROM m_skill WHERE hit_rate NOT BETWEEN 1 AND 100"},
           {"skill that can never be used", "SELECT id FROM m_skill WHERE use_count = 0"},
           {"consumable without a piece", "SELECT id FROM m_skill WHERE attribute = 2 AND use_count < 1"},
           {"usable skill without an effect",
            "SELECT id FROM m_skill k WHERE id <> 3 AND NOT EXISTS (SELECT 1 FROM m_skill_detail_set s WHERE "
            "s.m_skill_id = k.id)"},
           {"effect target", "SELECT id FROM m_skill_detail_set WHERE target NOT BETWEEN 0 AND 4"},
           {"effect rate", "SELECT id FROM m_skill_detail_set WHERE rate NOT BETWEEN 0 AND 100"},
           {"effect timing", "SELECT id FROM m_skill_detail_set WHERE timing NOT IN (0, 1)"},
           {"effect position", "SELECT id FROM m_effect WHERE position NOT BETWEEN 0 AND 3"},
           {"modifier without a duration",
            "SELECT id FROM m_skill_detail WHERE type BETWEEN 2 AND 51 AND duration < 1"},
           {"detail log with a conversion", "SELECT id FROM m_skill_detail WHERE log_text LIKE '%\\%%' ESCAPE '\\'"},
       }) {
    // ADD_FAILURE does not stop the test, so one run lists every bad row of every rule.
    for (const auto& row : db.query(b.sql)) ADD_FAILURE() << b.what << ": id " << row[0].text;
  }
}

TEST(DataContent, AbilitiesAreWellFormedAndItemsCoverEverySceneBonus) {
  const auto& db = master();
  // The columns are read by position below: 0 id, 1 description, 2 log_text, 3 scope, 4
  // effect_type, 5 element. Changing the SELECT list means changing these indexes.
  for (const auto& row : db.query("SELECT id, description, log_text, scope, effect_type, element FROM m_ability")) {
    EXPECT_TRUE(kAbilityTypes.count(row[4].integer)) << "ability " << row[0].text << " effect " << row[4].text;
    EXPECT_TRUE(row[3].integer == 0 || row[3].integer == 1) << "ability " << row[0].text << " scope";
    // Abilities accept -1 here besides the 0 to 6 that skills are held to.
    EXPECT_GE(row[5].integer, -1);
    EXPECT_LE(row[5].integer, 6);
    // The description must take exactly one integer. "ATK +%d%%" has the signature "d" and passes;
    // a text without a placeholder gives "" and one with two gives "dd", and both fail. The log
    // text follows the same rule but may also be empty.
    EXPECT_EQ(formatSignature(row[1].text), "d") << "ability " << row[0].text << " description";
    EXPECT_TRUE(row[2].text.empty() || formatSignature(row[2].text) == "d") << "ability " << row[0].text;
    // Scene bonuses are collected only from the party-wide side.
    if (row[4].integer >= 100) {
      EXPECT_EQ(row[3].integer, 0) << "ability " << row[0].text;
    }
  }
  // Items act only through party-wide abilities.
  for (const auto& row : db.query("SELECT i.id FROM m_item i JOIN m_ability a ON a.id = i.m_ability_id "
                                  "WHERE a.scope <> 0 OR i.max_count < 1 OR i.ability_value < 1"))
    ADD_FAILURE() << "item " << row[0].text << " would have no effect";
  // The query starts from the items, so a scene bonus that exists only as an ability, with no item
  // to give it, still counts as missing.
  auto itemKinds = db.intSet("SELECT DISTINCT a.effect_type FROM m_item i JOIN m_ability a ON a.id = i.m_ability_id");
  EXPECT_EQ(missingFrom(range(100, 109), itemKinds), "") << "scene bonuses no item gives";
  // All waiting-time cuts together stay well below the whole waiting time (value / 100 each).
  EXPECT_LT(db.scalar("SELECT SUM(i.ability_value * i.max_count) FROM m_item i JOIN m_ability a ON a.id = "
                      "i.m_ability_id WHERE a.effect_type = 105"),
            50);
}

TEST(DataContent, CharactersSpanRaritiesAndElementsWithWorkingKits) {
  const auto& db = master();
  // The id splits this table: rows below 1000 are the player's characters, rows from 1000 up are
  // enemy kinds. The checks below rely on that border.
  EXPECT_GE(db.scalar("SELECT COUNT(*) FROM m_character WHERE id < 1000"), 40);
  // All four rarities must occur below 1000, although the draw covers only 2 to 4.
  EXPECT_EQ(missingFrom(range(1, 4), db.intSet("SELECT rarity FROM m_character WHERE id < 1000")), "");
  EXPECT_EQ(missingFrom(range(0, 6), db.intSet("SELECT element FROM m_character WHERE id < 1000")), "");
  EXPECT_GE(db.scalar("SELECT COUNT(*) FROM m_character WHERE id >= 1000"), 10) << "enemy kinds";
  for (const auto& row : db.query(
           "SELECT id FROM m_character WHERE rarity NOT BETWEEN 1 AND 4 OR element NOT BETWEEN 0 AND 6 OR "
           "speed < 1 OR hp < 1 OR attack < 1 OR defense < 1 OR name = ''"))
    ADD_FAILURE() << "character " << row[0].text << " has an impossible stat";
  // A level teaches at most one skill: the level-up takes the first row of that level.
  for (const auto& row : db.query("SELECT m_character_id, level FROM m_character_skill WHERE level > 0 "
                                  "GROUP BY m_character_id, level HAVING COUNT(*) > 1"))
    ADD_FAILURE() << "character " << row[0].text << " learns two skills at level " << row[1].text;
  // Drawn characters start with a skill, and grow: each learns again after level 1.
  for (const auto& row : db.query(
           "SELECT c.id FROM m_character c WHERE c.rarity BETWEEN 2 AND 4 AND ("
           "NOT EXISTS (SELECT 1 FROM m_character_skill s JOIN m_skill k ON k.id = s.m_skill_id "
           "WHERE s.m_character_id = c.id AND s.level <= 1 AND k.category <> 0) OR "
           "NOT EXISTS (SELECT 1 FROM m_character_skill s WHERE s.m_character_id = c.id AND s.level > 1) OR "
           "NOT EXISTS (SELECT 1 FROM m_character_ability a WHERE a.m_character_id = c.id))"))
    ADD_FAILURE() << "character " << row[0].text << " lacks a starting skill, a later skill or an ability";
  // Every fielded enemy has an ordinary attack at the level it is fielded.
  for (const auto& row : db.query(
           "SELECT q.id, s.m_character_id FROM m_quest_character_set s JOIN m_quest q ON q.id = s.m_quest_id "
           "WHERE NOT EXISTS (SELECT 1 FROM m_character_skill cs JOIN m_skill k ON k.id = cs.m_skill_id "
           "WHERE cs.m_character_id = s.m_character_id AND k.category = 0 AND "
           "cs.level <= CASE s.is_boss WHEN 1 THEN q.boss_level ELSE q.enemy_level END)"))
    ADD_FAILURE() << "quest " << row[0].text << " fields character " << row[1].text << " without an attack";
  // Gacha: rarities 2 to 4, each with characters to draw.
  auto odds = db.query("SELECT rarity, weight, (SELECT COUNT(*) FROM m_character c WHERE c.rarity = o.rarity) "
                       "FROM m_gacha_rarity_odds o");
  // Each odds row carries its rarity, its weight and, from the subquery, the number of characters
  // of that rarity.
  std::set<long long> rarities;
  for (const auto& row : odds) {
    rarities.insert(row[0].integer);
    EXPECT_GT(row[1].integer, 0) << "rarity " << row[0].text;
    // A rarity with a weight but no characters could be drawn with nothing to hand out.
    EXPECT_GT(row[2].integer, 0) << "rarity " << row[0].text;
  }
  // Comparing whole sets catches a rarity without odds as well as odds for a rarity outside 2 to
  // 4.
  EXPECT_EQ(rarities, range(2, 4));
  // Enemy kinds are rarity 1, so the draws give only player characters.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM m_character WHERE id >= 1000 AND rarity <> 1"), 0);
}

TEST(DataContent, QuestsFormAMainLineWithBossesDropsAndUnlocks) {
  const auto& db = master();
  auto main = db.query("SELECT id, stage, enemy_level, boss_level FROM m_quest WHERE kind = 0 ORDER BY stage");
  // Fatal on purpose of order: the loop below says something about the main line only once there
  // are enough quests in it.
  ASSERT_GE(main.size(), 8u);
  // Starting at 0 makes the first quest need an enemy level of at least 1.
  long long previousLevel = 0;
  for (size_t i = 0; i < main.size(); ++i) {
    // The rows are sorted by stage, so a gap or a repeat shows up as a shift: stages 1, 2, 4 fail
    // at i = 2, where 3 is expected.
    EXPECT_EQ(main[i][1].integer, static_cast<long long>(i + 1)) << "main-line stages run 1, 2, 3, ...";
    // The rise is strict, so levels 5 and 5 in a row fail. Only the ordinary enemies' level is
    // compared between quests.
    EXPECT_GT(main[i][2].integer, previousLevel) << "quest " << main[i][0].text << " is no harder than the last";
    previousLevel = main[i][2].integer;
  }
  EXPECT_GE(db.scalar("SELECT COUNT(*) FROM m_quest WHERE kind = 1"), 2);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM m_quest WHERE kind NOT IN (0, 1)"), 0);
  for (const auto& q : db.query(
           "SELECT q.id, q.floor_count, q.enemy_level, q.boss_level, "
           "(SELECT COUNT(*) FROM m_quest_character_set s WHERE s.m_quest_id = q.id AND s.is_boss = 0), "
           "(SELECT COUNT(*) FROM m_quest_character_set s WHERE s.m_quest_id = q.id AND s.is_boss = 1), "
           "(SELECT COUNT(*) FROM m_item i WHERE i.m_quest_id = q.id) FROM m_quest q")) {
    // Positions in the row: 1 floor_count, 2 enemy_level, 3 boss_level, 4 ordinary enemies, 5
    // bosses, 6 items dropped. The last three are counted by subqueries, so a quest without any
    // such rows still appears here, with 0.
    const std::string quest = "quest " + q[0].text;
    EXPECT_GE(q[1].integer, 1) << quest;
    EXPECT_GE(q[2].integer, 1) << quest;
    // The boss may share the level of the ordinary enemies but not fall below it.
    EXPECT_GE(q[3].integer, q[2].integer) << quest;
    EXPECT_GE(q[4].integer, 1) << quest << " has no ordinary enemies";
    EXPECT_GE(q[5].integer, 1) << quest << " has no boss";
    EXPECT_LE(q[5].integer, 5) << quest << " has more bosses than enemy positions";
    EXPECT_GE(q[6].integer, 1) << quest << " drops no items";
  }
  for (const auto& row : db.query("SELECT id FROM m_quest_character_set WHERE capture_rate NOT BETWEEN 0 AND 100 "
                                  "OR is_boss NOT IN (0, 1)"))
    ADD_FAILURE() << "enemy row " << row[0].text;
  // Set equality means that 0, 1 and 2 are each used by some quest and that no other condition
  // type occurs.
  EXPECT_EQ(db.intSet("SELECT condition_type FROM m_quest_condition"), range(0, 2));
  // The value of a type 0 condition is a number of different items: with 30 items in the table, a
  // condition of 31 could never be met.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM m_quest_condition WHERE condition_type = 0 AND "
                      "value > (SELECT COUNT(*) FROM m_item)"),
            0)
      << "a quest asks for more different items than exist";
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM m_quest_condition c JOIN m_quest q ON q.id = c.m_quest_id "
                      "WHERE q.id = 1"),
            0)
      << "the first quest must be open";
}

TEST(DataContent, MissionLaddersShopAndServer) {
  const auto& db = master();
  // Missions 1 to 8 need steps in category 0 and missions 9 and 10 in category 1. The check looks
  // for absent missions only, so adding another one does not break it.
  EXPECT_EQ(missingFrom(range(1, 8), db.intSet("SELECT m_mission_id FROM m_mission_detail WHERE category = 0")), "");
  EXPECT_EQ(missingFrom(range(9, 10), db.intSet("SELECT m_mission_id FROM m_mission_detail WHERE category = 1")),
            "");
  // A target of 0 is allowed, while a reward must be at least one diamond.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM m_mission_detail WHERE category NOT IN (0, 1) OR reward_diamond < 1 "
                      "OR target_count < 0"),
            0);
  // Within one category and mission, each target count marks a single step of the ladder, so no
  // two rows may share it.
  for (const auto& row : db.query("SELECT category, m_mission_id, target_count FROM m_mission_detail GROUP BY "
                                  "category, m_mission_id, target_count HAVING COUNT(*) > 1"))
    ADD_FAILURE() << "ladder " << row[1].text << " repeats target " << row[2].text;

  // Product type -> item sold, as the shop looks it up.
  const std::map<long long, long long> productItem = {{1, 2},  {3, 96}, {4, 95}, {5, 94}, {6, 65},
                                                      {7, 98}, {8, 97}, {9, 99}, {10, 1}};
  std::set<long long> types;
  for (const auto& row : db.query("SELECT id, price_type, price, price_format, product_type, name FROM m_shop")) {
    const std::string shop = "shop row " + row[0].text;
    types.insert(row[4].integer);
    EXPECT_EQ(row[1].integer, 0) << shop << " is not sold for diamonds";
    // The price is stored as text and must match as a whole: "120" passes, while "0", "0120" and
    // "1,200" fail.
    EXPECT_TRUE(std::regex_match(row[2].text, std::regex("[1-9][0-9]*"))) << shop << " price " << row[2].text;
    EXPECT_EQ(formatSignature(row[3].text), "d") << shop;
    EXPECT_FALSE(row[5].text.empty()) << shop;
    auto item = productItem.find(row[4].integer);
    // This has to be fatal, because the lookup further down reads item->second, which does not
    // exist for the end iterator.
    ASSERT_NE(item, productItem.end()) << shop << " sells nothing";
    // An id is looked up with max_count >= 1, so a product pointing to an absent item or to one
    // that cannot be held gives 0 and fails.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM m_item WHERE max_count >= 1 AND id = " + std::to_string(item->second)),
              1)
        << shop;
  }
  std::set<long long> wanted;
  for (const auto& [type, item] : productItem) wanted.insert(type);
  // Unknown product types already stopped the loop, so what this adds is the other direction:
  // every type in the map must have a shop row.
  EXPECT_EQ(types, wanted);

  auto servers = db.query("SELECT url FROM m_server WHERE type = 0");
  // Without this, an empty table would skip the loop and pass.
  ASSERT_FALSE(servers.empty());
  // rfind with position 0 can match only at the very front, which makes it a prefix test: whatever
  // follows the prefix is accepted.
  for (const auto& s : servers) {
    // The request path is appended after a "/" of its own.
    EXPECT_EQ(s[0].text.rfind("http://127.0.0.1:8642", 0), 0u) << s[0].text;
    EXPECT_NE(s[0].text.back(), '/') << s[0].text;
  }
  // A help page counts when it has a title and at least one source of content, either a body or a
  // layout file.
  EXPECT_GE(db.scalar("SELECT COUNT(*) FROM m_help WHERE title <> '' AND (body <> '' OR layout_file <> '')"), 5);
}

TEST(DataContent, AssetNamesFollowTheNamingScheme) {
  const auto& db = master();
  struct Pattern {
    const char* sql;
    const char* regex;
  };
  // regex_match must cover the whole name, so folders, capitals outside the pattern or a second
  // extension fail. "item_007.png" passes and "item_7.png" does not. The m_ssplayer names carry no
  // extension.
  for (const Pattern& p : std::vector<Pattern>{
           {"SELECT file_name FROM m_audio", "bgm_(quest|boss)_[0-9]{2}\\.mp3"},
           {"SELECT file_name FROM m_file", "bg_area_[0-9]{2}\\.png"},
           {"SELECT image FROM m_item", "item_[0-9]{3}\\.png"},
           {"SELECT image FROM m_shop", "shop_[0-9]{2}\\.png"},
           {"SELECT file_name FROM m_ssplayer", "(chara_[0-9]{3}|enemy_[0-9]{2}|effect_[0-9]{3}|sys_[a-z0-9_]+)"},
           {"SELECT part_image FROM m_ssplayer_change_parts", "[a-z0-9_]+\\.png"},
           {"SELECT replace_image FROM m_ssplayer_change_parts", "[a-z0-9_]+\\.png"},
       }) {
    for (const auto& row : db.query(p.sql))
      EXPECT_TRUE(std::regex_match(row[0].text, std::regex(p.regex))) << p.sql << ": " << row[0].text;
  }
  // Both sizes must be at least 1.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM m_ssplayer WHERE width < 1 OR height < 1"), 0);
}
