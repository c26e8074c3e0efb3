// The shipped build scripts: generated from data/, they build without error and hold every row
// the code asks for, with every reference between tables resolved.

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "Common/GameSecrets.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "Common/Utility.h"
#include "Database/CoreDatabase.h"
#include "Database/DatabaseManager.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataFileManager.h"
#include "Database/MDataManager/MDataServerManager.h"
#include "Database/MDataManager/MDataTableAudioManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableGachaManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableMissionManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "Database/MDataManager/MDataTableSSPlayerManager.h"
#include "Database/MDataManager/MDataTableShopManager.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "DatabaseTestEnv.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"

namespace {

// tableCounts() walks this list, so a table left out of it is neither checked for having rows nor
// compared between the two languages. The names go into the SQL text as they stand.
const char* const kMasterTables[] = {"m_ability",
                                     "m_audio",
                                     "m_character",
                                     "m_character_ability",
                                     "m_character_skill",
                                     "m_common_param",
                                     "m_common_string",
                                     "m_effect",
                                     "m_file",
                                     "m_gacha_rarity_odds",
                                     "m_help",
                                     "m_item",
                                     "m_mission",
                                     "m_mission_detail",
                                     "m_quest",
                                     "m_quest_character_set",
                                     "m_quest_condition",
                                     "m_server",
                                     "m_shop",
                                     "m_skill",
                                     "m_skill_detail",
                                     "m_skill_detail_set",
                                     "m_ssplayer",
                                     "m_ssplayer_change_parts"};

// Expands closed ranges into single ids: {6, 9} gives 6, 7, 8, 9 and {2, 2} gives just 2. Ranges
// are appended in the order given, without sorting or removing duplicates, and a range whose start
// lies above its end adds nothing.
std::vector<int> ids(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> out;
    for (const auto& [from, to] : ranges)
        for (int id = from; id <= to; ++id) out.push_back(id);
    return out;
}

// 33 ids in all. The gaps (1, 3, 5, 10 and 25) are not asked for, so a row missing there fails no
// test.
const std::vector<int> kParamIds = ids({{2, 2}, {4, 4}, {6, 9}, {11, 24}, {26, 38}});
// 183 ids, looked up in both the English and the Japanese build, so a text added to one language
// alone is noticed once its id is listed here.
const std::vector<int> kStringIds = ids({{1, 1},
                                         {3, 9},
                                         {11, 16},
                                         {19, 19},
                                         {21, 24},
                                         {26, 27},
                                         {29, 31},
                                         {33, 35},
                                         {37, 43},
                                         {45, 50},
                                         {52, 60},
                                         {62, 98},
                                         {100, 100},
                                         {102, 157},
                                         {159, 198}});

// Returns the counts keyed by table name, so two results compare equal only when each table has
// the same number of rows in both. It says nothing about what the rows contain.
std::map<std::string, int> tableCounts() {
    std::map<std::string, int> counts;
    for (const char* table : kMasterTables)
        counts[table] = firstInt(std::string("SELECT count(*) FROM ") + table, CoreDatabase::MDATA);
    return counts;
}

// Binary mode keeps the bytes as they are, which the comparison with the unscrambled script
// depends on. A file that cannot be opened gives an empty string, not an error, so the caller has
// to check for that.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds both databases from the shipped scripts once for the whole suite (English master data).
class RealMasterDataTest : public ::testing::Test {
protected:
    // Runs once before the first test, and the tests of this suite then only query what was built
    // here. The script source and the version have to be settled before createDB(), and the log
    // capture has to exist by then so that errors of the build are kept for buildErrors().
    static void SetUpTestSuite() {
        settings_ = std::make_unique<EngineSettingsScope>();
        dir_ = std::make_unique<TempDataDir>();
        EngineSettingsScope::useShippedScripts();
        EngineSettingsScope::registerVersion("release-test");
        buildLog_ = std::make_unique<LogCapture>();
        resetDatabaseSingletons();
        DatabaseManager::createDB();
    }

    // Undoes the setup in reverse. The database singletons go first, while the directory with
    // their files still exists, and the engine settings go last.
    static void TearDownTestSuite() {
        resetDatabaseSingletons();
        buildLog_.reset();
        dir_.reset();
        settings_.reset();
    }

    // Usable only between the suite's setup and teardown, since it dereferences buildLog_, which
    // is null outside that span.
    static const std::vector<std::string>& buildErrors() { return buildLog_->errors(); }

    // Static because googletest makes a new fixture object for each test, while the databases must
    // outlast them all. The teardown resets the pointers explicitly, so nothing is left to be
    // destroyed at program exit.
    static inline std::unique_ptr<EngineSettingsScope> settings_;
    static inline std::unique_ptr<TempDataDir> dir_;
    static inline std::unique_ptr<LogCapture> buildLog_;
};

// Applying the XOR with the same key a second time restores the text, so each generated script is
// turned back and compared with its source. Both master scripts share one key; the user script has
// its own.
TEST_F(RealMasterDataTest, GeneratedScriptsAreTheDataScriptsScrambled) {
    const struct {
        const char* source;
        const char* generated;
        int key;
    } scripts[] = {{"mdata_ja.sql", "mdata7.sql", GameSecrets::masterScriptKey()},
                   {"mdata_en.sql", "mdata7_en.sql", GameSecrets::masterScriptKey()},
                   {"idata.sql", "idata7.sql", GameSecrets::userScriptKey()}};
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.generated);
        // The source is read straight from the source tree, while the generated script is found
        // through the engine's file lookup, so this also shows that the lookup reaches it.
        const std::string source = readFile(std::string(MARBLEWISP_SOURCE_DIR) + "/data/" + script.source);
        const std::string generated = engine::FileUtils::getInstance()->getStringFromFile(script.generated);
        // Without the source, the comparisons below would say nothing about the generated script,
        // so the test stops here.
        ASSERT_FALSE(source.empty());
        // Needed beside the check below: a key that changes nothing would let a plain copy of the
        // source pass that one.
        EXPECT_NE(generated, source);
        // Compared as a whole: a printed difference of two scripts would be unreadable.
        EXPECT_TRUE(Utility::xorValue(generated, script.key) == source)
            << script.generated << " (" << generated.size() << " bytes) is not data/" << script.source << " ("
            << source.size() << " bytes) scrambled";
    }
}

TEST_F(RealMasterDataTest, BothDatabasesBuildWithoutAnError) {
    EXPECT_TRUE(buildErrors().empty()) << (buildErrors().empty() ? "" : buildErrors().front());
    // The default of 0 makes a flag that was never written fail, just like one written as 0.
    EXPECT_EQ(UserDefaultCipher::getIntValue(SettingsKeys::kUserDatabaseCreated, 0), 1);
    // The stored version has to be the one registered in SetUpTestSuite().
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(SettingsKeys::kMasterVersion),
              "release-test");
    EXPECT_EQ(countRows("SELECT * FROM i_user WHERE uuid = '0'", CoreDatabase::IDATA), 1);
    // A script can run without an error and still insert nothing, so each table needs at least one
    // row.
    for (const auto& [table, count] : tableCounts()) EXPECT_GT(count, 0) << table;
}

TEST_F(RealMasterDataTest, EveryParameterAndTextTheGameAsksForIsPresent) {
    // Exactly one row is required, so a duplicated id fails as well as a missing one. The texts
    // below are only checked for being found.
    for (int id : kParamIds)
        EXPECT_EQ(
            countRows("SELECT * FROM m_common_param WHERE id = " + std::to_string(id), CoreDatabase::MDATA),
            1)
            << "param " << id;
    auto* common = MDataTableCommonManager::getInstance();
    for (int id : kStringIds) EXPECT_NE(common->getCommonString(id), nullptr) << "string " << id;

    using C = MDataTableCommonManager;
    // Some parameters are themselves ids of rows in other tables. Their values are converted to
    // int and looked up, so a parameter that exists but points nowhere is caught too.
    EXPECT_NE(MDataTableCharacterManager::getInstance()->getCharacter(
                  static_cast<int>(common->getCommonParam(C::kParamFirstCharacterId))),
              nullptr);
    auto* skills = MDataTableSkillManager::getInstance();
    for (int param : {C::kParamSpecialSkillId, C::kParamAttackSkillId, C::kParamTapSkillId})
        EXPECT_NE(skills->getSkill(static_cast<int>(common->getCommonParam(param))), nullptr)
            << "param " << param;
}

// Follows the id columns from each listed row to the table they point to; a lookup that finds
// nothing returns null. SCOPED_TRACE or the failure message names the row that holds the broken
// reference.
TEST_F(RealMasterDataTest, ReferencesBetweenTablesResolve) {
    auto* characters = MDataTableCharacterManager::getInstance();
    auto* skills = MDataTableSkillManager::getInstance();
    auto* players = MDataTableSSPlayerManager::getInstance();
    auto* abilities = MDataAbilityManager::getInstance();
    auto* quests = MDataTableQuestManager::getInstance();

    for (const auto& character : characters->getCharacterList()) {
        SCOPED_TRACE("character " + std::to_string(character.id));
        EXPECT_GE(character.rarity, 1);
        EXPECT_LE(character.rarity, 4);
        // An id below 1 stands for no player and is not looked up. The change parts below follow
        // the same rule: only a positive id must lead to something.
        if (character.ssplayer_id >= 1) {
            EXPECT_NE(players->getSSPlayer(character.ssplayer_id), nullptr);
        }
        std::vector<MData::SsplayerChangeParts> parts;
        if (character.change_parts_id > 0) {
            EXPECT_TRUE(players->selectSSPlayerChangePartsList(character.change_parts_id, parts));
        }
        std::vector<MData::CharacterSkill> learned;
        // The result of the call is left unchecked because a character may have no skills, and the
        // loop then simply does nothing. Abilities are treated the same way.
        characters->selectCharacterSkill(character.id, learned);
        for (const auto& row : learned)
            EXPECT_NE(skills->getSkill(row.m_skill_id), nullptr) << row.m_skill_id;
        std::vector<MData::CharacterAbility> gained;
        characters->selectCharacterAbility(character.id, gained);
        for (const auto& row : gained)
            EXPECT_NE(abilities->getAbility(row.m_ability_id), nullptr) << row.m_ability_id;
    }
    for (const auto& skill : skills->getSkillList()) {
        // A skill without detail sets passes; each set that exists must name both a detail and an
        // effect.
        const auto sets = skills->getSkillDetailSet(skill.id);
        for (const auto& set : sets) {
            SCOPED_TRACE("skill " + std::to_string(skill.id));
            EXPECT_NE(skills->getSkillDetail(set.m_skill_detail_id), nullptr);
            const MData::Effect* effect = skills->getEffect(set.m_effect_id);
            // Stops the whole test instead of going on, because the next line dereferences the
            // effect.
            ASSERT_NE(effect, nullptr);
            // Unlike a character, an effect has no value for "no player": whatever id it holds
            // must resolve.
            EXPECT_NE(players->getSSPlayer(effect->ssplayer_id), nullptr);
        }
    }
    auto* audio = MDataTableAudioManager::getInstance();
    for (const auto& quest : quests->getQuestList()) {
        SCOPED_TRACE("quest " + std::to_string(quest.id));
        EXPECT_NE(MDataFileManager::getInstance()->getFile(quest.background_file_id), nullptr);
        EXPECT_NE(audio->getAudioFilename(quest.bgm_audio_id), nullptr);
        EXPECT_NE(audio->getAudioFilename(quest.boss_bgm_audio_id), nullptr);
        std::vector<MData::QuestCharacterSet> enemies;
        quests->selectQuestCharacterSet(quest.id, enemies);
        // With no enemies the loop below would pass without checking anything, so an empty set is
        // a failure of its own.
        EXPECT_FALSE(enemies.empty());
        for (const auto& enemy : enemies) EXPECT_NE(characters->getCharacter(enemy.m_character_id), nullptr);
    }
    for (const auto& item : MDataTableItemManager::getInstance()->getItemList()) {
        // Every item must name an existing ability; only the quest id below may be 0.
        EXPECT_NE(abilities->getAbility(item.m_ability_id), nullptr) << "item " << item.id;
        // 0: sold in the shop, dropped in no quest.
        if (item.m_quest_id != 0) {
            EXPECT_NE(quests->getQuest(item.m_quest_id), nullptr) << "item " << item.id;
        }
    }
    auto* missions = MDataTableMissionManager::getInstance();
    // Goes from the mission types in the code to the data, both end types included. The loop after
    // it goes the other way, from the detail rows to the missions they name.
    for (int type = MDataTableMissionManager::MISSION_TYPE_ENEMY_DEFEAT;
         type <= MDataTableMissionManager::MISSION_TYPE_ARENA_POINT; ++type)
        EXPECT_FALSE(missions->getMissionName(type).empty()) << "mission " << type;
    for (const auto& detail : missions->getMissionDetailList())
        EXPECT_FALSE(missions->getMissionName(detail.m_mission_id).empty()) << "detail " << detail.id;
    auto* gacha = MDataTableGachaManager::getInstance();
    for (const auto& odds : gacha->getGachaRarityOddsList()) {
        // A rarity without weight may be empty. One with a positive weight needs at least one
        // entry, or a draw of that rarity would have nothing to pick from.
        if (odds.weight <= 0) continue;
        EXPECT_GT(gacha->getGachaRarityCount(odds.rarity), 0) << "rarity " << odds.rarity;
    }
}

TEST_F(RealMasterDataTest, ShopOffersAndServersAreUsable) {
    auto* items = MDataTableItemManager::getInstance();
    for (const auto& offer : MDataTableShopManager::getInstance()->getShopList()) {
        SCOPED_TRACE("offer " + std::to_string(offer.id));
        // A product type that maps to a shop item id must have that item. For the others the id is
        // 0, and the offer has to bring its own image.
        if (MDataTableItemManager::getShopItemId(offer.product_type) != 0) {
            EXPECT_NE(items->getShopItem(offer.product_type), nullptr);
        } else {
            EXPECT_FALSE(offer.image.empty());
        }
    }
    EXPECT_NE(MDataServerManager::getInstance()->getServer(MDataServerManager::SERVER_TYPE_GAME), nullptr);
}

// The Japanese and English master data differ in their texts only.
class RealJapaneseMasterDataTest : public DatabaseTestEnv {};

// Builds the master data twice, first in Japanese and then in English, and compares the row
// counts. If one table had 30 rows in one language and 29 in the other, the two maps would differ.
TEST_F(RealJapaneseMasterDataTest, HoldsTheSameRowsAsTheEnglishOne) {
    engine::FileUtils::getInstance()->setResourceRoots(EngineSettingsScope::buildResourceRoots());
    engine::Device::setLanguage(engine::Device::Language::Japanese);
    setVersion("ja");
    DatabaseManager::createDB();
    EXPECT_TRUE(errors().empty()) << (errors().empty() ? "" : errors().front());
    // Kept as a copy, because the second build replaces the data it was counted from.
    const auto japanese = tableCounts();
    auto* common = MDataTableCommonManager::getInstance();
    for (int id : kStringIds) EXPECT_NE(common->getCommonString(id), nullptr) << "string " << id;

    relaunch();
    engine::Device::setLanguage(engine::Device::Language::English);
    // The version differs from the "ja" stored by the first build, so the English build does not
    // look like one already done.
    setVersion("en");
    DatabaseManager::createDB();
    EXPECT_EQ(tableCounts(), japanese);
}

}  // namespace
