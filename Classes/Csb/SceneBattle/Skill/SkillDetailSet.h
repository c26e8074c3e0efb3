#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace MData {
struct Skill;
struct SkillDetail;
struct SkillDetailSet;
}  // namespace MData
namespace engine {
class Node;
}
class PartsBattleObject;

// One effect row of a skill in action: the row's columns, its user, the detail it applies and
// the skill row in use. run() picks the targets, plays the effect animations and applies the
// effect; each effect kind applies itself to one target in invoke(). Continuations of the
// animations hold the row alive, so it must be owned by a shared pointer while it runs.
class SkillDetailSet : public std::enable_shared_from_this<SkillDetailSet> {
public:
    using Callback = std::function<void()>;

    // target column
    static constexpr int kTargetSelf = 0;
    static constexpr int kTargetEnemy = 1;
    static constexpr int kTargetEnemyAll = 2;
    static constexpr int kTargetParty = 3;
    static constexpr int kTargetPartyAll = 4;
    // timing column: the effect lands when its animation ends
    static constexpr int kTimingOnEnd = 1;
    // m_effect.position
    static constexpr int kPositionMiddle = 0;
    static constexpr int kPositionTop = 1;
    static constexpr int kPositionFeet = 2;
    static constexpr int kPositionScreen = 3;
    // Where a screen effect stands in the battle.
    static constexpr float kScreenEffectX = 426.0f;
    static constexpr float kScreenEffectY = 0.0f;

    virtual ~SkillDetailSet() = default;
    virtual void run(Callback doneCallback, const MData::Skill* skill);
    virtual void invoke(PartsBattleObject* target) = 0;

    // One animation of the row has ended; the last one reports back.
    void callback();
    // The battle is running (or waiting for a blocking action) and the user is alive.
    bool isRunOK() const;
    void invokeFirst(PartsBattleObject* target) { invoke(target); }
    // Places an effect animation on the target by the effect's position.
    void addEffect(int effectId, PartsBattleObject* target, engine::Node* node);

    // Ready to run again, as when it was made, for `user`.
    void restart(PartsBattleObject* user);

    // Takes the effect row's and the detail row's columns.
    void setRow(const MData::SkillDetailSet& row);
    void setDetail(const MData::SkillDetail& detail);

    // m_skill_detail_set
    int id = 0;
    int m_skill_id = 0;
    int m_skill_detail_id = 0;
    int rate = 0;
    int m_effect_id = 0;
    int target = 0;
    int timing = 0;

    PartsBattleObject* user = nullptr;
    bool isTap = false;
    Callback doneCallback;

    // m_skill_detail
    int detailId = 0;
    std::string name;
    std::string log_text;
    int type = 0;
    int value = 0;
    int value2 = 0;
    int duration = 0;

    int skillId = 0;
    int pendingCount = 0;
    const MData::Skill* skill = nullptr;
    int level = 1;

private:
    void collectTargets(std::vector<PartsBattleObject*>& out);
    void runScreenEffect(const std::vector<PartsBattleObject*>& targets);
    void runTargetEffect(PartsBattleObject* on);
    // A target that reflects the skill sends it back to the user.
    void applyWithReflect(PartsBattleObject* on);
    void reportBack();
};
