#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
}

// The speed button ("PartsFastFowardButton.csb": "_btn"): shows the game speed as "x%.1f" and
// steps it 1 to 5 and round again. Hidden when it enters the stage.
class PartsFastFowardButton : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsFastFowardButton.csb";
    static constexpr float kMinSpeed = 1.0f;
    static constexpr float kMaxSpeed = 5.0f;
    static constexpr float kSpeedStep = 1.0f;

    static PartsFastFowardButton* create();
    // Loads a new button (its reader registered first); null when that fails.
    static PartsFastFowardButton* createNode();

    void onAssignMemberVariable() override;
    void onEnter() override;

    // The speed after a tap; a speed outside 1 to 5 starts again at 1.
    static float nextSpeed(float current);
    void stepSpeed();
    void showSpeed();

    engine::Button* getButton() const { return btn_; }

protected:
    PartsFastFowardButton() = default;

private:
    engine::Button* btn_ = nullptr;
};
