// The rankings and the arena missions show what the last arena information and the user data
// hold; neither talks to the server.
#include <gtest/gtest.h>

#include <string>

#include "ArenaScreenFixture.h"
#include "Common/CommonText.h"
#include "Csb/SceneArena/PartsArenaRankingCell.h"
#include "Csb/SceneArena/SceneArenaMission.h"
#include "Csb/SceneArena/SceneArenaRanking.h"
#include "Csb/SceneArena/SceneArenaRankingReader.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Network/ArinaManager.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "support/UiDriver.h"

namespace {

// Builds one ranking row with a party of the given size. Master ids count from 3, slots from 1 and
// levels from 10, so two members are ids 3 and 4 at levels 10 and 11.
RankingUserInfo entry(const char* name, unsigned point, int rank, int members) {
    RankingUserInfo e;
    e.user.name = name;
    e.user.point = point;
    e.user.rank = rank;
    for (int i = 0; i < members; ++i) e.characters.push_back(CharacterInfo{0, 3 + i, i + 1, 10 + i, {}});
    return e;
}

// Opens the ranking from its layout without entering an arena scene. Whatever the lists should
// show must be stored in ArinaManager before open() is called.
class ArenaRankingTest : public ArenaScreenFixture {
protected:
    // The reader has to be registered before the layout is loaded, or the loader could not build
    // the root as a SceneArenaRanking and the cast would give null. The 15 frames after show() are
    // half a second of game time.
    SceneArenaRanking* open() {
        SceneArenaRankingReader::registerReader();
        auto* scene = dynamic_cast<SceneArenaRanking*>(
            engine::LayoutLoader::getInstance()->createNode(SceneArenaRanking::kLayoutFile));
        if (!scene) return nullptr;
        scene->show();
        frames(15);
        return scene;
    }
    // The table's cell is only a container; the row's content is the child with kCellTag. Null
    // means that the table has no cell for this row or that the cell has no such content.
    static PartsArenaRankingCell* cellAt(SceneArenaRanking* scene, int row) {
        engine::TableViewCell* cell = scene->getTableView()->cellAtIndex(row);
        return cell ? dynamic_cast<PartsArenaRankingCell*>(cell->getChildByTag(SceneArenaRanking::kCellTag)) : nullptr;
    }
};

TEST_F(ArenaRankingTest, TheNearListFirstByPointsThenTheTopListByItsTab) {
    BattleInfoResponse2 info;
    // The player's rank 11 is also that of "High", the row expected to be tinted.
    info.player.rank = 11;
    // Given with the lower points first, so "High" in row 0 shows that the screen sorts: 1200
    // comes before 900.
    info.rankingNear = {entry("Low", 900, 12, 3), entry("High", 1200, 11, 2)};
    info.rankingTop100 = {entry("Top", 2000, 1, 3), entry("Seventh", 1500, 7, 3), entry("Lost", 100, -1, 3)};
    ArinaManager::getInstance()->setBattleInfo(info);
    SceneArenaRanking* scene = open();
    ASSERT_NE(scene, nullptr);

    EXPECT_EQ(scene->getType(), SceneArenaRanking::RANKING_NEAR);
    EXPECT_FALSE(findNamed(scene, "label")->isVisible());
    PartsArenaRankingCell* first = cellAt(scene, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first, "BitmapFontLabel_1_0_0"), "High");
    EXPECT_EQ(textOf(first, "BitmapFontLabel_1_0"), "1200");
    // The player's own row is tinted; a party of two leaves the third place empty.
    EXPECT_EQ(first->getBackground()->getColor(), engine::Color3B(255, 155, 170));
    EXPECT_FALSE(first->getIcon(2)->isVisible());
    // The second member has index 1 and therefore level 10 + 1.
    EXPECT_EQ(textOf(first->getIcon(1), "_lblLevel"), "Lv:11");
    EXPECT_EQ(cellAt(scene, 1)->getBackground()->getColor(), engine::Color3B(255, 255, 255));

    // The tab of the list on show is disabled and the other one enabled, so after this tap the two
    // buttons have changed roles.
    ASSERT_TRUE(UiDriver::tapNode(findNamed(scene, "_btnTop100")));
    frames(2);
    EXPECT_EQ(scene->getType(), SceneArenaRanking::RANKING_TOP100);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(findNamed(scene, "_btnTop100"))->isEnabled());
    EXPECT_TRUE(dynamic_cast<engine::Button*>(findNamed(scene, "_btnNear"))->isEnabled());
    // All three entries stay, the one with rank -1 included. By points they are 2000, 1500 and
    // 100, which puts "Seventh" at index 1.
    ASSERT_EQ(scene->getShown().size(), 3u);
    EXPECT_EQ(scene->getShown()[1].user.name, "Seventh");
}

TEST_F(ArenaRankingTest, AnEmptyListShowsItsNotice) {
    // No battle information is set in this test, so it depends on ArinaManager starting with empty
    // lists.
    SceneArenaRanking* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(findNamed(scene, "label")->isVisible());
    EXPECT_EQ(textOf(scene, "label"), CommonText::get(SceneArenaRanking::kTextEmpty));
    EXPECT_EQ(scene->numberOfCellsInTableView(scene->getTableView()), 0);
}

TEST_F(ArenaRankingTest, TheArenaMissionsListTheArenaLadders) {
    // The match is recorded before the screen is built, and the first row then reads 1 of 1.
    ASSERT_TRUE(IDataTableRecordManager::getInstance()->updateRecord(1, MDataTableMissionManager::MISSION_TYPE_ARENA_BATTLE));
    SceneArenaMission* missions = SceneArenaMission::createFromLayout();
    ASSERT_NE(missions, nullptr);
    missions->show();
    frames(15);
    ASSERT_EQ(missions->getRows().size(), 2u);
    EXPECT_EQ(missions->getRows()[0].current, 1);
    EXPECT_EQ(missions->getRows()[0].target, 1);
}

}  // namespace
