#pragma once

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"

namespace engine {
class Button;
class Label;
class Slider;
}  // namespace engine

// The sound settings ("PartsPopupSound.csb"): a slider and an on/off toggle each for effects
// and music. A slider sets its channel's volume rate at once; muting keeps the slider's place
// in the settings so that unmuting returns to it.
class PartsPopupSound : public PopupLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsPopupSound.csb";
    static constexpr const char* kOnPicture = "btn_auto_on.png";
    static constexpr const char* kOffPicture = "btn_auto_off.png";
    static constexpr const char* kOnText = "ON";
    static constexpr const char* kOffText = "OFF";
    static constexpr int kTitleStringId = 169;
    static constexpr int kCloseStringId = 5;

    enum Channel { CHANNEL_SE = 0, CHANNEL_BGM = 1 };

    static PartsPopupSound* create();
    static PartsPopupSound* createFromLayout();

    void onAssignMemberVariable() override;
    void onEnter() override;
    void onExit() override;

    // The slider's percent becomes the channel's rate.
    void onSliderChanged(Channel channel);
    void toggle(Channel channel);

    engine::Slider* getSlider(Channel channel) const { return controls_[channel].slider; }
    engine::Button* getToggle(Channel channel) const { return controls_[channel].toggle; }
    engine::Label* getStateLabel(Channel channel) const { return controls_[channel].label; }
    engine::Button* getCloseButton() const { return close_; }

protected:
    PartsPopupSound() = default;

private:
    struct Controls {
        engine::Slider* slider = nullptr;
        engine::Label* label = nullptr;
        engine::Button* toggle = nullptr;
    };

    static float rateOf(Channel channel);
    static void setRate(Channel channel, float rate);
    void showState(Channel channel, bool on);
    void close();

    Controls controls_[2];
    engine::Button* close_ = nullptr;
    bool wired_ = false;
    bool closing_ = false;
};
