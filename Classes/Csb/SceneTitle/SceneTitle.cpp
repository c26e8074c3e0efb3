/*
 * Controls when the title screen lets the player start, and counts visits for the advert. onEnter
 * stops the music, hides the banner, hooks up the button and reads the stored acceptance of the
 * terms; without it a popup asks, and start does nothing until the agree button sets startAllowed.
 * Each entry also advances a stored counter that triggers the interstitial at a configured
 * interval. start plays a sound and picks the next battle scene by the stored tutorial flag.
 */
#include "Csb/SceneTitle/SceneTitle.h"

#include <string>

#include "Common/AudioManager.h"
#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/PartsScreenFrameReader.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsPopupReader.h"
#include "Csb/Common/PartsPopupWebView.h"
#include "Csb/Common/PartsPopupWebViewReader.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "SceneManager.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
}  // namespace

SceneTitle* SceneTitle::create() {
    auto* t = new SceneTitle();
    if (!t->init()) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlasFile)) GAME_ASSERT_REPORT();
    return t;
}

void SceneTitle::onRegisterCustomClass() {
    PartsPopupReader::registerReader();
    PartsPopupWebViewReader::registerReader();
    PartsScreenFrameReader::registerReader();
}

void SceneTitle::onAssignMemberVariable() {
    btnStart_ = dynamic_cast<engine::Button*>(getChildByName("_btnStart"));
}

void SceneTitle::onEnter() {
    Node::onEnter();
    AudioManager::getInstance()->stopBackgroundMusic();
    NativeLauncher::setVisibleBanner(false);
    if (btnStart_) {
        btnStart_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) start();
        });
    } else {
        GAME_ASSERT_REPORT();
    }
    if (engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kTermsAccepted, false)) {
        startAllowed = true;
    } else {
        startAllowed = false;
        prepareAgreement();
    }
    countVisitForAdvert();
}

void SceneTitle::prepareAgreement() {
    // The popup's main callback opens the terms, while agreeing sits on the negative button. Only
    // the latter stores the acceptance, so leaving without agreeing brings the question back on
    // the next visit.
    PartsPopup* agreement = PartsPopup::createPopup(
        CommonText::get(kAgreementTextId),
        [] {
            PartsPopupWebView* terms =
                PartsPopupWebView::createPopup(CommonText::get(kTermsAddressId), CommonText::get(kTermsTitleId));
            if (terms) terms->show();
        },
        "");
    if (!agreement) return;
    // Reading the terms leaves the question open.
    agreement->autoClose = false;
    agreement->setButtonText(CommonText::get(kReadTermsButtonId));
    agreement->setNegativeButton(
        CommonText::get(kAgreeButtonId),
        [this] {
            startAllowed = true;
            auto* settings = engine::UserDefault::getInstance();
            settings->setBoolForKey(SettingsKeys::kTermsAccepted, true);
            settings->flush();
        },
        true);
    // The RefPtr, copied into the timer's callback, keeps the popup alive until it is shown after
    // this method has returned.
    engine::RefPtr<PartsPopup> held(agreement);
    scheduleOnce([held](float) { held->show(); }, 0.0f, kAgreementTimerKey);
}

int SceneTitle::countVisit(int visits, float advertInterval, bool* showAdvert) {
    // With an interval of 3 and a stored 0, successive visits give 1, 2 and then 0 with the
    // advert. An interval of 2.5 also waits for the third visit, and one of 1 or less shows the
    // advert every time.
    const int next = visits + 1;
    *showAdvert = advertInterval <= static_cast<float>(next);
    return *showAdvert ? 0 : next;
}

void SceneTitle::countVisitForAdvert() {
    auto* settings = engine::UserDefault::getInstance();
    const float interval = MDataTableCommonManager::getInstance()->getCommonParam(
        MDataTableCommonManager::kParamTitleAdvertInterval);
    bool showAdvert = false;
    const int visits = countVisit(settings->getIntegerForKey(SettingsKeys::kTitleVisitsSinceInterstitial, 0),
                                  interval, &showAdvert);
    if (showAdvert) NativeLauncher::showInterstitial();
    // countVisit has already turned the value to 0 if the advert was due, so one write serves both
    // cases.
    settings->setIntegerForKey(SettingsKeys::kTitleVisitsSinceInterstitial, visits);
    settings->flush();
}

void SceneTitle::start() {
    if (!startAllowed) return;
    // One start per visit: a second tap while the next scene loads does nothing.
    startAllowed = false;
    AudioManager::getInstance()->playEffect(kStartSound, kStartSoundVolume);
    const bool tutorialDone =
        engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kTutorialDone, false);
    SceneManager::getInstance()->changeScene(tutorialDone ? SceneManager::SCENE_BATTLE
                                                          : SceneManager::SCENE_TUTORIAL_BATTLE);
}
