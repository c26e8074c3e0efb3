/*
 * Applies one modifier to a target, with a flying text and a sound to announce it.
 */
#include "Csb/SceneBattle/Skill/SkillBuff.h"

#include "Common/AudioManager.h"
#include "Csb/SceneBattle/BattleObjectDisplay.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Csb/SceneBattle/PartsLogLabel.h"

void SkillBuff::invoke(PartsBattleObject* on) {
    if (!log_text.empty()) {
        // The text is decoration: without a label the sound and the modifier still follow.
        if (PartsLogLabel* label = PartsLogLabel::createNode()) {
            label->setScale(kLogScale);
            label->setPosition(0.0f, on->getSpriteHeight());
            on->addEffect(label);
            label->initString(log_text, value > 0 ? BattleObjectDisplay::kGreen : BattleObjectDisplay::kRed);
        }
    }
    AudioManager::getInstance()->playEffect(value < 0 ? "debuff.mp3" : "buff.mp3", 1.0f);
    // The skill id goes along so that the target can tell which skill a modifier came from.
    on->addBuff(buffType, BUFF_TYPE::SKILL, static_cast<float>(value), static_cast<float>(duration), skillId);
}
