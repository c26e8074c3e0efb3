#pragma once

#include "Common/PartsAnimationButton.h"

namespace engine {
class Node;
}

// The mission button ("PartsMissionButton.csb": "button", "icon"): opens the mission list; the
// "icon" new-mark shows while a normal mission step can be claimed, checked every second.
class PartsMissionButton : public PartsAnimationButton {
public:
    static constexpr const char* kLayoutFile = "PartsMissionButton.csb";
    static constexpr const char* kCheckKey = "checkMissionNewIcon";
    static constexpr float kCheckInterval = 1.0f;

    static PartsMissionButton* create();
    // Loads a new button (its reader registered first); null when that fails.
    static PartsMissionButton* createNode();

    void onAssignMemberVariable() override;
    void onEnter() override;

    void checkMissionNewIcon();
    engine::Node* getNewMark() const { return newMark_; }

protected:
    PartsMissionButton() = default;

private:
    static void openMissionList();

    engine::Node* newMark_ = nullptr;
};
