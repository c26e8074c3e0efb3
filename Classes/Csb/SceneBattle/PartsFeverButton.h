#pragma once

#include <functional>

#include "Common/PartsAnimationButton.h"

// The fever button ("PartsFeverButton.csb": "button", "label"; animations "animation0"
// waiting, "animation1" ready, "animation2" active). The wait counts from the stored start of
// the last fever, so it survives restarts; a fever's duration runs in real seconds.
class PartsFeverButton : public PartsAnimationButton {
public:
    static constexpr const char* kLayoutFile = "PartsFeverButton.csb";
    static constexpr const char* kAnimationWaiting = "animation0";
    static constexpr const char* kAnimationReady = "animation1";
    static constexpr const char* kAnimationActive = "animation2";
    static constexpr const char* kStartSound = "rankmatch1.mp3";
    static constexpr const char* kCheckKey = "checkFeverTime";
    static constexpr float kCheckInterval = 1.0f;

    static PartsFeverButton* create();
    // Loads a new button (its reader registered first); null when that fails.
    static PartsFeverButton* createNode();

    bool init() override;
    void onEnter() override;

    // Only when ready and not already in fever.
    void startFever();
    void checkFeverTime();
    void feverTime();

    std::function<void()> startCallback;
    std::function<void()> endCallback;
    bool isReady = false;
    bool isActive = false;
    int startTime = 0;

protected:
    PartsFeverButton() = default;

private:
    void tick();
    void showLabel(const std::string& text);
};
