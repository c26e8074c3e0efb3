/*
 * Runs the intro between the arena home and the battle. The first onEnter() fills in the names,
 * ranks and points, puts both parties in their places, then starts the timeline and the timed
 * sounds. The player's party comes from the slot settings and the owned-character table, the
 * opponent's from ArinaManager's battle info. The timeline's end callback, onIntroEnded(), counts
 * the match and changes to the battle scene.
 */
#include "Csb/SceneArena/PartsArenaStart.h"

#include <string>

#include "Common/AudioManager.h"
#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneArena/PartsArenaStartCharacter.h"
#include "Csb/SceneArena/PartsArenaStartCharacterReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Network/ArinaManager.h"
#include "SceneManager.h"
#include "Work/ArenaRules.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Sequence.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Label.h"

namespace {

// Indexed by party position; the same three names are looked up inside both the player's and the
// opponent's group.
const char* const kPlaces[ArenaRules::kPartySlots] = {"PlayerCara_1", "PlayerCara_1_0", "PlayerCara_1_0_0"};
const char* const kSlotKeys[ArenaRules::kPartySlots] = {SettingsKeys::kArenaSlot1, SettingsKeys::kArenaSlot2,
                                                        SettingsKeys::kArenaSlot3};

void playEffect(const char* file, float volume) { AudioManager::getInstance()->playEffect(file, volume); }

// The panels group their texts and places: names are looked up at any depth.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    // A direct child wins over a deeper node of the same name; only then is each branch searched
    // in turn, depth first.
    if (engine::Node* child = node->getChildByName(name)) return child;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

}  // namespace

PartsArenaStart* PartsArenaStart::create() {
    auto* node = new PartsArenaStart();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool PartsArenaStart::init() {
    if (!PartsAnimation::init()) return false;
    // Loaded ahead so that neither sound has to be read from disk while the timeline runs.
    AudioManager::getInstance()->preloadEffect(kFirstSound);
    AudioManager::getInstance()->preloadEffect(kSecondSound);
    return true;
}

void PartsArenaStart::onRegisterCustomClass() { PartsArenaStartCharacterReader::registerReader(); }

void PartsArenaStart::onEnter() {
    PartsAnimation::onEnter();
    // started_ is never reset, so entering again with the same node neither adds the members twice
    // nor starts a second timeline.
    if (started_) return;
    started_ = true;
    NativeLauncher::setVisibleBanner(false);
    initPlayerInfo();
    initPlayerIcon();
    startAnimation(kTimeline, [this] { onIntroEnded(); });
    // The first sound plays at once and the second 2.9 seconds later. The delay is a fixed time,
    // not tied to a timeline frame, so a change to the timeline's length needs kSecondSoundDelay
    // checked too.
    runAction(engine::Sequence::create({engine::CallFunc::create([] { playEffect(kFirstSound, kFirstVolume); }),
                                        engine::DelayTime::create(kSecondSoundDelay),
                                        engine::CallFunc::create([] { playEffect(kSecondSound, kSecondVolume); })}));
    AudioManager::getInstance()->stopBackgroundMusic();
}

// A name that is missing, or that is not a label, is reported and the rest of the screen is still
// filled.
void PartsArenaStart::setLabel(const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(findNamed(this, name)))
        label->setString(text);
    else
        GAME_ASSERT_REPORT();
}

void PartsArenaStart::initPlayerInfo() {
    const UserInfo& player = ArinaManager::getInstance()->getPlayer();
    const UserInfo& opponent = ArinaManager::getInstance()->getOpponent();
    setLabel("_lblPlayerName", player.name);
    setLabel("_lblPlayerRank", ArenaRules::rankText(player.rank, CommonText::get(kTextNotRanked)));
    setLabel("_lblPlayerPoint", std::to_string(player.point));
    setLabel("_lblEnemyName", opponent.name);
    setLabel("_lblEnemyRank", std::to_string(opponent.rank));
    setLabel("_lblEnemyPoint", std::to_string(opponent.point));
    for (const char* name : {"_lblPlayerRankCaption", "_lblEnemyRankCaption"}) setLabel(name, CommonText::get(kTextRank));
    for (const char* name : {"_lblPlayerPointCaption", "_lblEnemyPointCaption"})
        setLabel(name, CommonText::get(kTextPoints));
}

// index must be below ArenaRules::kPartySlots, since it picks from kPlaces unchecked; both loops
// in initPlayerIcon() keep to that.
void PartsArenaStart::place(const char* group, int index, int masterCharacterId, int level, bool isPlayer) {
    engine::Node* holder = findNamed(this, group);
    // Searched inside the group only: a search from the root would find the first group's place
    // for both parties.
    engine::Node* spot = holder ? holder->getChildByName(kPlaces[index]) : nullptr;
    PartsArenaStartCharacter* member = PartsArenaStartCharacter::createFromLayout();
    if (!spot || !member) {
        GAME_ASSERT_REPORT();
        return;
    }
    member->setCharacterData(masterCharacterId, level, isPlayer);
    spot->addChild(member);
}

void PartsArenaStart::initPlayerIcon() {
    auto* settings = engine::UserDefault::getInstance();
    auto* owned = IDataTableCharacterManager::getInstance();
    // Counts the members shown, not the slots read, so gaps close up: with slot 1 empty, slots 2
    // and 3 go to places 0 and 1.
    int shown = 0;
    for (const char* key : kSlotKeys) {
        IDataTableCharacterManager::Character c;
        const int id = settings->getIntegerForKey(key, 0);
        // An unset slot reads as 0 and is skipped, as is an id the owned table no longer has.
        if (id <= 0 || !owned->selectCharacter(id, &c)) continue;
        place("PartyPlayer", shown++, c.m_character_id, c.level, true);
    }
    // The opponent's members in the order received.
    const auto& opponents = ArinaManager::getInstance()->getBattleInfo().opponentCharacters;
    // Bounded by both sizes: five received members show the first three, two leave the last place
    // empty.
    for (size_t i = 0; i < opponents.size() && i < ArenaRules::kPartySlots; ++i)
        place("PartyEnemy", static_cast<int>(i), opponents[i].masterCharacterId, opponents[i].level, false);
}

void PartsArenaStart::onIntroEnded() {
    // One match is added when the intro ends, before the battle is played. A failed write is
    // reported but does not hold the battle back.
    if (!IDataTableRecordManager::getInstance()->updateRecord(1, MDataTableMissionManager::MISSION_TYPE_ARENA_BATTLE))
        GAME_ASSERT_REPORT();
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_ARENA_BATTLE);
}
