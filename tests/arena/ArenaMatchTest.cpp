// The match without a server: the intro and the battle read the offered opponent from
// ArinaManager, so a test can offer any party.
#include <gtest/gtest.h>

#include <string>

#include "ArenaScreenFixture.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneArena/PartsArenaBattleObject.h"
#include "Csb/SceneArena/PartsArenaStart.h"
#include "Csb/SceneArena/PartsArenaStartCharacter.h"
#include "Csb/SceneArena/SceneArenaBattle.h"
#include "Csb/SceneArena/SceneArenaStart.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Network/ArinaManager.h"
#include "Network/NGameNetwork.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Label.h"

namespace {

// The character id is derived from the slot, so slots 1 to 3 give 101 to 103 and stay distinct
// within a party.
CharacterInfo member(int masterId, int slot, int level) {
    CharacterInfo info;
    info.characterId = 100 + slot;
    info.masterCharacterId = masterId;
    info.slot = slot;
    info.level = level;
    info.skills = {{11, 1}};
    return info;
}

std::string nameOf(int masterId) {
    const MData::Character* c = MDataTableCharacterManager::getInstance()->getCharacter(masterId);
    return c ? c->name : "<none>";
}

// Puts a complete party and an offered opponent in place before any scene is entered. A test may
// then start at the intro or directly at the battle, as both take the opponent from ArinaManager.
class ArenaMatchTest : public ArenaScreenFixture {
protected:
    void SetUp() override {
        ArenaScreenFixture::SetUp();
        // The loading scene the match hands over to finds nobody there.
        NGameNetwork::setBaseUrlOverride("http://127.0.0.1:1");
        engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kAutoBattle, true);
        setArenaSlots(addCharacter(3, 20, {11}), addCharacter(7, 20, {12}), addCharacter(12, 20, {20}));
        BattleInfoResponse2 info;
        info.player.name = "Me";
        // A rank of -1 stands for no rank and is shown as "---", while the opponent's 4 is shown
        // as the number.
        info.player.rank = -1;
        info.opponent.name = "Them";
        info.opponent.rank = 4;
        // Received in slot order 3, 1, 2.
        info.opponentCharacters = {member(21, 3, 15), member(26, 1, 15), member(31, 2, 15)};
        ArinaManager::getInstance()->setBattleInfo(info);
    }
    SceneArenaBattle* battle() { return running<SceneArenaBattle>(); }
};

// The same three opponents are expected in two orders. They arrive as 21, 26, 31 with slots 3, 1,
// 2, so the intro lists 21, 26, 31 and the field, sorted by slot, has 26, 31, 21.
TEST_F(ArenaMatchTest, TheIntroShowsTheReceivedOrderAndTheFieldTheSlotOrder) {
    changeScene(SceneManager::SCENE_ARENA_START);
    frames(1);
    PartsArenaStart* intro = running<SceneArenaStart>()->getIntro();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(textOf(intro, "_lblPlayerRank"), "---");
    EXPECT_EQ(textOf(intro, "_lblEnemyRank"), "4");
    const char* places[] = {"PlayerCara_1", "PlayerCara_1_0", "PlayerCara_1_0_0"};
    const int received[] = {21, 26, 31};
    // The search starts at the enemy's side because findNamed returns the first match, and a
    // search from the whole intro could end in the player's party.
    engine::Node* enemySide = findNamed(intro, "PartyEnemy");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(textOf(findNamed(enemySide, places[i]), "_lblName"), nameOf(received[i])) << i;

    ASSERT_TRUE(runUntil([] { return sceneId() == SceneManager::SCENE_ARENA_BATTLE; }, 10.0));
    // The battle scene is entered in its waiting state; the fight runs only after the battle's own
    // intro.
    ASSERT_TRUE(runUntil([this] { return battle()->battleState == SceneArenaBattle::STATE_RUNNING; }, 10.0));
    const int bySlot[] = {26, 31, 21};
    for (int i = 0; i < 3; ++i) {
        auto* enemy = dynamic_cast<PartsArenaBattleObject*>(battle()->enemies[static_cast<size_t>(i)]);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->characterId, bySlot[i]);
        // The index ties three things together: slot order, the entry in enemies and the position
        // node the object hangs on.
        EXPECT_EQ(enemy->getParent(), battle()->enemyPositions[static_cast<size_t>(i)]);
        EXPECT_EQ(enemy->level, 15);
    }
}

TEST_F(ArenaMatchTest, EscapeDoesNothingBeforeTheIntroAndLosesTheFightAfterIt) {
    // Set to the opposite of the expected outcome, so that false at the end can only come from the
    // lost fight.
    ArinaManager::getInstance()->setWon(true);
    changeScene(SceneManager::SCENE_ARENA_BATTLE);
    SceneArenaBattle* scene = battle();
    ASSERT_NE(scene, nullptr);
    // No frame has run since the scene change, so the battle is still waiting and escaping must
    // leave both state and menu alone.
    scene->escape();
    EXPECT_EQ(scene->battleState, SceneArenaBattle::STATE_WAIT);
    EXPECT_FALSE(scene->battleMenu->isVisible());

    ASSERT_TRUE(runUntil([&] { return scene->battleState == SceneArenaBattle::STATE_RUNNING; }, 10.0));
    EXPECT_TRUE(scene->battleMenu->isVisible());  // slid up by the intro
    scene->escape();
    // Checked without running a frame: escape sets the lost state at once, and the change to the
    // loading scene follows later.
    EXPECT_EQ(scene->battleState, SceneArenaBattle::STATE_BOSS_LOST);
    ASSERT_TRUE(runUntil([] { return sceneId() == SceneManager::SCENE_ARENA_LOADING; }, 10.0));
    EXPECT_FALSE(ArinaManager::getInstance()->isWon());
}

TEST_F(ArenaMatchTest, AFightThatCannotSettleIsReportedAfterTheWaitLimit) {
    // Nothing decides this fight, so the value set here is the one that must still be there when
    // the scene gives up waiting.
    ArinaManager::getInstance()->setWon(true);
    changeScene(SceneManager::SCENE_ARENA_BATTLE);
    SceneArenaBattle* scene = battle();
    ASSERT_TRUE(runUntil([&] { return scene->battleState == SceneArenaBattle::STATE_RUNNING; }, 10.0));
    // An opponent whose death never finishes holds the settle wait.
    scene->battleState = SceneArenaBattle::STATE_WAIT;
    // This state would follow once the field has settled. The dying opponent prevents that, so
    // only the wait limit can end the scene.
    scene->nextState = SceneArenaBattle::STATE_BOSS_WON;
    dynamic_cast<PartsArenaBattleObject*>(scene->enemies.front())->isDying = true;
    // The extra second gives 30 frames beyond the limit for the scene change itself.
    ASSERT_TRUE(runUntil([] { return sceneId() == SceneManager::SCENE_ARENA_LOADING; },
                         SceneArenaBattle::kWaitLimitSeconds + 1.0));
    // Reported with the outcome as it was last set.
    EXPECT_TRUE(ArinaManager::getInstance()->isWon());
}

}  // namespace
