#pragma once

#include "App/BotCounts.h"
#include "App/BotPlan.h"

#include <vector>

class PartsTrashSkillSelect;
class SceneStrengthen;

// The bot's visits to the character screens, through touches only: it makes the strongest
// member the leader, swaps a stronger bench character in, and spends coins on levels.
class BotGrowth {
public:
    // Between two visits the bot plays the hub.
    static constexpr long kVisitSteps = 900;
    // A visit that gets nowhere gives up after this many actions.
    static constexpr int kVisitActions = 40;

    // One action when a visit is due or under way; false leaves the step to the hub play.
    bool act(long step);
    const BotCounts& counts() const { return counts_; }

    // What the bot's rules see of a stored character.
    static BotPlan::Member memberOf(int iCharacterId);
    // The discard list on top: forgets one more skill, or decides once few enough are left.
    // False when it cannot act.
    static bool chooseDiscards(PartsTrashSkillSelect* discard);

private:
    enum class Goal { None, Leader, Party, LevelUp };

    bool startVisit(long step);
    bool inPartyScreen();
    // Drags the party list when the member to swap out is scrolled out of view.
    bool scrollToMember(SceneStrengthen* party, std::vector<BotPlan::Member> members,
                        const std::vector<BotPlan::Member>& bench);
    bool inBox();
    bool inPowerUp();
    bool inDiscardList();
    bool closeTop();
    std::vector<BotPlan::Member> partyMembers() const;
    std::vector<BotPlan::Member> benchMembers() const;

    Goal goal_ = Goal::None;
    long nextVisit_ = 0;
    int actions_ = 0;
    int swapOut_ = 0;
    int swapIn_ = 0;
    // Drags of the grid on show in this visit, to reach an icon below the rows in view.
    int gridScrolls_ = 0;
    int levelTarget_ = 0;
    bool preferLevelUp_ = true;
    BotCounts counts_;
};
