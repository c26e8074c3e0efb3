/*
 * Fills a quest row with its name, collected percentage, background, clear mark and lock. setStage
 * puts the row into its unlocked look, so setQuestCondition has to come after it: for a locked
 * quest with conditions it shows the lock and replaces the percentage with the unlock text. Both
 * texts share one label, which is fitted again after each change to end before the lock.
 */
#include "Csb/SceneQuest/PartsQuestCell.h"

#include <cstdio>

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/TextFormat.h"
#include "Csb/SceneQuest/PartsQuestCellReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Work/QuestSelectRules.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

PartsQuestCell* PartsQuestCell::create() {
    auto* c = new PartsQuestCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

PartsQuestCell* PartsQuestCell::createFromLayout() {
    PartsQuestCellReader::registerReader();
    return dynamic_cast<PartsQuestCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsQuestCell::onAssignMemberVariable() {
    bg_ = dynamic_cast<engine::Sprite*>(getChildByName("_bg"));
    lblStage_ = dynamic_cast<engine::Label*>(getChildByName("_lblStage"));
    lblPercent_ = dynamic_cast<engine::Label*>(getChildByName("_lblPercent"));
    lblClear_ = getChildByName("_lblClear");
    lock_ = getChildByName("_lock");
    if (!bg_ || !lblStage_ || !lblPercent_ || !lblClear_ || !lock_) {
        GAME_ASSERT_REPORT();
        return;
    }
    // The layout's scale is kept as the base for each fit, since fitting may change the label's
    // own.
    percentScale_ = lblPercent_->getScale();
}

void PartsQuestCell::fitPercentLabel() {
    if (!lblPercent_ || !lock_) return;
    // The line ends short of the lock, which stands on it when the quest is locked.
    const float lockLeft = lock_->getPositionX() - lock_->getContentSize().width * lock_->getScaleX() * 0.5f;
    // The lock counts as centred on its position: at x 500 with a width of 80 its left edge is
    // 460, so a label starting at 60 gets 400 less kLockGap.
    CharacterScreenKit::fitWidth(lblPercent_, percentScale_,
                                 lockLeft - kLockGap - lblPercent_->getPositionX());
}

void PartsQuestCell::setStage(const std::string& name, int percent, int backgroundNumber) {
    if (lblStage_) lblStage_->setString(name);
    if (lblPercent_) lblPercent_->setString(CommonText::get(kCollectedStringId) + " " + std::to_string(percent) + "%");
    fitPercentLabel();
    // Hides a lock left from an earlier quest; setQuestCondition brings it back if needed.
    if (lock_) lock_->setVisible(false);
    char file[64];
    // snprintf cuts a name that is too long at 63 characters and still ends it with a null.
    std::snprintf(file, sizeof file, kBackgroundFormat, backgroundNumber);
    CharacterScreenKit::showFile(bg_, file);
}

void PartsQuestCell::setClear(bool cleared) {
    if (lblClear_) lblClear_->setVisible(cleared);
}

void PartsQuestCell::setQuestCondition(const std::vector<MData::QuestCondition>& conditions, bool locked) {
    conditions_ = conditions;
    // A quest marked locked but without conditions has nothing to explain, so it keeps the look
    // from setStage.
    if (!locked || conditions_.empty()) return;
    if (lock_) lock_->setVisible(true);
    if (lblPercent_)
        lblPercent_->setString(TextFormat::format(CommonText::get(kUnlockStringId), createQuestConditionString()));
    fitPercentLabel();
}

std::string PartsQuestCell::createQuestConditionString() const {
    std::string text;
    for (size_t i = 0; i < conditions_.size(); ++i) {
        // The comma goes before each condition but the first, so two of them read as "A,B".
        if (i > 0) text += ",";
        int stringId = 0;
        switch (conditions_[i].condition_type) {
            case QuestSelectRules::kConditionItemKinds: stringId = kItemKindsStringId; break;
            case QuestSelectRules::kConditionArenaPoints: stringId = kArenaPointsStringId; break;
            case QuestSelectRules::kConditionOwnsItem: stringId = kOwnsItemStringId; break;
            default: break;
        }
        if (stringId) text += TextFormat::format(CommonText::get(stringId), conditions_[i].value);
    }
    return text;
}
