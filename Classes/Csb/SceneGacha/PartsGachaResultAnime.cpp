/*
 * Shows one drawn character over the machine. The caller creates the layout for the rarity, then
 * calls initCharacter for name and figure, then startAnimation for the fade. finished_ links the
 * timeline to the touch: until the last frame has been reached, a tap does nothing.
 */
#include "Csb/SceneGacha/PartsGachaResultAnime.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsCharacter.h"
#include "Csb/SceneGacha/PartsGachaResultAnimeReader.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Work/GachaSceneRules.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

namespace {
// Marks the reveal's timeline, so that a restart stops that action and leaves others on the node
// running.
constexpr int kTimelineTag = 0x6ac4;
}

PartsGachaResultAnime* PartsGachaResultAnime::create() {
    auto* r = new PartsGachaResultAnime();
    if (!r->init()) {
        r->release();
        return nullptr;
    }
    r->autorelease();
    return r;
}

PartsGachaResultAnime* PartsGachaResultAnime::createForRarity(int rarity) {
    PartsGachaResultAnimeReader::registerReader();
    const std::string file = GachaSceneRules::resultLayoutName(rarity) + ".csb";
    auto* result = dynamic_cast<PartsGachaResultAnime*>(engine::LayoutLoader::getInstance()->createNode(file));
    if (!result) GAME_ASSERT_REPORT();
    return result;
}

void PartsGachaResultAnime::onAssignMemberVariable() {
    monsterImage_ = getChildByName("monster_image");
    // The figure's anchor is a child of the picture, so it is looked up there and not on the root.
    pos_ = monsterImage_ ? monsterImage_->getChildByName("pos") : nullptr;
    monsterName_ = dynamic_cast<engine::Label*>(getChildByName("monster_name"));
    if (!monsterImage_ || !pos_ || !monsterName_) GAME_ASSERT_REPORT();
}

void PartsGachaResultAnime::onEnter() {
    TapLayer::onEnter();
    // It covers the machine: touches stop here.
    setEnabledSwallowTouches(true);
}

void PartsGachaResultAnime::initCharacter(int mCharacterId) {
    const MData::Character* master = MDataTableCharacterManager::getInstance()->getCharacter(mCharacterId);
    if (!master) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Set before the figure is tried, so the name shows even when the figure cannot.
    if (monsterName_) monsterName_->setString(master->name);
    if (!pos_) return;
    if (character_) character_->removeFromParent();
    character_ = PartsCharacter::create();
    if (!character_ || !character_->initCharacter(mCharacterId)) {
        // Forgets the failed figure, so followImageOpacity and getCharacter do not meet one that
        // was never attached.
        character_ = nullptr;
        return;
    }
    pos_->addChild(character_);
    // Takes over the picture's opacity now, before the timeline sends its first frame event.
    followImageOpacity();
}

void PartsGachaResultAnime::followImageOpacity() {
    if (character_ && character_->getPlayer() && monsterImage_)
        character_->getPlayer()->setAlpha(monsterImage_->getOpacity());
}

// name comes without its extension. If the timeline cannot load, the reveal counts as finished and
// the callback runs at once, so the caller can still set its tap callback and the player is not
// stuck.
void PartsGachaResultAnime::startAnimation(const std::string& name, EndCallback callback) {
    engine::ActionTimeline* timeline = engine::LayoutLoader::getInstance()->createTimeline(name + ".csb");
    if (!timeline) {
        GAME_ASSERT_REPORT();
        finished_ = true;
        if (callback) callback(this);
        return;
    }
    stopAllActionsByTag(kTimelineTag);
    finished_ = false;
    timeline->setTag(kTimelineTag);
    // The figure is drawn by the animation kit, not by the picture the timeline fades.
    timeline->setFrameEventCallFunc([this](const std::string&, int) { followImageOpacity(); });
    // Takes the final opacity, then sets finished_ before the callback, which may rely on taps
    // being accepted.
    timeline->setLastFrameCallFunc([this, callback] {
        followImageOpacity();
        finished_ = true;
        if (callback) callback(this);
    });
    runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

void PartsGachaResultAnime::onTouchEnded() {
    // The callback may remove this node, so nothing here should use the object after it.
    if (finished_ && tapCallback) tapCallback();
}
