/*
 * Plays the tutorial battle one action per call. act finds the battle at the root of the scene,
 * look reduces the battle and the top popup to a plain View, and BotTutorialPlan picks the action
 * that act then turns into a tap. Between calls it keeps just seenStep_, from which the progress
 * in counts is worked out.
 */
#include "App/BotTutorial.h"

#include "App/BotTouch.h"
#include "Common/PopupManager.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/PartsTutorialCircle.h"
#include "Csb/SceneBattle/SceneTutorialBattle.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/SceneTutorialStrengthen.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "engine/ui/Button.h"

namespace {

// The node a circle marks, when a touch on it would reach something.
engine::Node* markedTarget(engine::Node* node) {
    // Depth first. The result is the parent of the circle, which may be the starting node itself,
    // and a circle on an unusable parent is passed over while the search goes on.
    for (engine::Node* child : node->getChildren()) {
        if (dynamic_cast<PartsTutorialCircle*>(child) && BotTouch::isUsable(node) && node->isVisibleInHierarchy())
            return node;
        if (engine::Node* found = markedTarget(child)) return found;
    }
    return nullptr;
}

// The boss button's node holds its button; the circle sits on the node.
engine::Node* touchable(engine::Node* marked) {
    // marked must not be null. A missing child button is fine, since isUsable answers false for
    // null.
    if (BotTouch::isUsable(marked) && dynamic_cast<engine::Button*>(marked)) return marked;
    engine::Node* button = marked->getChildByName("button");
    return BotTouch::isUsable(button) ? button : nullptr;
}

// An unknown character counts as level 0, so the comparison around a level-up tap needs no special
// case.
int levelOf(int iCharacterId) {
    const auto* c = IDataTableCharacterManager::getInstance()->getCharacterByIId(iCharacterId);
    return c ? c->level : 0;
}

}  // namespace

BotTutorialPlan::View BotTutorial::look(SceneTutorialBattle* battle) const {
    BotTutorialPlan::View v;
    v.step = battle->step;
    PopupLayer* top = PopupManager::getInstance()->top();
    // Without a popup top is null, both casts give null and the popup flags stay false.
    v.messageOnTop = dynamic_cast<PartsPopup*>(top) != nullptr;
    if (auto* guided = dynamic_cast<SceneTutorialStrengthen*>(top)) {
        v.guidedOnTop = true;
        v.guidedClosable = guided->canClose();
    }
    engine::Node* marked = markedTarget(battle);
    // A circle whose button is disabled does not count, so the plan goes on to the field or waits
    // instead of tapping in vain.
    v.circleUsable = marked && touchable(marked);
    v.bossRequested = battle->bossRequested;
    v.fieldRunning = battle->battleState == SceneBattle::STATE_RUNNING && !battle->isBoss;
    return v;
}

bool BotTutorial::act(BotCounts* counts) {
    auto* battle = dynamic_cast<SceneTutorialBattle*>(BotTouch::rootOfScene());
    if (!battle) return false;
    // Steps passed since the last look (a resumed tutorial starts at its stored step).
    if (seenStep_ >= 0 && battle->step > seenStep_) counts->tutorialSteps += battle->step - seenStep_;
    // Updated on each call so that a step is counted once: from 3 to 5 adds 2. The first call
    // finds -1 and adds nothing, it just sets the starting point.
    seenStep_ = battle->step;
    PopupLayer* top = PopupManager::getInstance()->top();
    switch (BotTutorialPlan::next(look(battle))) {
        case BotTutorialPlan::Action::None:
            return false;
        case BotTutorialPlan::Action::AnswerMessage:
            // The static cast holds because the plan answers AnswerMessage just when look found a
            // PartsPopup on top. The guided cases below rely on the same match.
            BotTouch::tapNode(static_cast<PartsPopup*>(top)->getButton());
            return true;
        case BotTutorialPlan::Action::LevelUpFirst: {
            auto* guided = static_cast<SceneTutorialStrengthen*>(top);
            // Before the cells exist there is nothing to tap, but true still keeps the ordinary
            // play out of this step.
            if (guided->getCells().empty()) return true;
            PartsPartyCell* cell = guided->getCells().front();
            const int before = levelOf(cell->getICharacterId());
            // The level is read again right after the tap, so a tap that lands without raising it
            // is not counted.
            if (BotTouch::tapNode(cell->getLevelUpButton()) && levelOf(cell->getICharacterId()) > before)
                ++counts->levelUps;
            return true;
        }
        case BotTutorialPlan::Action::CloseGuided: {
            PartsLargeTable* frame = static_cast<SceneTutorialStrengthen*>(top)->getLargeTable();
            BotTouch::tapNode(frame ? frame->getCloseButton() : nullptr);
            return true;
        }
        case BotTutorialPlan::Action::TapCircle:
            // The View carries a flag and no node, so the marked node is looked up again.
            if (engine::Node* marked = markedTarget(battle)) BotTouch::tapNode(touchable(marked));
            return true;
        case BotTutorialPlan::Action::TapField:
            BotTouch::tapNode(battle->tapArea);
            return true;
        case BotTutorialPlan::Action::Wait:
            return true;
    }
    return true;
}
