/*
 * Carries gacha draws from the tap on the tab to the last result. act() works from the front of
 * the stage backwards: a running machine comes first, then the gacha's own popups, and only with
 * neither does it try to start a visit from the hub. The screen stays open between draws and each
 * return to it plans the next one; when no draw is planned or its button takes no tap, the screen
 * is closed and nextVisit_ sets the wait.
 */
#include "App/BotGacha.h"

#include "App/BotPlan.h"
#include "App/BotTouch.h"
#include "Common/PopupManager.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsTabFooter.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneGacha/PartsGacha11renResult.h"
#include "Csb/SceneGacha/PartsGachaAnime.h"
#include "Csb/SceneGacha/PartsGachaAnime11ren.h"
#include "Csb/SceneGacha/PartsGachaResultAnime.h"
#include "Csb/SceneGacha/SceneGacha.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventTouch.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"

namespace {

// onScreen() matches 1 and 11 to its two buttons, and startVisit() takes 0 as no draw.
int plannedDraw() {
    return BotPlan::pickDraw(IDataTableUserManager::getInstance()->getDiamond(),
                             WorkGacha::kGachaPrice[WorkGacha::kGachaTypeSingle],
                             WorkGacha::kGachaPrice[WorkGacha::kGachaTypeEleven]);
}

}  // namespace

BotGacha::BotGacha() = default;
BotGacha::~BotGacha() = default;

bool BotGacha::act(long step) {
    if (auto* machine = BotTouch::onStage<PartsGachaAnimeBase>()) return onMachine(machine);
    // Once it has left, the next machine is another draw, even if it is made at the same address.
    counted_ = nullptr;
    if (onScreen(step)) return true;
    return startVisit(step);
}

bool BotGacha::onMachine(PartsGachaAnimeBase* machine) {
    // One machine stays up for many actions, so its draw is counted only when the pointer changes:
    // kElevenDrawCount for the eleven draw, otherwise 1.
    if (machine != counted_.get()) {
        // The draw was stored before the machine showed.
        counted_ = machine;
        draws_ += dynamic_cast<PartsGachaAnime11ren*>(machine) ? WorkGacha::kElevenDrawCount : 1;
    }
    if (machine->isLeverEnabled()) {
        pullLever();
        return true;
    }
    // A reveal over everything first: once played, a tap moves on.
    if (auto* reveal = BotTouch::onStage<PartsGachaResultAnime>()) {
        if (reveal->isFinished()) BotTouch::tapPoint(BotTouch::centreOf(reveal));
        return true;
    }
    // The eleven results: the button opens the rest at once, then leads back.
    if (auto* results = BotTouch::onStage<PartsGacha11renResult>()) {
        BotTouch::tapNode(results->getButton());
        return true;
    }
    // The machine is still dropping its capsules.
    return true;
}

// Plays a whole drag in one call: touch down at the middle of the visible width, kDragSteps even
// moves that end kLeverDrag lower, and release at that last point. If the first touch isn't taken,
// no moves are sent.
bool BotGacha::pullLever() {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    const float x = engine::Director::getInstance()->getVisibleOrigin().x +
                    engine::Director::getInstance()->getVisibleSize().width * 0.5f;
    const engine::Vec2 from(x, kLeverStartY);
    if (!events->dispatchTouch(engine::EventTouch::EventCode::BEGAN, from)) return false;
    for (int i = 1; i <= kDragSteps; ++i)
        events->dispatchTouch(engine::EventTouch::EventCode::MOVED,
                              engine::Vec2(x, kLeverStartY - kLeverDrag * static_cast<float>(i) / kDragSteps));
    events->dispatchTouch(engine::EventTouch::EventCode::ENDED, engine::Vec2(x, kLeverStartY - kLeverDrag));
    return true;
}

bool BotGacha::onScreen(long step) {
    PopupLayer* top = PopupManager::getInstance()->top();
    if (!top) return false;
    // The step is used up even if the button takes no tap; otherwise the bot's general popup rule
    // could decline the draw.
    if (auto* popup = dynamic_cast<PartsPopup*>(top); popup && popup->getName() == SceneGacha::kConfirmPopupName)
        return BotTouch::tapNode(popup->getButton()) || true;
    auto* gacha = dynamic_cast<SceneGacha*>(top);
    if (!gacha) return false;
    const int draw = plannedDraw();
    if (draw == 11 && BotTouch::tapNode(gacha->getElevenButton())) return true;
    if (draw == 1 && BotTouch::tapNode(gacha->getSingleButton())) return true;
    // The wait counts from the moment of leaving, so the hub gets a full interval before the next
    // visit.
    nextVisit_ = step + kVisitSteps;
    if (BotTouch::tapNode(BotTouch::findUsable(gacha, "_btnClose"))) return true;
    return false;
}

bool BotGacha::startVisit(long step) {
    // The draw is planned before the screen is opened, so that a visit without one never starts.
    if (step < nextVisit_ || !PopupManager::getInstance()->empty() || plannedDraw() == 0) return false;
    auto* battle = dynamic_cast<SceneBattle*>(BotTouch::rootOfScene());
    if (!battle || !battle->tabFooter || battle->battleState != SceneBattle::STATE_RUNNING) return false;
    // Set before the tap, so a missed tap on the tab waits a full interval as well.
    nextVisit_ = step + kVisitSteps;
    return BotTouch::tapNode(BotTouch::findUsable(battle->tabFooter, "_btnGacha"));
}
