#include "Csb/SceneBattle/Skill/SkillNormal.h"

#include <utility>

#include "Common/GameAssert.h"
#include "Common/Random.h"
#include "Csb/Common/PartsCharacter.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Csb/SceneBattle/Skill/SkillDetailSet.h"
#include "Csb/SceneBattle/Skill/SkillDetailSetFactory.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "Work/WorkCommonBattle.h"
#include "engine/base/RecyclingAllocator.h"

namespace {

// More uses than a fight has skills in play, so that each keeps its rows.
constexpr size_t kMostWaiting = 32;

// Uses whose last holder let go, the oldest first. They hold no node, so they may outlive the
// engine.
std::vector<SkillNormal*>& waiting() {
    static auto* uses = new std::vector<SkillNormal*>();
    return *uses;
}

}  // namespace

SkillNormal::SkillNormal(int id, int skillLevel, PartsBattleObject* object, bool announce)
    : skillId(id), level(skillLevel), user(object) {
    isBlocking = announce;
    const std::vector<MData::SkillDetailSet> rows = MDataTableSkillManager::getInstance()->getSkillDetailSet(id);
    details.reserve(rows.size());
    for (const MData::SkillDetailSet& row : rows) {
        if (auto detail = SkillDetailSetFactory::createSkillDetail(id, skillLevel, &row, object))
            details.push_back(std::move(detail));
    }
}

SkillNormal::~SkillNormal() {
    silenceRows();
}

void SkillNormal::silenceRows() {
    // A row that outlives the use (its effect still playing) must not report to it.
    for (const std::shared_ptr<SkillDetailSet>& detail : details) detail->doneCallback = nullptr;
}

std::shared_ptr<SkillNormal> SkillNormal::use(int id, int skillLevel, PartsBattleObject* object, bool announce) {
    SkillNormal* kept = takeWaiting(id, skillLevel);
    if (kept)
        kept->restart(object, announce);
    else
        kept = new SkillNormal(id, skillLevel, object, announce);
    return std::shared_ptr<SkillNormal>(kept, Recycle(), engine::RecyclingAllocator<SkillNormal>());
}

SkillNormal* SkillNormal::takeWaiting(int id, int skillLevel) {
    std::vector<SkillNormal*>& uses = waiting();
    for (size_t i = uses.size(); i-- > 0;) {
        SkillNormal* kept = uses[i];
        if (kept->skillId != id || kept->level != skillLevel) continue;
        // A row still held by its effect belongs to the use that ran it.
        bool rowsFree = true;
        for (const std::shared_ptr<SkillDetailSet>& detail : kept->details) rowsFree = rowsFree && detail.use_count() == 1;
        if (!rowsFree) continue;
        uses.erase(uses.begin() + static_cast<long>(i));
        return kept;
    }
    return nullptr;
}

void SkillNormal::restart(PartsBattleObject* object, bool announce) {
    user = object;
    for (const std::shared_ptr<SkillDetailSet>& detail : details) detail->restart(object);
    isBlocking = announce;
    isFinished = false;
    isStarted = false;
    isReturning = false;
    pendingCount = 0;
}

void SkillNormal::Recycle::operator()(SkillNormal* use) const {
    use->silenceRows();
    use->doneCallback = nullptr;
    // Let go of last: the user may go with it.
    engine::RefPtr<PartsBattleObject> leaving = std::move(use->user);
    std::vector<SkillNormal*>& uses = waiting();
    if (uses.size() >= kMostWaiting) {
        delete uses.front();
        uses.erase(uses.begin());
    }
    uses.push_back(use);
}

void SkillNormal::run(std::function<void()> done) {
    doneCallback = std::move(done);
    isStarted = true;
    user->frontPosition([this] { onSteppedForward(); }, shared_from_this());
}

bool SkillNormal::rollHit(const MData::Skill& row) const {
    const long roll = Random::lrand48() % 100;
    return WorkCommonBattle::isHit(row.hit_rate, user->getBuffRate(SKILL_DETAIL_TYPE::HIT), roll);
}

void SkillNormal::onSteppedForward() {
    const MData::Skill* row = MDataTableSkillManager::getInstance()->getSkill(skillId);
    BattleBase* battle = PartsBattleObject::getBattle();
    if (row && isBlocking && skillId != kNormalAttackSkillId && battle) battle->setLogText(row->name, true);

    pendingCount = 1;  // the attack action
    // The user holds this use until the attack ends or another replaces it.
    const bool acting = user->playAttack(
        [this] {
            if (PartsCharacter* figure = user->getDisplay().getCharacter()) figure->doAction(PartsCharacter::STAY);
            callback();
        },
        shared_from_this());

    if (!row) {
        GAME_ASSERT_REPORT();
    } else if (!rollHit(*row)) {
        BattleObjectDisplay::showText(user.get(), kMissText, BattleObjectDisplay::kWhite, kMissScale,
                                      user->getSpriteHeight());
    } else {
        user->lockTarget();
        // The rows belong to this skill: a strong hold from them would keep it, and its user,
        // alive for ever when the battle ends before they report. A row that outlives the
        // skill (its effect still playing) is silenced by the destructor instead.
        for (const std::shared_ptr<SkillDetailSet>& detail : details) {
            pendingCount += 1;
            detail->run([this] { callback(); }, row);
        }
        user->resetTarget();
    }
    // Without an attack animation the action ends as soon as it began.
    if (!acting) callback();
}

void SkillNormal::callback() {
    pendingCount -= 1;
    if (isFinished || isReturning || pendingCount >= 1) return;
    isReturning = true;
    user->backPosition(
        [this] {
            isFinished = true;
            if (isBlocking && doneCallback) doneCallback();
        },
        shared_from_this());
}
