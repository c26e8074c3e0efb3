#include "Csb/SceneBattle/PartsSkillEffect.h"

#include <vector>

#include "Common/GameAssert.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "engine/base/RefPtr.h"

namespace {
const char* const kShow = "show/anime_1";
const char* const kFinishKey = "PartsSkillEffect.finish";

// More effects than a busy fight has playing at once, for each animation it shows: a row on
// every enemy plays one per target.
constexpr size_t kMostWaiting = 64;

// Effects whose play has ended, the oldest first: every skill use and hit shows some, and
// loading an animation is most of what a skill use would allocate, so each waits for its own.
// Never destroyed: effects must not outlive the engine.
std::vector<engine::RefPtr<PartsSkillEffect>>& waiting() {
    static auto* effects = new std::vector<engine::RefPtr<PartsSkillEffect>>();
    return *effects;
}

}  // namespace

PartsSkillEffect* PartsSkillEffect::create() {
    auto* p = new PartsSkillEffect();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsSkillEffect* PartsSkillEffect::takeWaiting(int ssplayerId) {
    std::vector<engine::RefPtr<PartsSkillEffect>>& effects = waiting();
    size_t pick = effects.size();
    for (size_t i = effects.size(); i-- > 0;) {
        if (effects[i]->shownAnimation_ == ssplayerId) {
            pick = i;
            break;
        }
    }
    if (pick == effects.size()) return nullptr;
    PartsSkillEffect* effect = effects[pick].get();
    // Handed out as a new one would be: held once, by the autorelease pool.
    effect->retain();
    effect->autorelease();
    effects.erase(effects.begin() + static_cast<long>(pick));
    effect->setScale(1.0f);
    effect->setPosition(0.0f, 0.0f);
    // Its update goes to the end of the frame's order, where a new effect's would be.
    if (effect->player) effect->player->scheduleUpdate();
    return effect;
}

PartsSkillEffect* PartsSkillEffect::createEffect(int effectId, std::function<void()> callback,
                                                 std::shared_ptr<void> owner) {
    const MData::Effect* row = MDataTableSkillManager::getInstance()->getEffect(effectId);
    PartsSkillEffect* effect = takeWaiting(row ? row->ssplayer_id : 0);
    if (!effect) effect = create();
    if (!effect) return nullptr;
    effect->owner_ = std::move(owner);
    effect->initEffect(effectId, std::move(callback));
    return effect;
}

PartsSkillEffect* PartsSkillEffect::createAnimation(int ssplayerId, std::function<void()> callback,
                                                    std::shared_ptr<void> owner) {
    PartsSkillEffect* effect = takeWaiting(ssplayerId);
    if (!effect) effect = create();
    if (!effect) return nullptr;
    effect->owner_ = std::move(owner);
    effect->initAnimation(ssplayerId, std::move(callback));
    return effect;
}

void PartsSkillEffect::removeAllWaiting() {
    waiting().clear();
}

bool PartsSkillEffect::init() {
    return PartsSSPlayer::init();
}

void PartsSkillEffect::onEnter() {
    PartsSSPlayer::onEnter();
}

bool PartsSkillEffect::initEffect(int effectId, std::function<void()> callback) {
    const MData::Effect* effect = MDataTableSkillManager::getInstance()->getEffect(effectId);
    if (!effect) {
        callback_ = std::move(callback);
        GAME_ASSERT_REPORT();
        finishNextFrame();
        return false;
    }
    return initAnimation(effect->ssplayer_id, std::move(callback));
}

bool PartsSkillEffect::initAnimation(int ssplayerId, std::function<void()> callback) {
    callback_ = std::move(callback);
    // Effects never swap pictures. One that last showed this animation still holds it.
    if (!player || shownAnimation_ != ssplayerId) {
        shownAnimation_ = 0;
        if (!setSSPlayerId(ssplayerId, 0)) {
            finishNextFrame();
            return false;
        }
        shownAnimation_ = ssplayerId;
    }
    player->setPlayEndCallback([this](ss::Player*) { finish(); });
    if (!player->play(kShow, 1, 0)) {
        GAME_ASSERT_REPORT();
        finishNextFrame();
        return false;
    }
    reusable_ = true;
    return true;
}

void PartsSkillEffect::finish() {
    // The callback may drop the last other reference to this node.
    engine::RefPtr<PartsSkillEffect> keepAlive(this);
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
    owner_ = nullptr;
    if (!reusable_) {
        removeFromParent();
        return;
    }
    // The one that waited longest makes room: the animations in play change with the enemies.
    if (waiting().size() >= kMostWaiting) waiting().erase(waiting().begin());
    // Kept as it is, its player and its update, for the next effect.
    reusable_ = false;
    removeFromParent(false);
    waiting().emplace_back(this);
}

void PartsSkillEffect::finishNextFrame() {
    reusable_ = false;
    scheduleOnce([this](float) { finish(); }, 0.0f, kFinishKey);
}

void PartsSkillEffect::cleanup() {
    callback_ = nullptr;
    owner_ = nullptr;
    reusable_ = false;
    PartsSSPlayer::cleanup();
}
