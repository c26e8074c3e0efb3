/*
 * Offers every sixth step to a fixed chain of handlers, and the first one that returns true uses
 * the step up. The specialised helpers come first, then whatever popup is on top, the title screen
 * and last the battle hub, so a helper in the middle of a visit can answer its own dialogs before
 * the general rules do. The popup, title and battle rules look at the running game afresh on each
 * call, and the next...Visit_ fields hold the earliest step at which a button may be tried again.
 */
#include "App/Bot.h"

#include "App/BotTouch.h"

#include <algorithm>

#include "Common/PopupLayer.h"
#include "Common/PopupManager.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Csb/SceneBattle/PartsBossButton.h"
#include "Csb/SceneBattle/PartsFeverButton.h"
#include "Csb/SceneBattle/PartsRewardButton.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneMission/SceneMission.h"
#include "Common/PartsAnimationButton.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {
engine::Node* rootOfScene() { return BotTouch::rootOfScene(); }
engine::Node* findUsable(engine::Node* node, const std::string& name) { return BotTouch::findUsable(node, name); }
}  // namespace

// The order matters: handlePopup() prefers a dialog's negative button, so errands_ and gacha_ must
// see the confirm popups they opened before it does, or their purchases and draws would be
// declined.
void Bot::onStep(long step) {
    if (step % kActionSteps != 0) return;
    if (tutorial_.act(&tutorialCounts_)) return;
    if (arena_.act(step)) return;
    if (growth_.act(step)) return;
    if (errands_.act(step)) return;
    if (gacha_.act(step)) return;
    if (powerUp_.act(step)) return;
    if (handlePopup()) return;
    if (handleTitle()) return;
    handleBattle(step);
}

// The growth counts are the base and errands_ adds to them. Level-ups are summed because the
// tutorial makes some too; the plain assignments replace whatever the base held.
BotCounts Bot::counts() const {
    BotCounts all = growth_.counts();
    errands_.addTo(all);
    all.levelUps += tutorialCounts_.levelUps;
    all.tutorialSteps = tutorialCounts_.tutorialSteps;
    all.draws = gacha_.draws();
    all.arenaMatches = arena_.matches();
    all.sales = powerUp_.sales();
    all.syntheses = powerUp_.syntheses();
    return all;
}

// The counter rises before the dispatch, so a tap that reports false is counted as well.
bool Bot::tapPoint(const engine::Vec2& point) {
    ++taps_;
    return engine::Director::getInstance()->getEventDispatcher()->tap(point);
}

bool Bot::tapNode(const engine::Node* node) {
    if (!BotTouch::isUsable(node)) return false;
    return tapPoint(BotTouch::centreOf(node));
}

bool Bot::dragUp(const engine::Node* node) {
    return BotTouch::dragUp(node, kDragDistance, kDragSteps);
}

void Bot::pressBack() {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(engine::KeyCode::BACK, true);
    events->dispatchKey(engine::KeyCode::BACK, false);
}

bool Bot::handlePopup() {
    PopupLayer* top = PopupManager::getInstance()->top();
    if (!top) return false;
    if (dynamic_cast<SceneMission*>(top)) {
        // Claim every reward shown, then leave the list.
        if (tapNode(findUsable(top, "_btnReward"))) return true;
        // Rows below the fold exist only once scrolled into view.
        if (missionScrolls_ < kMissionScrolls) {
            // One drag per action, with the count kept between calls: with nothing to claim, three
            // calls drag and the fourth closes the list. A drag that fails closes it at once.
            ++missionScrolls_;
            if (dragUp(findUsable(top, "PartsMissionCell"))) return true;
        }
        missionScrolls_ = 0;
        if (tapNode(findUsable(top, "_btnClose"))) return true;
        pressBack();
        return true;
    }
    if (auto* popup = dynamic_cast<PartsPopup*>(top)) {
        // The video offer is accepted; anything else takes its closing answer (agree, later).
        const bool accept = popup->getName() == PartsRewardButton::kOfferPopupName;
        // A null answer makes the next line fall back to getButton(), which serves both the
        // accepted offer and a popup without a negative button.
        engine::Node* answer = accept ? nullptr : popup->getNegativeButton();
        if (tapNode(answer ? answer : popup->getButton())) return true;
    }
    if (tapNode(findUsable(top, "_btnClose"))) return true;
    pressBack();
    return true;
}

bool Bot::handleTitle() {
    engine::Node* root = rootOfScene();
    if (!root || root->getName() != "SceneTitle") return false;
    // The tap's result is ignored: the title uses up the step even while the start button can't be
    // tapped yet.
    tapNode(findUsable(root, "_btnStart"));
    return true;
}

bool Bot::handleBattle(long step) {
    auto* battle = dynamic_cast<SceneBattle*>(rootOfScene());
    if (!battle) return false;

    if (battle->battleState == SceneBattle::STATE_COMMAND) {
        // Manual play asks for a command: hand the fight to auto play.
        if (auto* menu = dynamic_cast<PartsBattleMenu*>(battle->battleMenu))
            if (PartsAnimationButton* autoButton = menu->getAutoButton(); autoButton && tapNode(autoButton->button))
                return true;
    }
    if (battle->feverButton && battle->feverButton->isReady && tapNode(battle->feverButton->button)) return true;
    // Ordinary floors first gather coins and captured members; the boss is tried now and then,
    // and at once while a fever runs (its captures and drops are worth the fight).
    const bool feverOn = battle->feverButton && battle->feverButton->isActive;
    // The wait restarts only after a tap that went through. A visit at step 1200 holds the next
    // one back until step 10200, unless a fever is active.
    if (battle->bossButton && battle->bossButton->getEnable() && !battle->bossRequested &&
        (step >= nextBossVisit_ || feverOn) && tapNode(battle->bossButton->button)) {
        nextBossVisit_ = step + kBossVisitSteps;
        return true;
    }
    if (engine::Node* missions = battle->fileNode5) {
        engine::Node* newMark = missions->getChildByName("icon");
        if (newMark && newMark->isVisible() && step >= nextMissionVisit_ && tapNode(findUsable(missions, "button"))) {
            nextMissionVisit_ = step + kMissionVisitSteps;
            return true;
        }
    }
    // A video plays for a while after the offer is accepted; the button stays ready until it ends.
    if (auto* reward = dynamic_cast<PartsRewardButton*>(battle->rewardButton);
        reward && reward->isReady && step >= nextRewardVisit_ && tapNode(reward->button)) {
        nextRewardVisit_ = step + kRewardVisitSteps;
        return true;
    }
    // Reached when no button above took a tap, so this is what most quiet steps on a floor come
    // down to.
    return battle->tapArea && tapNode(battle->tapArea);
}
