#pragma once

class BattleBase;
class QuestBattleScene;

// The battle screen on stage and the values that outlive it (the quest in play, the leader
// bonuses to the box capacity and the coin cap). Created on first use, lives for the process.
class BattleManager {
public:
    static BattleManager* getInstance();
    virtual ~BattleManager() = default;

    // The settings store's quest id (default 1).
    int getQuestId();
    // Brings a stored quest id that names no quest back to the first quest; false when the
    // game data has no quest at all.
    bool checkQuestId();
    // Stored and flushed at once.
    // Stores the quest for the next launch too; false when the settings could not be written
    // (the quest still holds for this run).
    bool setQuestId(int questId);

    virtual bool getIsAnimation() const { return isAnimation; }
    virtual void setIsAnimation(bool value) { isAnimation = value; }
    virtual int getbeforeSceneBgId() const { return beforeSceneBgId; }
    virtual void setbeforeSceneBgId(int value) { beforeSceneBgId = value; }
    virtual bool getIsGachaing() const { return isGachaing; }
    virtual void setIsGachaing(bool value) { isGachaing = value; }

    // Percent of the design height the device frame lacks at 640 columns.
    static float calculateScreenMargin(float frameWidth, float frameHeight);

    QuestBattleScene* sceneBattle = nullptr;
    BattleBase* battleBase = nullptr;
    int questId = 0;
    float screenMargin = 0.0f;
    bool isAnimation = false;
    int beforeSceneBgId = 0;
    bool isGachaing = false;
    int boxBonus = 0;
    int coinCapBonus = 0;

private:
    BattleManager();
};
