#pragma once

#include <map>
#include <string>

#include "Csb/SceneBattle/SceneBattle.h"
#include "engine/base/RefPtr.h"

class PartsTutorialCircle;
class SceneTutorialStrengthen;

// A new player's first battle: the quest battle with a script of fifteen steps over it.
// Messages, locked and unlocked controls and a pulsing circle teach tapping, levelling up,
// calling the boss and commanding the party. The step reached is stored after every step, so
// that an interrupted tutorial resumes there.
class SceneTutorialBattle : public SceneBattle {
public:
    static constexpr int kTapHereTag = 1020;
    static constexpr float kTapHereX = 426.0f;
    static constexpr float kTapHereY = 568.0f;
    static constexpr const char* kCheckKey = "event_tutorial";
    static constexpr const char* kStrengthenName = "_btnStrengthen";
    static constexpr int kStrengthenTab = 0;

    static SceneTutorialBattle* create();

    void onEnter() override;
    void setPlayerAuto(bool on) override;
    void initBossButton() override;

    // Runs the current step's action, then stores the step.
    void event();
    // The current step's message; closing it moves on to the next step.
    void showNextMessage();
    // The scene and everything below it, depth first.
    void pauseBattle();
    void resumeBattle();

    std::map<int, std::string> messages;
    int step = 0;
    engine::RefPtr<SceneTutorialStrengthen> strengthenPopup;

protected:
    SceneTutorialBattle() = default;

private:
    void runStep();
    void storeStep();
    void showTapHint();
    void pointAtStrengthenTab();
    void openStrengthen();
    void afterStrengthen();
    // Checks `done` every frame until it holds, then shows the next message.
    void waitFor(bool (SceneTutorialBattle::*done)() const);
    bool isTapStockFull() const;
    bool isBossButtonEnabled() const;
    bool isCommandOpen() const;
    void setStrengthenTabEnabled(bool enabled);
    void complete();

    PartsTutorialCircle* tabCircle_ = nullptr;  // on the strengthen tab's button while it waits
};
