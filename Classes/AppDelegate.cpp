#include "AppDelegate.h"

#include "Common/Random.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Database/DatabaseManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "SceneManager.h"
#include "Work/WorkCommon.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace {

const float kDesignWidth = 852.0f;
const float kDesignHeight = 1136.0f;
const double kFrameInterval = 1.0 / 30.0;

}  // namespace

void AppDelegate::setRandomSeed(long seed) {
    hasSeed_ = true;
    seed_ = seed;
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The render view (named "Marblewisp") belongs to the front-end, which exists before this runs.
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::Kind::NO_BORDER);
    director->setAnimationInterval(kFrameInterval);

    Random::seed48(hasSeed_ ? seed_ : static_cast<long>(engine::Clock::now()));
    if (hasSeed_) Random::seedArc4(seed_);

    engine::FileUtils::getInstance()->setSearchPaths({"csb", "image", "db", "spritestudio", "sound", "font"});

    // No battle starts on data that could not be built or read.
    if (!DatabaseManager::createDB()) {
        failure_ = DatabaseManager::getFailure();
        return false;
    }
    if (DatabaseManager::settingsWereLost()) {
        // A lost settings file must not pay the reward video out again at once.
        UserDefaultCipher::setIntValue(SettingsKeys::kRewardMovieWatchedAt, static_cast<int>(engine::Clock::now()));
    }
    if (!IDataTableUserManager::getInstance()->getUser()) {
        failure_ = "the player's data " + CoreDatabase::getInstance()->getDBFilePath(CoreDatabase::IDATA) +
                   " holds no player";
        return false;
    }
    if (!BattleManager::getInstance()->checkQuestId()) {
        failure_ = "the game data holds no quest";
        return false;
    }
    // A new player starts with one character; an owned box grants nothing.
    if (!WorkGacha::grantFirstCharacter()) {
        const std::string& reason = CoreDatabase::getInstance()->getLastError(CoreDatabase::IDATA);
        failure_ = "cannot store the first character: " + (reason.empty() ? std::string("the game data names none") : reason);
        return false;
    }

    SceneManager::getInstance()->changeScene(SceneManager::SCENE_TITLE);
    WorkCommon::login();
    return true;
}

bool AppDelegate::applicationWillTerminate(std::string* reason) {
    // What the battle holds in memory is written at every clean end.
    auto* counts = CountManager::getInstance();
    const bool coins = counts->updateCoin();
    if (!coins) *reason = CoreDatabase::getInstance()->getLastError(CoreDatabase::IDATA);
    const bool taps = counts->updateTap();
    if (!taps && coins) *reason = CoreDatabase::getInstance()->getLastError(CoreDatabase::IDATA);
    return coins && taps;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    // Coins first: the tap counter's missions may pay into the same user row.
    if (BattleManager::getInstance()->sceneBattle) {
        CountManager::getInstance()->updateCoin();
        CountManager::getInstance()->updateTap();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    WorkCommon::login();
}
