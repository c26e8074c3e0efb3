#pragma once

#include <string>

#include "Network/Protocol/ArenaMessages.h"

// The arena state of this run: the server's last arena information and the outcome of the
// match waiting to be reported. Nothing here is stored on the device.
class ArinaManager {
public:
    static ArinaManager* getInstance();
    // Drops the held state; the next getInstance() starts empty (tests).
    static void deleteInstance();

    bool isWon() const { return won_; }
    void setWon(bool won) { won_ = won; }
    bool isResultPending() const { return resultPending_; }
    void setResultPending(bool pending) { resultPending_ = pending; }

    const BattleInfoResponse2& getBattleInfo() const { return battleInfo_; }
    // The whole reply replaces the held one.
    void setBattleInfo(BattleInfoResponse2 info);
    const UserInfo& getPlayer() const { return battleInfo_.player; }
    const UserInfo& getOpponent() const { return battleInfo_.opponent; }
    // The name edit shows the new name at once, before the server has it.
    void setPlayerName(const std::string& name) { battleInfo_.player.name = name; }

private:
    ArinaManager() = default;
    ArinaManager(const ArinaManager&) = delete;
    ArinaManager& operator=(const ArinaManager&) = delete;

    bool won_ = false;
    bool resultPending_ = false;
    BattleInfoResponse2 battleInfo_;
};
