#pragma once

#include <functional>

#include "Common/PartsAnimationButton.h"

namespace engine {
class Node;
}

// The boss button ("PartsBossButton.csb": "button", pictures "btn_boss_1" and "btn_boss_1_0"):
// enabled once the quest's floors are cleared, looping one of its animations.
class PartsBossButton : public PartsAnimationButton {
public:
    static constexpr const char* kLayoutFile = "PartsBossButton.csb";
    static constexpr int kAnimationIdle = 0;
    static constexpr int kAnimationRequested = 2;
    static constexpr int kNoAnimation = -1;

    static PartsBossButton* create();
    // Loads a new button (its reader registered first); null when that fails.
    static PartsBossButton* createNode();

    void onAssignMemberVariable() override;

    void setEnable(bool enable);
    bool getEnable() const;
    // Plays "animation<n>" looping; ignored while another one runs.
    void startAnimation(int n);
    void stopAnimation();
    int getAnimation() const { return animation_; }
    void setCallback(std::function<void()> cb) { callback = std::move(cb); }

    // The boss may be challenged once `floor` reaches the quest's floor count.
    static bool isUnlocked(int floor, int floorCount);
    // Disabled below the floor count; else enabled with its animation restarted (the
    // requested one once the player asked for the boss).
    void showProgress(int floor, int floorCount, bool requested);

protected:
    PartsBossButton() = default;

private:
    engine::Node* picture_ = nullptr;
    engine::Node* pictureGlow_ = nullptr;
    int animation_ = kNoAnimation;
};
