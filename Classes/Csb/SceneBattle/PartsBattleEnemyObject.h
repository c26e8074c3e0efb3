#pragma once

#include <vector>

#include "Csb/SceneBattle/PartsBattleObject.h"

class PartsCoinAnimation;
class PartsSSPlayer;

// An enemy of a quest wave: skills from the master character's list, coins for the damage it
// takes, a death animation, and one kind of drop tried per death (a diamond, a capture into
// the box, or an item in boss fights). isDying holds until every animation it started ended.
class PartsBattleEnemyObject : public PartsBattleObject {
public:
    static constexpr int kDeathAnimation = 5;
    static constexpr int kCaptureAnimation = 44;
    static constexpr int kDiamondAnimation = 173;
    static constexpr int kItemAnimation = 211;
    static constexpr int kItemReleaseTag = 126738;
    static constexpr int kCaptureTextId = 37;
    static constexpr int kDiamondTextId = 68;
    static constexpr int kItemTextId = 69;
    static constexpr int kItemCoinsTextId = 70;
    static constexpr int kBoxCautionTextId = 194;
    static constexpr const char* kBoxCautionPopup = "kBoxMaxCaution";
    // An item already held at its maximum pays this many drops' worth of coins.
    static constexpr int kItemCoinsFactor = 10;
    static constexpr int kDropExpPercent = 100;

    static constexpr int kCoinAnimations = 10;

    static PartsBattleEnemyObject* create();

    int pendingAnimations = 0;
    int characterSetId = 0;
    int dropItemId = 0;
    bool isDying = false;
    std::vector<PartsCoinAnimation*> coins;  // children of this object

    void onInitSkill() override;
    void onInitPartsBattleObject() override;
    // The coins go to the next enemy.
    void cleanup() override;
    void onDead() override;
    void onDamage(int dealt) override;
    virtual int getDropItemId() const { return dropItemId; }
    virtual void setDropItemId(int id) { dropItemId = id; }

    void diaDrop();
    void monsterDrop();
    void itemDrop();
    void deadCallback();
    void showItemReleaseAnimation();

    // Coins one hit of `dealt` pays before bonuses: the drop value times the share of maximum
    // HP taken, at least 1.
    static int coinsForDamage(int dropValue, int dealt, float maxHp);
    // The drop roll: 0 to just under 100 with a fraction, compared with a percent chance.
    static bool rollDrop(float chance);

protected:
    PartsBattleEnemyObject() = default;

private:
    // One animation that holds isDying until it ends; null when it cannot be shown.
    PartsSSPlayer* playHeldAnimation(int ssplayerId, const char* motion);
    void showCoinAnimation();
    static void reload();
    void log(const std::string& text);
};
