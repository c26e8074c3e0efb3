#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
}

// The first screen: asks once for the terms of use to be accepted, counts visits for the
// interstitial advert, and starts the tutorial battle or, once that is done, the quest battle.
class SceneTitle : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kAtlasFile = "pack_gacha.plist";
    static constexpr const char* kStartSound = "quest_departures.mp3";
    static constexpr float kStartSoundVolume = 1.0f;
    static constexpr const char* kAgreementTimerKey = "load";
    static constexpr int kAgreementTextId = 139;
    static constexpr int kReadTermsButtonId = 138;
    static constexpr int kAgreeButtonId = 136;
    static constexpr int kTermsAddressId = 46;
    static constexpr int kTermsTitleId = 137;

    // Also loads the gacha's picture atlas into the frame cache.
    static SceneTitle* create();
    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    // The visit count after one more visit, 0 when this visit shows the advert.
    static int countVisit(int visits, float advertInterval, bool* showAdvert);

    bool startAllowed = false;

protected:
    SceneTitle() = default;

private:
    void prepareAgreement();
    void countVisitForAdvert();
    void start();

    engine::Button* btnStart_ = nullptr;
};
