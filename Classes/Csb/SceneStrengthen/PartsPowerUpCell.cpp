/*
 * Adapts the party cell to the level-up page by overriding two of its steps. Each override runs
 * the base version first, then hides the leader parts or turns the change button into one that
 * opens the ability screen for the shown character.
 */
#include "Csb/SceneStrengthen/PartsPowerUpCell.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/SceneLearnAbility.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

PartsPowerUpCell* PartsPowerUpCell::create() {
    auto* c = new PartsPowerUpCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

void PartsPowerUpCell::setICharacterId(int iCharacterId) {
    PartsPartyCell::setICharacterId(iCharacterId);
    // Hidden after the base call on every change of character, so that nothing the base does to
    // their visibility remains.
    if (btnChangeLeader_) btnChangeLeader_->setVisible(false);
    if (iconLeader_) iconLeader_->setVisible(false);
}

void PartsPowerUpCell::initButton() {
    PartsPartyCell::initButton();
    if (!btnChange_) return;
    btnChange_->loadTextures(kSkillButtonFile, kSkillButtonFile, kSkillButtonFile);
    setLabel(lblChange_, CharacterScreenKit::text(kSkillStringId));
    onRelease(btnChange_, [this] {
        // A master id of 0 or less means no character is loaded, and the tap is ignored.
        if (master_.id <= 0) return;
        SceneLearnAbility* learn = SceneLearnAbility::createFromLayout();
        if (!learn) {
            GAME_ASSERT_REPORT();
            return;
        }
        learn->show();
        learn->setICharacter(character_);
    });
}
