/*
 * Sells surplus characters or fuses a copy into a party member by touch, advancing a visit a
 * little at each act() call. startVisit() fixes the plan in toSell_ or in base_ and material_, and
 * later steps are routed by the type of the top popup. The pages compare the plan with what is
 * selected and still exists, so a step can be repeated without harm. Results show up only after a
 * question popup has closed, which is why settle() counts them at the start of a later step.
 */
#include "App/BotPowerUp.h"

#include <algorithm>

#include "App/BotGrowth.h"
#include "App/BotTouch.h"
#include "Common/PopupManager.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsTabFooter.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneStrengthen/CharacterIconGrid.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsPowerUp.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTable.h"
#include "Csb/SceneStrengthen/PartsSell.h"
#include "Csb/SceneStrengthen/PartsSynthesis.h"
#include "Csb/SceneStrengthen/PartsSysthesisResult.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"
#include "Csb/SceneStrengthen/ScenePowerUp.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Work/WorkCommon.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"

namespace {
// A member at limitUp 2 can still take a copy; at 3 it can not, and its spare copies may be sold.
constexpr int kMaxLimitUp = 3;

std::vector<BotPlan::Member> membersOf(const std::vector<IDataTableCharacter::Character>& list) {
    std::vector<BotPlan::Member> members;
    for (const auto& c : list) members.push_back(BotGrowth::memberOf(c.i_character_id));
    return members;
}

bool exists(int iCharacterId) {
    return IDataTableCharacterManager::getInstance()->existCharacter(iCharacterId);
}
}  // namespace

bool BotPowerUp::act(long step) {
    if (goal_ == Goal::None) return startVisit(step);
    // Runs before the popup check, so a sale or fusion that has just gone through is counted even
    // if this step ends the visit.
    settle();
    PopupLayer* top = PopupManager::getInstance()->top();
    // finish() reports the step as used, but with no popup open nothing was touched, so false is
    // returned to let others act.
    if (!top) {
        finish();
        return false;
    }
    if (++actions_ > kVisitActions) return finish();
    if (dynamic_cast<PartsSysthesisResult*>(top)) return closeTop();
    if (auto* discard = dynamic_cast<PartsTrashSkillSelect*>(top))
        return BotGrowth::chooseDiscards(discard) || closeTop();
    // Asked before the page handler, because the question lies on top of the page and has to be
    // answered first.
    if (answerQuestion()) return true;
    if (auto* screen = dynamic_cast<ScenePowerUp*>(top)) return inPowerUp(screen);
    // Explanations and results are the ordinary play's to answer.
    return false;
}

bool BotPowerUp::startVisit(long step) {
    if (step < nextVisit_ || !PopupManager::getInstance()->empty()) return false;
    auto* battle = dynamic_cast<SceneBattle*>(BotTouch::rootOfScene());
    if (!battle || !battle->tabFooter || battle->battleState != SceneBattle::STATE_RUNNING) return false;
    // Set ahead of the choice, so a visit with nothing to sell or fuse also waits for the next
    // turn.
    nextVisit_ = step + kVisitSteps;
    auto* characters = IDataTableCharacterManager::getInstance();
    const std::vector<BotPlan::Member> party = membersOf(characters->getPartyCharacter());
    const std::vector<BotPlan::Member> bench = membersOf(characters->getBenchCharacter());
    const auto [base, material] = BotPlan::pickSynthesis(party, bench, kMaxLimitUp);
    toSell_ = BotPlan::pickSales(party, bench, WorkCommon::getBoxCount(), WorkCommon::getBoxCapacity(),
                                 kMaxLimitUp);
    // Stored even when a sale takes the visit; goal_ then keeps settle() from counting a fusion.
    base_ = base;
    material_ = material;
    // A crowded box is relieved first: the copies for synthesis are never sold.
    if (!toSell_.empty())
        goal_ = Goal::Sell;
    else if (base_ != 0)
        goal_ = Goal::Synthesis;
    else
        return false;
    actions_ = 0;
    scrolls_ = 0;
    if (BotTouch::tapNode(BotTouch::findUsable(battle->tabFooter, "_btnPowUp"))) return true;
    goal_ = Goal::None;
    return false;
}

bool BotPowerUp::inPowerUp(ScenePowerUp* screen) {
    PartsSell* sell = screen->getSellPage();
    PartsSynthesis* synthesis = screen->getSynthesisPage();
    // The page must be visible as well as present; otherwise its tab is tapped and the page is
    // handled in a later step.
    if (goal_ == Goal::Sell && sell && sell->isVisible()) return onSellPage(sell);
    if (goal_ == Goal::Synthesis && synthesis && synthesis->isVisible()) return onSynthesisPage(synthesis);
    // The page's tab in the frame on show.
    const char* tab = goal_ == Goal::Sell ? "_btnSell" : "_btnGosei";
    if (BotTouch::tapNode(BotTouch::findUsable(screen, tab))) return true;
    return finish();
}

// False when the grid has no such icon, or it is disabled or scrolled out of view.
bool BotPowerUp::tapInView(CharacterIconGrid& grid, int iCharacterId) {
    PartsCharacterIcon* icon = grid.findIcon(iCharacterId);
    return icon && icon->isEnabled() && BotTouch::isInsideScrolledViews(icon) &&
           BotTouch::tapPoint(BotTouch::centreOf(icon));
}

// `scrolls` belongs to the caller, so each visit keeps its own limit. The drag is counted even if
// the list does not move, and false tells the caller to stop looking.
bool BotPowerUp::scrollOn(CharacterIconGrid& grid, int& scrolls) {
    engine::TableView* table = grid.getTableView();
    if (!table || scrolls >= kScrolls) return false;
    ++scrolls;
    const float before = table->getContentOffset().y;
    BotTouch::dragUp(table, kScrollDistance, kScrollSteps);
    // At the end of the list the drag moves nothing.
    return table->getContentOffset().y != before;
}

// True means that something was touched, not that the icon was chosen: it may have been only a
// drag. Callers look at the selection again in the next step.
bool BotPowerUp::reach(CharacterIconGrid& grid, int iCharacterId, int& scrolls) {
    return tapInView(grid, iCharacterId) || scrollOn(grid, scrolls);
}

// Chooses one character per step and sells once no more can be reached. With 7, 9 and 12 to sell,
// 7 chosen and 9 below the rows in view, 12 is tapped first; the next step drags the list on for
// 9. When the drags run out, those chosen so far are sold. After the sale nothing is left or
// chosen, and the visit finishes.
bool BotPowerUp::onSellPage(PartsSell* page) {
    const auto& chosen = page->getSelection();
    bool left = false;
    for (int id : toSell_) {
        if (!exists(id) || chosen.contains(id)) continue;
        if (tapInView(page->getGrid(), id)) return true;
        left = true;
    }
    if (left && scrollOn(page->getGrid(), scrolls_)) return true;
    if (chosen.count() > 0) {
        PartsPowerUpLargeTable* frame = page->getLargeTable();
        if (frame && BotTouch::tapNode(frame->getSecondButton())) return true;
    }
    return finish();
}

bool BotPowerUp::onSynthesisPage(PartsSynthesis* page) {
    // settle() sets material_ to 0 after a successful fusion, so this is also the normal end of
    // the visit.
    if (!exists(base_) || material_ == 0) return finish();
    // Someone else's choice is dropped first: tapping the base clears both.
    if (page->getBaseId() != 0 && page->getBaseId() != base_)
        return reach(page->getGrid(), page->getBaseId(), scrolls_) || finish();
    // The base has to be right before the material is looked at, since clearing the base would
    // drop the material too.
    if (page->getBaseId() == 0) return reach(page->getGrid(), base_, scrolls_) || finish();
    if (page->getMaterialId() != 0 && page->getMaterialId() != material_)
        return reach(page->getGrid(), page->getMaterialId(), scrolls_) || finish();
    if (page->getMaterialId() == 0) return reach(page->getGrid(), material_, scrolls_) || finish();
    PartsPowerUpLargeTable* frame = page->getLargeTable();
    if (frame && BotTouch::tapNode(frame->getSecondButton())) return true;
    return finish();
}

// Answers only the two questions this class brings up, known by their popup names. For a sale the
// whole plan is copied into sold_, including characters that were never chosen; settle() counts
// only those that have disappeared.
bool BotPowerUp::answerQuestion() {
    auto* popup = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
    if (!popup) return false;
    const bool sale = popup->getName() == PartsSell::kQuestionName;
    if (!sale && popup->getName() != PartsSynthesis::kQuestionName) return false;
    if (!BotTouch::tapNode(popup->getButton())) return false;
    // The answer takes effect once the popup has closed: counted when the characters are gone.
    if (sale) sold_ = toSell_;
    return true;
}

// Counts each result once: ids that are gone leave sold_, and material_ is cleared. With 7 and 9
// in sold_ and only 7 gone, sales_ rises by one and 9 stays.
void BotPowerUp::settle() {
    const auto gone = std::remove_if(sold_.begin(), sold_.end(), [](int id) { return !exists(id); });
    sales_ += sold_.end() - gone;
    sold_.erase(gone, sold_.end());
    if (goal_ == Goal::Synthesis && material_ != 0 && !exists(material_)) {
        ++syntheses_;
        material_ = 0;
    }
}

bool BotPowerUp::finish() {
    // Has to come before goal_ is cleared, because a fusion is counted only while the goal is
    // Synthesis.
    settle();
    goal_ = Goal::None;
    closeTop();
    return true;
}

bool BotPowerUp::closeTop() {
    PopupLayer* popup = PopupManager::getInstance()->top();
    return popup && BotTouch::tapNode(BotTouch::findUsable(popup, "_btnClose"));
}
