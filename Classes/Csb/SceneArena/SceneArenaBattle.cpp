/*
 * Drives one arena match as a state machine that update() steps once per frame. onEnter builds the
 * player's party and its abilities, then waits in STATE_WAIT until the state held in nextState may
 * begin. From there the intro leads to the wave that builds the opponents, the running fight, the
 * win or loss, and leave(), which hands over to the loading scene. Both sides live in the players
 * and enemies vectors; the front entry of each is the leader, so the order in which they are
 * filled matters. The outcome goes to ArinaManager, which outlives the scene change.
 */
#include "Csb/SceneArena/SceneArenaBattle.h"

#include <algorithm>

#include "Common/AudioManager.h"
#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/PartsAnimationButton.h"
#include "Common/PartsAnimationButtonReader.h"
#include "Common/PartsAnimationReader.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneArena/PartsArenaBattleObject.h"
#include "Csb/SceneBattle/BattleAbility.h"
#include "Csb/SceneBattle/PartsBattleCharacterObject.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Csb/SceneBattle/PartsBattleMenuReader.h"
#include "Csb/SceneBattle/PartsLogBarReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataFileManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Common/TextFormat.h"
#include "Network/ArinaManager.h"
#include "SceneManager.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Sprite.h"

namespace {

// The order here is the order in which initPlayer fills the party, so the first slot that yields a
// character supplies the leader.
const char* const kSlotKeys[ArenaRules::kPartySlots] = {SettingsKeys::kArenaSlot1, SettingsKeys::kArenaSlot2,
                                                        SettingsKeys::kArenaSlot3};

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// The party-wide item abilities of one side: value times the count held.
void appendItemAbilities(std::vector<AbilityData>& out, int itemId, int count, bool formatText) {
    // An unknown item, an unknown ability or one that is not party-wide adds nothing to the list.
    const MData::Item* item = MDataTableItemManager::getInstance()->getItem(itemId);
    if (!item) return;
    const MData::Ability* ability = MDataAbilityManager::getInstance()->getAbility(item->m_ability_id);
    if (!ability || ability->scope != BattleAbility::kScopeParty) return;
    // The text and the effect use different amounts: with an ability value of 5 and 3 items held,
    // the entry counts 15 while a formatted text shows 5.
    std::string text = ability->log_text;
    if (formatText && !text.empty()) text = TextFormat::format(text, item->ability_value);
    out.push_back({item->ability_value * count, text, false, ability->effect_type, ability->character_type,
                   ability->element});
}

}  // namespace

// Ownership passes to the autorelease pool on success, so a caller that keeps the scene must
// retain it or hand it to something that does; a failed init gives null.
SceneArenaBattle* SceneArenaBattle::create() {
    auto* scene = new SceneArenaBattle();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool SceneArenaBattle::init() { return BattleBase::init(); }

void SceneArenaBattle::onRegisterCustomClass() {
    PartsAnimationButtonReader::registerReader();
    PartsAnimationReader::registerReader();
    PartsBattleMenuReader::registerReader();
    PartsLogBarReader::registerReader();
}

void SceneArenaBattle::onAssignMemberVariable() {
    BattleBase::onAssignMemberVariable();
    escapeButton = dynamic_cast<PartsAnimationButton*>(getChildByName("escapeButton"));
    // Node names count from 1 and the arrays from 0, so "char1" lands in charPositions[0]. A name
    // absent from the layout leaves null, and the characters of that place are then added to the
    // scene itself.
    for (size_t i = 0; i < charPositions.size(); ++i) {
        charPositions[i] = getChildByName("char" + std::to_string(i + 1));
        enemyPositions[i] = getChildByName("enemy" + std::to_string(i + 1));
    }
}

void SceneArenaBattle::onEnter() {
    BattleBase::onEnter();
    NativeLauncher::setVisibleBanner(false);
    if (escapeButton) {
        escapeButton->setText(CommonText::get(kTextEscape));
        // The button only changes the state through escape(); the defeat itself runs from
        // update().
        escapeButton->callback = [this] { escape(); };
        // The way out belongs to the fight, which starts with the intro.
        escapeButton->setVisible(false);
    }
    initBattle();
    // The intro does not start here: update() stays in STATE_WAIT until canInit agrees, then moves
    // to nextState. The two are set together, because a wait with a stale nextState would resume
    // in the wrong place.
    battleState = STATE_WAIT;
    nextState = STATE_BOSS_START;
    scheduleUpdate();
}

void SceneArenaBattle::onExit() { BattleBase::onExit(); }

void SceneArenaBattle::escape() {
    // In these states a tap must not replace an outcome or play the defeat again; before
    // startIntro sets isBoss there is no fight to give up.
    if (!isBoss || battleState == STATE_BOSS_WON || battleState == STATE_BOSS_LOST || battleState == STATE_LEAVE)
        return;
    if (escapeButton) escapeButton->startAnimation("PartsEscapeButton.csb", "animation0", true);
    // Giving up counts as a defeat: update() goes through lose(), which records the loss like any
    // other.
    battleState = STATE_BOSS_LOST;
}

// --- set-up ---

void SceneArenaBattle::initBattle() {
    // A background that is not a sprite is left as it is; a missing file record or a texture that
    // will not load is reported.
    if (auto* picture = dynamic_cast<engine::Sprite*>(background)) {
        const MData::File* file = MDataFileManager::getInstance()->getFile(kBackgroundFileId);
        if (!file || !picture->setTexture(file->file_name)) GAME_ASSERT_REPORT();
    }
    // The party comes first, since the ability list is gathered from players and their leader.
    initPlayer();
    reloadPlayerAbility();
}

void SceneArenaBattle::initPlayer() {
    removeBattleObjects(false);
    auto* settings = engine::UserDefault::getInstance();
    for (const char* key : kSlotKeys) {
        // A slot that was never saved reads as empty.
        const int id = settings->getIntegerForKey(key, ArenaRules::kEmptySlot);
        if (id == ArenaRules::kEmptySlot) continue;
        PartsBattleCharacterObject* member = createPlayer(id);
        if (!member) continue;
        // The place is the number of members so far, not the slot number, so gaps close up: with
        // slot 1 empty and slots 2 and 3 filled, the character of slot 2 stands at "char1" and
        // leads.
        const size_t place = players.size();
        players.push_back(member);
        if (place < charPositions.size() && charPositions[place])
            charPositions[place]->addChild(member);
        else
            addChild(member);
    }
}

// Two ids are in play: iCharacterId finds the player's own stored character, and that record's
// m_character_id is what the battle object is built from. Null means the character is gone or
// could not be created, and initPlayer skips it.
PartsBattleCharacterObject* SceneArenaBattle::createPlayer(int iCharacterId) {
    IDataTableCharacterManager::Character stored;
    // A slot may still name a character sold since it was chosen: that place stays empty.
    if (!IDataTableCharacterManager::getInstance()->selectCharacter(iCharacterId, &stored)) return nullptr;
    PartsBattleCharacterObject* member = PartsBattleCharacterObject::create();
    if (!member) return nullptr;
    member->iCharacterId = iCharacterId;
    member->initPartsBattleObject(stored.m_character_id, false, false, [this](PartsBattleObject* o) { touchCallback(o); });
    member->initStatus(stored.level, true);
    return member;
}

// Id and level come straight from the opponent's data, so unlike createPlayer there is no lookup
// in the player's own table.
PartsArenaBattleObject* SceneArenaBattle::createEnemy(const CharacterInfo& info) {
    PartsArenaBattleObject* enemy = PartsArenaBattleObject::create();
    if (!enemy) return nullptr;
    enemy->info = info;
    enemy->initPartsBattleObject(info.masterCharacterId, true, true, [this](PartsBattleObject* o) { touchCallback(o); });
    enemy->initStatus(info.level, true);
    return enemy;
}

void SceneArenaBattle::initEnemy() {
    removeBattleObjects(true);
    enteringEnemies = 0;
    // This is a copy, so sorting and cutting it leave the list in ArinaManager as it was received.
    std::vector<CharacterInfo> party = ArinaManager::getInstance()->getBattleInfo().opponentCharacters;
    // Slot order decides who leads, because getLeaderObject takes the front of the side.
    std::sort(party.begin(), party.end(), [](const CharacterInfo& a, const CharacterInfo& b) { return a.slot < b.slot; });
    // The cut keeps place inside enemyPositions, which is indexed below without a check. It relies
    // on removeBattleObjects(true) having emptied enemies.
    if (party.size() > enemyPositions.size()) party.resize(enemyPositions.size());
    for (const CharacterInfo& info : party) {
        PartsArenaBattleObject* enemy = createEnemy(info);
        if (!enemy) continue;
        const size_t place = enemies.size();
        if (enemyPositions[place])
            enemyPositions[place]->addChild(enemy);
        else
            addChild(enemy);
        enemies.push_back(enemy);
        // Counted before the jump starts, so the count stays right even if the callback were to
        // run at once; three opponents take it to 3, and their landings bring it back to 0.
        ++enteringEnemies;
        enemy->jumpIn([this] { --enteringEnemies; });
    }
}

// An empty side has no leader and gives null.
PartsBattleObject* SceneArenaBattle::getLeaderObject(bool enemySide) {
    std::vector<PartsBattleObject*>& side = getBattleObject(enemySide);
    return side.empty() ? nullptr : side.front();
}

void SceneArenaBattle::initAbility(std::vector<AbilityData>& out, const std::vector<PartsBattleObject*>& side,
                                   PartsBattleObject* leader) {
    BattleAbility::initAbility(out, side, leader);
}

// The party's own abilities are followed by those of the items held. Item texts are taken as
// stored here, while the opponent's are formatted with the item's value.
void SceneArenaBattle::initPlayerAbility() {
    initAbility(playerSceneAbilities, players, getLeaderObject(false));
    for (const auto& owned : IDataTableItemManager::getInstance()->getItemVector())
        appendItemAbilities(playerSceneAbilities, owned.m_item_id, owned.count, false);
}

// Needs initEnemy to have run, as it reads enemies and their leader.
void SceneArenaBattle::initEnemyAbility() {
    initAbility(enemySceneAbilities, enemies, getLeaderObject(true));
    for (const ItemInfo& item : ArinaManager::getInstance()->getBattleInfo().opponentItems)
        appendItemAbilities(enemySceneAbilities, item.itemId, item.count, true);
}

// The status is worked out after the list is filled, so that it can take the new abilities into
// account.
void SceneArenaBattle::reloadPlayerAbility() {
    initPlayerAbility();
    initObjectStatus(players, true);
}

// --- per frame ---

bool SceneArenaBattle::isEnemyDying(const PartsBattleObject* e) const {
    // A null pointer or an object of another type fails the cast and counts as not dying.
    const auto* enemy = dynamic_cast<const PartsArenaBattleObject*>(e);
    return enemy && enemy->isDying;
}

void SceneArenaBattle::update(float dt) {
    // When the shared step reports true, the match's own states are skipped for this frame.
    if (updateCommonState()) return;
    switch (battleState) {
        case STATE_WAIT:
            if (canInit(dt)) battleState = nextState;
            break;
        case STATE_WAVE:
            // The opponents must exist before their abilities are gathered, and the abilities
            // before the status is set. The state changes in the same frame, so the wave is built
            // once.
            initEnemy();
            initEnemyAbility();
            initObjectStatus(enemies, true);
            battleState = STATE_ENTERING;
            break;
        case STATE_RUNNING:
            active(dt);
            break;
        case STATE_BOSS_START:
            startIntro();
            break;
        case STATE_BOSS_WON:
            win();
            break;
        case STATE_BOSS_LOST:
            lose();
            break;
        case STATE_LEAVE:
            leave();
            break;
        default:  // 6 and 8 end through skillCallback and closeCommand
            break;
    }
}

void SceneArenaBattle::active(float dt) {
    removeSkill();
    // The opponents are checked first, so if both sides are down in the same frame the player
    // wins. Either result passes through STATE_WAIT before its animation starts.
    if (isEnemyAllDead()) {
        battleState = STATE_WAIT;
        nextState = STATE_BOSS_WON;
        return;
    }
    if (isPlayerAllDead()) {
        battleState = STATE_WAIT;
        nextState = STATE_BOSS_LOST;
        return;
    }
    // Once a skill starts, STATE_ACTION keeps active() from being called, so the other characters
    // are not advanced meanwhile.
    if (runSkill()) {
        battleState = STATE_ACTION;
        return;
    }
    updateBattleObjects(dt, true);
}

void SceneArenaBattle::startIntro() {
    // From here on escape() accepts a tap, and the button is shown to match.
    isBoss = true;
    setShown(escapeButton, true);
    for (PartsBattleObject* p : players) p->showAbilityLog();
    setPlayerAuto(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kAutoBattle, false));
    if (battleMenu) battleMenu->slideUp();
    // STATE_WAVE is handed over as the state to follow, which is why the opponents are built after
    // the intro and not in onEnter.
    playScreenAnimation("PartsBossWarning", STATE_WAVE);
    AudioManager::getInstance()->playBackgroundMusic(kMusic, true, kVolume);
}

void SceneArenaBattle::win() {
    // The result is stored ahead of the animation; leave() later marks it as waiting to be
    // reported.
    ArinaManager::getInstance()->setWon(true);
    playScreenAnimation("PartsWin", STATE_LEAVE);
    AudioManager::getInstance()->playBackgroundMusic(kWinMusic, false, kVolume);
}

// Reached both when the whole party has fallen and when the player escapes.
void SceneArenaBattle::lose() {
    ArinaManager::getInstance()->setWon(false);
    playScreenAnimation("PartsLose", STATE_LEAVE);
    AudioManager::getInstance()->stopBackgroundMusic();
    AudioManager::getInstance()->playEffect(kLoseSound, kVolume);
}

void SceneArenaBattle::leave() {
    // Stopping the updates and clearing the state keep the scene change from being asked for
    // twice.
    unscheduleUpdate();
    battleState = STATE_NONE;
    // Set before the switch, so the mark is in place when the loading scene starts its visit.
    ArinaManager::getInstance()->setResultPending(true);
    // The switch replaces this scene: nothing of it may run after this.
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_ARENA_LOADING);
}
