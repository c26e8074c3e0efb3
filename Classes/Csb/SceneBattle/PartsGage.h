#pragma once

#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class LoadingBar;
}

// A bar gauge ("PartsHPGage.csb", "PartsATBGage.csb"; children "loadingBar" and "frame") that
// shows current / maximum, either at once or sliding towards it at a full bar per second.
class PartsGage : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kHpLayout = "PartsHPGage.csb";
    static constexpr const char* kAtbLayout = "PartsATBGage.csb";
    // Percentage points the bar moves per second while animating.
    static constexpr float kPercentPerSecond = 100.0f;

    static PartsGage* create();
    // Loads a gauge layout (its reader registered first); null when that fails.
    static PartsGage* createNode(const std::string& layout);

    void onAssignMemberVariable() override;
    void onEnter() override;
    void update(float dt) override;

    void setMaxValue(float value) { maxValue_ = value; }
    float getMaxValue() const { return maxValue_; }
    // Animated: the bar slides from where it is; a call during a slide retargets it.
    void setCurrentValue(float value, bool animate);
    float getCurrentValue() const { return currentValue_; }
    // current / maximum x 100; 0 while the maximum is not positive.
    float getPercentage() const;
    bool isAnimating() const { return animating_; }

    engine::LoadingBar* getLoadingBar() const { return bar_; }
    engine::Node* getFrame() const { return frame_; }

protected:
    PartsGage() = default;
    // After every change of the current value.
    virtual void onUpdateGage() {}

private:
    void showPercent(float percent);

    float maxValue_ = 0.0f;
    float currentValue_ = 0.0f;
    // What the bar shows, kept here so that steps do not accumulate the bar's clamping.
    float shownPercent_ = 0.0f;
    bool animating_ = false;
    engine::LoadingBar* bar_ = nullptr;
    engine::Node* frame_ = nullptr;
};
