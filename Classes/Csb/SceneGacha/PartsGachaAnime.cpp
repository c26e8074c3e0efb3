/*
 * Plays the single draw. doGacha stores the draw and keeps the character and its rarity, then
 * shows the idle machine; the lever pull calls startGachaAnime, whose motion depends on that
 * rarity, and the end of the motion brings the reveal. A tap on the finished reveal returns to the
 * battle.
 */
#include "Csb/SceneGacha/PartsGachaAnime.h"

#include "Common/GameAssert.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneGacha/PartsGachaAnimeReader.h"
#include "Csb/SceneGacha/PartsGachaResultAnime.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Work/GachaSceneRules.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/LayoutLoader.h"

PartsGachaAnime* PartsGachaAnime::create() {
    auto* a = new PartsGachaAnime();
    if (!a->init()) {
        a->release();
        return nullptr;
    }
    a->autorelease();
    return a;
}

PartsGachaAnime* PartsGachaAnime::createFromLayout() {
    PartsGachaAnimeReader::registerReader();
    auto* machine = dynamic_cast<PartsGachaAnime*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (machine) machine->startLeverHint(kLayoutFile);
    return machine;
}

// Returns false before anything is shown when the draw fails. Once it is stored the answer is
// true, even if the character cannot be read back.
bool PartsGachaAnime::doGacha(int rarity) {
    WorkGacha work;
    if (!work.doGachaFromGachaId(&iCharacterId_, WorkGacha::kGachaPrice[WorkGacha::kGachaTypeSingle], rarity))
        return false;
    IDataTableCharacter::Character stored;
    MData::Character master;
    // The second lookup needs the master id filled in by the first, so the order matters. If
    // either fails, mCharacterId_ and rarity_ keep their earlier values, 0 on a new machine.
    if (!IDataTableCharacterManager::getInstance()->selectCharacter(iCharacterId_, &stored) ||
        !MDataTableCharacterManager::getInstance()->selectCharacter(stored.m_character_id, &master)) {
        // The draw is stored: the machine still shows, with what can be read.
        GAME_ASSERT_REPORT();
    } else {
        mCharacterId_ = master.id;
        rarity_ = master.rarity;
    }
    showIdleMachine(kMachineAnimation);
    // Tests the rarity asked for, not the one drawn: a 4 that comes up by the odds does not use up
    // the bonus.
    if (rarity == kBonusRarity) {
        UserDefaultCipher::setIntValue(SettingsKeys::kFirstDrawBonus, SettingsKeys::kFirstDrawTaken);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventFinishGachaReload);
    }
    return true;
}

void PartsGachaAnime::startGachaAnime() {
    playLeverSounds(true);
    PartsSSPlayer* machine = startMachine(kMachineAnimation, GachaSceneRules::machineMotion(rarity_));
    if (!machine) {
        showResult();
        return;
    }
    machine->setEndCallback([this](PartsSSPlayer*) { showResult(); });
}

void PartsGachaAnime::showResult() {
    // One machine shows one reveal, however often this is reached.
    if (result_) return;
    result_ = PartsGachaResultAnime::createForRarity(rarity_);
    if (!result_) {
        // Without its reveal the player can still leave: a tap on the machine goes back.
        tapCallback = [] { PartsGachaAnimeBase::returnToBattle(); };
        return;
    }
    // Beside the machine the reveal copies its position and lies one z-order above it; without a
    // parent it goes on the running scene at 1001.
    if (getParent()) {
        result_->setPosition(getPosition());
        getParent()->addChild(result_, getLocalZOrder() + 1);
    } else {
        addToRunningScene(result_, kLayerZOrder + 1);
    }
    result_->initCharacter(mCharacterId_);
    result_->startAnimation(GachaSceneRules::resultLayoutName(rarity_), [](PartsGachaResultAnime* shown) {
        // Set at the timeline's last frame, so a tap during the fade does not leave.
        shown->tapCallback = [] { PartsGachaAnimeBase::returnToBattle(); };
    });
}
