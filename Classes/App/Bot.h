#pragma once

#include <string>

#include "App/BotErrands.h"
#include "App/BotGacha.h"
#include "App/BotArena.h"
#include "App/BotGrowth.h"
#include "App/BotTutorial.h"
#include "App/BotPowerUp.h"

namespace engine {
class Node;
class Vec2;
}  // namespace engine

// Plays the game for headless runs the way a player would: it looks at the running scene and
// acts only through touches on its named nodes (and the back key), never by calling rules.
// One action per kActionSteps frames: about five taps a second.
class Bot {
public:
    static constexpr long kActionSteps = 6;
    // The mission list is visited at most every 20 s, scrolled a few times for rows below.
    static constexpr long kMissionVisitSteps = 600;
    static constexpr int kMissionScrolls = 3;
    static constexpr long kRewardVisitSteps = 1800;
    static constexpr long kBossVisitSteps = 9000;
    static constexpr float kDragDistance = 350.0f;
    static constexpr int kDragSteps = 5;

    // Called before every frame.
    void onStep(long step);

    // What it has done, for the run's log.
    long taps() const { return taps_; }
    BotCounts counts() const;

    // Answers the popup on top (claims, agrees, closes); false when none is open.
    bool handlePopup();
    // Starts the game from the title; false on any other screen.
    bool handleTitle();

private:
    bool handleBattle(long step);
    bool dragUp(const engine::Node* node);
    bool tapNode(const engine::Node* node);
    bool tapPoint(const engine::Vec2& point);
    void pressBack();

    BotGrowth growth_;
    BotErrands errands_;
    BotTutorial tutorial_;
    BotCounts tutorialCounts_;
    BotGacha gacha_;
    BotArena arena_;
    BotPowerUp powerUp_;
    long taps_ = 0;
    long nextMissionVisit_ = 0;
    long nextRewardVisit_ = 0;
    long nextBossVisit_ = 0;
    int missionScrolls_ = 0;
};
