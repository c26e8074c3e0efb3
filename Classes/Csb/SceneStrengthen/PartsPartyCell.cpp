/*
 * Shows one character in a party list and runs its level-up, change, detail and leader buttons.
 * Loading finds the child nodes first and then sets up the buttons, which depend on them. Setting
 * a character fills character_ and master_; initUI then draws what belongs to the kind of
 * character, and reloadUI what changes with its level. A level-up goes from the tap through an
 * optional choice of skills to storeLevelUp, which saves, reloads the cell and tells the other
 * screens. The price shown is kept in price_ and is the same one that is charged.
 */
#include "Csb/SceneStrengthen/PartsPartyCell.h"

#include <cstdio>

#include "Common/AudioManager.h"
#include "Common/GameAssert.h"
#include "Common/PartsAnimation.h"
#include "Common/Utility.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsButtonReader.h"
#include "Csb/Common/PartsPageDotCluster.h"
#include "Csb/Common/PartsPageDotClusterReader.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/PartsElementIcon.h"
#include "Csb/SceneBattle/PartsElementIconReader.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsPartyCellReader.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"
#include "Csb/SceneStrengthen/SceneCharacterDetail.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Library/SSPlayer/Player.h"
#include "Work/CharacterViewRules.h"
#include "Work/WorkCommon.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/Device.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
// Sprites placed inside the buttons by the layout. They are hidden once loaded, because the
// buttons get their pictures from loadTextures.
const char* const kHiddenButtonSprites[] = {"button_long_lvup_5", "button_long_change_6", "button_long_info_7",
                                            "button_leader_10"};
constexpr const char* kLevelUpFile = "button_long_lvup.png";
constexpr const char* kGradeUpFileJa = "button_long_maxup_jp.png";
constexpr const char* kGradeUpFileEn = "button_long_maxup_en.png";
constexpr const char* kMaxLevelEnFile = "font_maxlv_en.png";
// The order must match the array of caption labels in onEnter, which pairs the two by index.
constexpr int kCaptionIds[] = {7, 8, 9, 42};  // attack, defence, HP, speed
constexpr float kLevelUpSoundVolume = 1.0f;

std::string number(int value) { return std::to_string(value); }
}  // namespace

PartsPartyCell* PartsPartyCell::create() {
    auto* c = new PartsPartyCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    // The caller gets an autoreleased cell and must retain it or add it to a parent to keep it.
    c->autorelease();
    return c;
}

PartsPartyCell* PartsPartyCell::createFromLayout() {
    // The reader must be known before the layout is loaded, as the root node is built through it.
    // A root of another type makes the cast return null.
    PartsPartyCellReader::registerReader();
    return dynamic_cast<PartsPartyCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsPartyCell::onRegisterCustomClass() {
    // The layout holds buttons, a dot cluster and an element icon of custom classes;
    // onAssignMemberVariable casts its children to these types.
    PartsButtonReader::registerReader();
    PartsPageDotClusterReader::registerReader();
    PartsElementIconReader::registerReader();
    SceneCharacterDetail::registerReaders();
}

void PartsPartyCell::onAssignMemberVariable() {
    // Accepts a null parent, so the labels of a missing button become null as well instead of
    // crashing.
    auto label = [this](engine::Node* parent, const char* name) {
        return parent ? dynamic_cast<engine::Label*>(parent->getChildByName(name)) : nullptr;
    };
    cellBg_ = dynamic_cast<engine::Sprite*>(getChildByName("cell_bg_1"));
    lblName_ = label(this, "_lblName");
    lblLevel_ = label(this, "_lblLevel");
    lblAtk_ = label(this, "_lblAtk");
    lblDef_ = label(this, "_lblDef");
    lblHP_ = label(this, "_lblHP");
    lblSpeed_ = label(this, "_lblSpeed");
    lblAtkParam_ = label(this, "_lblAtkParam");
    lblDefParam_ = label(this, "_lblDefParam");
    lblHPParam_ = label(this, "_lblHPParam");
    lblSpeedParam_ = label(this, "_lblSpeedParam");
    btnLevelUp_ = dynamic_cast<PartsButton*>(getChildByName("_btnLevelUp"));
    lblLevelUp_ = label(btnLevelUp_, "_lblLevelUp");
    lblPrice_ = label(btnLevelUp_, "_lblPrice");
    btnAbility_ = dynamic_cast<PartsButton*>(getChildByName("_btnAbility"));
    lblAbility_ = label(btnAbility_, "_lblAbility");
    btnChange_ = dynamic_cast<PartsButton*>(getChildByName("_btnChange"));
    lblChange_ = label(btnChange_, "_lblChange");
    btnChangeLeader_ = dynamic_cast<PartsButton*>(getChildByName("_btnChangeLeader"));
    lblChangeLeader_ = label(btnChangeLeader_, "_lblChangeLeader");
    posIcon_ = getChildByName("_posIcon");
    posTop_ = posIcon_ ? posIcon_->getChildByName("_posTop") : nullptr;
    iconLeader_ = dynamic_cast<engine::Sprite*>(getChildByName("_iconLeader"));
    iconRarity_ = dynamic_cast<engine::Sprite*>(getChildByName("_iconRarity"));
    elementIcon_ = dynamic_cast<PartsElementIcon*>(getChildByName("elementIcon"));
    limitSp_ = dynamic_cast<engine::Sprite*>(getChildByName("_limitSp"));
    limitDot_ = dynamic_cast<PartsPageDotCluster*>(getChildByName("_limitDot"));
    // Only these nodes are reported when missing. The others may be absent from a layout, which is
    // why later code tests them or goes through setLabel.
    if (!cellBg_ || !lblName_ || !lblLevel_ || !btnLevelUp_ || !btnAbility_ || !btnChange_ || !btnChangeLeader_ ||
        !posIcon_ || !posTop_)
        GAME_ASSERT_REPORT();
    // The layout scales are kept because these labels are refitted again and again. Each fit
    // starts from the stored scale, not from the result of the last one, so a long text does not
    // leave later short ones small.
    if (lblName_) nameScale_ = lblName_->getScale();
    if (lblPrice_) priceScale_ = lblPrice_->getScale();
    // The layout sizes the change label for its button, which it draws at half size.
    if (lblChange_) changeScale_ = lblChange_->getScale();
}

void PartsPartyCell::onFinishedLoader() {
    initButton();
    for (PartsButton* button : {btnLevelUp_, btnChange_, btnAbility_, btnChangeLeader_}) {
        if (!button) continue;
        for (const char* name : kHiddenButtonSprites)
            if (engine::Node* sprite = button->getChildByName(name)) sprite->setVisible(false);
    }
    // Stays hidden until reloadUI finds a limit-up count above zero.
    if (limitDot_) limitDot_->setVisible(false);
    WorkCommon::setLimitDot(limitDot_);
}

void PartsPartyCell::onRelease(PartsButton* button, std::function<void()> action) {
    if (!button) return;
    button->setPressedActionEnabled(true);
    // Lets a touch on the button also reach the nodes below it, such as a list that scrolls.
    button->setSwallowTouches(false);
    button->addTouchEventListener([action](engine::Ref*, engine::Widget::TouchEventType type) {
        // Acts only when the touch ends on the button; the begin, move and cancel events do
        // nothing.
        if (type == engine::Widget::TouchEventType::ENDED) action();
    });
}

void PartsPartyCell::initButton() {
    if (btnLevelUp_) btnLevelUp_->loadTextures(kLevelUpFile, kLevelUpFile, kLevelUpFile);
    if (btnAbility_) btnAbility_->loadTextures("button_long_info.png", "button_long_info.png", "button_long_info.png");
    if (btnChange_)
        btnChange_->loadTextures("button_long_change.png", "button_long_change.png", "button_long_change.png");
    if (btnChangeLeader_) btnChangeLeader_->loadTextures("button_leader.png", "button_leader.png", "button_leader.png");
    setLabel(lblLevelUp_, CharacterScreenKit::text(kLevelUpStringId));
    // Between the arrow and the price.
    if (lblLevelUp_ && btnLevelUp_)
        CharacterScreenKit::fitWidth(lblLevelUp_, lblLevelUp_->getScale(),
                                     kLevelUpLabelShare * btnLevelUp_->getContentSize().width);
    setLabel(lblChange_, CharacterScreenKit::text(kChangeStringId));
    setLabel(lblAbility_, CharacterScreenKit::text(kDetailStringId));
    setLabel(lblChangeLeader_, CharacterScreenKit::text(kLeaderStringId));
    if (lblChangeLeader_ && btnChangeLeader_)
        CharacterScreenKit::fitWidth(lblChangeLeader_, lblChangeLeader_->getScale(),
                                     kCrownButtonLabelShare * btnChangeLeader_->getContentSize().width);
    // The ids are tested at the tap, since the buttons are set up while loading, before a
    // character is set. Levelling, changing and choosing the leader need a stored character.
    onRelease(btnLevelUp_, [this] {
        if (character_.i_character_id > 0 && master_.id > 0) tapLevelupBtn();
    });
    // Needs only master data, so it also opens for a character shown through setMCharacterId.
    onRelease(btnAbility_, [this] {
        if (master_.id > 0) openDetail();
    });
    // The callback is looked up at the tap, so it may be set or replaced after loading.
    onRelease(btnChange_, [this] {
        if (character_.i_character_id > 0 && master_.id > 0 && changeCallback) changeCallback();
    });
    onRelease(btnChangeLeader_, [this] {
        if (character_.i_character_id > 0 && master_.id > 0) tapChangeLeaderBtn();
    });
}

void PartsPartyCell::openDetail() {
    SceneCharacterDetail* detail = SceneCharacterDetail::createFromLayout();
    if (!detail) {
        GAME_ASSERT_REPORT();
        return;
    }
    detail->show();
    detail->setICharacter(character_.i_character_id);
}

void PartsPartyCell::onEnter() {
    Node::onEnter();
    // The layout's own picture stays for Japanese; other languages get the English one.
    if (limitSp_ && engine::Device::getLanguage() != engine::Device::Language::Japanese)
        CharacterScreenKit::showFile(limitSp_, kMaxLevelEnFile);
    engine::Label* captions[] = {lblAtk_, lblDef_, lblHP_, lblSpeed_};
    for (size_t i = 0; i < 4; ++i) setLabel(captions[i], CharacterScreenKit::text(kCaptionIds[i]));
}

void PartsPartyCell::setLabel(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

PartsSSPlayer* PartsPartyCell::getAnimation() const {
    // Looked up by tag on each call instead of being stored, so no stale pointer remains after the
    // animation is removed or replaced.
    return posIcon_ ? dynamic_cast<PartsSSPlayer*>(posIcon_->getChildByTag(kAnimationTag)) : nullptr;
}

void PartsPartyCell::setICharacterId(int iCharacterId) {
    // Stored before the lookups, so reload asks for this id even if they fail now.
    iCharacterId_ = iCharacterId;
    Character stored;
    if (!IDataTableCharacterManager::getInstance()->selectCharacter(iCharacterId, &stored)) return;
    MData::Character master;
    if (!MDataTableCharacterManager::getInstance()->selectCharacter(stored.m_character_id, &master)) return;
    // Both records are read into locals and copied only when both were found, so a failed lookup
    // leaves the former character and its picture in place.
    character_ = stored;
    master_ = master;
    initUI();
    reloadUI();
}

void PartsPartyCell::setMCharacterId(int mCharacterId) {
    MData::Character master;
    if (!MDataTableCharacterManager::getInstance()->selectCharacter(mCharacterId, &master)) return;
    // Shows a character the player need not own: the record is blank apart from the master id and
    // a level of 100, from which the parameters are calculated.
    character_ = Character();
    character_.m_character_id = mCharacterId;
    character_.level = 100;
    master_ = master;
    initUI();
    reloadUI();
    // Must follow reloadUI, which writes a price or the maximum-level text into the same label.
    setLabel(lblPrice_, "???");
}

void PartsPartyCell::initUI() {
    setLabel(lblName_, master_.name);
    if (elementIcon_) {
        elementIcon_->setVisible(true);
        elementIcon_->setElementType(master_.element);
    }
    // The leader mark and the button for becoming leader exclude each other: a leader shows the
    // mark, other characters the button.
    if (iconLeader_) iconLeader_->setVisible(character_.is_leader);
    CharacterScreenKit::showFile(cellBg_, character_.is_leader ? backgroundLeader_ : background_);
    if (btnChangeLeader_) btnChangeLeader_->setVisible(!character_.is_leader);
    if (iconRarity_) {
        // Rarity 0 has no letter, so the icon is hidden and no picture is looked up for it.
        iconRarity_->setVisible(master_.rarity != 0);
        if (master_.rarity != 0) setRarity(master_.rarity);
    }
    CharacterScreenKit::showStayAnimation(posIcon_, kAnimationTag, master_, posTop_ ? posTop_->getPositionY() : 0.0f);
}

void PartsPartyCell::setRarity(int rarity) {
    CharacterScreenKit::showFile(iconRarity_, CharacterScreenKit::rarityLetterFile(rarity));
}

int PartsPartyCell::getCharacterMaxLevel() const {
    // The highest level depends on both rarity and limit-up, so it is worked out on each call and
    // follows a change of either.
    return WorkCommon::getMaxLevel(master_.rarity, character_.limit_up);
}

void PartsPartyCell::reloadUI() {
    const int maxLevel = getCharacterMaxLevel();
    // Two limits are in play: maxLevel is the final one, while cap is the one shown for the
    // current grade. Reaching only cap calls for a grade-up.
    const int cap = CharacterViewRules::shownLevelCap(character_.grade, maxLevel);
    // Kept in the member because tapLevelupBtn checks the gold against it and storeLevelUp pays
    // it; changing a level without reloadUI would leave an old price.
    price_ = WorkCommon::calculateLvupPrice(character_.level, character_.grade, master_.rarity);
    changeLevelupBtn(character_.level >= cap);
    char line[128];
    std::snprintf(line, sizeof line, "%s:%d/%d", CharacterScreenKit::text(kLevelStringId).c_str(), character_.level,
                  cap);
    setLabel(lblLevel_, line);
    // Compares with maxLevel, not cap, so a character waiting for its grade-up still shows a
    // price.
    setLabel(lblPrice_, character_.level < maxLevel ? number(price_) : CharacterScreenKit::text(kMaxLevelStringId));
    if (lblPrice_ && btnLevelUp_)
        CharacterScreenKit::fitWidth(lblPrice_, priceScale_, kPriceShare * btnLevelUp_->getContentSize().width);
    setLabel(lblAtkParam_, number(WorkCommon::calculateParam(character_.level, master_.attack, character_.arousal)));
    setLabel(lblDefParam_, number(WorkCommon::calculateParam(character_.level, master_.defense, character_.arousal)));
    setLabel(lblHPParam_, number(WorkCommon::calculateParam(character_.level, master_.hp, character_.arousal)));
    char speed[64];
    // Two decimals, then the unit text: a speed of 2.5 starts with "2.50".
    std::snprintf(speed, sizeof speed, "%.2f%s", static_cast<double>(master_.speed),
                  CharacterScreenKit::text(kSecondsStringId).c_str());
    setLabel(lblSpeedParam_, speed);
    resizeNameLabel();
    if (limitDot_) {
        limitDot_->setVisible(character_.limit_up > 0);
        // Passes one less than the count, so a limit-up of 3 passes 2. A count of 0 passes -1, but
        // the cluster is hidden then.
        limitDot_->setPageFill(character_.limit_up - 1);
    }
}

void PartsPartyCell::changeLevelupBtn(bool gradeUp) {
    if (!btnLevelUp_) return;
    // The grade-up picture needs room for more levels. With a cap of 30 and a maximum of 50, level
    // 30 shows it; at level 50 the normal picture returns.
    const bool showGradeUp = gradeUp && character_.level < getCharacterMaxLevel();
    const char* file = kLevelUpFile;
    if (showGradeUp)
        file = engine::Device::getLanguage() == engine::Device::Language::Japanese ? kGradeUpFileJa : kGradeUpFileEn;
    btnLevelUp_->loadTextures(file, file, file);
    // The grade-up picture carries its own words.
    if (lblLevelUp_) lblLevelUp_->setVisible(!showGradeUp);
}

void PartsPartyCell::resizeNameLabel() {
    CharacterScreenKit::placeNameRow(iconRarity_, elementIcon_, lblName_, nameScale_);
}

void PartsPartyCell::reload() {
    // A record that can no longer be read is replaced by a blank one. master_ stays, and initUI is
    // not called, so the leader mark, background, rarity and animation remain as drawn;
    // setICharacterId redraws those too.
    if (!IDataTableCharacterManager::getInstance()->selectCharacter(iCharacterId_, &character_)) character_ = Character();
    reloadUI();
}

void PartsPartyCell::clear() {
    iCharacterId_ = 0;
    character_ = Character();
    master_ = MData::Character();
    if (btnChangeLeader_) btnChangeLeader_->setVisible(false);
    if (iconLeader_) iconLeader_->setVisible(false);
    if (iconRarity_) iconRarity_->setVisible(false);
    if (elementIcon_) elementIcon_->setVisible(false);
    // The animation is removed, not hidden, so getAnimation returns null until another character
    // is drawn.
    if (PartsSSPlayer* animation = getAnimation()) animation->removeFromParent();
    for (engine::Label* label : {lblName_, lblLevel_, lblAtkParam_, lblDefParam_, lblHPParam_, lblSpeedParam_, lblPrice_})
        setLabel(label, "");
    price_ = 0;
}

void PartsPartyCell::setChangeEnabled(bool enabled) {
    setLabel(lblChange_, CharacterScreenKit::text(enabled ? kChangeStringId : kPendingStringId));
    CharacterScreenKit::setLook(btnChange_, enabled);
    // Fitted after the text is set, as the two captions can differ in width, and from the layout
    // scale, so switching back and forth does not shrink the label.
    if (lblChange_ && btnChange_)
        CharacterScreenKit::fitWidth(lblChange_, changeScale_, kLeaderLabelShare * btnChange_->getContentSize().width);
}

void PartsPartyCell::setButtonTouchRect(const engine::Rect& rect) {
    for (PartsButton* button : {btnLevelUp_, btnAbility_, btnChange_, btnChangeLeader_})
        if (button) button->setTouchRect(rect);
}

void PartsPartyCell::tapChangeLeaderBtn() {
    if (character_.is_leader) return;
    // On success only the event is sent; this method changes neither character_ nor the picture,
    // so whoever handles the event has to refresh the cells. After a failed save no event goes
    // out.
    if (!IDataTableCharacterManager::getInstance()->changeLeader(character_.i_character_id)) {
        CharacterScreenKit::showSaveFailed();
        return;
    }
    CharacterScreenKit::dispatch(CharacterScreenKit::kEventFinishChangingPlayer);
}

void PartsPartyCell::tapLevelupBtn() {
    if (character_.level >= getCharacterMaxLevel()) return;
    if (!WorkCommon::hasEnoughGold(price_)) return;
    // At the level cap of its grade the character is raised in grade as well: with a cap of 30,
    // level 29 gives false and level 30 gives true.
    const bool gradeUp = character_.level >= WorkCommon::getGradeLevelCap(character_.grade);
    std::vector<IDataTableCharacter::Skill> skills;
    IDataTableCharacterManager::getInstance()->selectCharacterSkill(character_.i_character_id, skills);
    int newSkill = 0;
    // Looks for a skill learned at the next level, so a character at level 12 is checked for 13.
    // Zero stands for no new skill, and is set again here in case the call changed it.
    if (!MDataTableCharacterManager::getInstance()->existLearnedSkill(character_.m_character_id, character_.level + 1,
                                                                     &newSkill))
        newSkill = 0;
    const float slots = MDataTableCommonManager::getInstance()->getCommonParam(MDataTableCommonManager::kParamMaxSkills);
    // With no skill to give up, the level-up is saved at once with the present skills.
    if (!CharacterViewRules::needsDiscardList(skills, newSkill, slots)) {
        storeLevelUp(gradeUp, skills);
        return;
    }
    // The new skill is not stored yet, so a placeholder puts it in the list beside the known ones
    // and the player may give it up too.
    skills.push_back(CharacterViewRules::placeholderSkill(newSkill));
    // The choice ends later, perhaps after the cell has left the screen. The callback copies this
    // reference, which keeps the cell alive until then.
    engine::RefPtr<PartsPartyCell> keep(this);
    PartsTrashSkillSelect* discard = PartsTrashSkillSelect::createFromLayout();
    // Without the list the level-up is dropped before anything is saved or paid.
    if (!discard) {
        GAME_ASSERT_REPORT();
        return;
    }
    discard->setSkills(skills, CharacterScreenKit::text(kDiscardTextStringId),
                       [keep, gradeUp](const std::vector<IDataTableCharacter::Skill>& kept) {
                           keep->storeLevelUp(gradeUp, kept);
                       });
    discard->show();
}

void PartsPartyCell::storeLevelUp(bool gradeUp, const std::vector<IDataTableCharacter::Skill>& kept) {
    // Payment, grade and kept skills go into one call. If it fails, the cell keeps its old values,
    // with no sound and no events.
    if (!WorkCommon::characterLvup(character_.i_character_id, price_, gradeUp, kept)) {
        CharacterScreenKit::showSaveFailed();
        return;
    }
    AudioManager::getInstance()->playEffect(kLevelUpSound, kLevelUpSoundVolume);
    showLevelUpIcon();
    // Must come before the event and the battle update below, so that character_ already holds the
    // new level when they use it.
    reload();
    CharacterScreenKit::dispatch(CharacterScreenKit::kEventReload);
    // The cast gives null when there is no battle scene, and the update is then skipped.
    if (auto* battle = dynamic_cast<SceneBattle*>(BattleManager::getInstance()->sceneBattle))
        battle->reloadBattleCharacterObject(character_.m_character_id, character_.level);
    if (levelUpCallback) levelUpCallback();
}

void PartsPartyCell::showLevelUpIcon() {
    PartsSSPlayer* animation = getAnimation();
    // The icon is placed by the height of the character's animation, so without one nothing is
    // shown.
    if (!animation || !posIcon_) return;
    auto* icon = dynamic_cast<PartsAnimation*>(PartsAnimation::createNode(kLevelUpIconFile));
    if (!icon) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Places the icon at the top of the character: at y 100, with a height of 200 and a vertical
    // scale of 0.5, it goes to y 200.
    icon->setPosition(posIcon_->getPosition() +
                      engine::Vec2(0.0f, animation->getHeight() * animation->getScaleY()));
    addChild(icon);
    icon->startAnimation("PartsLevelupIcon", [icon] {
        // Removing the icon from the cell may drop its last reference while its own callback is
        // still running; this one holds it until the callback's end.
        engine::RefPtr<PartsAnimation> keep(icon);
        icon->removeFromParent();
    });
}
