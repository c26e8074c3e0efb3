/*
 * Draws a small icon of a character that reacts to taps. setCharacterI shows an owned character
 * and calls setCharacterM for the part that comes from the master data; setCharacterM can also be
 * used alone. A successful load passes through clearFrame, which sets the frame picture for the
 * rarity and removes a base or material mark, so marks have to be set after the character. A tap
 * hands the icon to callback_, and a long tap opens the detail popup of an owned character.
 */
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"

#include <cstdio>

#include "Common/GameAssert.h"
#include "Csb/Common/PartsPageDotCluster.h"
#include "Csb/Common/PartsPageDotClusterReader.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/PartsElementIcon.h"
#include "Csb/SceneBattle/PartsElementIconReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCharacterIconReader.h"
#include "Csb/SceneStrengthen/SceneCharacterDetail.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Library/SSPlayer/Player.h"
#include "Work/WorkCommon.h"
#include "engine/base/Touch.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
const engine::Color3B kEnabledTint(255, 255, 255);
const engine::Color3B kDisabledTint(166, 166, 166);
}  // namespace

PartsCharacterIcon* PartsCharacterIcon::create() {
    auto* i = new PartsCharacterIcon();
    if (!i->init()) {
        i->release();
        return nullptr;
    }
    i->autorelease();
    return i;
}

PartsCharacterIcon* PartsCharacterIcon::createFromLayout() {
    PartsCharacterIconReader::registerReader();
    return dynamic_cast<PartsCharacterIcon*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

// The limit dots and the element icon are custom classes inside this layout, so their readers are
// registered for the loader as well.
void PartsCharacterIcon::onRegisterCustomClass() {
    PartsPageDotClusterReader::registerReader();
    PartsElementIconReader::registerReader();
}

void PartsCharacterIcon::onAssignMemberVariable() {
    frame_ = dynamic_cast<engine::Sprite*>(getChildByName("icon_flame_1"));
    posNode_ = getChildByName("_posNode");
    lblNo_ = dynamic_cast<engine::Label*>(getChildByName("_lblNo"));
    lblLevel_ = dynamic_cast<engine::Label*>(getChildByName("_lblLevel"));
    lblLimitUp_ = dynamic_cast<engine::Label*>(getChildByName("_lblLimitUp"));
    elementIcon_ = dynamic_cast<PartsElementIcon*>(getChildByName("elementIcon"));
    limitDot_ = dynamic_cast<PartsPageDotCluster*>(getChildByName("_limitDot"));
    if (!frame_ || !posNode_ || !lblNo_ || !lblLevel_) GAME_ASSERT_REPORT();
    WorkCommon::setLimitDot(limitDot_);
    // These stay hidden until a setter shows them. setCharacterM relies on this start, since it
    // reads the level label's visibility.
    for (engine::Node* hidden : std::initializer_list<engine::Node*>{limitDot_, lblNo_, lblLevel_, lblLimitUp_})
        if (hidden) hidden->setVisible(false);
}

void PartsCharacterIcon::onEnter() {
    TapLayer::onEnter();
    if (lblLimitUp_) lblLimitUp_->setString(CharacterScreenKit::text(kLimitUpStringId));
    longTapCallback = [this] {
        // An icon that shows only master data has no owned id, so a long tap on it does nothing.
        if (iCharacterId_ <= 0) return;
        SceneCharacterDetail* detail = SceneCharacterDetail::createFromLayout();
        if (!detail) {
            GAME_ASSERT_REPORT();
            return;
        }
        detail->show();
        detail->setICharacter(iCharacterId_);
    };
}

void PartsCharacterIcon::onTouchEnded() {
    if (callback_) callback_(this);
}

bool PartsCharacterIcon::isTouchInside(engine::Touch* touch) {
    // The touch must lie on the icon and also inside touchRect_, which is in the coordinates of
    // Touch::getLocation. An icon partly outside that rectangle reacts only on the part within it.
    return TapLayer::isTouchInside(touch) && touchRect_.containsPoint(touch->getLocation());
}

void PartsCharacterIcon::setCharacterI(int iCharacterId) {
    iCharacterId_ = iCharacterId;
    IDataTableCharacter::Character stored;
    if (!IDataTableCharacterManager::getInstance()->selectCharacter(iCharacterId, &stored)) {
        clear();
        return;
    }
    // The level label is made visible before setCharacterM runs, which shows the number only while
    // the level is hidden. The other order would show both.
    if (lblLevel_) {
        char text[32];
        std::snprintf(text, sizeof text, "Lv:%d", stored.level);
        lblLevel_->setString(text);
        lblLevel_->setVisible(true);
    }
    setCharacterM(stored.m_character_id);
    if (limitDot_) {
        // The dots appear from limit_up 1 on. The fill is one less than the value: a limit_up of 3
        // passes 2.
        limitDot_->setVisible(stored.limit_up > 0);
        limitDot_->setPageFill(stored.limit_up - 1);
    }
}

void PartsCharacterIcon::setCharacterM(int mCharacterId) {
    mCharacterId_ = mCharacterId;
    const MData::Character* master = MDataTableCharacterManager::getInstance()->getCharacter(mCharacterId);
    if (!master) return;
    rarity_ = master->rarity;
    if (lblNo_) {
        // The number stands in for the level on icons that have none. Its text is set either way,
        // so setNoVsible can show it later.
        if (lblLevel_ && !lblLevel_->isVisible()) lblNo_->setVisible(true);
        char text[32];
        std::snprintf(text, sizeof text, "No.%d", master->number);
        lblNo_->setString(text);
    }
    if (elementIcon_) elementIcon_->setElementType(master->element);
    // The room leaves the foot's distance from the lower edge free at the top too: a height of 100
    // with posNode_ at y 10 leaves 80.
    if (posNode_)
        CharacterScreenKit::showStayAnimation(posNode_, kAnimationTag, *master,
                                              getContentSize().height - 2.0f * posNode_->getPositionY());
    clearFrame();
}

void PartsCharacterIcon::clear() {
    iCharacterId_ = 0;
    mCharacterId_ = 0;
    for (engine::Node* hidden : std::initializer_list<engine::Node*>{lblNo_, lblLevel_, elementIcon_})
        if (hidden) hidden->setVisible(false);
    // Must come before clearFrame, which picks the picture by rarity_; the emptied icon thus gets
    // the n frame.
    rarity_ = 0;
    if (PartsSSPlayer* animation = getSSplayer()) animation->removeFromParent();
    clearFrame();
}

const char* PartsCharacterIcon::getRarityFrameName(int rarity) {
    switch (rarity) {
        case 1: return "icon_bg_r.png";
        case 2: return "icon_bg_sr.png";
        case 3: return "icon_bg_ssr.png";
        case 4: return "icon_bg_ur.png";
        default: return "icon_bg_n.png";
    }
}

// The mark is a child of the frame under its own tag, so it can be removed without touching the
// frame itself.
void PartsCharacterIcon::clearFrame() {
    if (!frame_) return;
    if (engine::Node* mark = frame_->getChildByTag(kSelectTag)) mark->removeFromParent();
    CharacterScreenKit::showFile(frame_, getRarityFrameName(rarity_));
}

void PartsCharacterIcon::markFrame(const char* file) {
    if (!frame_) return;
    // The old mark goes first, so the frame carries at most one. If the new picture cannot be
    // loaded, the frame is left unmarked.
    if (engine::Node* mark = frame_->getChildByTag(kSelectTag)) mark->removeFromParent();
    engine::Sprite* mark = engine::Sprite::create(file);
    if (!mark) {
        GAME_ASSERT_REPORT();
        return;
    }
    // With its lower left corner at the frame's origin and the frame's size, the mark covers the
    // frame exactly.
    mark->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    mark->setContentSize(frame_->getContentSize());
    frame_->addChild(mark, 0, kSelectTag);
}

void PartsCharacterIcon::setFrameBase() { markFrame(kBaseFrame); }
void PartsCharacterIcon::setFrameMaterial() { markFrame(kMaterialFrame); }

// Reads the mark back from the sprite itself, so there is no separate field to keep in step; an
// unmarked frame gives "".
std::string PartsCharacterIcon::getFrameMark() const {
    auto* mark = frame_ ? dynamic_cast<engine::Sprite*>(frame_->getChildByTag(kSelectTag)) : nullptr;
    return mark ? mark->getResourceName() : "";
}

void PartsCharacterIcon::setEnable(bool enabled) {
    enabled_ = enabled;
    setColor(enabled ? kEnabledTint : kDisabledTint);
    // The player takes its tint as numbers through its own call; 166 has to match kDisabledTint.
    // Only an animation that exists now is tinted, so this belongs after setting the character.
    if (PartsSSPlayer* animation = getSSplayer()) {
        const int c = enabled ? 255 : 166;
        animation->getPlayer()->setColor(c, c, c);
    }
    setTouchEnabledEx(enabled);
}

// setCharacterM shows the number again while the level is hidden, so hiding it has to follow that
// call.
void PartsCharacterIcon::setNoVsible(bool visible) {
    if (lblNo_) lblNo_->setVisible(visible);
}

void PartsCharacterIcon::setLvVisible(bool visible) {
    if (lblLevel_) lblLevel_->setVisible(visible);
}

void PartsCharacterIcon::setVisibleLimitUp(bool visible) {
    if (lblLimitUp_) lblLimitUp_->setVisible(visible);
}

void PartsCharacterIcon::setAnimation(bool paused) {
    if (PartsSSPlayer* animation = getSSplayer()) animation->setAnimation(paused);
}

// Looked up by tag at each use instead of being kept, because clear removes the node and a later
// character may bring a new one.
PartsSSPlayer* PartsCharacterIcon::getSSplayer() const {
    return posNode_ ? dynamic_cast<PartsSSPlayer*>(posNode_->getChildByTag(kAnimationTag)) : nullptr;
}
