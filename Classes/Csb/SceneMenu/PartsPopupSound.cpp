/*
 * Runs a sound popup in which each of two channels has a slider, a state label and a toggle
 * button. The controls are looked up by name in onAssignMemberVariable; onEnter then fills them
 * from AudioManager's current rates and hooks up the listeners. A rate of zero is what counts as
 * muted, so no separate flag is kept, and the percent from before the mute lives in UserDefault
 * under a key per channel. Slider moves go straight to AudioManager, while the settings are
 * flushed on muting and on leaving.
 */
#include "Csb/SceneMenu/PartsPopupSound.h"

#include <cmath>

#include "Common/AudioManager.h"
#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneMenu/PartsPopupSoundReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace {

const char* mutedKey(PartsPopupSound::Channel channel) {
    return channel == PartsPopupSound::CHANNEL_SE ? SettingsKeys::kSliderSeWhileMuted
                                                  : SettingsKeys::kSliderBgmWhileMuted;
}

void flushSettings() {
    if (!engine::UserDefault::getInstance()->flush()) GAME_ASSERT_REPORT();
}

}  // namespace

PartsPopupSound* PartsPopupSound::create() {
    auto* p = new PartsPopupSound();
    // A failed init gives back the reference from new. On success autorelease takes it over, so a
    // caller that wants to keep the popup must retain it or add it to a parent.
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsPopupSound* PartsPopupSound::createFromLayout() {
    PartsPopupSoundReader::registerReader();
    // The cast gives null when the layout's root is not a PartsPopupSound, so callers have to
    // check the result.
    return dynamic_cast<PartsPopupSound*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsPopupSound::onAssignMemberVariable() {
    // The rows are indexed by the Channel value, effects first and music second, so their order
    // must match the enum.
    const char* names[2][3] = {{"Slider_1", "BitmapFontLabel_1", "Button_SE"},
                               {"Slider_1_0", "BitmapFontLabel_1_0", "Button_SE_0"}};
    for (int c = 0; c < 2; ++c) {
        controls_[c].slider = dynamic_cast<engine::Slider*>(getChildByName(names[c][0]));
        controls_[c].label = dynamic_cast<engine::Label*>(getChildByName(names[c][1]));
        controls_[c].toggle = dynamic_cast<engine::Button*>(getChildByName(names[c][2]));
        // A missing control is reported but does not stop the setup: onEnter skips that channel
        // and the other one still works.
        if (!controls_[c].slider || !controls_[c].label || !controls_[c].toggle) GAME_ASSERT_REPORT();
    }
    close_ = dynamic_cast<engine::Button*>(getChildByName("button"));
    if (!close_) GAME_ASSERT_REPORT();
    if (auto* label = close_ ? dynamic_cast<engine::Label*>(close_->getChildByName("_lblClose")) : nullptr)
        label->setString(CommonText::get(kCloseStringId));
    if (auto* title = dynamic_cast<engine::Label*>(getChildByName("_lblTitle")))
        title->setString(CommonText::get(kTitleStringId));
}

float PartsPopupSound::rateOf(Channel channel) {
    const AudioManager* audio = AudioManager::getInstance();
    return channel == CHANNEL_SE ? audio->volumeRateSe : audio->volumeRateBgm;
}

void PartsPopupSound::setRate(Channel channel, float rate) {
    if (channel == CHANNEL_SE)
        AudioManager::getInstance()->setVolumeRateSe(rate);
    else
        AudioManager::getInstance()->setVolumeRateBgm(rate);
}

void PartsPopupSound::onEnter() {
    PopupLayer::onEnter();
    for (Channel channel : {CHANNEL_SE, CHANNEL_BGM}) {
        Controls& c = controls_[channel];
        if (!c.slider || !c.label || !c.toggle) continue;
        const float rate = rateOf(channel);
        const bool on = rate != 0.0f;
        // A rate of 0.29 shows as 29. A muted channel shows the percent stored when it was muted,
        // not 0, because that is where unmuting returns to; with nothing stored it shows 0.
        c.slider->setPercent(on ? static_cast<int>(std::lround(rate * 100.0f))
                                : engine::UserDefault::getInstance()->getIntegerForKey(mutedKey(channel), 0));
        showState(channel, on);
        // The flag is set only after the loop, so the first entry wires both channels, while a
        // later entry refreshes the values without adding the listeners again.
        if (wired_) continue;
        c.slider->addEventListener([this, channel](engine::Ref*, engine::Slider::EventType) { onSliderChanged(channel); });
        c.toggle->setPressedActionEnabled(true);
        c.toggle->addTouchEventListener([this, channel](engine::Ref*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) toggle(channel);
        });
    }
    if (close_ && !wired_) {
        close_->setPressedActionEnabled(true);
        close_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) close();
        });
    }
    wired_ = true;
}

void PartsPopupSound::onSliderChanged(Channel channel) {
    if (engine::Slider* slider = controls_[channel].slider) setRate(channel, slider->getPercent() / 100.0f);
}

void PartsPopupSound::toggle(Channel channel) {
    Controls& c = controls_[channel];
    if (!c.slider) return;
    const float rate = rateOf(channel);
    if (rate != 0.0f) {
        // Rounded: 0.29f × 100 falls just short of 29 and would move the slider on unmuting.
        engine::UserDefault::getInstance()->setIntegerForKey(mutedKey(channel), static_cast<int>(std::lround(rate * 100.0f)));
        // The stored percent serves the next opening of the popup. Within this one the slider,
        // disabled but not moved, keeps the place itself.
        flushSettings();
        setRate(channel, 0.0f);
        showState(channel, false);
    } else {
        // Reads the slider's place back: muted at 29, the rate returns to 0.29.
        setRate(channel, c.slider->getPercent() / 100.0f);
        showState(channel, true);
    }
}

void PartsPopupSound::showState(Channel channel, bool on) {
    Controls& c = controls_[channel];
    if (c.slider) c.slider->setEnabled(on);
    if (c.label) c.label->setString(on ? kOnText : kOffText);
    if (c.toggle) {
        const char* picture = on ? kOnPicture : kOffPicture;
        c.toggle->loadTextureNormal(picture);
        // Both button states get the same picture, so that pressing the toggle does not flash the
        // opposite state.
        c.toggle->loadTexturePressed(picture);
    }
}

void PartsPopupSound::onExit() {
    // The rates are written unflushed as the sliders move; they must outlast the run, however
    // the popup is left (its button or the back key).
    flushSettings();
    PopupLayer::onExit();
}

void PartsPopupSound::close() {
    // Further taps on the button while the popup is on its way out must not remove it a second
    // time; the flag is not reset, so an instance closes once.
    if (closing_) return;
    closing_ = true;
    removeDialog(nullptr);
}
