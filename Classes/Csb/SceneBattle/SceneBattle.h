/*
 * Declares the scene that runs quest battles on top of BattleBase and answers fever and ability
 * queries through QuestBattleScene. Party swaps and additions are kept as ChangeData records in a
 * vector and addressed by id, so an action queued in the battle need only carry a number. Layout
 * children are plain pointers that start as null, next to the state of the run: floor, boss flags,
 * fever and pending changes. SceneTutorialBattle builds on this class, reading that state and
 * overriding a few virtual methods to put its script over the same battle.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Common/BattleLimits.h"
#include "Csb/SceneBattle/BattleAbility.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/QuestBattleScene.h"
#include "Database/MData/MDataQuest.h"
#include "Database/MData/MDataQuestCharacterSet.h"

namespace engine {
class Label;
}
// Forward declarations are enough here because the header only holds pointers. A source file that
// calls these classes, or passes one as its base class, needs the full header, as
// SceneTutorialBattle.cpp does for the buttons it hands to its setEnabled() helper.
class PartsAnimationButton;
class PartsBattleCharacterObject;
class PartsBattleEnemyObject;
class PartsBossButton;
class PartsCoin;
class PartsFeverButton;
class PartsStageButton;
class PartsTabFooter;

// The hub: the current quest fought without end. Waves of enemies on ordinary floors while the
// player taps, a boss fight once the floors are cleared and the player asks for it, then a
// reload of the scene; the footer opens the other screens over the running battle. Members can
// be swapped or added while it runs.
class SceneBattle : public BattleBase, public QuestBattleScene {
public:
    static constexpr const char* kChangeKey = "IN_CHANGE_PLAYER";
    static constexpr const char* kEventReload = "kEventReload";
    static constexpr const char* kEventFinishChangingPlayer = "kEventFinishChangingPlayer";
    // Common strings.
    static constexpr int kTextBossRequested = 26;
    static constexpr int kTextBossWave = 27;
    static constexpr int kTextFloorsLeft = 35;
    static constexpr int kTextMemberJoined = 38;
    static constexpr int kTextEscape = 49;
    static constexpr int kTextBossReward = 142;
    static constexpr int kTextLoginBonus = 143;
    static constexpr int kTextReview = 147;
    static constexpr int kTextReviewOpen = 148;
    static constexpr int kTextReviewLater = 149;
    // The quest whose reach asks once for a review.
    static constexpr int kReviewQuestId = 5;
    static constexpr const char* kReviewPopupName = "reviewRequest";
    static constexpr const char* kStoreAddress = "https://marblewisp.example/store";
    // Presentation.
    static constexpr int kFadeAnimation = 210;
    static constexpr float kFadeX = 426.0f;
    static constexpr float kFadeY = 568.0f;
    static constexpr float kFadeGlobalZ = 2.0f;
    static constexpr int kBossMenuTab = 5;
    static constexpr unsigned char kFeverTint = 59;
    static constexpr float kTintSeconds = 0.0f;
    static constexpr float kMusicVolume = 1.0f;
    static constexpr const char* kWinMusic = "lvup_reinforce.mp3";
    static constexpr const char* kLoseSound = "lose.mp3";
    static constexpr float kLoseVolume = 1.0f;

    // A party swap or addition waiting to be performed.
    struct ChangeData {
        // The key for getChangeData() and changePlayer(). A SkillChange carries only a change id
        // through the battle, so ids must stay unique among the records waiting at one time.
        int id = 0;
        int slot = 0;
        int oldICharacterId = 0;
        int newICharacterId = 0;
        bool flag = false;
        // A plain pointer that does not keep the node alive: it is valid only as long as something
        // else holds the member.
        PartsBattleCharacterObject* member = nullptr;  // leaving, none for an addition
        bool isImmediate = false;
    };

    static SceneBattle* create();
    bool init() override;

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    // The tutorial's override calls this first and locks the controls afterwards, so whatever is
    // enabled here can still be switched off there.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // QuestBattleScene
    bool isFeverActive() const override { return isFever; }
    // Hands out a reference to the member, not a copy: callers see later changes to the abilities
    // and must not keep it beyond the scene's life.
    const BattleAbility& getBattleAbility() const override { return ability; }

    void active(float dt);
    void tap(PartsBattleCharacterObject* member);
    void initBattle();
    void initPlayer();
    void initEnemy();
    PartsBattleCharacterObject* createPlayer(int iCharacterId, int mCharacterId, int level);
    PartsBattleEnemyObject* createEnemy(const MData::QuestCharacterSet& set);
    // Virtual because the tutorial replaces the rule for opening the button: there the script's
    // step counts as well as the floor and the quest's floor count.
    virtual void initBossButton();
    void setCountLabel();
    // Takes the id of a ChangeData record, not a slot or a character id; all three are plain ints,
    // so the compiler will not catch a mix-up.
    void changePlayer(int changeId);
    void setChangePlayer(int slot, int iCharacterId, bool isImmediate, bool flag);
    ChangeData* getChangeData(int id);
    void waitChangingPlayer();
    void reloadBattleCharacterObject(int mCharacterId, int level);
    void checkInterstitial();
    void saveInterstitialCount();
    void showGacha();
    void fade();
    bool isSameBgId() const;
    // The party-wide abilities; the rules live in BattleAbility.
    void initAbility(std::vector<AbilityData>& out, const std::vector<PartsBattleObject*>& side,
                     PartsBattleObject* leader);
    void initPlayerAbility();
    void initEnemyAbility();
    void reloadPlayerAbility();
    PartsBattleObject* getLeaderObject(bool enemySide);

    // Boss button, escape button and the fever callbacks.
    void requestBoss();
    void escape();
    void startFever();
    void endFever();

    // --- layout children ---
    std::array<engine::Node*, BattleLimits::kMaxWaveSize> enemyPositions{};
    // One entry for each party slot, null until assigned; an index must stay below kPartySize.
    std::array<engine::Node*, BattleLimits::kPartySize> charPositions{};
    engine::Node* tapArea = nullptr;
    // May be null when the layout lacks it, so the tutorial tests it before each call on the
    // button.
    PartsBossButton* bossButton = nullptr;
    engine::Label* countLabel = nullptr;
    float countLabelScale = 1.0f;  // the layout's: longer texts are narrowed from it
    PartsTabFooter* tabFooter = nullptr;
    engine::Node* debugMenuButton = nullptr;
    // Locked by the tutorial on entry and unlocked again by its completing step.
    PartsAnimationButton* escapeButton = nullptr;
    PartsFeverButton* feverButton = nullptr;
    engine::Node* feverPos = nullptr;
    engine::Node* rewardButton = nullptr;
    PartsStageButton* stageButton = nullptr;
    engine::Node* fileNode5 = nullptr;
    PartsCoin* coinDisplay = nullptr;
    engine::Node* kuro = nullptr;
    engine::Node* feverOverlay = nullptr;

    bool bossPending = false;
    bool bossRequested = false;
    // Compared with quest.floor_count to decide whether the boss button may open.
    int floor = 0;
    int jumpingCount = 0;
    // Records are stored by value, so a pointer or reference to one goes stale when the vector
    // grows or when a record is erased before it.
    std::vector<ChangeData> changes;
    // Starts at -1, which differs from the default id of 0 in a fresh ChangeData, so no such
    // record looks current by accident.
    int currentChangeId = -1;
    int changeCounter = 0;
    bool isFever = false;
    int itemPopupCount = 0;
    BattleAbility ability;
    MData::Quest quest;
    std::vector<MData::QuestCharacterSet> characterSets;

protected:
    // Protected, so that outside code goes through create() while a subclass can still construct
    // itself.
    SceneBattle() = default;
    bool isEnemyDying(const PartsBattleObject* enemy) const override;

private:
    void installTapArea();
    void installHubHooks();
    void requestReview();
    void payLoginBonus();
    void fitFooter();
    void startBossFight();
    void winBoss();
    void loseBoss();
    void showDroppedItems();
    void showItemPopup(const std::vector<int>& items, size_t index);
    void finishChange();
    void leave();
    void playQuestMusic(int audioId);
    void storeFloor(int status);
    int questClearStatus() const;
    void onChangeTimer();
};
