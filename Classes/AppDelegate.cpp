#include "AppDelegate.h"

#include "Common/Random.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Database/DatabaseManager.h"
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

    engine::FileUtils::getInstance()->setSearchPaths({"csb", "image", "db", "spritestudio", "sound", "font"});

    DatabaseManager::createDB();
    // A new player starts with one character; an owned box grants nothing.
    WorkGacha::grantFirstCharacter();

    SceneManager::getInstance()->changeScene(SceneManager::SCENE_TITLE);
    WorkCommon::login();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    // Coins first: the tap counter's missions may pay into the same user row.
    if (BattleManager::getInstance()->sceneBattle) { CountManager::getInstance()->updateCoin(); CountManager::getInstance()->updateTap(); }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    WorkCommon::login();
}
