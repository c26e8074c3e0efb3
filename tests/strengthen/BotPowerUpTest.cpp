// The bot on Power Up's sell and synthesis pages, through touches over the running hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Bot.h"
#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Work/WorkCommon.h"
#include "Work/WorkGacha.h"
#include "engine/platform/UserDefault.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/QuestHub.h"

namespace {

class BotPowerUpTest : public QuestHubFixture {
protected:
    // Plays with the bot until done says so or the simulated minutes run out.
    template <typename Done>
    void play(Bot& bot, double minutes, Done done) {
        for (long step = 0; step < static_cast<long>(minutes * 60 * 30) && !done(); ++step) {
            bot.onStep(step);
            stage_->frames(1);
        }
    }
    static int count(const std::string& where) {
        return queryInt("SELECT COUNT(*) FROM i_character WHERE " + where, 1);
    }
};

TEST_F(BotPowerUpTest, ACrowdedBoxLosesItsWeakBenchAndACopyIsFusedIntoItsKind) {
    // Four rarity-4 members beside the first character; 72 weaker characters on the bench, copies
    // of party kinds among them, crowd the 100 places.
    std::string rows = "(39, 10, 2, 0), (40, 10, 3, 0), (41, 10, 4, 0), (42, 10, 5, 0)";
    for (int i = 0; i < 70; ++i) rows += ", (" + std::to_string(2 + i % 8) + ", 3, 0, 0)";
    rows += ", (1, 1, 0, 0), (1, 2, 0, 0)";
    execUser("INSERT INTO i_character (m_character_id, level, character_order, limit_up) VALUES " + rows);
    ASSERT_GT(WorkCommon::getBoxCount(), static_cast<int>(WorkCommon::getBoxCapacity() * 0.75));
    ASSERT_NE(enterHub(), nullptr);

    Bot bot;
    play(bot, 20.0, [&] { return bot.counts().sales > 0 && bot.counts().syntheses > 0; });
    EXPECT_GT(bot.counts().sales, 0);
    EXPECT_LE(WorkCommon::getBoxCount(), static_cast<int>(WorkCommon::getBoxCapacity() * 0.75));
    EXPECT_EQ(count("character_order > 0"), 5) << "only the bench is sold";
    EXPECT_GT(bot.counts().syntheses, 0);
    EXPECT_GE(count("character_order > 0 AND limit_up > 0"), 1) << "fused into a member of its kind";
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

}  // namespace
