/*
 * Holds what both capsule machines share: the draw call, the lever gesture, the swap from idle to
 * playing machine, the sounds and the way back to the battle. setGachaId runs the subclass's
 * doGacha, which shows the idle machine; a long enough downward drag then calls the subclass's
 * startGachaAnime once. While the layer is in the scene, the battle is marked as drawing and the
 * banner is hidden, and onExit undoes both.
 */
#include "Csb/SceneGacha/PartsGachaAnimeBase.h"

#include <vector>

#include "Common/AudioManager.h"
#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/PopupManager.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "SceneManager.h"
#include "Work/GachaSceneRules.h"
#include "engine/base/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutLoader.h"

namespace {
constexpr float kEffectVolume = 1.0f;
constexpr const char* kIdleMotion = "stay/anime_1";

// Keeps the bare pointer until the action runs, so file must live that long; the string constants
// passed here do.
engine::FiniteTimeAction* sound(const char* file) {
    return engine::CallFunc::create([file] { AudioManager::getInstance()->playEffect(file, kEffectVolume); });
}
}  // namespace

void PartsGachaAnimeBase::onEnter() {
    TapLayer::onEnter();
    AudioManager* audio = AudioManager::getInstance();
    for (const char* effect : {kCoinSound, kLeverSound, kAppearSound, kSparkleSound}) audio->preloadEffect(effect);
    audio->playBackgroundMusic(kMusic, true, kMusicVolume);
    NativeLauncher::setVisibleBanner(false);
    BattleManager::getInstance()->setIsGachaing(true);
    // Nothing beneath the machine may be touched while it stands.
    setEnabledSwallowTouches(true);
}

void PartsGachaAnimeBase::onExit() {
    BattleManager::getInstance()->setIsGachaing(false);
    NativeLauncher::setVisibleBanner(true);
    TapLayer::onExit();
}

bool PartsGachaAnimeBase::onTouchBeganEx(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 p = touch->getLocation();
    startX_ = p.x;
    startY_ = p.y;
    // A touch that begins after the pull is never followed as a drag.
    tracking_ = leverEnabled_;
    TapLayer::onTouchBeganEx(touch, event);
    // Claimed wherever it lands, so the battle beneath sees nothing.
    return true;
}

void PartsGachaAnimeBase::onTouchMovedEx(engine::Touch* touch, engine::Event* event) {
    TapLayer::onTouchMovedEx(touch, event);
    if (!tracking_ || !leverEnabled_) return;
    if (!GachaSceneRules::isLeverPulled(startX_, startY_, touch->getLocation().y)) return;
    // Cleared before the start, since the same drag sends more moves that would start the machine
    // again. Nothing sets it back, so each machine has one pull.
    leverEnabled_ = false;
    tracking_ = false;
    if (engine::Node* hint = getChildByName(kLeverHintName)) hint->setVisible(false);
    startGachaAnime();
}

bool PartsGachaAnimeBase::setGachaId(int rarity) {
    const bool stored = doGacha(rarity);
    // Sent whether or not the draw was stored, so listeners must not take it as a success.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventReload);
    return stored;
}

PartsSSPlayer* PartsGachaAnimeBase::getMachine() const {
    return dynamic_cast<PartsSSPlayer*>(getChildByTag(kMachineTag));
}

void PartsGachaAnimeBase::showIdleMachine(int ssplayerId) {
    PartsSSPlayer* machine = PartsSSPlayer::create();
    if (!machine || !machine->setSSPlayerId(ssplayerId, 0)) {
        GAME_ASSERT_REPORT();
        return;
    }
    machine->setPosition(kMachineX, kMachineY);
    // The tag is how getMachine, and so startMachine, finds this player later.
    addChild(machine, 0, kMachineTag);
    machine->getPlayer()->play(kIdleMotion, 0);
}

// The idle frame is read before the old player is removed, and the new motion begins there: idle
// at frame 37 goes on at frame 37, without a jump. When null is returned the idle machine is
// already gone, and the callers go straight to the result.
PartsSSPlayer* PartsGachaAnimeBase::startMachine(int ssplayerId, const std::string& motion) {
    int frame = 0;
    if (PartsSSPlayer* idle = getMachine()) {
        if (idle->getPlayer()) frame = idle->getPlayer()->getFrameNo();
        idle->removeFromParent();
    }
    PartsSSPlayer* machine = PartsSSPlayer::create();
    if (!machine || !machine->setSSPlayerId(ssplayerId, 0)) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    machine->setPosition(kMachineX, kMachineY);
    addChild(machine, 0, kMachineTag);
    if (!machine->getPlayer()->play(motion, 1, frame)) GAME_ASSERT_REPORT();
    return machine;
}

// The delays add up from the pull: coin at 0 s, lever at 0.6 s, and with the reveal the appearance
// at 4.4 s and the sparkle at 6.4 s. They run apart from the machine's animation, so a change to
// its length needs new delays here.
void PartsGachaAnimeBase::playLeverSounds(bool withReveal) {
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(sound(kCoinSound));
    steps.push_back(engine::DelayTime::create(kCoinToLever));
    steps.push_back(sound(kLeverSound));
    if (withReveal) {
        steps.push_back(engine::DelayTime::create(kLeverToAppear));
        steps.push_back(sound(kAppearSound));
        steps.push_back(engine::DelayTime::create(kAppearToSparkle));
        steps.push_back(sound(kSparkleSound));
    }
    runAction(engine::Sequence::create(steps));
}

void PartsGachaAnimeBase::startLeverHint(const char* layoutFile) {
    // A layout without the arrow needs no timeline, so this is no error.
    if (!getChildByName(kLeverHintName)) return;
    engine::ActionTimeline* bobbing = engine::LayoutLoader::getInstance()->createTimeline(layoutFile);
    if (!bobbing) {
        GAME_ASSERT_REPORT();
        return;
    }
    runAction(bobbing);
    // Loops from frame 0. The pull only hides the arrow; it does not stop this timeline.
    bobbing->gotoFrameAndPlay(0, true);
}

// Static, so that tap callbacks can use it without holding a machine. The flag is set before the
// scene change so that the new battle scene can find it.
void PartsGachaAnimeBase::returnToBattle() {
    SceneManager* scenes = SceneManager::getInstance();
    scenes->returnToGacha = true;
    // The popups over the old hub go with it.
    PopupManager::getInstance()->clear();
    scenes->changeScene(SceneManager::SCENE_BATTLE);
}

void PartsGachaAnimeBase::addToRunningScene(engine::Node* layer, int zOrder) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!layer || !scene) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Only x is set, (852 - 640) / 2 = 106; y stays as the layer had it.
    layer->setPositionX(kLayerX);
    scene->addChild(layer, zOrder);
}
