// The generator's own rules: how names are read, classified and tied to the master data, and
// that music loops without a jump.
#include <gtest/gtest.h>

#include <cmath>

#include "AssetNames.h"
#include "MasterData.h"
#include "NameClassifier.h"
#include "SqlScript.h"
#include "sound/Sounds.h"

using namespace artgen;

namespace {

// Characters 1001, 1002 and 1023 share animation 3000, while 12 has 1012 to itself. Character 1001
// appears in one ordinary wave and one boss wave, 1023 only as a boss, and 1002 in no wave. The
// boss and element checks below rest on exactly these rows.
const char* kMaster =
    "CREATE TABLE m_character (id INTEGER, element INTEGER, ssplayer_id INTEGER, change_parts_id INTEGER, "
    "rarity INTEGER);\n"
    "CREATE TABLE m_quest_character_set (id INTEGER, m_character_id INTEGER, is_boss INTEGER);\n"
    "CREATE TABLE m_ssplayer (id INTEGER, file_name TEXT, width INTEGER, height INTEGER);\n"
    "INSERT INTO m_character (id, element, ssplayer_id, change_parts_id, rarity) VALUES\n"
    "(12, 6, 1012, 0, 4), (1001, 3, 3000, 0, 1), (1002, 1, 3000, 1002, 1), (1023, 0, 3000, 1023, 1);\n"
    "INSERT INTO m_quest_character_set (id, m_character_id, is_boss) VALUES\n"
    "(1, 1001, 0), (2, 1023, 1), (3, 1001, 1);\n"
    "INSERT INTO m_ssplayer (id, file_name, width, height) VALUES (1012, 'chara_012', 140, 160), (3000, "
    "'enemy_00', 200, 200);\n";

// A script that fails marks the test as failed but still returns the object, because EXPECT
// doesn't stop the caller.
MasterData master() {
    MasterData m;
    std::string error;
    EXPECT_TRUE(m.addScript(kMaster, &error)) << error;
    return m;
}

}  // namespace

TEST(ArtgenParts, SqlScriptReadsTablesAsTheDatabaseHoldsThem) {
    SqlScript script;
    std::string error;
    ASSERT_TRUE(
        script.run("CREATE TABLE t (a INTEGER, b TEXT);\n"
                   "INSERT INTO t (a, b) VALUES (1, 'x, y'), (2, 'it''s'), (3, NULL);\n"
                   "CREATE TABLE u (c REAL); INSERT INTO u (c) VALUES (-4.5);",
                   &error))
        << error;
    // A row maps column names to text. Numbers come back as their digits, and NULL can't be told
    // from an empty string.
    std::vector<SqlScript::Row> t, u, none;
    ASSERT_TRUE(script.readTable("t", &t, &error)) << error;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].at("b"), "x, y");
    EXPECT_EQ(t[1].at("b"), "it's");
    EXPECT_EQ(t[2].at("a"), "3");
    EXPECT_EQ(t[2].at("b"), "");
    ASSERT_TRUE(script.readTable("u", &u, &error)) << error;
    EXPECT_EQ(u.at(0).at("c"), "-4.5");
    // Reading a table that no script created counts as success with no rows, so a caller need not
    // know which tables exist.
    EXPECT_TRUE(script.readTable("missing", &none, &error));
    EXPECT_TRUE(none.empty());
    // A broken script says why; a master-data script that fails is reported too.
    EXPECT_FALSE(script.run("INSERT INTO nowhere VALUES (1);", &error));
    // The message has to name the table, so that whoever reads it can find the statement at fault.
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
    // A new MasterData has no tables yet, so an INSERT without its CREATE TABLE is bound to fail.
    MasterData master;
    EXPECT_FALSE(master.addScript("INSERT INTO m_character (id) VALUES (1);", &error));
}

TEST(ArtgenParts, QuotedNamesSkipFormatsAndSentences) {
    AssetNames names;
    // Left out are c for its format sign, d for its spaces, f because the line ends before its
    // quote closes, and g for an extension that is neither picture nor sound. "Loud.WAV" shows
    // that the case of an extension doesn't matter and that the name keeps its spelling.
    collectQuotedNames(
        "a = \"icon_coin.png\"; b = 'bgm_01.mp3'; c = \"chara_%03d.png\"; d = \"see map.png here\";\n"
        "e = \"Loud.WAV\"; f = \"unterminated.png\nnext\" g = 'layout.csb'",
        names);
    EXPECT_EQ(names.pictures, (std::set<std::string>{"icon_coin.png"}));
    EXPECT_EQ(names.sounds, (std::set<std::string>{"bgm_01.mp3", "Loud.WAV"}));
}

TEST(ArtgenParts, StatedSizesIgnoreNineSlicedPictures) {
    AssetNames names;
    // A size may be stated as a "size" pair or as separate "width" and "height". Of the three
    // pictures b.png is dropped for its scale9 flag, which leaves two.
    ASSERT_TRUE(collectStatedSizes(
        R"({"root": {"children": [{"image": "a.png", "size": [10, 20]}, {"image": "b.png", "size": [5, 5], "scale9": true},
            {"picture": "c.png", "width": 7, "height": 8}]}})",
        names));
    EXPECT_EQ(names.statedSizes.size(), 2u);
    EXPECT_EQ(names.statedSizes.at("a.png").h, 20);
    EXPECT_EQ(names.statedSizes.at("c.png").w, 7);
    EXPECT_FALSE(collectStatedSizes("not json", names));
    // A frame is four numbers, x, y, width and height. One with only three makes the whole call
    // fail.
    EXPECT_FALSE(collectAtlas(R"({"image": "p.png", "frames": {"f": [0, 0, 4]}})", names));
}

TEST(ArtgenParts, NamesMapToKinds) {
    const MasterData m = master();
    struct Case {
        const char* name;
        Kind kind;
    };
    const Case cases[] = {
        {"chara_012.png", Kind::Character},
        {"enemy_00_body_1002.png", Kind::Enemy},
        {"bufficon_attack_ban.png", Kind::BuffIcon},
        {"icon_element_soil.png", Kind::ElementIcon},
        {"icon_bg_ssr.png", Kind::RarityFrame},
        {"button_long_lvup.png", Kind::Button},
        {"btn_auto_off.png", Kind::Button},
        {"bg_area_09.png", Kind::Background},
        {"quest_cell_area4.png", Kind::QuestCell},
        {"cap_mini_3.png", Kind::Capsule},
        {"icon_coin.png", Kind::Coin},
        {"PartsHPGage_frame.png", Kind::Gauge},
        {"tab_gacha.png", Kind::Tab},
        {"popup_large_frame.png", Kind::Panel},
        {"toumei.png", Kind::Transparent},
        {"image/title_logo.png", Kind::TitleLogo},
        {"zzz_unknown.png", Kind::Generic},
    };
    // The master data is passed along because a name alone doesn't settle everything: classify
    // also takes element, rarity, size and boss from it.
    for (const Case& c : cases) EXPECT_EQ(classify(c.name, m).kind, c.kind) << c.name;
}

TEST(ArtgenParts, ButtonStatesShareTheirLookButNotTheirState) {
    const MasterData m = master();
    const ArtRequest normal = classify("button_blue.png", m);
    const ArtRequest pressed = classify("button_blue_pressed.png", m);
    const ArtRequest off = classify("button_blue_disabled.png", m);
    EXPECT_EQ(normal.state, ButtonState::Normal);
    EXPECT_EQ(pressed.state, ButtonState::Pressed);
    EXPECT_EQ(off.state, ButtonState::Disabled);
    // The seed must not depend on the state suffix, or a button would change its look when
    // pressed.
    EXPECT_EQ(normal.seed, pressed.seed);
    EXPECT_EQ(normal.seed, off.seed);
}

TEST(ArtgenParts, MasterDataGivesElementRarityBossAndFigureSize) {
    const MasterData m = master();
    const ArtRequest chara = classify("chara_012.png", m);
    // Animation 1012 has the file name chara_012, and character 12 points at it. That gives
    // element 6 and rarity 4 from the character's row and 140 by 160 from the animation's.
    EXPECT_EQ(chara.element, 6);
    EXPECT_EQ(chara.rarity, 4);
    EXPECT_EQ(chara.size.w, 140);
    EXPECT_EQ(chara.size.h, 160);
    // The unrecoloured body takes the first member's element; a recolour takes its own.
    EXPECT_EQ(classify("enemy_00_body.png", m).element, 3);
    // The number at the end of the name picks the character: 1002 has element 1, although it
    // shares its animation with 1001.
    EXPECT_EQ(classify("enemy_00_body_1002.png", m).element, 1);
    // An escort in a boss wave that also fights in ordinary waves is no boss.
    EXPECT_TRUE(classify("enemy_00_body_1023.png", m).boss);
    EXPECT_FALSE(classify("enemy_00_body_1001.png", m).boss);
}

TEST(ArtgenParts, MusicLoopsWithoutAJumpAndEffectsEndSilent) {
    for (const char* stem : {"bgm_quest_01", "bgm_boss_02", "arena_menu"}) {
        const std::vector<float> s = synthesizeMusic(stem, 42);
        ASSERT_GT(s.size(), 22050u) << stem;
        float largestStep = 0;
        // Finds the largest difference between two neighbouring samples, as a measure of how fast
        // this piece moves anyway.
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        // When the music loops, the first sample follows the last. That step may be no larger than
        // the largest one inside the piece, or it would be heard as a click.
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << stem;
    }
    for (const char* stem : {"coin", "dead", "gargar"}) {
        const std::vector<float> s = synthesizeEffect(stem, 7);
        ASSERT_FALSE(s.empty());
        // An effect is played once, so its last sample has to be close to zero or the sound would
        // break off with a click.
        EXPECT_NEAR(s.back(), 0.0f, 1e-3f) << stem;
    }
    EXPECT_EQ(soundKindFor("bgm_quest_03"), SoundKind::Music);
    EXPECT_EQ(soundKindFor("lose"), SoundKind::Jingle);
    EXPECT_EQ(soundKindFor("decision"), SoundKind::Effect);
}
