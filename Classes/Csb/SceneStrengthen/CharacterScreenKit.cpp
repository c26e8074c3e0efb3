/*
 * Static helpers that hold no state of their own. The text functions look a string up by id and
 * fill it, the layout functions size and place nodes and return early on null ones, and the battle
 * functions ask BattleManager afresh at each call. The sort key lives in UserDefault, so it
 * outlasts the run of the app. exchangeMember joins several of these parts: it writes to the
 * character table first, and only a successful write is passed on to the battle and the listeners.
 */
#include "Csb/SceneStrengthen/CharacterScreenKit.h"

#include <cstdio>

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/TextFormat.h"
#include "Common/PopupLayer.h"
#include "Common/ScrollViewEx.h"
#include "Common/SettingsKeys.h"
#include "Common/TextFormat.h"
#include "Common/Utility.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MData/MDataCharacter.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Library/SSPlayer/Player.h"
#include "Work/WorkCommon.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace {
const engine::Color3B kEnabledTint(255, 255, 255);
const engine::Color3B kDisabledTint(166, 166, 166);

}  // namespace

std::string CharacterScreenKit::text(int id) {
    return CommonText::get(id);
}

// Data texts are filled by TextFormat, never used as printf formats.
std::string CharacterScreenKit::format(int id, int value) {
    return TextFormat::format(text(id), value);
}
std::string CharacterScreenKit::format(int id, double value) {
    return TextFormat::formatReal(text(id), value);
}
std::string CharacterScreenKit::format(int id, const std::string& value) {
    return TextFormat::format(text(id), value);
}
std::string CharacterScreenKit::formatText(const std::string& pattern, int value) {
    return TextFormat::format(pattern, value);
}

void CharacterScreenKit::setLook(engine::Widget* widget, bool enabled) {
    if (!widget) return;
    widget->setEnabled(enabled);
    widget->setColor(enabled ? kEnabledTint : kDisabledTint);
}

// Starts again from baseScale at each call, so a label whose text changes does not keep the
// shrinking of its earlier text. With a width of 400, a base scale of 0.6 and a limit of 180, 240
// is too wide and the scale becomes 180 / 400 = 0.45. A node of zero width keeps baseScale, which
// also avoids the division by zero.
void CharacterScreenKit::fitWidth(engine::Node* node, float baseScale, float limit) {
    if (!node) return;
    node->setScale(baseScale);
    const float width = node->getContentSize().width;
    if (width > 0.0f && width * baseScale > limit) node->setScale(limit / width);
}

void CharacterScreenKit::showFile(engine::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    // The size is read before the picture is swapped and put back afterwards, so a picture of
    // other dimensions cannot upset the layout. A sprite without a size yet keeps whatever
    // setImage leaves.
    const engine::Size size = sprite->getContentSize();
    Utility::setImage(sprite, file, Utility::kResTypeFile);
    if (size.width > 0.0f && size.height > 0.0f) sprite->setContentSize(size);
}

PartsSSPlayer* CharacterScreenKit::showStayAnimation(engine::Node* holder, int tag,
                                                     const MData::Character& master, float room) {
    static constexpr const char* kStayMotion = "stay/anime_1";
    if (master.ssplayer_id < 1 || !holder) return nullptr;
    auto* animation = dynamic_cast<PartsSSPlayer*>(holder->getChildByTag(tag));
    if (!animation) {
        animation = PartsSSPlayer::create();
        if (!animation) return nullptr;
        holder->addChild(animation, 0, tag);
    }
    // When the id cannot be set, the node stays under holder and is returned, but no motion is
    // started and no scale is set here.
    if (!animation->setSSPlayerId(master.ssplayer_id, master.change_parts_id)) return animation;
    // Starting the motion again at its end is what keeps it looping. The callback gets the node as
    // its argument and captures nothing.
    animation->setEndCallback([](PartsSSPlayer* self) { self->getPlayer()->play(kStayMotion, 1, 0); });
    animation->getPlayer()->play(kStayMotion, 1, 0);
    // A reused node may still carry the scale of the character before, so it goes back to 1 first.
    // A height of 200 in a room of 120 then gives 0.6; a room of zero or less means no limit.
    animation->setScale(1.0f);
    if (animation->getHeight() > room && room > 0.0f) animation->setScale(room / animation->getHeight());
    return animation;
}

// Works from left to right, since each position builds on the one before. The half widths take the
// rarity and the icon as centred on their positions: a rarity at x 100, 40 wide, puts the element
// at 100 + 20 + 10 = 130, and an icon 30 wide then puts the name at 130 + 15 + 10 = 155, all at
// scale 1. The name is fitted before the other two nodes are tested, so it is also limited in a
// layout without them.
void CharacterScreenKit::placeNameRow(engine::Node* rarity, engine::Node* element, engine::Node* name,
                                      float nameScale) {
    static constexpr float kNameWidth = 180.0f;
    static constexpr float kGap = 10.0f;
    if (!name) return;
    fitWidth(name, nameScale, kNameWidth);
    if (!rarity || !element) return;
    element->setPositionX(rarity->getPositionX() +
                          rarity->getContentSize().width * 0.5f * rarity->getScaleX() + kGap);
    const engine::Node* picture = element->getChildByName("icon");
    const float half = picture ? picture->getContentSize().width * 0.5f * picture->getScaleX() : 0.0f;
    name->setPositionX(element->getPositionX() + half * element->getScaleX() + kGap);
}

const char* CharacterScreenKit::rarityLetterFile(int rarity) {
    static const char* const kFiles[] = {"ui_monster_font_n.png", "ui_monster_font_r.png",
                                         "ui_monster_font_sr.png", "ui_monster_font_ssr.png",
                                         "ui_monster_font_ur.png"};
    // Rarities outside 1 to 4 fall back to entry 0, which keeps the index inside the table: 3
    // gives the ssr picture, 7 the n picture.
    return kFiles[rarity >= 1 && rarity <= 4 ? rarity : 0];
}

void CharacterScreenKit::addCentred(ScrollViewEx* scroll, engine::Node* cell, const engine::Size& room) {
    if (!scroll || !cell) return;
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(room);
    // The cell is drawn around its origin while the holder's origin is its lower left corner,
    // hence the shift by half the room: (200, 50) in a room of 400 by 100.
    cell->setPosition(room.width * 0.5f, room.height * 0.5f);
    holder->addChild(cell);
    scroll->addChildEx(holder, room);
}

engine::Rect CharacterScreenKit::visibleBand(const engine::Node* bottom, float height) {
    if (!bottom) return engine::Rect(0.0f, 0.0f, kScreenWidth, 0.0f);
    // Every node up to the popup stands at scale 1 once it is open: add up the positions.
    engine::Vec2 at = bottom->getPosition();
    const engine::Node* node = bottom->getParent();
    for (; node && !dynamic_cast<const PopupLayer*>(node); node = node->getParent())
        at = at + node->getPosition();
    // Only the part above the popup goes through convertToWorldSpace, because a conversion
    // starting at bottom would include the popup's momentary scale. For example, y positions of
    // 40, 100 and 20 for bottom, its parent and the popup add up to 160 before that conversion.
    // Without a PopupLayer above bottom, the plain sum of positions is the result.
    if (node) {
        at = at + node->getPosition();
        if (node->getParent()) at = node->getParent()->convertToWorldSpace(at);
    }
    return engine::Rect(0.0f, at.y, kScreenWidth, height);
}

std::string CharacterScreenKit::getSortKey() {
    return engine::UserDefault::getInstance()->getStringForKey(SettingsKeys::kSortKey, "");
}

void CharacterScreenKit::setSortKey(const std::string& key) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(SettingsKeys::kSortKey, key);
    // Writes the settings out at once instead of leaving the key in memory until some later save.
    settings->flush();
}

void CharacterScreenKit::sortByStoredKey(std::vector<CharacterViewRules::Character>& list) {
    WorkCommon::sortCharacter(list, getSortKey());
}

std::vector<CharacterViewRules::PendingChange> CharacterScreenKit::pendingBattleChanges() {
    std::vector<CharacterViewRules::PendingChange> pending;
    // dynamic_cast turns a null pointer into null, so the one test below covers both no scene and
    // a scene of another type.
    auto* battle = dynamic_cast<SceneBattle*>(BattleManager::getInstance()->sceneBattle);
    if (!battle) return pending;
    // A change is dropped from the list once carried out.
    for (const SceneBattle::ChangeData& change : battle->changes)
        pending.push_back({change.oldICharacterId, change.newICharacterId});
    return pending;
}

// Rebuilds the pending list at each call, so a character is free again as soon as the battle has
// dropped its change.
bool CharacterScreenKit::isLockedByBattle(int iCharacterId) {
    return CharacterViewRules::isNamedByPendingChange(pendingBattleChanges(), iCharacterId);
}

bool CharacterScreenKit::isQuestBattleRunning() {
    return dynamic_cast<SceneBattle*>(BattleManager::getInstance()->sceneBattle) != nullptr;
}

bool CharacterScreenKit::exchangeMember(PopupLayer* picker, int member, int incoming) {
    auto* characters = IDataTableCharacterManager::getInstance();
    // Ids of zero or less name no character; they are refused without a message and before
    // anything is stored.
    if (member <= 0 || incoming <= 0) return false;
    if (!characters->changeCharacterOrder(member, incoming)) {
        showSaveFailed();
        return false;
    }
    // Read after the exchange, so character_order is the place the incoming character has just
    // taken. It counts from 1 and the battle's slots from 0: order 3 becomes slot 2.
    const IDataTableCharacter::Character* joined = characters->getCharacterByIId(incoming);
    const int slot = joined ? joined->character_order - 1 : 0;
    // May run only after the picker has closed, so it captures plain values and looks the battle
    // up again instead of keeping a pointer that could be stale by then.
    auto tell = [slot, incoming] {
        if (auto* battle = dynamic_cast<SceneBattle*>(BattleManager::getInstance()->sceneBattle))
            battle->setChangePlayer(slot, incoming, false, false);
        dispatch(kEventFinishChangingPlayer);
    };
    if (picker)
        picker->removeDialog(tell);
    else
        tell();
    return true;
}

void CharacterScreenKit::showSaveFailed() {
    if (!PartsPopup::createPopup(text(kSaveFailedStringId), nullptr)) GAME_ASSERT_REPORT();
}

void CharacterScreenKit::dispatch(const char* eventName) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}
