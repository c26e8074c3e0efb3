/*
 * Checks the managers that give typed access to the master tables, using a small fixture executed
 * straight into MDATA instead of a build through createDB. A manager reads its table once and then
 * answers from memory, so the fixture must be in place before a test first asks for one. The tests
 * cover first-match lookups, lists, fixed mappings and a random choice. They also pin down what a
 * missing row gives, which differs by method: null, false, an empty list or zero, in some cases
 * with a logged error.
 */
#include <functional>
#include <set>

#include "Database/CoreDatabase.h"
#include "Database/MDataManager/MDataAbilityManager.h"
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
#include "DatabaseTestEnv.h"

namespace {

// A small master database; m_ability, m_file, m_help and m_shop are left out on purpose.
const char* const kFixture = R"SQL(
CREATE TABLE m_common_param (id INTEGER, value REAL);
INSERT INTO m_common_param VALUES (9, 1001), (12, 2.5), (12, 99);
CREATE TABLE m_common_string (id INTEGER, text TEXT);
INSERT INTO m_common_string VALUES (19, 'Failed'), (23, NULL);
CREATE TABLE m_audio (id INTEGER, file_name TEXT);
INSERT INTO m_audio VALUES (3, 'bgm_quest.mp3');
CREATE TABLE m_character (id, number, element, name, text, ssplayer_id, change_parts_id, hp, attack, defense,
                          speed, rarity);
INSERT INTO m_character VALUES (1, 10, 2, 'Aqua', 'a', 5, 0, 100, 20, 10, 1.25, 4),
                               (2, 11, 1, 'Ember', 'b', 6, 1, 90, 25, 8, 2.0, 1),
                               (3, 12, 3, 'Moss', 'c', 7, 0, 80, 15, 12, 1.5, 4),
                               (1, 99, 0, 'Shadowed', 'd', 0, 0, 1, 1, 1, 1.0, 2);
CREATE TABLE m_character_skill (m_character_id, m_skill_id, level);
INSERT INTO m_character_skill VALUES (1, 100, 1), (1, 101, 5), (2, 102, 5), (1, 103, 5);
CREATE TABLE m_character_ability (id, m_character_id, m_ability_id, value, level, leader_only);
INSERT INTO m_character_ability VALUES (1, 1, 7, 10, 1, 0), (2, 2, 8, 5, 3, 1), (3, 1, 9, 3, 10, 1);
CREATE TABLE m_gacha_rarity_odds (rarity, weight);
INSERT INTO m_gacha_rarity_odds VALUES (1, 70), (4, 0);
CREATE TABLE m_item (id, number, m_ability_id, ability_value, max_count, m_quest_id, image);
INSERT INTO m_item VALUES (1, 1, 7, 1, 5, 1, 'i1.png'), (2, 2, 7, 1, 5, 2, 'i2.png'), (65, 3, 7, 1, 5, 1, 'i65.png'),
    (94, 4, 7, 1, 5, 3, 'i94.png'), (95, 5, 7, 1, 5, 3, 'i95.png'), (96, 6, 7, 1, 5, 3, 'i96.png'),
    (97, 7, 7, 1, 5, 3, 'i97.png'), (98, 8, 7, 1, 5, 3, 'i98.png'), (99, 9, 7, 1, 5, 1, 'i99.png');
CREATE TABLE m_mission (id, name);
INSERT INTO m_mission VALUES (1, 'Defeat'), (2, 'Coins');
CREATE TABLE m_mission_detail (id, m_mission_id, target_count, reward_diamond, category);
INSERT INTO m_mission_detail VALUES (1, 1, 10, 5, 0), (2, 9, 1, 5, 1), (3, 1, 100, 10, 0), (4, 2, 50, 5, 2);
CREATE TABLE m_quest (id, stage, kind, name, enemy_level, boss_level, background_file_id, floor_count, bgm_audio_id,
                      boss_bgm_audio_id);
INSERT INTO m_quest VALUES (1, 1, 0, 'Q1', 1, 3, 1, 5, 3, 3), (2, 2, 1, 'Special', 5, 8, 1, 5, 3, 3),
    (5, 1, 1, 'Special2', 5, 8, 1, 5, 3, 3), (3, 2, 0, 'Q2', 2, 4, 1, 5, 3, 3), (4, 3, 0, 'Q3', 3, 5, 1, 5, 3, 3);
CREATE TABLE m_quest_character_set (id, m_quest_id, m_character_id, spare, capture_rate, is_boss);
INSERT INTO m_quest_character_set VALUES (10, 1, 2, 0, 30, 0), (11, 2, 3, 0, 0, 1), (12, 1, 3, 0, 5, 1);
CREATE TABLE m_quest_condition (id, m_quest_id, condition_type, value);
INSERT INTO m_quest_condition VALUES (1, 2, 0, 3), (2, 2, 2, 65);
CREATE TABLE m_server (id, url, type);
INSERT INTO m_server VALUES (1, 'http://a', 0), (2, 'http://x', 1), (3, 'http://b', 0), (4, 'http://c', 0);
CREATE TABLE m_skill (id, name, description, element, spare, attribute, category, spare2, use_count, announce,
                      hit_rate);
INSERT INTO m_skill VALUES (100, 'Strike', 'd', 0, 0, 0, 1, 0, -1, 0, 95), (101, 'Mend', 'd', 0, 0, 1, 3, 0, 2, 1, 100);
CREATE TABLE m_skill_detail (id, name, log_text, type, value, value2, duration);
INSERT INTO m_skill_detail VALUES (1, 'Hit', 'hit', 0, 100, 0, 0), (2, 'Heal', 'heal', 1, 30, 0, 0);
CREATE TABLE m_skill_detail_set (id, m_skill_id, m_skill_detail_id, rate, m_effect_id, target, timing);
INSERT INTO m_skill_detail_set VALUES (1, 100, 1, 100, 1, 1, 0), (2, 101, 1, 100, 1, 1, 0), (3, 101, 2, 50, 2, 4, 1),
    (4, 102, 77, 100, 1, 0, 0);
CREATE TABLE m_effect (id, ssplayer_id, name, position);
INSERT INTO m_effect VALUES (1, 20, 'slash', 0), (2, 21, 'sparkle', 2);
CREATE TABLE m_ssplayer (id, file_name, width, height);
INSERT INTO m_ssplayer VALUES (5, 'aqua', 120, 160);
CREATE TABLE m_ssplayer_change_parts (id, part_image, replace_image);
INSERT INTO m_ssplayer_change_parts VALUES (1, 'body', 'body_red.png'), (2, 'hat', 'hat_b.png'),
    (1, 'arm', 'arm_red.png');
)SQL";

// The fixture holds deliberate oddities that the tests rely on: two characters with id 1, a NULL
// text, a mission detail naming absent mission 9 and a skill detail set naming absent detail 77.
// Changing a row can therefore break several tests.
class MDataManagerTest : public DatabaseTestEnv {
protected:
    void SetUp() override {
        DatabaseTestEnv::SetUp();
        // Runs after the base SetUp has reset the singletons and before any manager exists, so
        // that every manager loads these rows.
        ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute(kFixture, CoreDatabase::MDATA));
    }
};

// The values are chosen so that a shifted column shows up. Skill 101 ends in 3, 0, 2, 1, 100, so
// reading one column too far would give a category of 0 instead of 3. Keep the fixture's column
// order when editing it.
TEST_F(MDataManagerTest, RowsAreReadByPositionWithTheirTypes) {
    const MData::Character* aqua = MDataTableCharacterManager::getInstance()->getCharacter(1);
    ASSERT_NE(aqua, nullptr);
    EXPECT_EQ(aqua->number, 10);
    EXPECT_EQ(aqua->name, "Aqua");  // the first of two rows with id 1
    EXPECT_EQ(aqua->ssplayer_id, 5);
    EXPECT_EQ(aqua->defense, 10);
    EXPECT_FLOAT_EQ(aqua->speed, 1.25f);
    EXPECT_EQ(aqua->rarity, 4);

    const MData::Skill* mend = MDataTableSkillManager::getInstance()->getSkill(101);
    ASSERT_NE(mend, nullptr);
    EXPECT_EQ(mend->category, 3);
    EXPECT_EQ(mend->use_count, 2);
    EXPECT_EQ(mend->announce, 1);
    EXPECT_EQ(mend->hit_rate, 100);

    auto* common = MDataTableCommonManager::getInstance();
    // The value 1001 is stored under id 9 alone, so this also fixes what the constant must be.
    EXPECT_FLOAT_EQ(common->getCommonParam(MDataTableCommonManager::kParamFirstCharacterId), 1001.0f);
    // Id 12 has two rows, 2.5 and then 99, and the first one wins.
    EXPECT_FLOAT_EQ(common->getCommonParam(12), 2.5f);
    // An id without a row gives 0, which a caller cannot tell from a stored 0.
    EXPECT_FLOAT_EQ(common->getCommonParam(13), 0.0f);
    EXPECT_STREQ(common->getCommonString(19), "Failed");
    EXPECT_STREQ(common->getCommonString(23), "");  // NULL text
    // An absent id gives a null pointer while a NULL text gives an empty string, so callers must
    // check the pointer before using it.
    EXPECT_EQ(common->getCommonString(24), nullptr);
    EXPECT_TRUE(errors().empty());
}

// The fixture has no m_shop, m_help or m_ability. Reading them acts like reading empty tables and
// logs nothing, so callers get no hint that a table is absent.
TEST_F(MDataManagerTest, MissingTablesGiveEmptyListsAndNoRows) {
    EXPECT_TRUE(MDataTableShopManager::getInstance()->getShopList().empty());
    EXPECT_EQ(MDataTableHelpManager::getInstance()->getHelp(1), nullptr);
    EXPECT_EQ(MDataAbilityManager::getInstance()->getAbility(7), nullptr);
    EXPECT_TRUE(errors().empty());
}

TEST_F(MDataManagerTest, TablesAreReadOnceUntilDeleteInstance) {
    // The rows are loaded by the time this returns, so the insert that follows is not seen through
    // this pointer.
    auto* characters = MDataTableCharacterManager::getInstance();
    ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute(
        "INSERT INTO m_character VALUES (50, 50, 0, 'Late', '', 0, 0, 1, 1, 1, 1.0, 3);",
        CoreDatabase::MDATA));
    EXPECT_EQ(characters->getCharacter(50), nullptr);
    // Discards the loaded rows; the next getInstance reads the table again and finds character 50.
    // The earlier pointer is not used after this.
    MDataTableCharacterManager::deleteInstance();
    EXPECT_NE(MDataTableCharacterManager::getInstance()->getCharacter(50), nullptr);
}

// The function name must match the one in the logged line exactly, because the test searches for
// "function:<name> line:".
struct LoggingLookup {
    const char* function;
    std::function<bool()> findsMissing;  // looks up an id the data lacks; true when something came back
    std::function<bool()> findsPresent;
};

// These lookups, unlike the silent ones tested above, must log exactly one error for an absent row
// and none for a present one.
TEST_F(MDataManagerTest, LookupsThatReportAMissingRow) {
    const LoggingLookup lookups[] = {
        {"getAudioFilename",
         [] { return MDataTableAudioManager::getInstance()->getAudioFilename(4) != nullptr; },
         [] { return MDataTableAudioManager::getInstance()->getAudioFilename(3) != nullptr; }},
        {"selectCharacter",
         [] {
             // selectCharacter copies the row into the caller's object and tells by its result
             // whether there was one.
             MData::Character out;
             return MDataTableCharacterManager::getInstance()->selectCharacter(4, &out);
         },
         [] {
             MData::Character out;
             return MDataTableCharacterManager::getInstance()->selectCharacter(3, &out) && out.name == "Moss";
         }},
        {"getMissionName", [] { return !MDataTableMissionManager::getInstance()->getMissionName(3).empty(); },
         [] { return MDataTableMissionManager::getInstance()->getMissionName(2) == "Coins"; }},
        {"getSSPlayer", [] { return MDataTableSSPlayerManager::getInstance()->getSSPlayer(6) != nullptr; },
         [] { return MDataTableSSPlayerManager::getInstance()->getSSPlayer(5) != nullptr; }},
        {"getServer",
         [] {
             // The fixture has servers of types 0 and 1 only, so the cast to 2 asks for a type
             // without rows.
             return MDataServerManager::getInstance()->getServer(MDataServerManager::SERVER_TYPE(2)) !=
                    nullptr;
         },
         [] {
             return MDataServerManager::getInstance()->getServer(MDataServerManager::SERVER_TYPE_GAME) !=
                    nullptr;
         }},
    };
    for (const auto& lookup : lookups) {
        SCOPED_TRACE(lookup.function);
        // Starts each lookup with an empty log, so the count of one below belongs to this lookup
        // alone.
        clearLog();
        EXPECT_TRUE(lookup.findsPresent());
        EXPECT_TRUE(errors().empty());
        EXPECT_FALSE(lookup.findsMissing());
        // Must be an ASSERT, since the next line reads errors()[0], which does not exist if
        // nothing was logged.
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(std::string("function:") + lookup.function + " line:"), std::string::npos);
    }
    EXPECT_STREQ(MDataTableAudioManager::getInstance()->getAudioFilename(3), "bgm_quest.mp3");
}

// The mapping follows no formula: types 3, 4 and 5 give items 96, 95 and 94, but 6 gives 65 and 7
// gives 98. Type 2 and anything outside 1 to 10 give no item. All the expected items exist in the
// fixture, so a wrong null points to the mapping and not to the data.
TEST_F(MDataManagerTest, ShopProductTypesMapToFixedItems) {
    const struct {
        int productType;
        int itemId;  // 0: no item
    } cases[] = {{1, 2},  {2, 0},  {3, 96}, {4, 95}, {5, 94}, {6, 65}, {7, 98},
                 {8, 97}, {9, 99}, {10, 1}, {0, 0},  {11, 0}, {-1, 0}};
    auto* items = MDataTableItemManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.productType);
        const MData::Item* item = items->getShopItem(c.productType);
        // 0 can stand for "no item" because no fixture item has that id.
        if (c.itemId == 0) {
            EXPECT_EQ(item, nullptr);
        } else {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->id, c.itemId);
        }
    }
}

TEST_F(MDataManagerTest, ItemsByQuest) {
    auto* items = MDataTableItemManager::getInstance();
    // Starts with one blank element to show that the call appends: 1 existing plus items 1, 65 and
    // 99 of quest 1 makes 4.
    std::vector<MData::Item> found{MData::Item{}};
    items->selectItemListFromQuest(1, found);
    ASSERT_EQ(found.size(), 4u);  // appended after what was there
    EXPECT_EQ(found[1].id, 1);
    EXPECT_EQ(found[2].id, 65);
    EXPECT_EQ(found[3].id, 99);
    // This variant returns a list of its own, empty for a quest without items, instead of adding
    // to the caller's.
    EXPECT_EQ(items->getItemByQuest(2).size(), 1u);
    EXPECT_TRUE(items->getItemByQuest(7).empty());
    MData::Item copy;
    EXPECT_TRUE(items->selectItem(65, &copy));
    EXPECT_EQ(copy.image, "i65.png");
    EXPECT_FALSE(items->selectItem(66, &copy));
}

TEST_F(MDataManagerTest, ServerIsChosenAtRandomAmongRowsOfItsType) {
    std::set<std::string> seen;
    // Three servers have type 0. If each is equally likely, the chance of missing one of them in
    // 300 draws is about 3 * (2/3)^300, far too small to make the test flaky.
    for (int i = 0; i < 300; ++i) {
        const MData::Server* server =
            MDataServerManager::getInstance()->getServer(MDataServerManager::SERVER_TYPE_GAME);
        ASSERT_NE(server, nullptr);
        seen.insert(server->url);
    }
    // Comparing the whole set also proves that the server of type 1 is never returned for this
    // type.
    EXPECT_EQ(seen, (std::set<std::string>{"http://a", "http://b", "http://c"}));
}

// The next quest is the one with kind 0 at the following stage. Quest 1 is at stage 1, and stage 2
// holds quest 2 of kind 1 and quest 3 of kind 0, so the answer is 3. With no such quest, or when
// starting from kind 1, a quest's own id comes back, so callers can detect the end by comparing
// ids.
TEST_F(MDataManagerTest, NextQuest) {
    auto* quests = MDataTableQuestManager::getInstance();
    const struct {
        int questId;
        int next;
    } cases[] = {
        {1, 3},          // the special quest of stage 2 is not on the main line
        {3, 4}, {4, 4},  // the last main-line quest
        {2, 2},          // special quests lead to themselves
        {5, 5},          // even where a main-line quest of the next stage exists
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questId);
        MData::Quest quest;
        ASSERT_TRUE(quests->selectQuest(c.questId, &quest));
        EXPECT_EQ(quests->getNextQuestId(quest), c.next);
    }
    // No row has id 6, so nothing is copied and the null target does no harm here.
    EXPECT_FALSE(quests->selectQuest(6, nullptr));
}

TEST_F(MDataManagerTest, QuestEnemiesAndConditions) {
    auto* quests = MDataTableQuestManager::getInstance();
    std::vector<MData::QuestCharacterSet> enemies;
    // Rows 10 and 12 belong to quest 1; row 11 between them belongs to quest 2 and must be
    // skipped.
    quests->selectQuestCharacterSet(1, enemies);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].id, 10);
    EXPECT_EQ(enemies[1].is_boss, 1);
    ASSERT_NE(quests->getQuestCharacterSet(11), nullptr);
    // The argument is the id of the set row, not of the quest: row 11 belongs to quest 2.
    EXPECT_EQ(quests->getQuestCharacterSet(11)->m_quest_id, 2);
    EXPECT_EQ(quests->getQuestCharacterSet(13), nullptr);

    std::vector<MData::QuestCondition> conditions;
    // Both conditions of quest 2 come back in table order, so index 1 is the row with type 2 and
    // value 65.
    quests->selectQuestCondition(2, conditions);
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_EQ(conditions[1].condition_type, 2);
    EXPECT_EQ(conditions[1].value, 65);
}

TEST_F(MDataManagerTest, CharacterSkillsAbilitiesAndRarity) {
    auto* characters = MDataTableCharacterManager::getInstance();
    // The existing element shows two things: a character without skills leaves the list as it was,
    // and a later call adds to it, giving 1 + 3 = 4.
    std::vector<MData::CharacterSkill> skills{MData::CharacterSkill{9, 9, 9}};
    characters->selectCharacterSkill(3, skills);  // a character without skills
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0].m_skill_id, 9);
    characters->selectCharacterSkill(1, skills);
    ASSERT_EQ(skills.size(), 4u);
    EXPECT_EQ(skills[1].m_skill_id, 100);
    EXPECT_EQ(skills[3].m_skill_id, 103);

    int skillId = -1;
    // The level has to match exactly. Level 5 finds skill 101 before 103, while level 4 finds
    // nothing although skill 100 is learned at level 1.
    EXPECT_TRUE(characters->existLearnedSkill(1, 5, &skillId));
    EXPECT_EQ(skillId, 101);  // the first of two skills learned at level 5
    skillId = -1;
    EXPECT_FALSE(characters->existLearnedSkill(1, 4, &skillId));
    // The output keeps its old value when nothing is found, so callers must go by the returned
    // bool.
    EXPECT_EQ(skillId, -1);

    std::vector<MData::CharacterAbility> abilities;
    characters->selectCharacterAbility(1, abilities);
    ASSERT_EQ(abilities.size(), 2u);
    EXPECT_EQ(abilities[1].m_ability_id, 9);
    EXPECT_EQ(abilities[1].leader_only, 1);

    // Characters 1 and 3 have rarity 4. The second row with id 1 has rarity 2 and does not belong
    // here.
    const auto rare = characters->selectCharacterFromRarity(4);
    ASSERT_EQ(rare.size(), 2u);
    EXPECT_EQ(rare[0].id, 1);
    EXPECT_EQ(rare[1].id, 3);
    EXPECT_TRUE(characters->selectCharacterFromRarity(3).empty());

    // Counted from the characters, whatever the odds table holds.
    auto* gacha = MDataTableGachaManager::getInstance();
    // Rarity 4 has weight 0 in the odds table, yet both of its characters are counted.
    EXPECT_EQ(gacha->getGachaRarityCount(4), 2);
    // The one match is the second row with id 1, which getCharacter(1) never reaches but which
    // still counts. Rarity 2 is not in the odds table at all.
    EXPECT_EQ(gacha->getGachaRarityCount(2), 1);
    EXPECT_EQ(gacha->getGachaRarityCount(3), 0);
    ASSERT_EQ(gacha->getGachaRarityOddsList().size(), 2u);
    EXPECT_EQ(gacha->getGachaRarityOddsList()[0].weight, 70);
}

TEST_F(MDataManagerTest, SkillDetailsAndHealing) {
    auto* skills = MDataTableSkillManager::getInstance();
    // Skill 101 owns detail set rows 2 and 3, which point to details 1 and 2.
    const auto sets = skills->getSkillDetailSet(101);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1].m_skill_detail_id, 2);
    EXPECT_EQ(sets[1].timing, 1);
    EXPECT_TRUE(skills->getSkillDetailSet(999).empty());

    // The answer depends on following skill to detail sets to details. Skill 101 reaches detail 1
    // of type 0 and detail 2 of type 1, so stopping at the first detail would give false. Skill
    // 100 has just detail 1. An unknown skill or a set pointing to absent detail 77 gives false as
    // well.
    EXPECT_TRUE(skills->isHealEffect(101));  // healing in its second detail
    EXPECT_FALSE(skills->isHealEffect(100));
    EXPECT_FALSE(skills->isHealEffect(102));  // names a detail that does not exist
    EXPECT_FALSE(skills->isHealEffect(999));

    ASSERT_NE(skills->getEffect(2), nullptr);
    EXPECT_EQ(skills->getEffect(2)->position, 2);
    // There is a detail set with id 3 but no detail with that id, so the two kinds of id must not
    // be mixed up.
    EXPECT_EQ(skills->getSkillDetail(3), nullptr);
}

TEST_F(MDataManagerTest, ChangePartsSets) {
    auto* players = MDataTableSSPlayerManager::getInstance();
    std::vector<MData::SsplayerChangeParts> parts;
    // The two rows of set 1 are first and third in the table with a row of set 2 between them, so
    // the search has to go on after the first match.
    EXPECT_TRUE(players->selectSSPlayerChangePartsList(1, parts));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].replace_image, "arm_red.png");
    // Set 3 has no rows: the call returns false and neither clears the list nor adds to it.
    EXPECT_FALSE(players->selectSSPlayerChangePartsList(3, parts));
    EXPECT_EQ(parts.size(), 2u);
}

TEST_F(MDataManagerTest, MissionListsByCategory) {
    auto* missions = MDataTableMissionManager::getInstance();
    // Category 0 is the normal list: detail rows 1 and 3, in table order.
    const auto normal = missions->getVectorNormalMissionDetail();
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].id, 1);
    EXPECT_EQ(normal[1].id, 3);
    const auto arena = missions->getVectorArenaMissionDetail();
    ASSERT_EQ(arena.size(), 1u);
    // The arena row names mission 9, which is not in m_mission; it is listed all the same, so a
    // caller cannot assume that its mission exists.
    EXPECT_EQ(arena[0].m_mission_id, 9);
    EXPECT_TRUE(missions->getVectorDailyMissionDetail().empty());  // even with category-2 rows
    // Detail 4 has category 2 and is in none of the lists above, but it can still be found by its
    // id.
    ASSERT_NE(missions->getMissionDetail(4), nullptr);
    EXPECT_EQ(missions->getMissionDetail(4)->target_count, 50);
    EXPECT_EQ(missions->getMissionList().size(), 2u);
}

}  // namespace
