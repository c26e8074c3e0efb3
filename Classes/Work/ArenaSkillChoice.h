#pragma once

#include <functional>
#include <vector>

// How an arena opponent picks its skill each turn, as a rule over slot indices: -1 stands for
// the normal attack. The random picks are callables so that the draws happen in the order the
// object makes them.
class ArenaSkillChoice {
public:
    static constexpr int kNormal = -1;
    // A roll of 100 above this tries a skill.
    static constexpr long kSkillRoll = 50;
    // A member at or below this share of its HP is healed.
    static constexpr float kHealShare = 0.5f;

    using Pick = std::function<int()>;

    struct Turn {
        long roll = 0;  // lrand48(), taken first
        bool hasSkills = false;
        Pick healPick;    // a heal slot, or kNormal
        Pick randomPick;  // any usable non-heal slot, or kNormal
        Pick attackPick;  // a usable attack slot, or kNormal
        // HP / maximum HP of the opponent's own side, in list order, the dead included.
        std::vector<float> sideHpShares;
        std::function<int(int slot)> categoryOf;  // of a slot; not asked for kNormal
    };

    // Guard and the two magic categories.
    static bool isSupport(int category);
    // The slot to use. lastWasSupport is read and then set to whether the first choice (before
    // a support-after-support was replaced) was a support skill.
    static int choose(const Turn& turn, bool* lastWasSupport);
};
