/*
 * Gives each coin test a known starting state: now_ drives the wall clock, the coin and tap stocks
 * in the CountManager singleton start empty, and a headless stage steps the frames. TearDown
 * clears that shared state again before the base fixture finishes. The stored values are read by
 * SQL, so tests can compare them with what the managers report from memory.
 */
#include "CoinsFixture.h"

#include "Common/AudioManager.h"
#include "Common/PopupManager.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Database/CoreDatabase.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlatformBridge.h"
#include "support/HeadlessStage.h"

// Defined here because the header only forward-declares HeadlessStage, and the unique_ptr member
// needs the complete type.
CoinsFixture::CoinsFixture() = default;
CoinsFixture::~CoinsFixture() = default;

void CoinsFixture::SetUp() {
    GameDataFixture::SetUp();
    now_ = kStartTime;
    engine::Clock::setSource([this] { return now_; });
    CountManager::getInstance()->resetCoinStock();
    CountManager::getInstance()->resetTapStock();
    AudioManager::deleteInstance();
    stage_ = std::make_unique<HeadlessStage>();
}

void CoinsFixture::TearDown() {
    PopupManager::getInstance()->clear();
    stage_.reset();
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    engine::PlatformBridge::unregisterAll();
    CoreDatabase::getInstance()->setFailingWrite(0);
    CountManager::getInstance()->resetCoinStock();
    CountManager::getInstance()->resetTapStock();
    // The clock source captures this, so it must go before the fixture does.
    engine::Clock::setSource(nullptr);
    GameDataFixture::TearDown();
}

void CoinsFixture::advanceClockTo(int64_t time) {
    now_ = time;
    seconds(1.0);
}

void CoinsFixture::frames(long count) {
    stage_->frames(count);
}

void CoinsFixture::seconds(double s) {
    stage_->seconds(s);
}

engine::Node* CoinsFixture::scene() const {
    return stage_->scene();
}

int CoinsFixture::storedCoin() {
    return queryInt("SELECT coin FROM i_user", CoreDatabase::IDATA);
}

int CoinsFixture::storedRecord(int type) {
    return queryInt("SELECT count FROM i_record WHERE m_mission_id = " + std::to_string(type), CoreDatabase::IDATA);
}
