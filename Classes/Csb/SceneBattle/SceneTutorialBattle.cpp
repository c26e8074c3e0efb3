/*
 * Runs the scripted tutorial as a state machine over the normal quest battle. event() performs the
 * action of the current step and then stores its number; the action ends in a message, a wait for
 * a condition, or a wait for a tap on a tab. Closing a message, or tapping that tab, raises the
 * step and calls event() again, which drives the script forward. Waits are scheduled checks under
 * one shared key, so only one can be meant to run at a time. On entry the stored step is run again
 * from its beginning.
 */
#include "Csb/SceneBattle/SceneTutorialBattle.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/PartsAnimationButton.h"
#include "Common/SettingsKeys.h"
#include "Common/TabSceneBase.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsTabFooter.h"
#include "Csb/Common/PartsTabFooterReader.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Csb/SceneBattle/PartsBossButton.h"
#include "Csb/SceneBattle/PartsBossButtonReader.h"
#include "Csb/SceneBattle/PartsFeverButton.h"
#include "Csb/SceneBattle/PartsStageButton.h"
#include "Csb/SceneBattle/PartsTapHere.h"
#include "Csb/SceneBattle/PartsTapHereReader.h"
#include "Csb/SceneBattle/PartsTutorialCircle.h"
#include "Csb/SceneBattle/PartsTutorialCircleReader.h"
#include "Csb/SceneBattle/TutorialScript.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/SceneTutorialStrengthen.h"
#include "Csb/SceneStrengthen/SceneTutorialStrengthenReader.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"

namespace {

// Accepts null, so a control absent from the layout is simply skipped.
void setEnabled(PartsAnimationButton* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

// Visits a node before its children. The walk loops over child lists while calling visit, so visit
// must not add or remove nodes.
template <typename Visit>
void eachDepthFirst(engine::Node* node, const Visit& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) eachDepthFirst(child, visit);
}

}  // namespace

SceneTutorialBattle* SceneTutorialBattle::create() {
    auto* scene = new SceneTutorialBattle();
    if (!scene->init()) {
        // The new object holds one reference; releasing it destroys the half-built scene. On
        // success autorelease() passes that reference to the pool, so the caller must retain the
        // scene or run it.
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void SceneTutorialBattle::onEnter() {
    SceneBattle::onEnter();
    // The readers have to be known before event() below, since a resumed step may create a circle,
    // a tap hint or the strengthen screen at once.
    PartsTutorialCircleReader::registerReader();
    PartsTabFooterReader::registerReader();
    SceneTutorialStrengthenReader::registerReader();
    PartsBossButtonReader::registerReader();
    PartsTapHereReader::registerReader();

    setEnabled(escapeButton, false);
    if (tabFooter) tabFooter->setTabEnabled(false);
    setEnabled(feverButton, false);
    setEnabled(stageButton, false);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TabSceneBase::kEventTabReset);

    messages.clear();
    // An id of 0 means that the step has no message; it gets no map entry, and showNextMessage()
    // would report it.
    for (int s = 0; s < TutorialScript::kStepCount; ++s)
        if (const int id = TutorialScript::messageStringId(s)) messages[s] = CommonText::get(id);

    step = engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kTutorialStep, 0);
    event();
}

// Example: closing the message of step 1 raises step to 2, and this call opens message 2 and
// stores 2. If the game stops there, the next entry shows message 2 again.
void SceneTutorialBattle::event() {
    runStep();
    storeStep();
}

void SceneTutorialBattle::storeStep() {
    auto* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(SettingsKeys::kTutorialStep, step);
    // The step is kept in memory and goes out with the next flush that works.
    if (!settings->flush()) GAME_ASSERT_REPORT();
}

void SceneTutorialBattle::runStep() {
    switch (step) {
        case 0:
            pauseBattle();
            showNextMessage();
            break;
        // These steps only show a message. They leave the battle paused or running, just as the
        // step before left it.
        case 1:
        case 2:
        case 6:
        case 9:
        case 11:
        case 12:
        case 13:
            showNextMessage();
            break;
        case TutorialScript::kTapStep:
            resumeBattle();
            showTapHint();
            break;
        case TutorialScript::kStrengthenTabStep:
            resumeBattle();
            pointAtStrengthenTab();
            break;
        case TutorialScript::kStrengthenStep:
            openStrengthen();
            break;
        case TutorialScript::kStrengthenClosedStep:
            afterStrengthen();
            break;
        case TutorialScript::kBossButtonStep:
            waitFor(&SceneTutorialBattle::isBossButtonEnabled);
            break;
        case TutorialScript::kBossCallStep:
            // The circle goes up before the wait starts; the wait ends once the battle reaches its
            // command state.
            PartsTutorialCircle::addTo(bossButton);
            waitFor(&SceneTutorialBattle::isCommandOpen);
            break;
        case TutorialScript::kCompletingStep:
            complete();
            break;
        default:  // past the script
            break;
    }
}

void SceneTutorialBattle::showNextMessage() {
    auto found = messages.find(step);
    if (found == messages.end()) {
        GAME_ASSERT_REPORT();
        return;
    }
    // The step rises only when the message is closed, so while it is open the stored number is
    // still that of this message.
    PartsPopup* popup = PartsPopup::createPopup(found->second, [this] {
        ++step;
        event();
    });
    if (!popup) return;
    // The script goes on only through the message's button.
    popup->backKeyCloses = false;
}

void SceneTutorialBattle::pauseBattle() {
    // Each node is paused in turn, because pausing a parent does not pause its children. Callers
    // pause first and open the message afterwards, so that the new popup is not caught by this
    // walk.
    eachDepthFirst(this, [](engine::Node* node) { node->pause(); });
}

void SceneTutorialBattle::resumeBattle() {
    // Keeps no record of what was running before: a node paused for some other reason is resumed
    // too.
    eachDepthFirst(this, [](engine::Node* node) { node->resume(); });
}

void SceneTutorialBattle::showTapHint() {
    if (PartsTapHere* hint = PartsTapHere::createNode()) {
        hint->setPosition(kTapHereX, kTapHereY);
        hint->setTag(kTapHereTag);
        addChild(hint);
    }
    // An interval of 0 runs the check every frame. The step does not change while it waits; the
    // message shown at the end belongs to this same step.
    schedule(
        [this](float) {
            if (!isTapStockFull()) return;
            // Unscheduled before the pause, which would only suspend the check and let a later
            // resumeBattle() start it again.
            unschedule(kCheckKey);
            removeChildByTag(kTapHereTag);
            pauseBattle();
            showNextMessage();
        },
        0.0f, kCheckKey);
}

void SceneTutorialBattle::pointAtStrengthenTab() {
    // onEnter() disabled all tabs, so this one has to be opened before the player can follow the
    // circle.
    setStrengthenTabEnabled(true);
    PartsTabBase::TabButton* tab = tabFooter ? tabFooter->getTabButton(kStrengthenTab) : nullptr;
    if (!tab || !tab->button) {
        GAME_ASSERT_REPORT();
        return;
    }
    tabCircle_ = PartsTutorialCircle::addTo(tab->button);
    // Here the tap itself raises the step, with no message in between. The circle pointer is
    // cleared after removal so that nothing touches the removed node.
    tabFooter->tabHandler = [this](engine::Button*) {
        ++step;
        if (tabCircle_) tabCircle_->removeFromParent();
        tabCircle_ = nullptr;
        event();
    };
}

void SceneTutorialBattle::openStrengthen() {
    // The handler is dropped and the tab locked before the screen opens; otherwise another tap on
    // the tab would raise the step again.
    if (tabFooter) tabFooter->tabHandler = nullptr;
    setStrengthenTabEnabled(false);
    strengthenPopup = SceneTutorialStrengthen::createFromLayout();
    if (!strengthenPopup) {
        GAME_ASSERT_REPORT();
        return;
    }
    strengthenPopup->setName(kStrengthenName);
    strengthenPopup->show();
    // Shows the current step's message on the first reported action and then clears itself, so
    // that later actions do not open it again.
    strengthenPopup->stepAction = [this](int, int) {
        showNextMessage();
        if (strengthenPopup) strengthenPopup->stepAction = nullptr;
    };
}

void SceneTutorialBattle::afterStrengthen() {
    // Only the step number is stored, so a tutorial resumed at this step has no strengthen screen
    // and goes straight to the message. Otherwise the message waits until the screen is closed.
    if (!strengthenPopup) {
        showNextMessage();
        return;
    }
    setStrengthenTabEnabled(false);
    strengthenPopup->onClosed = [this] {
        showNextMessage();
        setStrengthenTabEnabled(true);
    };
}

void SceneTutorialBattle::complete() {
    showNextMessage();
    auto* settings = engine::UserDefault::getInstance();
    // Written as soon as the message is opened, without waiting for the player to close it.
    settings->setIntegerForKey(SettingsKeys::kTutorialDone, 1);
    if (!settings->flush()) GAME_ASSERT_REPORT();
    setEnabled(escapeButton, true);
}

// Unlike showTapHint(), this leaves the battle running when the condition holds. It shares
// kCheckKey with that method, so the two must not wait at the same time.
void SceneTutorialBattle::waitFor(bool (SceneTutorialBattle::*done)() const) {
    schedule(
        [this, done](float) {
            if (!(this->*done)()) return;
            unschedule(kCheckKey);
            showNextMessage();
        },
        0.0f, kCheckKey);
}

bool SceneTutorialBattle::isTapStockFull() const {
    // The comparison is strict: a stock equal to kTapsToStock keeps the hint up, and one more tap
    // ends the wait.
    return CountManager::getInstance()->getTapStock() > TutorialScript::kTapsToStock;
}

bool SceneTutorialBattle::isBossButtonEnabled() const { return bossButton && bossButton->getEnable(); }

bool SceneTutorialBattle::isCommandOpen() const { return battleState == STATE_COMMAND; }

void SceneTutorialBattle::setStrengthenTabEnabled(bool enabled) {
    if (tabFooter) tabFooter->setTabEnabled(tabFooter->getTabButton(kStrengthenTab), enabled);
}

void SceneTutorialBattle::setPlayerAuto(bool on) {
    // The base class receives the script's answer for this step, not the caller's request.
    SceneBattle::setPlayerAuto(TutorialScript::allowsAuto(step, on));
}

void SceneTutorialBattle::initBossButton() {
    if (!bossButton) return;
    // Replaces the base rule without calling it. The idle animation starts only when the button
    // opens.
    if (!TutorialScript::isBossButtonOpen(floor, quest.floor_count, step)) {
        bossButton->setEnable(false);
        return;
    }
    bossButton->setEnable(true);
    bossButton->startAnimation(PartsBossButton::kAnimationIdle);
}
