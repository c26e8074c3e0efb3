/*
 * Runs the reward button from cool-down to payout. While the button waits, a scheduled check
 * compares the clock with the stored watch time and shows either a countdown or an enabled button.
 * A tap opens the offer popup, its confirmation mutes the sound and starts the video, and the end
 * of the video restores the sound, pays the diamonds and stores a new watch time. That stored time
 * and isReady tie the two halves together: the payout writes the time first, then clears the flag
 * so that the next check starts counting again.
 */
#include "Csb/SceneBattle/PartsRewardButton.h"

#include <string>

#include "Common/AudioManager.h"
#include "Common/CommonText.h"
#include "Common/TextFormat.h"
#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/Random.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/CountdownText.h"
#include "Csb/SceneBattle/PartsRewardButtonReader.h"
#include "Csb/SceneBattle/RewardMovieRule.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

constexpr engine::Color3B kReadyColor(255, 255, 255);
constexpr engine::Color3B kWaitingColor(128, 128, 128);
constexpr float kMuted = 0.0f;

float rewardInterval() {
    return MDataTableCommonManager::getInstance()->getCommonParam(MDataTableCommonManager::kParamRewardMovieInterval);
}

void restoreVolumes(float seRate, float bgmRate) {
    AudioManager::getInstance()->setVolumeRateSe(seRate);
    AudioManager::getInstance()->setVolumeRateBgm(bgmRate);
}

}  // namespace

PartsRewardButton* PartsRewardButton::create() {
    auto* b = new PartsRewardButton();
    if (!b->init()) {
        // A new object holds one reference, so a failed init gives it up here; on success the
        // autorelease pool takes it over.
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

PartsRewardButton* PartsRewardButton::createNode() {
    PartsRewardButtonReader::registerReader();
    auto* b = dynamic_cast<PartsRewardButton*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!b) GAME_ASSERT_REPORT();
    return b;
}

void PartsRewardButton::onEnter() {
    PartsAnimationButton::onEnter();
    if (!button || !label) GAME_ASSERT_REPORT();
    callback = [this] { openOffer(); };
    // Run once by hand so that the right state shows without waiting for the first scheduled run.
    checkRewardTime();
    schedule([this](float) { checkRewardTime(); }, kCheckInterval, kCheckKey);
}

void PartsRewardButton::checkRewardTime() {
    // Once ready, the button stays so: later runs stop here until onMovieEnded clears the flag
    // after a paid video.
    if (isReady) return;
    const int64_t now = engine::Clock::now();
    const int watchedAt = UserDefaultCipher::getIntValue(SettingsKeys::kRewardMovieWatchedAt, 0);
    const float interval = rewardInterval();
    isReady = RewardMovieRule::isReady(now, watchedAt, interval);
    if (button) {
        button->setEnabled(isReady);
        button->setColor(isReady ? kReadyColor : kWaitingColor);
    }
    if (!label) return;
    label->setVisible(!isReady);
    if (!isReady) label->setString(CountdownText::format(RewardMovieRule::secondsLeft(now, watchedAt, interval)));
}

void PartsRewardButton::openOffer() {
    PartsPopup* popup = PartsPopup::createPopup(CommonText::get(kOfferStringId), [this] { confirmOffer(); },
                                                kOfferPopupName);
    if (!popup) {
        GAME_ASSERT_REPORT();
        return;
    }
    popup->setNegativeButton(CommonText::get(kCancelStringId), nullptr, true);
    popup->show();
}

void PartsRewardButton::confirmOffer() {
    // Asked before anything is muted, so this way out has no volumes to restore.
    if (!NativeLauncher::canRewardMovie()) {
        PartsPopup::createPopup(CommonText::get(kNoVideoStringId), nullptr);
        return;
    }
    auto* audio = AudioManager::getInstance();
    // Read before muting and copied into the callback, so that the end of the video brings back
    // these rates and not the muted ones.
    const float seRate = audio->volumeRateSe;
    const float bgmRate = audio->volumeRateBgm;
    audio->setVolumeRateSe(kMuted);
    audio->setVolumeRateBgm(kMuted);
    std::weak_ptr<PartsRewardButton*> button = self_;
    const bool started = NativeLauncher::showRewardMovie(
        [seRate, bgmRate, button](bool watched) { onMovieEnded(watched, seRate, bgmRate, button); });
    if (started) return;
    // The video did not start, so the volumes come back here instead of in onMovieEnded.
    restoreVolumes(seRate, bgmRate);
    PartsPopup::createPopup(CommonText::get(kNoVideoStringId), nullptr);
}

void PartsRewardButton::onMovieEnded(bool watched, float seRate, float bgmRate,
                                     std::weak_ptr<PartsRewardButton*> button) {
    restoreVolumes(seRate, bgmRate);
    // An unwatched video never reaches grantReward. When the payout fails, isReady stays true and
    // the player can try again at once.
    if (!watched || !grantReward()) return;
    // The payout is already done, so a button that is gone just misses its refresh. The flag must
    // be cleared first, as checkRewardTime returns early while it is set.
    if (auto alive = button.lock()) {
        (*alive)->isReady = false;
        (*alive)->checkRewardTime();
    }
}

bool PartsRewardButton::grantReward() {
    const int diamonds = RewardMovieRule::drawDiamonds(Random::arc4random());
    if (!IDataTableUserManager::getInstance()->updateDiamond(diamonds)) {
        // Nothing paid, so the cool-down does not start either.
        PartsPopup::createPopup(CommonText::get(kSaveFailedStringId), nullptr);
        return false;
    }
    // Written after the diamonds are stored and before onMovieEnded checks again, because
    // checkRewardTime counts from this value.
    UserDefaultCipher::setIntValue(SettingsKeys::kRewardMovieWatchedAt, static_cast<int>(engine::Clock::now()));
    PartsPopup::createPopup(TextFormat::format(CommonText::get(kRewardStringId), diamonds), nullptr);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventReload);
    return true;
}
