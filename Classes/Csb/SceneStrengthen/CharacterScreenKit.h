#pragma once

#include <string>
#include <vector>

#include "Work/CharacterViewRules.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace MData {
struct Character;
}
namespace engine {
class Node;
class Sprite;
class Widget;
}  // namespace engine
class PartsSSPlayer;
class PopupLayer;
class ScrollViewEx;

// What the character screens share: texts, looks, the sort key and what the running quest
// battle says about party changes it has not carried out.
class CharacterScreenKit {
public:
    static constexpr const char* kEventReload = "kEventReload";
    static constexpr const char* kEventFinishChangingPlayer = "kEventFinishChangingPlayer";
    static constexpr const char* kEventReloadPowerUpTable = "kEventReloadPowerUpTable";
    static constexpr int kSaveFailedStringId = 19;
    static constexpr float kScreenWidth = 852.0f;

    // A common string, "" when missing.
    static std::string text(int id);
    // A common string filled with one value by TextFormat; a fraction ("%.0f") goes through
    // printf, which TextFormat does not offer.
    static std::string format(int id, int value);
    static std::string format(int id, double value);
    static std::string format(int id, const std::string& value);
    // A text of the master data used as a format with one number (an ability's value).
    static std::string formatText(const std::string& pattern, int value);

    // Enabled and white, or disabled and grey (166, 166, 166).
    static void setLook(engine::Widget* widget, bool enabled);
    // Scales node down from baseScale so that its width is at most limit.
    static void fitWidth(engine::Node* node, float baseScale, float limit);
    // Shows a picture file in a sprite at the size the layout gave it.
    static void showFile(engine::Sprite* sprite, const std::string& file);

    // The character's standing motion, looping, under holder with tag (reused when there), scaled
    // down to room when taller; none for a character without an animation.
    static PartsSSPlayer* showStayAnimation(engine::Node* holder, int tag, const MData::Character& master, float room);
    // The name row: the name at most 180 wide, the element icon and the name 10 beyond the
    // rarity lettering.
    static void placeNameRow(engine::Node* rarity, engine::Node* element, engine::Node* name, float nameScale);
    static const char* rarityLetterFile(int rarity);

    // Appends a cell drawn around its origin to a stacked scroll view, centred in its room.
    static void addCentred(ScrollViewEx* scroll, engine::Node* cell, const engine::Size& room);

    // Screen rectangle of a list's visible band: the full width, from bottom up by height, as
    // placed once its popup stands at full size (the opening animation starts at scale 0).
    static engine::Rect visibleBand(const engine::Node* bottom, float height);

    static std::string getSortKey();
    static void setSortKey(const std::string& key);
    static void sortByStoredKey(std::vector<CharacterViewRules::Character>& list);

    // The party changes the running quest battle has not carried out (none without a battle).
    static std::vector<CharacterViewRules::PendingChange> pendingBattleChanges();
    static bool isLockedByBattle(int iCharacterId);
    static bool isQuestBattleRunning();

    // Stores the exchange of a party member with a bench character; on success closes picker,
    // then tells the battle and the screens. On failure shows the message and keeps picker.
    static bool exchangeMember(PopupLayer* picker, int member, int incoming);

    // The message popup of a stored change the database refused.
    static void showSaveFailed();
    static void dispatch(const char* eventName);
};
