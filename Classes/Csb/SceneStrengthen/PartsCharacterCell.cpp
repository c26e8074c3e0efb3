/*
 * Shows one stored character in a compact cell. setICharacterId loads the stored record and the
 * master data into members; initUI then draws the name, element, rarity and animation, and
 * reloadUI the level and the stats computed from both records. If a lookup fails, clear empties
 * the cell instead. The children are looked up once in onAssignMemberVariable and tested for null
 * before use, so a missing one costs only its own part. The title and background are independent
 * of the character and come from setCellType.
 */
#include "Csb/SceneStrengthen/PartsCharacterCell.h"

#include <cstdio>

#include "Common/GameAssert.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/PartsElementIcon.h"
#include "Csb/SceneBattle/PartsElementIconReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Library/SSPlayer/Player.h"
#include "Work/CharacterViewRules.h"
#include "Work/WorkCommon.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
struct CellTitle {
    int stringId;
    const char* background;
};
// Indexed by CHARACTER_BOX_CELL_TYPE, so the rows must follow the order of that enum:
// SYNTHESIS_BASE is 2 and takes string 105 with the first background. A new type needs a row here
// and a wider range check in setCellType.
const CellTitle kTitles[] = {
    {103, "cell_monster_evo_1.png"},
    {104, "cell_monster_evo_2.png"},
    {105, "cell_monster_evo_1.png"},
    {106, "cell_monster_evo_2.png"},
};
// Paired by index with kCaptionNames; onEnter walks both with a fixed count of 4, so the two
// tables and that count change together.
constexpr int kCaptionIds[] = {7, 8, 9, 42};
const char* const kCaptionNames[] = {"_lblAtk", "_lblDef", "_lblHP", "_lblSpeed"};
std::string number(int value) { return std::to_string(value); }
}  // namespace

PartsCharacterCell* PartsCharacterCell::create() {
    auto* c = new PartsCharacterCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

// The element icon inside the layout is a custom class as well. Its reader is registered so that
// the loader can build it as a PartsElementIcon; with a plain node the cast in
// onAssignMemberVariable would give null.
void PartsCharacterCell::onRegisterCustomClass() { PartsElementIconReader::registerReader(); }

void PartsCharacterCell::onAssignMemberVariable() {
    auto label = [this](const char* name) { return dynamic_cast<engine::Label*>(getChildByName(name)); };
    bg_ = dynamic_cast<engine::Sprite*>(getChildByName("_bg"));
    lblTitle_ = label("_lblTitle");
    iconRarity_ = dynamic_cast<engine::Sprite*>(getChildByName("_iconRarity"));
    lblLevel_ = label("_lblLevel");
    lblName_ = label("_lblName");
    posIcon_ = getChildByName("_posIcon");
    // A child of _posIcon, so its y is already measured from the point where the character is
    // placed. initUI uses it as the height the animation may fill.
    posTop_ = posIcon_ ? posIcon_->getChildByName("_posTop") : nullptr;
    lblAtkParam_ = label("_lblAtkParam");
    lblDefParam_ = label("_lblDefParam");
    lblHPParam_ = label("_lblHPParam");
    lblSpeedParam_ = label("_lblSpeedParam");
    elementIcon_ = dynamic_cast<PartsElementIcon*>(getChildByName("elementIcon"));
    if (!bg_ || !lblTitle_ || !lblName_ || !posIcon_ || !posTop_) GAME_ASSERT_REPORT();
    // Kept because placeNameRow shrinks the label for long names; each later fit has to start from
    // the layout's scale and not from the shrunken one.
    if (lblName_) nameScale_ = lblName_->getScale();
}

void PartsCharacterCell::onFinishedLoader() { clear(); }

void PartsCharacterCell::onEnter() {
    Node::onEnter();
    for (size_t i = 0; i < 4; ++i)
        if (auto* caption = dynamic_cast<engine::Label*>(getChildByName(kCaptionNames[i])))
            caption->setString(CharacterScreenKit::text(kCaptionIds[i]));
}

PartsSSPlayer* PartsCharacterCell::getAnimation() const {
    return posIcon_ ? dynamic_cast<PartsSSPlayer*>(posIcon_->getChildByTag(kAnimationTag)) : nullptr;
}

void PartsCharacterCell::setICharacterId(int iCharacterId) {
    iCharacterId_ = iCharacterId;
    // The order matters: the stored record supplies the id for the two master data lookups, and
    // the second of them fills master_ only when the first has found an entry.
    if (IDataTableCharacterManager::getInstance()->selectCharacter(iCharacterId, &character_) &&
        MDataTableCharacterManager::getInstance()->getCharacter(character_.m_character_id) &&
        MDataTableCharacterManager::getInstance()->selectCharacter(character_.m_character_id, &master_)) {
        initUI();
        reloadUI();
        return;
    }
    // Also sets iCharacterId_ back to 0, so after a failed lookup getICharacterId does not report
    // the id that was asked for.
    clear();
}

void PartsCharacterCell::initUI() {
    if (lblName_) lblName_->setString(master_.name);
    if (elementIcon_) {
        elementIcon_->setVisible(true);
        elementIcon_->setElementType(master_.element);
    }
    if (iconRarity_) {
        // Rarity 0 shows no lettering in this cell, although rarityLetterFile has a picture for
        // it.
        iconRarity_->setVisible(master_.rarity != 0);
        if (master_.rarity != 0) setRarity(master_.rarity);
    }
    CharacterScreenKit::showStayAnimation(posIcon_, kAnimationTag, master_, posTop_ ? posTop_->getPositionY() : 0.0f);
}

void PartsCharacterCell::setRarity(int rarity) {
    CharacterScreenKit::showFile(iconRarity_, CharacterScreenKit::rarityLetterFile(rarity));
}

int PartsCharacterCell::getCharacterMaxLevel() const {
    return WorkCommon::getMaxLevel(master_.rarity, character_.limit_up);
}

void PartsCharacterCell::reloadUI() {
    char line[128];
    // Level 12 with a shown cap of 40 gives text 6 followed by ":12/40". The cap depends on the
    // grade as well as on the maximum level. snprintf cuts a text too long for the buffer instead
    // of writing past it.
    std::snprintf(line, sizeof line, "%s:%d/%d", CharacterScreenKit::text(6).c_str(), character_.level,
                  CharacterViewRules::shownLevelCap(character_.grade, getCharacterMaxLevel()));
    if (lblLevel_) lblLevel_->setString(line);
    // The three stats are not stored but computed from the level, the master data's base value and
    // arousal, so character_ and master_ must both be loaded before this runs.
    if (lblAtkParam_) lblAtkParam_->setString(number(WorkCommon::calculateParam(character_.level, master_.attack, character_.arousal)));
    if (lblDefParam_) lblDefParam_->setString(number(WorkCommon::calculateParam(character_.level, master_.defense, character_.arousal)));
    if (lblHPParam_) lblHPParam_->setString(number(WorkCommon::calculateParam(character_.level, master_.hp, character_.arousal)));
    char speed[64];
    // Speed comes straight from the master data and does not grow with the level; 1.5 shows as
    // "1.50" followed by text 43.
    std::snprintf(speed, sizeof speed, "%.2f%s", static_cast<double>(master_.speed), CharacterScreenKit::text(43).c_str());
    if (lblSpeedParam_) lblSpeedParam_->setString(speed);
    // Needs the name set by initUI, because the fit goes by the width of the text.
    resizeNameLabel();
}

void PartsCharacterCell::resizeNameLabel() {
    CharacterScreenKit::placeNameRow(iconRarity_, elementIcon_, lblName_, nameScale_);
}

void PartsCharacterCell::clear() {
    iCharacterId_ = 0;
    character_ = IDataTableCharacter::Character();
    master_ = MData::Character();
    for (engine::Label* label : {lblName_, lblLevel_, lblAtkParam_, lblDefParam_, lblHPParam_, lblSpeedParam_})
        if (label) label->setString("");
    if (iconRarity_) iconRarity_->setVisible(false);
    if (elementIcon_) elementIcon_->setVisible(false);
    // showStayAnimation creates a new node under the same tag when the next character is set.
    if (PartsSSPlayer* animation = getAnimation()) animation->removeFromParent();
}

void PartsCharacterCell::setCellType(CHARACTER_BOX_CELL_TYPE type) {
    // Guards the index into kTitles; another value leaves the title and background as they are.
    if (type < 0 || type > 3) return;
    if (lblTitle_) lblTitle_->setString(CharacterScreenKit::text(kTitles[type].stringId));
    CharacterScreenKit::showFile(bg_, kTitles[type].background);
}
