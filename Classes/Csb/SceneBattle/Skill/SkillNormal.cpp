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
    for (const std::shared_ptr<SkillDetailSet>& detail : details) detail->doneCallback = nullptr;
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
    auto self = shared_from_this();
    PartsCharacter* sprite = user->getDisplay().getCharacter();
    const bool acting = sprite && sprite->doAction(PartsCharacter::ATTACK, [self](ss::Player* player) {
        // The player keeps its end callback; dropping it lets this use go.
        std::shared_ptr<SkillNormal> use = self;
        player->setPlayEndCallback(nullptr);
        if (PartsCharacter* figure = use->user->getDisplay().getCharacter()) figure->doAction(PartsCharacter::STAY);
        use->callback();
    });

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
