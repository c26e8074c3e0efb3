#pragma once

#include <string>

#include "Common/CustomClassInterface.h"
#include "Common/TapLayer.h"

class PartsSSPlayer;

// The capsule machine shown full screen over the paused battle after a draw was stored. The
// player pulls its lever by dragging down from the upper half; the machine then plays the draw
// and reveals what was drawn. The draw itself is made by setGachaId, before anything shows.
class PartsGachaAnimeBase : public TapLayer, public CustomClassInterface {
public:
    static constexpr int kMachineTag = 10000;
    static constexpr float kMachineX = 320.0f;
    static constexpr float kMachineY = 568.0f;
    // The 640-wide layout centred in the 852-wide design, above the hub and its popups.
    static constexpr float kLayerX = 106.0f;
    static constexpr int kLayerZOrder = 1000;
    static constexpr const char* kMusic = "gacha1.mp3";
    static constexpr float kMusicVolume = 0.8f;
    static constexpr const char* kCoinSound = "coin2.mp3";
    static constexpr const char* kLeverSound = "gargar.mp3";
    static constexpr const char* kAppearSound = "appear1.mp3";
    static constexpr const char* kSparkleSound = "kirakira.mp3";
    static constexpr float kCoinToLever = 0.6f;
    static constexpr float kLeverToAppear = 3.8f;
    static constexpr float kAppearToSparkle = 2.0f;
    static constexpr const char* kEventReload = "kEventReload";
    static constexpr const char* kEventFinishGachaReload = "kEventFinishGachaReload";
    // The arrow that shows where to drag, bobbing by the layout's timeline until the pull.
    static constexpr const char* kLeverHintName = "lever_hint";

    void onEnter() override;
    void onExit() override;
    bool onTouchBeganEx(engine::Touch* touch, engine::Event* event) override;
    void onTouchMovedEx(engine::Touch* touch, engine::Event* event) override;

    // Makes the draw (rarity 0 by the odds, else forced) and tells the counters; false when
    // nothing was stored.
    bool setGachaId(int rarity);
    virtual bool doGacha(int rarity) = 0;
    virtual void startGachaAnime() = 0;

    bool isLeverEnabled() const { return leverEnabled_; }
    PartsSSPlayer* getMachine() const;

    // Sets the scene manager's return flag and switches to a freshly built battle scene, which
    // opens the gacha tab again.
    static void returnToBattle();
    // Puts a 640-wide layer over the hub as the machine stands (x 106, z-order given).
    static void addToRunningScene(engine::Node* layer, int zOrder);

protected:
    PartsGachaAnimeBase() = default;
    // The machine standing still before the lever, looping.
    void showIdleMachine(int ssplayerId);
    // Replaces the idle machine by one that goes on from the idle frame with motion, once; the
    // new machine is returned (none when it could not be loaded).
    PartsSSPlayer* startMachine(int ssplayerId, const std::string& motion);
    // The lever's sounds; the single draw adds the appearance and the sparkle.
    void playLeverSounds(bool withReveal);
    // Starts the hint's bobbing from the machine's layout file.
    void startLeverHint(const char* layoutFile);

private:
    bool leverEnabled_ = true;
    bool tracking_ = false;
    float startX_ = 0.0f;
    float startY_ = 0.0f;
};
