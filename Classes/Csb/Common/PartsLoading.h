#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class PartsAnimation;

// The "please wait" overlay of the running scene while the game talks to a server: it plays its
// animation and swallows every touch until stopLoading.
class PartsLoading : public engine::Layer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsLoading.csb";
    static constexpr const char* kCharacterAnimation = "PartsLoadingAnimeCara";
    static constexpr const char* kStartTimerKey = "partsloading";
    static constexpr const char* kStopTimerKey = "partsloadingstop";
    static constexpr int kTag = 5555;
    static constexpr int kZOrder = 5000;
    static constexpr float kOffsetY = 50.0f;

    static PartsLoading* create();
    // In the next frame, unless the running scene already shows one.
    static void startLoading();
    // In the next frame, if the running scene shows one.
    static void stopLoading();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;
    void onExit() override;

protected:
    PartsLoading() = default;

private:
    PartsAnimation* character_ = nullptr;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // owned by the dispatcher
};
