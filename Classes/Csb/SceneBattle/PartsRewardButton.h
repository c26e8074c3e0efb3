#pragma once

#include <memory>

#include "Common/PartsAnimationButton.h"

// The reward button ("PartsRewardButton.csb": "button", "label"): once the cool-down since the
// last watched video is over, a tap offers a reward video that pays diamonds from a table.
class PartsRewardButton : public PartsAnimationButton {
public:
    static constexpr const char* kLayoutFile = "PartsRewardButton.csb";
    static constexpr const char* kCheckKey = "checkRewardTime";
    static constexpr const char* kOfferPopupName = "rewardOffer";
    static constexpr float kCheckInterval = 1.0f;
    static constexpr int kOfferStringId = 183;
    static constexpr int kRewardStringId = 184;
    static constexpr int kNoVideoStringId = 185;
    static constexpr int kCancelStringId = 24;
    static constexpr int kSaveFailedStringId = 19;
    static constexpr const char* kEventReload = "kEventReload";

    static PartsRewardButton* create();
    // Loads a new button (its reader registered first); null when that fails.
    static PartsRewardButton* createNode();

    void onEnter() override;

    void checkRewardTime();
    // The offer popup; its confirmation starts the video.
    void openOffer();
    void confirmOffer();

    bool isReady = false;

protected:
    PartsRewardButton() = default;

private:
    // Runs even when the button is gone by the time the video ends, so no reward is lost.
    static void onMovieEnded(bool watched, float seRate, float bgmRate, std::weak_ptr<PartsRewardButton*> button);
    // Pays the drawn diamonds and starts the cool-down; false when nothing could be stored.
    static bool grantReward();

    // Expires with the button, for the video's late callback.
    std::shared_ptr<PartsRewardButton*> self_ = std::make_shared<PartsRewardButton*>(this);
};
