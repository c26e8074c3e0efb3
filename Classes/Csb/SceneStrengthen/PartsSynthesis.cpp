/*
 * Lets the player pick a base and a material from a grid and fuses them. Taps change baseId_ and
 * materialId_, and reloadTable drops picks that are no longer valid, updates the button and
 * redraws the icons from those ids. The button leads through changeConfirmScene to confirmed,
 * which goes straight to synthesize or first asks which skills to discard. synthesize stores the
 * result, then plays an animation whose end, or a tap, calls showResult. From there on only the
 * base's id is passed along, since the page itself may be gone.
 */
#include "Csb/SceneStrengthen/PartsSynthesis.h"

#include "Common/AudioManager.h"
#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/TapLayer.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsAnimeGousei.h"
#include "Csb/SceneStrengthen/PartsCharacterCell.h"
#include "Csb/SceneStrengthen/PartsCharacterCellReader.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTable.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTableReader.h"
#include "Csb/SceneStrengthen/PartsSortButton.h"
#include "Csb/SceneStrengthen/PartsSortButtonReader.h"
#include "Csb/SceneStrengthen/PartsSysthesisResult.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/PowerUpRules.h"
#include "Work/WorkCommon.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scene.h"
#include "engine/ui/Label.h"

namespace {
constexpr float kSoundVolume = 1.0f;
constexpr const char* kDiscardKey = "synthesisDiscardList";

// A character without a master row counts as element 0 and is not reported.
int elementOf(int mCharacterId) {
    const MData::Character* master = MDataTableCharacterManager::getInstance()->getCharacter(mCharacterId);
    return master ? master->element : 0;
}

// Parameters arrive as floats; callers that need an id cast them to int.
float commonParam(int id) {
    return MDataTableCommonManager::getInstance()->getCommonParam(id);
}
}  // namespace

PartsSynthesis* PartsSynthesis::create() {
    auto* p = new PartsSynthesis();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

// The layout holds a table frame, a sort button and two character cells, whose readers must be
// known before those nodes are loaded.
void PartsSynthesis::onRegisterCustomClass() {
    PartsPowerUpLargeTableReader::registerReader();
    PartsSortButtonReader::registerReader();
    PartsCharacterCellReader::registerReader();
}

void PartsSynthesis::onAssignMemberVariable() {
    largeTable_ = dynamic_cast<PartsPowerUpLargeTable*>(getChildByName("_largeTable"));
    posTop_ = getChildByName("_posTop");
    beforeCell_ = dynamic_cast<PartsCharacterCell*>(getChildByName("_beforeCharacterCell"));
    afterCell_ = dynamic_cast<PartsCharacterCell*>(getChildByName("_afterCharacterCell"));
    sortButton_ = dynamic_cast<PartsSortButton*>(getChildByName("_btnSort"));
    if (!largeTable_ || !posTop_ || !beforeCell_ || !afterCell_ || !sortButton_) GAME_ASSERT_REPORT();
    // A new sort order only needs a reload; true asks the grid to keep its scroll offset.
    if (sortButton_) sortButton_->setCallback([this] { reloadTable(true); });
    grid_.onTap = [this](PartsCharacterIcon* icon) {
        // Disabled icons are ignored here, so tapCharacterIcon itself does not ask the synthesis
        // rules again.
        if (icon && icon->isEnabled()) tapCharacterIcon(icon->getICharacterId());
    };
    // The index refers to the list last given to setList, so icon and character match only while
    // the grid shows that same list.
    grid_.decorate = [this](PartsCharacterIcon* icon, size_t index) { decorate(icon, grid_.getList()[index]); };
}

void PartsSynthesis::onEnter() {
    Node::onEnter();
    // onEnter runs again each time the node re-enters a scene. The flag keeps the grid and the
    // button from being set up twice.
    if (built_ || !largeTable_) return;
    built_ = true;
    largeTable_->setTitle(CharacterScreenKit::text(kTitleStringId));
    if (engine::Node* title = largeTable_->getTitleLabel()) title->setVisible(false);
    largeTable_->setSecondButton(CharacterScreenKit::text(kSynthesizeStringId), [this] {
        // Tests the flag as well, so a tap has no effect while synthesis is off, whatever the
        // button itself lets through.
        if (synthesisEnabled_) changeConfirmScene();
    });
    engine::Node* bottom = largeTable_->getPosBottom();
    // The grid fills the space between the two position nodes: with the top at 900 and the bottom
    // at 100 it is 800 high.
    if (bottom && posTop_) grid_.build(bottom, kTableWidth, posTop_->getPositionY() - bottom->getPositionY());
    initCharacterCell();
    reloadTable(false);
}

// Empties the two cells but leaves the ids alone, so a caller that drops the picks must reset them
// itself, as tapCharacterIcon does.
void PartsSynthesis::initCharacterCell() {
    if (beforeCell_) {
        beforeCell_->setCellType(PartsCharacterCell::SYNTHESIS_BASE);
        beforeCell_->clear();
    }
    if (afterCell_) {
        afterCell_->setCellType(PartsCharacterCell::SYNTHESIS_MATERIAL);
        afterCell_->clear();
    }
}

// Validates the picks first, because both the button state and the icon frames are derived from
// them. The base only has to exist still and may be a party member; the material must also be
// outside the party.
void PartsSynthesis::reloadTable(bool keepOffset) {
    auto* characters = IDataTableCharacterManager::getInstance();
    if (baseId_ != 0 && !characters->existCharacter(baseId_)) {
        baseId_ = 0;
        baseMCharacterId_ = 0;
        if (beforeCell_) beforeCell_->clear();
    }
    const IDataTableCharacter::Character* material = characters->getCharacterByIId(materialId_);
    // A material moved into the party since it was picked can no longer be one.
    if (materialId_ != 0 && (!material || material->character_order != 0)) {
        materialId_ = 0;
        if (afterCell_) afterCell_->clear();
    }
    updateSynthesisButton();
    // A local copy, so sorting does not reorder the manager's data. It must reach the grid before
    // the reload, since decorate reads it back by index.
    std::vector<IDataTableCharacter::Character> list = characters->getCharacterVector();
    CharacterScreenKit::sortByStoredKey(list);
    grid_.setList(std::move(list));
    grid_.reload(keepOffset);
}

void PartsSynthesis::decorate(PartsCharacterIcon* icon, const IDataTableCharacter::Character& c) {
    const PowerUpRules::SynthesisIcon view{c.i_character_id, c.character_order > 0,
                                           elementOf(c.m_character_id)};
    // Both ids may be 0 here, meaning nothing picked yet.
    const PowerUpRules::SynthesisChoice choice{baseId_, materialId_, elementOf(baseMCharacterId_)};
    // Runs for each icon on a reload, so enabled state, frame and limit mark are all written in
    // both directions. An icon that loses its pick also loses its frame.
    icon->setEnable(PowerUpRules::isSynthesisIconEnabled(view, choice));
    if (c.i_character_id == baseId_)
        icon->setFrameBase();
    else if (c.i_character_id == materialId_)
        icon->setFrameMaterial();
    else
        icon->clearFrame();
    // Marks other copies of the base's kind. With base 7 of kind 30 picked, character 9 of kind 30
    // gets the mark, while 7 itself and characters of other kinds do not.
    icon->setVisibleLimitUp(baseId_ != 0 && c.i_character_id != baseId_ &&
                            c.m_character_id == baseMCharacterId_);
}

// The order of the cases decides what a tap means. From nothing picked, tapping 7 makes it the
// base and 9 the material; a tap on 12 then changes neither. Tapping 9 again frees the material,
// and tapping 7 again drops both. An id that is not owned is ignored.
void PartsSynthesis::tapCharacterIcon(int iCharacterId) {
    const IDataTableCharacter::Character* c =
        IDataTableCharacterManager::getInstance()->getCharacterByIId(iCharacterId);
    if (!c) return;
    if (iCharacterId == baseId_) {
        baseId_ = 0;
        baseMCharacterId_ = 0;
        // A material is chosen to suit its base, so it goes when the base goes.
        materialId_ = 0;
        initCharacterCell();
    } else if (iCharacterId == materialId_) {
        materialId_ = 0;
        if (afterCell_) afterCell_->clear();
    } else if (baseId_ == 0) {
        baseId_ = iCharacterId;
        // The kind is kept beside the id so that decorate can compare kinds and elements without
        // looking the base up for each icon.
        baseMCharacterId_ = c->m_character_id;
        if (beforeCell_) beforeCell_->setICharacterId(iCharacterId);
    } else if (materialId_ == 0) {
        materialId_ = iCharacterId;
        if (afterCell_) afterCell_->setICharacterId(iCharacterId);
    }
    updateSynthesisButton();
    reloadTable(true);
}

// Both picks are needed. While a quest battle runs, neither of them may be locked by it; outside a
// battle the lock is not asked.
void PartsSynthesis::updateSynthesisButton() {
    bool enabled = baseId_ != 0 && materialId_ != 0;
    if (enabled && CharacterScreenKit::isQuestBattleRunning())
        enabled = !CharacterScreenKit::isLockedByBattle(baseId_) &&
                  !CharacterScreenKit::isLockedByBattle(materialId_);
    setSynthesisEnabled(enabled);
}

void PartsSynthesis::setSynthesisEnabled(bool enabled) {
    synthesisEnabled_ = enabled;
    if (largeTable_) largeTable_->setSecondButtonEnabled(enabled);
}

// Nothing is changed before the question is answered with yes. Cancelling leaves both picks as
// they were.
void PartsSynthesis::changeConfirmScene() {
    if (baseId_ == 0 || materialId_ == 0) return;
    PartsPopup* popup = PartsPopup::createPopup(
        CommonText::get(kQuestionStringId), [this] { confirmed(); }, kQuestionName);
    if (!popup) {
        GAME_ASSERT_REPORT();
        return;
    }
    popup->setNegativeButton(CommonText::get(kCancelStringId), nullptr, true);
    popup->show();
}

// Reads both skill lists from storage at the time of the call, so both ids must still be set. The
// special skill's id comes from the common parameters and is passed to the merge rules.
std::vector<PartsSynthesis::Skill> PartsSynthesis::mergedSkills() const {
    auto* characters = IDataTableCharacterManager::getInstance();
    std::vector<Skill> base;
    std::vector<Skill> material;
    characters->selectCharacterSkill(baseId_, base);
    characters->selectCharacterSkill(materialId_, material);
    return PowerUpRules::mergeSkills(
        base, material, static_cast<int>(commonParam(MDataTableCommonManager::kParamSpecialSkillId)));
}

// The picks are tested again because a reload may have cleared one while the question was open.
void PartsSynthesis::confirmed() {
    if (baseId_ == 0 || materialId_ == 0) return;
    const std::vector<Skill> merged = mergedSkills();
    // A list of exactly the maximum still fits: with a limit of 10, ten merged skills are fused at
    // once and eleven lead to the discard list.
    if (static_cast<float>(merged.size()) <= commonParam(MDataTableCommonManager::kParamMaxSkills)) {
        synthesize(merged);
        return;
    }
    // Runs from the scheduler, outside the question's own callback. The merged list is captured by
    // value, because the local one is gone by then.
    scheduleOnce(
        [this, merged](float) {
            auto openList = [this, merged] {
                PartsTrashSkillSelect* discard = PartsTrashSkillSelect::createFromLayout();
                if (!discard) {
                    GAME_ASSERT_REPORT();
                    return;
                }
                // Nothing is stored until the player decides. Closing the list does not call this,
                // so the picks stay and the synthesis can be started again.
                discard->setSkills(merged, "", [this](const std::vector<Skill>& kept) { synthesize(kept); });
                discard->show();
            };
            if (!PartsPopup::createPopup(CommonText::get(kTooManySkillsStringId), openList))
                GAME_ASSERT_REPORT();
        },
        0.0f, kDiscardKey);
}

// The last check of the ids, as the discard list may have been open for a while. If saving fails,
// the message is shown and both picks remain.
void PartsSynthesis::synthesize(const std::vector<Skill>& skills) {
    // A local copy, because the callbacks below must not reach for the page's members.
    const int base = baseId_;
    if (base == 0 || materialId_ == 0) return;
    if (!WorkCommon::synthesizeCharacter(base, materialId_, skills)) {
        CharacterScreenKit::showSaveFailed();
        return;
    }
    // The material is used up, but the base stays picked, so another material can follow at once.
    // Its cell is set again to show the new values.
    materialId_ = 0;
    if (afterCell_) afterCell_->clear();
    if (beforeCell_) beforeCell_->setICharacterId(base);
    // Looked up after the save, so level and kind are the stored ones.
    const IDataTableCharacter::Character* fused =
        IDataTableCharacterManager::getInstance()->getCharacterByIId(base);
    // A party member fights with its new skills and limit.
    if (fused && fused->character_order > 0)
        if (auto* battle = dynamic_cast<SceneBattle*>(BattleManager::getInstance()->sceneBattle))
            battle->reloadBattleCharacterObject(fused->m_character_id, fused->level);

    AudioManager::getInstance()->playEffect(kSound, kSoundVolume);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    PartsAnimeGousei* anime = PartsAnimeGousei::createFromLayout();
    // The synthesis is already stored at this point, so without a scene or an animation the result
    // is shown directly.
    if (!scene || !anime) {
        if (!anime) GAME_ASSERT_REPORT();
        showResult(base);
        return;
    }
    // Neither end needs this page: the screen may be gone by then.
    anime->setName(kAnimeName);
    anime->setPosition(kAnimeX, kAnimeY);
    // The animation's end and a tap on the skip layer both lead to showResult. Each captures only
    // the id, by value.
    anime->setCallback([base] { showResult(base); });
    scene->addChild(anime, kAnimeZOrder);
    TapLayer* skip = TapLayer::create();
    // Swallowing touches keeps the screen below from reacting while the animation plays.
    skip->setEnabledSwallowTouches(true);
    skip->tapCallback = [base] { showResult(base); };
    scene->addChild(skip, kSkipLayerZOrder, kSkipLayerTag);
}

// Static, so it works from the base's id and the running scene alone. The scene's nodes are found
// by tag and name instead of through stored pointers, which could be stale.
void PartsSynthesis::showResult(int baseId) {
    if (PartsSysthesisResult* result = PartsSysthesisResult::createFromLayout()) {
        result->show();
        result->setICharacter(baseId);
    } else {
        GAME_ASSERT_REPORT();
    }
    // Sent even if the popup could not be created, since the stored characters have changed either
    // way.
    CharacterScreenKit::dispatch(CharacterScreenKit::kEventReload);
    CharacterScreenKit::dispatch(CharacterScreenKit::kEventReloadPowerUpTable);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // No skip layer means that no animation was started, or that it has been cleared away already,
    // so nothing is left to remove.
    if (!scene || !scene->getChildByTag(kSkipLayerTag)) return;
    if (auto* anime = dynamic_cast<PartsAnimeGousei*>(scene->getChildByName(kAnimeName))) {
        // Stopped before it is removed, while it is still part of the scene.
        anime->stopAnime();
        // It may be the one calling: it finishes its own removal.
        engine::RefPtr<PartsAnimeGousei> keep(anime);
        anime->removeFromParent();
    }
    // This may run from the layer's own touch: keep it until the touch is done with it.
    engine::RefPtr<engine::Node> layer(scene->getChildByTag(kSkipLayerTag));
    layer->removeFromParent();
}
