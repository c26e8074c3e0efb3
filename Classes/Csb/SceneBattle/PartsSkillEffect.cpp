#include "Csb/SceneBattle/PartsSkillEffect.h"

#include "Common/GameAssert.h"
#include "Database/MDataManager/MDataTableSkillManager.h"

namespace {
const char* const kShow = "show/anime_1";
const char* const kFinishKey = "PartsSkillEffect.finish";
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

bool PartsSkillEffect::init() {
    return PartsSSPlayer::init();
}

void PartsSkillEffect::onEnter() {
    PartsSSPlayer::onEnter();
}

bool PartsSkillEffect::initEffect(int effectId, std::function<void()> callback) {
    callback_ = std::move(callback);
    const MData::Effect* effect = MDataTableSkillManager::getInstance()->getEffect(effectId);
    if (!effect) {
        GAME_ASSERT_REPORT();
        finishNextFrame();
        return false;
    }
    // Effects never swap pictures.
    if (!setSSPlayerId(effect->ssplayer_id, 0)) {
        finishNextFrame();
        return false;
    }
    player->setPlayEndCallback([this](ss::Player*) { finish(); });
    if (!player->play(kShow, 1, 0)) {
        GAME_ASSERT_REPORT();
        finishNextFrame();
        return false;
    }
    return true;
}

void PartsSkillEffect::finish() {
    // The callback may drop the last other reference to this node.
    engine::RefPtr<PartsSkillEffect> keepAlive(this);
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
    removeFromParent();
}

void PartsSkillEffect::finishNextFrame() {
    scheduleOnce([this](float) { finish(); }, 0.0f, kFinishKey);
}

void PartsSkillEffect::cleanup() {
    callback_ = nullptr;
    PartsSSPlayer::cleanup();
}
