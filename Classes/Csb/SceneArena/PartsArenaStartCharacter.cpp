/*
 * Builds one party member for the match intro. createFromLayout() makes the node and its parts are
 * found by name; setCharacterData() then looks the master character up, fills in the texts and
 * element, and hangs a looping animation on "_posAnime".
 */
#include "Csb/SceneArena/PartsArenaStartCharacter.h"

#include <string>

#include "Common/GameAssert.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneArena/PartsArenaStartCharacterReader.h"
#include "Csb/SceneBattle/PartsElementIcon.h"
#include "Csb/SceneBattle/PartsElementIconReader.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

PartsArenaStartCharacter* PartsArenaStartCharacter::create() {
    auto* node = new PartsArenaStartCharacter();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

PartsArenaStartCharacter* PartsArenaStartCharacter::createFromLayout() {
    // The loader can build this class only once its reader is registered.
    PartsArenaStartCharacterReader::registerReader();
    return dynamic_cast<PartsArenaStartCharacter*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsArenaStartCharacter::onRegisterCustomClass() { PartsElementIconReader::registerReader(); }

void PartsArenaStartCharacter::onAssignMemberVariable() {
    lblName_ = dynamic_cast<engine::Label*>(getChildByName("_lblName"));
    lblLevel_ = dynamic_cast<engine::Label*>(getChildByName("_lblLevel"));
    element_ = dynamic_cast<PartsElementIcon*>(getChildByName("elementIcon"));
    posAnime_ = getChildByName("_posAnime");
    if (!lblName_ || !lblLevel_ || !element_ || !posAnime_) GAME_ASSERT_REPORT();
}

void PartsArenaStartCharacter::setCharacterData(int masterCharacterId, int level, bool) {
    const MData::Character* master = MDataTableCharacterManager::getInstance()->getCharacter(masterCharacterId);
    // An unknown id leaves the layout's own texts in place and adds no animation.
    if (!master) return;
    if (lblName_) lblName_->setString(master->name);
    if (lblLevel_) lblLevel_->setString(std::to_string(level));
    if (element_) {
        element_->setScale(kElementScale);
        element_->setElementType(master->element);
    }
    // An ssplayer_id below 1 means no animation; name, level and element are already set by then.
    if (!posAnime_ || master->ssplayer_id < 1) return;
    PartsSSPlayer* animation = PartsSSPlayer::create();
    if (!animation || !animation->setSSPlayerId(master->ssplayer_id, master->change_parts_id)) return;
    // Starts the motion again whenever it ends, which makes it loop. Set before the first play()
    // so that the first end is caught as well.
    animation->setEndCallback([](PartsSSPlayer* self) { self->getPlayer()->play(kStayMotion, 1, 0); });
    animation->getPlayer()->play(kStayMotion, 1, 0);
    animation->setScale(kAnimationScale);
    posAnime_->addChild(animation, 0, kAnimationTag);
}
