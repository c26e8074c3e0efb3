/*
 * Turns a master character id into an animated figure and maps its actions to motion names.
 * initCharacter must load the animation before an action can play, because the actions report and
 * return false while there is no player. Both action methods end in start, which decides between
 * one play and an endless loop.
 */
#include "Csb/Common/PartsCharacter.h"

#include "Common/GameAssert.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Library/SSPlayer/ResourceManager.h"

namespace {
const char* const kStay = "stay/anime_1";
const char* const kAttack = "attack/anime_1";
const char* const kAttack2 = "attack_2/anime_1";
// The tap attack skips the wind-up: it starts this far into the attack motion.
constexpr int kTapAttackSkipDivisor = 3;
}  // namespace

PartsCharacter* PartsCharacter::create() {
    auto* p = new PartsCharacter();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool PartsCharacter::init() {
    return PartsSSPlayer::init();
}

// The master row supplies the animation id and the change-parts id; success needs both the lookup
// and setSSPlayerId to succeed.
bool PartsCharacter::initCharacter(int mCharacterId) {
    MData::Character character;
    if (!MDataTableCharacterManager::getInstance()->selectCharacter(mCharacterId, &character)) {
        GAME_ASSERT_REPORT();
        return false;
    }
    return setSSPlayerId(character.ssplayer_id, character.change_parts_id);
}

std::string PartsCharacter::getAnimeName(ACTION_TYPE action) {
    switch (action) {
        case ATTACK:
            return kAttack;
        case ATTACK_2:
            return kAttack2;
        case STAY:
        default:
            return kStay;
    }
}

bool PartsCharacter::doAction(ACTION_TYPE action, ActionCallback callback) {
    if (!player) {
        GAME_ASSERT_REPORT();
        return false;
    }
    return start(getAnimeName(action), 0, std::move(callback));
}

bool PartsCharacter::doActionAtk(ActionCallback callback) {
    if (!player) {
        GAME_ASSERT_REPORT();
        return false;
    }
    const int frames = ss::ResourceManager::getInstance()->getMaxFrame(dataKey, kAttack);
    // Integer division: a motion of 40 frames starts at frame 13, one of fewer than 3 frames at
    // frame 0.
    return start(kAttack, frames / kTapAttackSkipDivisor, std::move(callback));
}

bool PartsCharacter::start(const std::string& motion, int startFrame, ActionCallback callback) {
    // The callback doubles as the loop switch: play count 1 when there is one, 0 for endless when
    // not.
    const bool once = static_cast<bool>(callback);
    if (once) player->setPlayEndCallback(std::move(callback));
    return player->play(motion, once ? 1 : 0, startFrame);
}

void PartsCharacter::onFinishedPrepare() {
    // No callback is passed, so the standing motion loops until another action replaces it.
    doAction(STAY);
}
