/*
 * Runs a cycle of waiting, ready and active, held in isReady and isActive. A tick at each
 * kCheckInterval lets checkFeverTime see whether the wait is over or, during a fever, lets
 * feverTime see whether it has ended. A press goes through callback to startFever, which accepts
 * it only when ready; the end of a fever leads straight back to the wait check.
 */
#include "Csb/SceneBattle/PartsFeverButton.h"

#include "Common/AudioManager.h"
#include "Common/GameAssert.h"
#include "Csb/SceneBattle/CountdownText.h"
#include "Csb/SceneBattle/FeverState.h"
#include "Csb/SceneBattle/PartsFeverButtonReader.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Label.h"

namespace {
constexpr float kSoundVolume = 1.0f;
}

PartsFeverButton* PartsFeverButton::create() {
    auto* b = new PartsFeverButton();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

PartsFeverButton* PartsFeverButton::createNode() {
    PartsFeverButtonReader::registerReader();
    auto* b = dynamic_cast<PartsFeverButton*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!b) GAME_ASSERT_REPORT();
    return b;
}

bool PartsFeverButton::init() {
    if (!PartsAnimationButton::init()) return false;
    AudioManager::getInstance()->preloadEffect(kStartSound);
    return true;
}

void PartsFeverButton::onEnter() {
    PartsAnimationButton::onEnter();
    callback = [this] { startFever(); };
    schedule([this](float) { tick(); }, kCheckInterval, kCheckKey);
    // Show the wait at once rather than a second late.
    tick();
}

void PartsFeverButton::tick() {
    if (isActive)
        feverTime();
    else
        checkFeverTime();
}

void PartsFeverButton::checkFeverTime() {
    // Once ready, nothing is checked again until startFever clears the flag, so the ready
    // animation is not restarted at every tick.
    if (isReady) return;
    const IData::UserTable* user = IDataTableUserManager::getInstance()->getUser();
    if (!user) {
        GAME_ASSERT_REPORT();
        return;
    }
    const int64_t now = engine::Clock::now();
    const double wait = FeverState::currentWaitSeconds();
    isReady = FeverState::isWaitOver(now, user->last_fever_time, wait);
    setEnabled(isReady);
    if (isReady) {
        if (label) label->setVisible(false);
        PartsAnimationButton::startAnimation(kLayoutFile, kAnimationReady, true);
    } else {
        showLabel(CountdownText::format(FeverState::waitSecondsLeft(now, user->last_fever_time, wait)));
    }
}

void PartsFeverButton::startFever() {
    if (!isReady || isActive) return;
    // Runs before the flags change, so the callback still sees isReady true and isActive false.
    if (startCallback) startCallback();
    PartsAnimationButton::startAnimation(kLayoutFile, kAnimationActive, true);
    AudioManager::getInstance()->playEffect(kStartSound, kSoundVolume);
    isReady = false;
    isActive = true;
    startTime = static_cast<int>(engine::Clock::now());
    // The next wait counts from this stored time; a failed store is reported, but the fever goes
    // on.
    if (!IDataTableUserManager::getInstance()->updateLastFeverTime(startTime)) GAME_ASSERT_REPORT();
    setEnabled(false);
    // Must follow the flags and startTime: it counts from startTime and may already clear
    // isActive.
    feverTime();
}

void PartsFeverButton::feverTime() {
    const int64_t now = engine::Clock::now();
    const double duration = FeverState::currentDurationSeconds();
    showLabel(CountdownText::formatSeconds(FeverState::feverSecondsLeft(now, startTime, duration)));
    if (!FeverState::isFeverOver(now, startTime, duration)) return;
    startTime = 0;
    isActive = false;
    if (endCallback) endCallback();
    PartsAnimationButton::startAnimation(kLayoutFile, kAnimationWaiting, true);
    // Comes after the waiting animation is started, because it may find the next wait already over
    // and start the ready one, which has to be the last started.
    checkFeverTime();
}

void PartsFeverButton::showLabel(const std::string& text) {
    if (!label) return;
    label->setVisible(true);
    label->setString(text);
}
