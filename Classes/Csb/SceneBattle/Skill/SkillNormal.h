#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Csb/SceneBattle/Skill/Skill.h"
#include "engine/base/RefPtr.h"

namespace MData {
struct Skill;
}
class PartsBattleObject;
class SkillDetailSet;

// One skill use as a script over frames: step forward, attack action, one hit roll, every
// effect row in turn, and the step back once the attack and all rows have ended. Owned by a
// shared pointer (the controller's queue); its continuations hold it until they have run.
// A use made by use() is kept when its last holder lets go and serves a later use of the same
// skill, rows and all: every turn of a fight uses a skill.
class SkillNormal : public Skill, public std::enable_shared_from_this<SkillNormal> {
public:
    // The normal attack: never announced in the log bar.
    static constexpr int kNormalAttackSkillId = 1;
    static constexpr float kMissScale = 0.8f;
    static constexpr const char* kMissText = "miss";

    // The effect rows are built here; `announce` is replaced by the controller on start.
    SkillNormal(int skillId, int level, PartsBattleObject* user, bool announce);
    ~SkillNormal() override;

    // A use as the constructor makes it; a kept one of that skill and level when there is one.
    static std::shared_ptr<SkillNormal> use(int skillId, int level, PartsBattleObject* user, bool announce);

    void run(std::function<void()> doneCallback) override;
    // One part of the use (the attack action or a row) has ended.
    void callback();

    int skillId = 0;
    int level = 0;
    engine::RefPtr<PartsBattleObject> user;  // held: a swapped-out member may leave mid-use
    std::vector<std::shared_ptr<SkillDetailSet>> details;
    int pendingCount = 0;
    std::function<void()> doneCallback;

private:
    struct Recycle {
        void operator()(SkillNormal* use) const;
    };
    static SkillNormal* takeWaiting(int skillId, int level);
    // What a use that starts again has: its user, and every flag and count as new.
    void restart(PartsBattleObject* user, bool announce);
    // What ending a use does to its rows, without ending the object.
    void silenceRows();
    void onSteppedForward();
    bool rollHit(const MData::Skill& row) const;
};
