// The title: the one-time terms agreement, the interstitial count and the start button.
#include <gtest/gtest.h>

#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsPopupWebView.h"
#include "Csb/SceneTitle/SceneTitle.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "SceneManager.h"
#include "TitleTestEnv.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/WebView.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

// Every test here enters the title through the real scene manager and then drives it by its popups
// and buttons. What a test wants the scene to find, such as a stored setting or the terms address,
// has to be in place before enterTitle().
class SceneTitleTest : public TitleTest {
protected:
    void enterTitle() {
        SceneManager::getInstance()->changeScene(SceneManager::SCENE_TITLE);
        // The agreement is raised by a timer during the first frame, so without this frame
        // topPopup() would be asked too early.
        stage().frames(1);
    }
    // Lets a test about something else skip the agreement: with the setting stored before
    // enterTitle(), the title opens no popup over the start button.
    static void acceptTerms() {
        engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kTermsAccepted, true);
    }
    static int sceneId() { return SceneManager::getInstance()->getCurrentSceneId(); }
};

TEST_F(SceneTitleTest, FirstVisitAsksForTheTermsUntilTheyAreAccepted) {
    PageServer pages;
    ASSERT_TRUE(pages.listening());
    // The server's port is picked at run time, so the address in the master table is rewritten to
    // match it.
    setCommonString(SceneTitle::kTermsAddressId, pages.url("/terms"));
    enterTitle();
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("pack_gacha.plist"));
    // A lower bound, because the scene may hide the banner more than once; only calls with a false
    // flag are counted.
    EXPECT_GE(bannerHides_, 1);

    auto* agreement = dynamic_cast<PartsPopup*>(topPopup());
    ASSERT_NE(agreement, nullptr) << "shown by the timer of the first frame";
    EXPECT_EQ(agreement->getTextLabel()->getString(), commonString(SceneTitle::kAgreementTextId));
    // In this popup the negative button is the one that agrees, while getButton() opens the terms
    // page.
    ASSERT_NE(agreement->getNegativeButton(), nullptr);
    settle();

    // Not yet accepted: starting is not allowed.
    auto* start = dynamic_cast<engine::Button*>(UiDriver::find("SceneTitle/_btnStart"));
    ASSERT_NE(start, nullptr);
    // The button sits directly under the title node, so its parent is the scene object whose flag
    // is compared before and after agreeing.
    auto* title = dynamic_cast<SceneTitle*>(start->getParent());
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->startAllowed);

    // Reading the terms opens the page over the question, which stays.
    ASSERT_TRUE(UiDriver::tapNode(agreement->getButton()));
    settle();
    auto* terms = dynamic_cast<PartsPopupWebView*>(topPopup());
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(PopupManager::getInstance()->size(), 2u);
    EXPECT_EQ(terms->getFrame()->getTitleLabel()->getString(), commonString(SceneTitle::kTermsTitleId));
    // The text arrives from the server's thread, so frames have to run until it is there; an
    // immediate comparison would see an empty string.
    ASSERT_TRUE(runUntil([&] { return !terms->getWebView()->getContentText().empty(); }));
    EXPECT_EQ(terms->getWebView()->getContentText(), PageServer::kPageText);
    EXPECT_TRUE(terms->getWebView()->isVisible());
    ASSERT_TRUE(UiDriver::tapNode(terms->getFrame()->getCloseButton()));
    settle();
    EXPECT_EQ(topPopup(), agreement);

    // Agreeing closes the question, allows the start and is remembered; found by name as a
    // player's bot finds it.
    ASSERT_TRUE(UiDriver::tap("PartsPopup/_btnNegative"));
    settle();
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    EXPECT_TRUE(title->startAllowed);
    engine::UserDefault::destroyInstance();  // read back from the file
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kTermsAccepted, false));

    enterTitle();
    settle();
    EXPECT_TRUE(PopupManager::getInstance()->empty()) << "no question on later visits";
    ASSERT_TRUE(UiDriver::tap("SceneTitle/_btnStart"));
    // No test step has marked the tutorial as done, so the permitted start leads to the tutorial
    // battle.
    EXPECT_EQ(sceneId(), SceneManager::SCENE_TUTORIAL_BATTLE);
}

// An unreachable page must not lock the player out: the 404 puts a retry popup over the page, and
// after declining it the agreement underneath can still be accepted and is stored as usual.
TEST_F(SceneTitleTest, AMissingTermsPageOffersARetryAndTheTermsCanStillBeAccepted) {
    PageServer pages;
    ASSERT_TRUE(pages.listening());
    pages.setStatus(404);
    setCommonString(SceneTitle::kTermsAddressId, pages.url("/terms"));
    enterTitle();
    auto* agreement = dynamic_cast<PartsPopup*>(topPopup());
    ASSERT_NE(agreement, nullptr);
    settle();
    ASSERT_TRUE(UiDriver::tapNode(agreement->getButton()));
    auto* terms = dynamic_cast<PartsPopupWebView*>(topPopup());
    ASSERT_NE(terms, nullptr);
    // The failure comes in asynchronously as a third popup, so the wait ends when the top is
    // neither the question nor the page. An empty stack would end it too, which is why the cast is
    // asserted next.
    ASSERT_TRUE(
        runUntil([&] { return dynamic_cast<PartsPopup*>(topPopup()) != agreement && topPopup() != terms; }));
    auto* retry = dynamic_cast<PartsPopup*>(topPopup());
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->getTextLabel()->getString(), commonString(PartsPopupWebView::kLoadFailedStringId));
    settle();

    // Give up on the page, close it, and accept all the same.
    ASSERT_TRUE(UiDriver::tapNode(retry->getNegativeButton()));
    settle();
    // The stack comes off from the top, retry, then page, then question, and each check confirms
    // that one tap removed one popup.
    ASSERT_EQ(topPopup(), terms);
    ASSERT_TRUE(UiDriver::tapNode(terms->getFrame()->getCloseButton()));
    settle();
    ASSERT_EQ(topPopup(), agreement);
    ASSERT_TRUE(UiDriver::tapNode(agreement->getNegativeButton()));
    settle();
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kTermsAccepted, false));
}

TEST_F(SceneTitleTest, StartLeadsToTheTutorialUntilItIsDoneThenToTheQuestBattle) {
    struct Case {
        bool tutorialDone;
        int scene;
    };
    // The case with the tutorial not done has to come first: the loop never clears the flag once
    // the second case has stored it.
    for (const Case& c :
         {Case{false, SceneManager::SCENE_TUTORIAL_BATTLE}, Case{true, SceneManager::SCENE_BATTLE}}) {
        acceptTerms();
        // The tutorial stores its completion as the integer 1.
        if (c.tutorialDone)
            engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kTutorialDone, 1);
        enterTitle();
        EXPECT_TRUE(PopupManager::getInstance()->empty());
        ASSERT_TRUE(UiDriver::tap("SceneTitle/_btnStart"));
        EXPECT_EQ(sceneId(), c.scene) << "tutorial done: " << c.tutorialDone;
        // Popups opened by the battle scene just entered would otherwise still be on the stack
        // when the next pass expects it to be empty.
        PopupManager::getInstance()->clear();
    }
}

TEST_F(SceneTitleTest, EveryThirdVisitShowsAnInterstitialAndTheCountStartsAgain) {
    // The expected counts below are worked out for an interval of 3, so another value in the game
    // data stops the test here instead of failing visit by visit.
    ASSERT_EQ(MDataTableCommonManager::getInstance()->getCommonParam(
                  MDataTableCommonManager::kParamTitleAdvertInterval),
              3.0f);
    acceptTerms();
    // Visits one and two store 1 and 2; the third reaches 3, shows the advert and stores 0. Seven
    // visits pass through 0 twice, hence two interstitials at the end.
    const int expectedCount[] = {1, 2, 0, 1, 2, 0, 1};
    int visits = 0;
    for (int count : expectedCount) {
        enterTitle();
        ++visits;
        // The default of -1 tells a count that was never stored from a stored 0.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                      SettingsKeys::kTitleVisitsSinceInterstitial, -1),
                  count)
            << "visit " << visits;
    }
    EXPECT_EQ(interstitials_, 2);
}

// The rule by itself, without a scene. With 1 visit and an interval of 3 the new count 2 is still
// below it and is kept; with 2 visits the count reaches 3, so the advert is due and 0 is returned.
// A count already past the interval, 5 of 3, resets in the same way, and an interval of 0 gives an
// advert on the first visit, as 1 does.
TEST(SceneTitleRules, VisitCount) {
    struct Case {
        int visits;
        float interval;
        int next;
        bool advert;
    } cases[] = {{0, 3.0f, 1, false}, {1, 3.0f, 2, false}, {2, 3.0f, 0, true},
                 {5, 3.0f, 0, true},  {0, 1.0f, 0, true},  {0, 0.0f, 0, true}};
    for (const Case& c : cases) {
        // Starts false on each pass, so a true can only come from this call and not from the case
        // before.
        bool advert = false;
        EXPECT_EQ(SceneTitle::countVisit(c.visits, c.interval, &advert), c.next)
            << c.visits << " of " << c.interval;
        EXPECT_EQ(advert, c.advert) << c.visits << " of " << c.interval;
    }
}

}  // namespace
