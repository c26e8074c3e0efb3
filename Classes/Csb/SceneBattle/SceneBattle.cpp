/*
 * Runs the quest battle screen: ordinary waves, boss fights, party changes, and the popups and
 * rewards around them. onEnter loads the quest and the party, then update() steps a state machine
 * on battleState, while nextState holds the step meant to follow a wait. A cleared wave raises
 * floor and leads to another wave or, once requested, to the boss. A boss result goes on through
 * the dropped items to leave(), which replaces the scene. The flags bossRequested, bossPending and
 * isBoss mark the three stages of a boss fight: asked for, due next, and under way.
 */
#include "Csb/SceneBattle/SceneBattle.h"

#include <algorithm>
#include <cstdio>

#include "Common/AudioManager.h"
#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/PartsAnimation.h"
#include "Common/PartsAnimationButton.h"
#include "Common/PartsAnimationButtonReader.h"
#include "Common/PartsAnimationReader.h"
#include "Common/PopupLayer.h"
#include "Common/PopupManager.h"
#include "Common/Random.h"
#include "Common/ScreenFit.h"
#include "Common/SettingsKeys.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsCoin.h"
#include "Csb/Common/PartsCoinReader.h"
#include "Csb/Common/PartsDiamondReader.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/Common/PartsTabFooter.h"
#include "Csb/Common/PartsTabFooterReader.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Csb/SceneBattle/EnemyBattleObjectFactory.h"
#include "Csb/SceneBattle/FeverState.h"
#include "Csb/SceneBattle/PartsBattleCharacterObject.h"
#include "Csb/SceneBattle/PartsBattleEnemyObject.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Csb/SceneBattle/PartsBattleMenuReader.h"
#include "Csb/SceneBattle/PartsBossButton.h"
#include "Csb/SceneBattle/PartsBossButtonReader.h"
#include "Csb/SceneBattle/PartsCoinAnimationReader.h"
#include "Csb/SceneBattle/PartsFastFowardButtonReader.h"
#include "Csb/SceneBattle/PartsFeverButton.h"
#include "Csb/SceneBattle/PartsFeverButtonReader.h"
#include "Csb/SceneBattle/PartsLogBarReader.h"
#include "Csb/SceneBattle/PartsMissionButtonReader.h"
#include "Csb/SceneBattle/PartsRewardButtonReader.h"
#include "Csb/SceneBattle/PartsStageButton.h"
#include "Csb/SceneBattle/PartsStageButtonReader.h"
#include "Csb/SceneBattle/QuestProgress.h"
#include "Csb/SceneBattle/Skill/Skill.h"
#include "Csb/SceneBattle/Skill/SkillDetailSet.h"
#include "Csb/SceneBattle/Skill/SkillDetailSetFactory.h"
#include "Csb/SceneItem/PartsPopupItem.h"
#include "Csb/SceneMission/SceneMissionReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataFileManager.h"
#include "Database/MDataManager/MDataTableAudioManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableMissionManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "SceneManager.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Scheduler.h"
#include "engine/base/TintTo.h"
#include "engine/base/Touch.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

using C = MDataTableCommonManager;
using M = MDataTableMissionManager;

float commonParam(int id) { return C::getInstance()->getCommonParam(id); }

// A common string with its one integer placeholder filled.
std::string commonStringWith(int id, int value) { return TextFormat::format(CommonText::get(id), value); }

void dispatchReload() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SceneBattle::kEventReload);
}

void setGameSpeed(float scale) { engine::Director::getInstance()->getScheduler()->setTimeScale(scale); }

// Accepts null because the nodes are looked up by name in the layout and a lookup may find
// nothing.
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

SceneBattle* SceneBattle::create() {
    auto* scene = new SceneBattle();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool SceneBattle::init() {
    if (!BattleBase::init()) return false;
    // Gives other battle code a way to start a queued change by its id; changes that are not
    // immediate are not started by active().
    changePlayerHandler = [this](int changeId) { changePlayer(changeId); };
    return true;
}

// The layout holds nodes of these custom classes, so their readers have to be known to the loader
// before it builds them.
void SceneBattle::onRegisterCustomClass() {
    PartsTabFooterReader::registerReader();
    PartsCoinReader::registerReader();
    PartsDiamondReader::registerReader();
    PartsBossButtonReader::registerReader();
    PartsCoinAnimationReader::registerReader();
    PartsFastFowardButtonReader::registerReader();
    SceneMissionReader::registerReader();
    PartsFeverButtonReader::registerReader();
    PartsRewardButtonReader::registerReader();
    PartsMissionButtonReader::registerReader();
    PartsStageButtonReader::registerReader();
    PartsLogBarReader::registerReader();
    PartsAnimationButtonReader::registerReader();
    PartsAnimationReader::registerReader();
    PartsBattleMenuReader::registerReader();
}

void SceneBattle::onAssignMemberVariable() {
    BattleBase::onAssignMemberVariable();
    // Node names count from 1 while the arrays count from 0: index 0 holds "enemy1". A place that
    // is not found stays null, and its battle object is then added to the scene itself.
    for (size_t i = 0; i < enemyPositions.size(); ++i)
        enemyPositions[i] = getChildByName("enemy" + std::to_string(i + 1));
    for (size_t i = 0; i < charPositions.size(); ++i)
        charPositions[i] = getChildByName("char" + std::to_string(i + 1));
    tapArea = getChildByName("tapArea");
    bossButton = dynamic_cast<PartsBossButton*>(getChildByName("bossButton"));
    countLabel = dynamic_cast<engine::Label*>(getChildByName("countLabel"));
    // The layout's own scale is kept because setCountLabel passes it to the fit each time the text
    // changes.
    if (countLabel) countLabelScale = countLabel->getScale();
    tabFooter = dynamic_cast<PartsTabFooter*>(getChildByName("_tabFooter"));
    debugMenuButton = getChildByName("debugMenuButton");
    escapeButton = dynamic_cast<PartsAnimationButton*>(getChildByName("escapeButton"));
    feverButton = dynamic_cast<PartsFeverButton*>(getChildByName("feverButton"));
    feverPos = getChildByName("feverPos");
    rewardButton = getChildByName("rewardButton");
    stageButton = dynamic_cast<PartsStageButton*>(getChildByName("stageButton"));
    fileNode5 = getChildByName("FileNode_5");
    coinDisplay = dynamic_cast<PartsCoin*>(getChildByName("FileNode_2"));
    kuro = getChildByName("kuro_1");
}

void SceneBattle::onFinishedLoader() {
    // The escape button belongs to boss fights only.
    setShown(escapeButton, false);
}

// --- entering and leaving ---

void SceneBattle::onEnter() {
    BattleBase::onEnter();
    BattleManager* manager = BattleManager::getInstance();
    // Set before the hooks and the battle set-up, and compared again in onExit to tell whether
    // this scene is still the current one.
    manager->sceneBattle = this;
    installHubHooks();
    NativeLauncher::setVisibleBanner(true);
    checkInterstitial();
    requestReview();
    payLoginBonus();
    fitFooter();

    setGameSpeed(FeverState::kNormalTimeScale);
    // Has to come before the background check, because it fills quest, whose background_file_id is
    // compared with the previous one.
    initBattle();
    if (manager->getIsAnimation() || !isSameBgId()) fade();
    // Stored only after the comparison above; stored earlier, the two ids would match and a change
    // of background would never fade.
    manager->setbeforeSceneBgId(quest.background_file_id);

    battleState = STATE_WAIT;
    // The first wave is built in STATE_WAVE, which follows once the wait has ended.
    nextState = STATE_WAVE;
    scheduleUpdate();
    installTapArea();

    if (bossButton) bossButton->setCallback([this] { requestBoss(); });
    if (escapeButton) {
        escapeButton->setText(CommonText::get(kTextEscape));
        escapeButton->callback = [this] { escape(); };
    }
    if (feverButton) {
        feverButton->startCallback = [this] { startFever(); };
        feverButton->endCallback = [this] { endFever(); };
    }
    if (coinDisplay) coinDisplay->reloadCoin();

    SceneManager* scenes = SceneManager::getInstance();
    if (scenes->returnToGacha) {
        // Cleared before the gacha is shown, so that entering the next battle does not open it
        // again.
        scenes->returnToGacha = false;
        showGacha();
    }
}

void SceneBattle::onExit() {
    BattleManager* manager = BattleManager::getInstance();
    // A reload enters the new hub before this one has left: only the owner clears the hooks.
    if (manager->sceneBattle == this) {
        manager->sceneBattle = nullptr;
        PopupLayer::setHubLookup(nullptr);
        WorkGacha::setPartyJoinHandler(nullptr);
    }
    // The scheduler belongs to the director and outlives this scene, so a speed set by fever would
    // otherwise carry over to the next screen.
    setGameSpeed(FeverState::kNormalTimeScale);
    BattleBase::onExit();
}

void SceneBattle::installHubHooks() {
    // The coin and tap stocks reach the user data and the missions through the count manager.
    CountManager::getInstance();
    // Both hooks capture this scene, which is why onExit has to remove them while it still owns
    // them. The offset is optional; with the scene at y = 40 it is -40, which cancels the scene's
    // own shift.
    PopupLayer::setHubLookup([this](float* yOffset) -> engine::Node* {
        if (yOffset) *yOffset = -getPositionY();
        return this;
    });
    // A character who joins from the gacha is queued as an immediate change, so active() picks it
    // up during an ordinary wave without waiting for the member to ask.
    WorkGacha::setPartyJoinHandler(
        [this](int slot, int iCharacterId) { setChangePlayer(slot, iCharacterId, true, false); });
}

void SceneBattle::installTapArea() {
    if (!tapArea) {
        GAME_ASSERT_REPORT();
        return;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Touches go on to the battle objects and buttons beneath.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // The tap acts as soon as the finger lands inside the area. It is made in the leader's
        // name; when the leader is missing or is no party character, the cast gives null and tap()
        // ignores it.
        if (tapArea->hitTest(touch->getLocation())) tap(dynamic_cast<PartsBattleCharacterObject*>(getLeaderObject(false)));
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, tapArea);
}

void SceneBattle::requestReview() {
    auto* settings = engine::UserDefault::getInstance();
    if (settings->getBoolForKey(SettingsKeys::kReviewRequested, false)) return;
    // The row exists once the player has reached that quest, so the request waits until then.
    if (!IDataQuestManager::getInstance()->getQuest(kReviewQuestId)) return;
    // Stored before the popup is built, so the player is asked once, even if the popup fails to
    // appear or is put off.
    settings->setBoolForKey(SettingsKeys::kReviewRequested, true);
    settings->flush();
    PartsPopup* popup = PartsPopup::createPopup(CommonText::get(kTextReview), [] {
        // Without a store on this platform the lookup fails and nothing opens.
        engine::PlatformBridge::call("Utility", "openURL", "(Ljava/lang/String;)V",
                                     {engine::PlatformBridge::Value::of(std::string(kStoreAddress))});
    }, kReviewPopupName);
    if (!popup) return;
    popup->setButtonText(CommonText::get(kTextReviewOpen));
    popup->setNegativeButton(CommonText::get(kTextReviewLater), nullptr, true);
    popup->show();
}

void SceneBattle::payLoginBonus() {
    auto* user = IDataTableUserManager::getInstance();
    // False means there is no bonus to pay now. The message and the reload below also depend on
    // the diamonds having been stored, so the player is not told of a payment that failed.
    if (!user->updateLoginBonus()) return;
    const int diamonds = static_cast<int>(commonParam(C::kParamLoginBonusDiamonds));
    if (!user->updateDiamond(diamonds)) return;
    setLogText(commonStringWith(kTextLoginBonus, diamonds), true);
    dispatchReload();
}

void SceneBattle::fitFooter() {
    if (!tabFooter) return;
    // Moved first, because the stretch of kuro below is worked out from the footer's new position.
    tabFooter->setPositionY(tabFooter->getPositionY() + BattleManager::getInstance()->screenMargin);
    if (!kuro) return;
    const float height = kuro->getContentSize().height;
    // Stretches kuro to end 2 units above the footer's y. With the footer at 98 and a height of
    // 50, the scale is 100 / 50 = 2. The height test avoids a division by zero.
    if (height > 0.0f) kuro->setScaleY((tabFooter->getPositionY() + 2.0f) / height);
}

void SceneBattle::checkInterstitial() {
    auto* settings = engine::UserDefault::getInstance();
    const int count = settings->getIntegerForKey(SettingsKeys::kBossFightsSinceInterstitial, 0);
    // The count has to reach the interval: with an interval of 3, counts 0 to 2 show nothing and 3
    // shows the advert. leave() adds one after each boss fight, and this is where the count goes
    // back to 0.
    if (!QuestProgress::isInterstitialDue(count, commonParam(C::kParamBattleAdvertInterval))) return;
    NativeLauncher::showInterstitial();
    settings->setIntegerForKey(SettingsKeys::kBossFightsSinceInterstitial, 0);
    settings->flush();
}

void SceneBattle::saveInterstitialCount() {
    auto* settings = engine::UserDefault::getInstance();
    const int count = settings->getIntegerForKey(SettingsKeys::kBossFightsSinceInterstitial, 0);
    settings->setIntegerForKey(SettingsKeys::kBossFightsSinceInterstitial, count + 1);
    settings->flush();
}

void SceneBattle::showGacha() {
    if (tabFooter) tabFooter->showGacha();
}

void SceneBattle::fade() {
    PartsSSPlayer* player = PartsSSPlayer::create();
    if (player && player->setSSPlayerId(kFadeAnimation, 0)) {
        player->setPosition(kFadeX, kFadeY);
        player->setGlobalZOrder(kFadeGlobalZ);
        addChild(player);
        if (ss::Player* ss = player->getPlayer()) ss->play("show/anime_1", 1);
    } else {
        GAME_ASSERT_REPORT();
    }
    // Cleared whether or not the animation loaded, so one request for a fade does not repeat at
    // the next entry.
    BattleManager::getInstance()->setIsAnimation(false);
}

bool SceneBattle::isSameBgId() const {
    const int before = BattleManager::getInstance()->getbeforeSceneBgId();
    // 0 stands for no earlier background, so the first battle does not fade on that account.
    return before == 0 || before == quest.background_file_id;
}

// --- set-up of a battle ---

void SceneBattle::initBattle() {
    const int questId = BattleManager::getInstance()->getQuestId();
    auto* quests = MDataTableQuestManager::getInstance();
    if (!quests->selectQuest(questId, &quest)) GAME_ASSERT_REPORT();

    auto* userQuests = IDataQuestManager::getInstance();
    // A quest entered for the first time gets its row here, with no floors cleared. Later updates
    // by storeFloor need this row to exist.
    if (!userQuests->getQuest(questId)) {
        if (!userQuests->insertQuest(questId, 0, QuestProgress::kStatusNotChallenged)) GAME_ASSERT_REPORT();
        userQuests->initVectors();
    }
    // Looked up again because the insert may have just added it. The floor count resumes from the
    // stored value, or from 0 if there is still no row.
    const IData::Quest* row = userQuests->getQuest(questId);
    floor = row ? row->floor_clear_count : 0;

    if (stageButton) stageButton->setStageName(quest.name);
    initBossButton();
    setCountLabel();

    if (auto* picture = dynamic_cast<engine::Sprite*>(background)) {
        const MData::File* file = MDataFileManager::getInstance()->getFile(quest.background_file_id);
        if (!file || !picture->setTexture(file->file_name)) GAME_ASSERT_REPORT();
    }

    // Emptied first so that rows of an earlier quest cannot join the draw in initEnemy.
    characterSets.clear();
    quests->selectQuestCharacterSet(questId, characterSets);
    initPlayer();
    // Runs after initPlayer because the bonuses are worked out from the party now in players.
    reloadPlayerAbility();
    playQuestMusic(quest.bgm_audio_id);
}

void SceneBattle::playQuestMusic(int audioId) {
    // An id without a file name leaves the music that is playing as it is. The same method serves
    // the quest and the boss music, and both loop.
    if (const char* file = MDataTableAudioManager::getInstance()->getAudioFilename(audioId))
        AudioManager::getInstance()->playBackgroundMusic(file, true, kMusicVolume);
}

void SceneBattle::initPlayer() {
    removeBattleObjects(false);
    std::vector<IDataTableCharacterManager::Character> party =
        IDataTableCharacterManager::getInstance()->getPartyCharacter();
    // Members are placed in their saved order, and a stable sort keeps the database order between
    // equal values.
    std::stable_sort(party.begin(), party.end(),
                     [](const auto& a, const auto& b) { return a.character_order < b.character_order; });
    if (party.empty() || party.size() > charPositions.size()) GAME_ASSERT_REPORT();
    for (const auto& c : party) {
        PartsBattleCharacterObject* member = createPlayer(c.i_character_id, c.m_character_id, c.level);
        // A member that cannot be created is skipped without leaving a gap: if the second of three
        // fails, the third takes slot 1. The index in players therefore matches the place on
        // screen.
        if (!member) continue;
        const size_t slot = players.size();
        players.push_back(member);
        if (slot < charPositions.size() && charPositions[slot])
            charPositions[slot]->addChild(member);
        else
            addChild(member);
    }
}

PartsBattleCharacterObject* SceneBattle::createPlayer(int iCharacterId, int mCharacterId, int level) {
    PartsBattleCharacterObject* member = PartsBattleCharacterObject::create();
    if (!member) return nullptr;
    member->iCharacterId = iCharacterId;
    member->initPartsBattleObject(mCharacterId, false, false, [this](PartsBattleObject* o) { touchCallback(o); });
    member->initStatus(level, true);
    return member;
}

PartsBattleEnemyObject* SceneBattle::createEnemy(const MData::QuestCharacterSet& set) {
    // isBoss decides both the kind of object and the level used below, so it has to be set before
    // the wave is built.
    PartsBattleEnemyObject* enemy = EnemyBattleObjectFactory::createEnemyBattleObject(
        isBoss ? EnemyBattleObjectFactory::BOSS : EnemyBattleObjectFactory::NORMAL);
    if (!enemy) return nullptr;
    enemy->characterSetId = set.id;
    enemy->initPartsBattleObject(set.m_character_id, true, true, [this](PartsBattleObject* o) { touchCallback(o); });
    enemy->initStatus(isBoss ? quest.boss_level : quest.enemy_level, true);
    return enemy;
}

void SceneBattle::initEnemy() {
    removeBattleObjects(true);
    enteringEnemies = 0;

    // Pointers into characterSets, so that vector must not change until the enemies have been
    // created.
    std::vector<const MData::QuestCharacterSet*> rows;
    if (isBoss) {
        for (const auto& set : characterSets)
            if (set.is_boss == 1) rows.push_back(&set);
    } else {
        const bool anyOrdinary = std::any_of(characterSets.begin(), characterSets.end(),
                                             [](const auto& s) { return s.is_boss == 0; });
        // Without an ordinary row the draw below would never end.
        if (!anyOrdinary) {
            GAME_ASSERT_REPORT();
            return;
        }
        // The wave grows with the party: four members allow 1 to 5 enemies, a single one 1 or 2.
        const int count = QuestProgress::ordinaryWaveSize(Random::lrand48(), static_cast<int>(players.size()));
        for (int i = 0; i < count; ++i) {
            const MData::QuestCharacterSet* row = nullptr;
            do {
                // Draws from the whole table and repeats on boss rows. Each ordinary row is
                // equally likely, and the same row may be drawn more than once in a wave.
                row = &characterSets[static_cast<size_t>(Random::lrand48()) % characterSets.size()];
            } while (row->is_boss != 0);
            rows.push_back(row);
        }
    }
    if (rows.size() > enemyPositions.size()) {
        GAME_ASSERT_REPORT();
        // Rows beyond the places on screen are dropped, which keeps the index into enemyPositions
        // in range below.
        rows.resize(enemyPositions.size());
    }
    for (const MData::QuestCharacterSet* row : rows) {
        PartsBattleEnemyObject* enemy = createEnemy(*row);
        if (!enemy) continue;
        const size_t slot = enemies.size();
        if (enemyPositions[slot])
            enemyPositions[slot]->addChild(enemy);
        else
            addChild(enemy);
        enemies.push_back(enemy);
        // Counted before the jump starts, so that the count balances even if the jump should end
        // at once. It is back at 0 when all have landed.
        ++enteringEnemies;
        enemy->jumpIn([this] { --enteringEnemies; });
    }
}

void SceneBattle::initBossButton() {
    if (bossButton) bossButton->showProgress(floor, quest.floor_count, bossRequested);
}

void SceneBattle::setCountLabel() {
    if (!countLabel) return;
    // With 10 floors and 7 cleared the label shows 3. At 0 or below it is hidden and its text is
    // left alone.
    const int left = QuestProgress::floorsLeft(floor, quest.floor_count);
    countLabel->setVisible(left >= 1);
    if (left < 1) return;
    countLabel->setString(commonStringWith(kTextFloorsLeft, left));
    ScreenFit::keepInside(countLabel, countLabelScale);
}

void SceneBattle::initAbility(std::vector<AbilityData>& out, const std::vector<PartsBattleObject*>& side,
                              PartsBattleObject* leader) {
    BattleAbility::initAbility(out, side, leader);
}

void SceneBattle::initPlayerAbility() { ability.initPlayerAbility(*this); }

void SceneBattle::initEnemyAbility() { BattleAbility::initEnemyAbility(*this); }

void SceneBattle::reloadPlayerAbility() { ability.reloadPlayerAbility(*this); }

PartsBattleObject* SceneBattle::getLeaderObject(bool enemySide) {
    return BattleAbility::getLeaderObject(*this, enemySide);
}

// --- per frame ---

bool SceneBattle::isEnemyDying(const PartsBattleObject* e) const {
    // The cast also covers null and party members, for which the answer is false.
    const auto* enemy = dynamic_cast<const PartsBattleEnemyObject*>(e);
    return enemy && enemy->isDying;
}

void SceneBattle::update(float dt) {
    // The base class handles the states shared by battles; when it reports the frame as dealt
    // with, nothing below runs.
    if (updateCommonState()) return;
    switch (battleState) {
        case STATE_WAIT:
            if (canInit(dt)) battleState = STATE_RESET;
            break;
        case STATE_WAVE:
            if (isBoss) setLogText(CommonText::get(kTextBossWave), true);
            initEnemy();
            initEnemyAbility();
            // Follows the abilities, so the enemies' starting status is set once their bonuses are
            // known.
            initObjectStatus(enemies, true);
            battleState = STATE_ENTERING;
            break;
        case STATE_RUNNING:
            active(dt);
            break;
        case STATE_CHANGE_WAIT:
            if (canInit(dt)) {
                // Set before the call, because waitChangingPlayer puts the state back to
                // STATE_RUNNING when the change no longer exists; the other order would overwrite
                // that.
                battleState = STATE_CHANGE_JUMP;
                waitChangingPlayer();
            }
            break;
        case STATE_CHANGE_JUMP:
            // jumpingCount counts both the member leaving and the one joining, so the change ends
            // when the last of them has finished.
            if (jumpingCount < 1) finishChange();
            break;
        case STATE_BOSS_START:
            startBossFight();
            break;
        case STATE_BOSS_WON:
            winBoss();
            break;
        case STATE_BOSS_LOST:
            loseBoss();
            break;
        case STATE_ITEMS:
            // Set first so the items are shown once. Without items the popup count is 0, and the
            // next pass through STATE_ITEMS_WAIT goes straight on to leaving.
            battleState = STATE_ITEMS_WAIT;
            showDroppedItems();
            break;
        case STATE_ITEMS_WAIT:
            if (itemPopupCount <= 0) battleState = STATE_LEAVE;
            break;
        case STATE_LEAVE:
            leave();
            break;
        default:  // 6 and 8 end through skillCallback and closeCommand
            break;
    }
}

void SceneBattle::active(float dt) {
    removeSkill();
    // Tested before the party: if both sides fall in the same frame, the fight counts as won.
    if (isEnemyAllDead()) {
        battleState = STATE_WAIT;
        if (isBoss) {
            nextState = STATE_BOSS_WON;
            return;
        }
        const QuestProgress::WaveCleared cleared =
            QuestProgress::afterOrdinaryWave(floor, quest.floor_count, bossRequested, bossPending);
        // The new floor has to be in place before the button, the stored row and the label are
        // brought up to date, as all three read it.
        floor = cleared.floor;
        if (QuestProgress::floorsLeft(floor, quest.floor_count) < 1) initBossButton();
        bossPending = cleared.bossPending;
        if (cleared.storeFloor) storeFloor(QuestProgress::kKeepStatus);
        if (!bossPending) initBossButton();
        setCountLabel();
        nextState = cleared.nextState;
        return;
    }

    // Only a boss fight can be lost. In an ordinary wave a fallen party starts no skills, but its
    // objects are still updated, with the flag below set to false.
    const bool partyDead = isPlayerAllDead();
    if (isBoss) {
        if (partyDead) {
            battleState = STATE_WAIT;
            nextState = STATE_BOSS_LOST;
        } else if (runSkill()) {
            battleState = STATE_ACTION;
        }
    } else {
        // The change already under way is not started twice.
        auto immediate = std::find_if(changes.begin(), changes.end(), [this](const ChangeData& c) {
            return c.isImmediate && c.id != currentChangeId;
        });
        if (immediate != changes.end()) {
            // An immediate change goes ahead of any waiting skill, and it runs even when the whole
            // party is down.
            changePlayer(immediate->id);
            battleState = STATE_ACTION;
        } else if (!partyDead && runSkill()) {
            battleState = STATE_ACTION;
        }
    }
    // A skill or a change started above takes over from here, so the objects do not advance in
    // that same frame.
    if (battleState != STATE_RUNNING) return;
    updateBattleObjects(dt, !partyDead);
}

// --- the player's input ---

void SceneBattle::tap(PartsBattleCharacterObject* member) {
    // member->tap() stands last so that it is not called while the battle is not running or a boss
    // is being fought.
    if (!member || battleState != STATE_RUNNING || isBoss || !member->tap()) return;
    const int skillId = member->tapSkillId;
    const MData::Skill* skill = MDataTableSkillManager::getInstance()->getSkill(skillId);
    // Holds the member's target while the effects run, so all parts of one tap work on the same
    // choice; resetTarget releases it after the loop.
    member->lockTarget();
    for (const MData::SkillDetailSet& row : MDataTableSkillManager::getInstance()->getSkillDetailSet(skillId)) {
        std::shared_ptr<SkillDetailSet> effect = SkillDetailSetFactory::createSkillDetail(skillId, 1, &row, member);
        if (!effect) continue;
        effect->isTap = true;
        effect->run([] {}, skill);
    }
    member->resetTarget();
    // Reached once for each accepted tap, however many effects the skill has.
    CountManager::getInstance()->stockTap();
}

void SceneBattle::requestBoss() {
    if (bossPending || isBoss || bossRequested) return;
    // Only notes the wish. The current wave is played to its end, then active() turns the request
    // into bossPending and the boss fight starts.
    bossRequested = true;
    if (bossButton) {
        bossButton->stopAnimation();
        bossButton->startAnimation(PartsBossButton::kAnimationRequested);
    }
    setLogText(CommonText::get(kTextBossRequested), true);
}

void SceneBattle::escape() {
    if (battleState == STATE_BOSS_WON || battleState == STATE_BOSS_LOST || battleState == STATE_LEAVE) return;
    if (escapeButton) escapeButton->startAnimation("PartsEscapeButton.csb", "animation0", true);
    // Escaping counts as a loss: loseBoss does the rest when update() reaches this state. The test
    // above keeps a result already reached from being replaced.
    battleState = STATE_BOSS_LOST;
}

void SceneBattle::startFever() {
    isFever = true;
    // An overlay still in place is kept, so starting fever again does not stack a second one.
    if (!feverOverlay && feverPos) {
        if (auto* overlay = dynamic_cast<PartsAnimation*>(PartsAnimation::createNode("PartsFever.csb"))) {
            feverPos->addChild(overlay);
            overlay->startAnimationLoop("PartsFever");
            feverOverlay = overlay;
        }
    }
    if (background) background->runAction(engine::TintTo::create(kTintSeconds, kFeverTint, kFeverTint, kFeverTint));
    setGameSpeed(FeverState::timeScale(true));
}

void SceneBattle::endFever() {
    isFever = false;
    if (feverOverlay) {
        feverOverlay->removeFromParent();
        feverOverlay = nullptr;
    }
    // 255 in each channel is no tint at all, which brings back the picture's own colours.
    if (background) background->runAction(engine::TintTo::create(kTintSeconds, 255, 255, 255));
    setGameSpeed(FeverState::timeScale(false));
}

// --- boss fights ---

int SceneBattle::questClearStatus() const {
    const IData::Quest* row = IDataQuestManager::getInstance()->getQuest(quest.id);
    // Without a row the result matches none of the three statuses: a win then counts as a first
    // clear, and startBossFight stores nothing.
    return row ? row->clear_status : -1;
}

void SceneBattle::storeFloor(int status) {
    if (!IDataQuestManager::getInstance()->updateQuest(quest.id, floor, status)) GAME_ASSERT_REPORT();
}

void SceneBattle::startBossFight() {
    // From here on isBoss selects the boss rows, levels and results. It has to be true before
    // STATE_WAVE builds the enemies.
    isBoss = bossPending;
    setShown(escapeButton, true);
    setShown(bossButton, false);
    PopupManager::getInstance()->clear();
    if (tabFooter) {
        tabFooter->setTabEnabled(false);
        // All tabs are switched off first and the boss menu tab is then switched back on, so it is
        // the only one left usable.
        if (PartsTabBase::TabButton* tab = tabFooter->getTabButton(kBossMenuTab)) tabFooter->setTabEnabled(tab, true);
        tabFooter->setVisible(false);
    }
    NativeLauncher::setVisibleBanner(false);
    setShown(rewardButton, false);
    setShown(feverButton, false);
    setShown(fileNode5, false);
    setShown(stageButton, false);
    reloadPlayerAbility();
    for (PartsBattleObject* p : players) {
        if (auto* member = dynamic_cast<PartsBattleCharacterObject*>(p)) member->heal();
        p->showAbilityLog();
    }
    setPlayerAuto(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kAutoBattle, false));
    // Only a quest never tried moves up to challenged; one already cleared keeps its status.
    if (questClearStatus() == QuestProgress::kStatusNotChallenged) storeFloor(QuestProgress::kStatusChallenged);
    if (battleMenu) battleMenu->slideUp();
    // STATE_WAVE is handed over as the step after the warning, and there initEnemy places the
    // boss.
    playScreenAnimation("PartsBossWarning", STATE_WAVE);
    playQuestMusic(quest.boss_bgm_audio_id);
}

void SceneBattle::winBoss() {
    // Read before storeFloor marks the quest as cleared below; read later, each win would look
    // like a repeat and the first reward would never be paid.
    const int status = questClearStatus();
    const int nextQuest = MDataTableQuestManager::getInstance()->getNextQuestId(quest);
    const QuestProgress::BossWon won = QuestProgress::afterBossWin(
        status, quest.id, nextQuest, IDataQuestManager::getInstance()->getQuest(nextQuest) != nullptr);
    if (won.firstClear) {
        IDataTableRecordManager::getInstance()->updateRecord(1, M::MISSION_TYPE_QUEST_CLEAR);
        const int diamonds = static_cast<int>(commonParam(C::kParamFirstBossClearDiamonds));
        if (IDataTableUserManager::getInstance()->updateDiamond(diamonds)) dispatchReload();
        setLogText(commonStringWith(kTextBossReward, diamonds), true);
    }
    NativeLauncher::sendEvent("quest", "boss_clear", quest.name.c_str(), 0);
    storeFloor(QuestProgress::kStatusCleared);
    // Moves on only when the next quest has no row yet. After winning quest 3, a player without a
    // row for quest 4 goes on to 4, while one who already has it stays on 3. The next battle reads
    // this id in initBattle.
    if (won.questId != quest.id && !BattleManager::getInstance()->setQuestId(won.questId)) GAME_ASSERT_REPORT();
    playScreenAnimation("PartsWin", STATE_ITEMS);
    AudioManager::getInstance()->playBackgroundMusic(kWinMusic, false, kMusicVolume);
}

void SceneBattle::loseBoss() {
    // Skipped for a quest cleared before, so losing a replay does not take the clear away.
    if (QuestProgress::storesLoss(questClearStatus())) storeFloor(QuestProgress::kStatusChallenged);
    playScreenAnimation("PartsLose", STATE_ITEMS);
    AudioManager::getInstance()->stopBackgroundMusic();
    AudioManager::getInstance()->playEffect(kLoseSound, kLoseVolume);
}

void SceneBattle::showDroppedItems() {
    std::vector<int> items;
    for (PartsBattleObject* e : enemies) {
        auto* enemy = dynamic_cast<PartsBattleEnemyObject*>(e);
        // Item id 0 means the enemy dropped nothing.
        if (!enemy || enemy->getDropItemId() == 0) continue;
        // Played for each drop, including one that gets no popup because its item or ability is
        // not found.
        enemy->showItemReleaseAnimation();
        const MData::Item* item = MDataTableItemManager::getInstance()->getItem(enemy->getDropItemId());
        // An item without its ability has nothing to show.
        if (item && MDataAbilityManager::getInstance()->getAbility(item->m_ability_id)) items.push_back(item->id);
    }
    // Set before the first popup opens, because each closing popup counts it down. With three
    // items it runs 3, 2, 1, 0, and at 0 update() goes on to leave.
    itemPopupCount = static_cast<int>(items.size());
    showItemPopup(items, 0);
}

void SceneBattle::showItemPopup(const std::vector<int>& items, size_t index) {
    if (index >= items.size()) return;
    // One popup at a time; closing one counts it off and shows the next.
    auto next = [this, items, index] {
        --itemPopupCount;
        // A hub that is being left shows no more popups.
        if (BattleManager::getInstance()->sceneBattle == this) showItemPopup(items, index + 1);
    };
    // A popup that cannot be created is counted off at once and the next one is tried, so the
    // count still reaches 0 and the battle does not stay in STATE_ITEMS_WAIT.
    if (!PartsPopupItem::createPopup(items[index], next)) next();
}

void SceneBattle::leave() {
    // Saved before the switch, because the next battle reads the count in its onEnter to decide on
    // the advert.
    saveInterstitialCount();
    unscheduleUpdate();
    // Popups open over the hub are its children and go with it; none may stay on the stack.
    PopupManager::getInstance()->clear();
    // The switch replaces this scene: nothing of it may run after this.
    battleState = STATE_NONE;
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
}

// --- party changes ---

void SceneBattle::setChangePlayer(int slot, int iCharacterId, bool isImmediate, bool flag) {
    ChangeData change;
    change.id = changeCounter;
    changeCounter = QuestProgress::nextChangeId(changeCounter);
    change.slot = slot;
    change.newICharacterId = iCharacterId;
    change.flag = flag;
    change.isImmediate = isImmediate;
    // A slot outside the current party leaves member unset, which later means that somebody joins
    // and nobody leaves. With three members, slots 0 to 2 replace and slot 3 adds.
    if (!flag && slot >= 0 && slot < static_cast<int>(players.size())) {
        if (auto* member = dynamic_cast<PartsBattleCharacterObject*>(players[static_cast<size_t>(slot)])) {
            member->changePlayer(change.id);
            change.member = member;
            change.oldICharacterId = member->iCharacterId;
        }
    }
    if (flag) GAME_ASSERT_REPORT();
    changes.push_back(change);
}

// Returns a pointer into changes, so it must not be kept once an entry is added or erased.
SceneBattle::ChangeData* SceneBattle::getChangeData(int id) {
    for (ChangeData& change : changes)
        if (change.id == id) return &change;
    GAME_ASSERT_REPORT();
    return nullptr;
}

void SceneBattle::changePlayer(int changeId) {
    // -1 means no change is under way. finishChange sets it back, so changes are meant to run one
    // after another.
    if (currentChangeId != -1) GAME_ASSERT_REPORT();
    currentChangeId = changeId;
    // The state moves on from a timer, not right here, because active() sets STATE_ACTION just
    // after this call and would overwrite a state set directly.
    scheduleOnce([this](float) { onChangeTimer(); }, 0.0f, kChangeKey);
}

void SceneBattle::onChangeTimer() { battleState = STATE_CHANGE_WAIT; }

void SceneBattle::waitChangingPlayer() {
    ChangeData* change = getChangeData(currentChangeId);
    if (!change) {
        currentChangeId = -1;
        battleState = STATE_RUNNING;
        return;
    }
    IDataTableCharacterManager::Character stored;
    // The newcomer's level and character are read when the swap takes place, not when it was
    // queued, so a level gained in between counts.
    if (!IDataTableCharacterManager::getInstance()->selectCharacter(change->newICharacterId, &stored)) {
        GAME_ASSERT_REPORT();
        return;
    }
    PartsBattleCharacterObject* joining = createPlayer(stored.i_character_id, stored.m_character_id, stored.level);
    if (!joining) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Keeps the place within the party: slot -1 becomes 0, and a slot that is too high becomes the
    // last one.
    const size_t slot = static_cast<size_t>(std::clamp(change->slot, 0, BattleLimits::kPartySize - 1));
    if (!change->member) {
        setLogText(CommonText::get(kTextMemberJoined), true);
        players.push_back(joining);
    } else if (slot < players.size()) {
        // The newcomer takes over in players at once, while the old member's node stays on screen
        // to jump out and is removed in finishChange.
        players[slot] = joining;
    } else {
        players.push_back(joining);
    }
    // Needs players to hold the newcomer already, so that the bonuses fit the new party.
    reloadPlayerAbility();
    if (charPositions[slot])
        charPositions[slot]->addChild(joining);
    else
        addChild(joining);
    if (change->member) {
        // Each jump is counted before it starts, so the count cannot fall below zero if one ends
        // at once. A replacement counts 2, a plain joining 1.
        ++jumpingCount;
        change->member->jumpOut([this] { --jumpingCount; });
    }
    ++jumpingCount;
    joining->jumpIn([this] { --jumpingCount; });
}

void SceneBattle::finishChange() {
    auto it = std::find_if(changes.begin(), changes.end(), [this](const ChangeData& c) { return c.id == currentChangeId; });
    if (it != changes.end()) {
        // Only now is the old node taken off the screen, as both jumps are over.
        if (it->member) it->member->removeFromParent();
        // Copied because erasing the entry makes the iterator unusable for the test that follows.
        const bool flag = it->flag;
        changes.erase(it);
        if (!flag)
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventFinishChangingPlayer);
    }
    currentChangeId = -1;
    battleState = STATE_RUNNING;
}

void SceneBattle::reloadBattleCharacterObject(int mCharacterId, int level) {
    // Abilities are refreshed first, so the new status below is worked out with the current
    // bonuses.
    reloadPlayerAbility();
    for (PartsBattleObject* p : players) {
        if (p->characterId != mCharacterId) continue;
        // False marks a refresh of a member already in battle, where createPlayer passes true for
        // a new one. Only the first member with this character is updated.
        p->initStatus(level, false);
        return;
    }
}
