/*
 * Fills one skill entry of the command menu from plain values. Loading the layout gives the node,
 * onAssignMemberVariable looks up its children by name, and setSkill then writes the whole state
 * into them at once. A missing child is reported at lookup, and setSkill skips it, so an
 * incomplete layout still shows the rest.
 */
#include "Csb/SceneBattle/PartsSkillIcon.h"

#include <cstdio>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/BattleTypes.h"
#include "Csb/SceneBattle/PartsSkillIconReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
const engine::Color3B kSpentName(108, 108, 108);
const engine::Color3B kName(255, 255, 255);
}  // namespace

PartsSkillIcon* PartsSkillIcon::create() {
    auto* icon = new PartsSkillIcon();
    if (!icon->init()) {
        icon->release();
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

PartsSkillIcon* PartsSkillIcon::createNode() {
    PartsSkillIconReader::registerReader();
    auto* icon = dynamic_cast<PartsSkillIcon*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!icon) GAME_ASSERT_REPORT();
    return icon;
}

const char* PartsSkillIcon::getIconFile(int category) {
    // Both magic categories share one picture, and a number that matches no category falls through
    // to the normal one.
    switch (static_cast<SKILL_TYPE_2>(category)) {
        case SKILL_TYPE_2::ATTACK: return "battle_button_command_icon_attack.png";
        case SKILL_TYPE_2::GUARD: return "battle_button_command_icon_guard.png";
        case SKILL_TYPE_2::MAGIC:
        case SKILL_TYPE_2::MAGIC_2: return "battle_button_command_icon_magick.png";
        case SKILL_TYPE_2::HEAL: return "battle_button_command_icon_heal.png";
        case SKILL_TYPE_2::NORMAL:
        default: return "battle_button_command_icon_nomal.png";
    }
}

// Has to run before setSkill, which silently leaves out children that are still null.
void PartsSkillIcon::onAssignMemberVariable() {
    posIcon_ = getChildByName("posIcon");
    icon_ = dynamic_cast<engine::Sprite*>(getChildByName("icon"));
    label_ = dynamic_cast<engine::Label*>(getChildByName("label"));
    nameLabel_ = dynamic_cast<engine::Label*>(getChildByName("nameLabel"));
    ban_ = dynamic_cast<engine::Sprite*>(getChildByName("ban"));
    if (!posIcon_ || !icon_ || !label_ || !nameLabel_ || !ban_) GAME_ASSERT_REPORT();
}

void PartsSkillIcon::setSkill(int category, int uses, int maxUses, const std::string& name, bool enabled) {
    if (ban_) ban_->setVisible(!enabled);
    if (label_) {
        // A negative count means unlimited use: -1 shows the infinity sign, while 2 uses of 5 show
        // "2/5".
        if (uses < 0) {
            label_->setString(kUnlimited);
            label_->setScale(kUnlimitedScale);
        } else {
            char text[32];
            // Two ints and the slash need at most 23 bytes with the terminator, so 32 are enough.
            snprintf(text, sizeof text, "%d/%d", uses, maxUses);
            label_->setString(text);
            // Undoes the smaller scale that an unlimited skill may have left on this label.
            label_->setScale(1.0f);
        }
    }
    if (icon_) icon_->setTexture(getIconFile(category));
    if (nameLabel_) {
        nameLabel_->setString(name);
        // Exactly zero counts as spent; a negative, unlimited count keeps the normal colour.
        nameLabel_->setColor(uses == 0 ? kSpentName : kName);
    }
}

void PartsSkillIcon::onTouchLongEnded() {
    // The callback is optional, and calling an empty std::function would throw.
    if (longTapEndCallback) longTapEndCallback();
}
