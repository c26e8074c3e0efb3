/*
 * Runs side trips from the battle hub to the quest select, the shop and the help, moving on with
 * each call to act(). goal_ names the trip under way: startVisit() sets it after a tap that went
 * through, and the popup on top then decides which handler acts. The boss results gathered by
 * watchBossFight() drive the quest trips, with lossStreak_ asking for a retreat and wantAdvance_
 * for the way back. A trip ends when its handler clears goal_, when no popup is left open, or
 * after too many actions.
 */
#include "App/BotErrands.h"

#include "App/BotTouch.h"
#include "Common/PopupManager.h"
#include "Common/ScrollViewEx.h"
#include "Csb/Common/PartsTabFooter.h"
#include "engine/ui/Button.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/PartsStageButton.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneHelp/SceneHelp.h"
#include "Csb/SceneHelp/SceneHelpDetail.h"
#include "Csb/SceneMenu/PartsMenuCell.h"
#include "Csb/SceneMenu/SceneMenu.h"
#include "Csb/SceneQuest/SceneQuest.h"
#include "Csb/SceneShop/PartsShopCell.h"
#include "Csb/SceneShop/SceneShop.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "Work/WorkGacha.h"
#include "Work/WorkShop.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

// The menu's rows, in the order the menu lists them.
constexpr int kHelpRow = 1;
constexpr int kFirstTopicRow = 0;

template <typename Screen>
Screen* top() {
    return dynamic_cast<Screen*>(PopupManager::getInstance()->top());
}

// Compared before and after a confirmed purchase, this tells success from failure without reading
// the popup that follows.
long itemPieces() {
    long pieces = 0;
    for (const auto& item : IDataTableItemManager::getInstance()->getItemVector()) pieces += item.count;
    return pieces;
}

// The row of a list, when it is built and scrolled into view.
engine::Node* visibleRow(engine::TableView* table, ssize_t row, int tag) {
    engine::TableViewCell* cell = table ? table->cellAtIndex(row) : nullptr;
    engine::Node* parts = cell ? cell->getChildByTag(tag) : nullptr;
    return parts && BotTouch::isInsideScrolledViews(parts) ? parts : nullptr;
}

}  // namespace

long BotErrands::drawReserve() { return WorkGacha::kGachaPrice[0]; }

// The menu and the help list share one cell tag, so one lookup serves both. Another kind of list
// leaves table null, and the result is false.
bool BotErrands::tapMenuRow(engine::Node* list, int row) {
    engine::TableView* table = nullptr;
    if (auto* menu = dynamic_cast<SceneMenu*>(list)) table = menu->getTableView();
    if (auto* help = dynamic_cast<SceneHelp*>(list)) table = help->getTableView();
    engine::Node* cell = visibleRow(table, row, PartsMenuCell::kCellTag);
    return cell && BotTouch::tapPoint(BotTouch::centreOf(cell));
}

void BotErrands::addTo(BotCounts& counts) const {
    counts.questChanges += questChanges_;
    counts.purchases += purchases_;
}

bool BotErrands::act(long step) {
    auto* battle = dynamic_cast<SceneBattle*>(BotTouch::rootOfScene());
    // Comes before the look at goal_, so that the end of a fight is noted whether or not a trip is
    // under way.
    if (battle) watchBossFight(battle);
    if (goal_ == Goal::None) return startVisit(step, battle);
    if (++actions_ > kVisitActions) {
        // The goal is dropped even if the close button takes no tap; the open screen is then left
        // to the rest of the bot.
        goal_ = Goal::None;
        return closeTop();
    }
    if (answerPopup() || inQuestSelect() || inShop() || inHelp()) return true;
    // With nothing handled and nothing open, the trip's screen never came or has gone, so the next
    // call may start a new trip.
    if (PopupManager::getInstance()->empty()) goal_ = Goal::None;
    return false;
}

void BotErrands::watchBossFight(SceneBattle* battle) {
    // The change is counted once the battle really runs the chosen quest, not when the
    // confirmation is tapped.
    if (pendingQuest_ && battle->quest.id == pendingQuest_) {
        ++questChanges_;
        pendingQuest_ = 0;
    }
    if (!battle->isBoss) {
        // Clearing the flag between fights arms the count for the next boss.
        bossCounted_ = false;
        return;
    }
    // The win or loss animation runs before the dropped items: the fight's end.
    if (bossCounted_ || battle->battleState != SceneBattle::STATE_ANIMATION ||
        battle->animationNextState != SceneBattle::STATE_ITEMS)
        return;
    bossCounted_ = true;
    if (battle->isEnemyAllDead()) {
        lossStreak_ = 0;
        // Only a win after a retreat asks for the way back. retreated_ is cleared next, so that
        // further wins don't ask again.
        if (retreated_) wantAdvance_ = true;
        retreated_ = false;
        return;
    }
    // A loss on another quest starts a new streak: quests 3, 3, 3 give 1, 2, 3 and lead to a
    // retreat, while 3, 3, 4 give 1, 2, 1.
    lossStreak_ = lossQuest_ == battle->quest.id ? lossStreak_ + 1 : 1;
    lossQuest_ = battle->quest.id;
}

// Trips start only from an ordinary running floor with no popup open. A due quest change goes
// first, then the help until it has been read, then the shop; a missed tap lets the next kind have
// its turn.
bool BotErrands::startVisit(long step, SceneBattle* battle) {
    if (!battle || !battle->tabFooter || battle->isBoss || battle->battleState != SceneBattle::STATE_RUNNING ||
        !PopupManager::getInstance()->empty())
        return false;
    const bool tutorialDone = engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kTutorialDone, false);
    actions_ = 0;
    if (tutorialDone && (lossStreak_ >= BotErrandPlan::kLossesBeforeRetreat || wantAdvance_) && battle->stageButton &&
        BotTouch::tapNode(battle->stageButton->button)) {
        goal_ = Goal::Quest;
        return true;
    }
    if (!helpSeen_ && BotTouch::tapNode(BotTouch::findUsable(battle->tabFooter, "_btnMenu"))) {
        goal_ = Goal::Help;
        helpStep_ = 0;
        return true;
    }
    if (step < nextShopVisit_) return false;
    // Set before the checks below, so that too few diamonds or a missed tap also wait a full
    // interval.
    nextShopVisit_ = step + kShopVisitSteps;
    if (IDataTableUserManager::getInstance()->getDiamond() <= drawReserve()) return false;
    if (!BotTouch::tapNode(BotTouch::findUsable(battle->tabFooter, "_btnShop"))) return false;
    goal_ = Goal::Shop;
    return true;
}

bool BotErrands::answerPopup() {
    auto* popup = top<PartsPopup>();
    if (!popup) return false;
    if (goal_ == Goal::Quest && popup->getName() == SceneQuest::kConfirmPopupName) {
        if (!BotTouch::tapNode(popup->getButton())) return false;
        pendingQuest_ = targetQuest_;
        lossStreak_ = 0;
        // Must read wantAdvance_ before the next line clears it: a confirmed change counts as a
        // retreat unless the bot was on its way back.
        retreated_ = !wantAdvance_;
        wantAdvance_ = false;
        goal_ = Goal::None;
        return true;
    }
    if (goal_ == Goal::Shop && popup->getName() == PartsShopCell::kConfirmPopupName) {
        // Taken before the tap, because the purchase may already be stored by the time the tap
        // returns.
        itemsBefore_ = itemPieces();
        return BotTouch::tapNode(popup->getButton());
    }
    // The purchase's thanks or failure, or the locked-quest notice.
    if (!BotTouch::tapNode(popup->getButton())) return false;
    // A rise from 12 pieces to 13 or to 15 is one purchase either way. The new total is stored
    // next, so that a further popup doesn't count it again.
    if (goal_ == Goal::Shop && itemPieces() > itemsBefore_) ++purchases_;
    itemsBefore_ = itemPieces();
    return true;
}

bool BotErrands::inQuestSelect() {
    auto* quests = top<SceneQuest>();
    if (!quests || goal_ != Goal::Quest) return false;
    // Changing the tab uses up this action; the rows are read at a later one.
    if (quests->getTab() != SceneQuest::kTabNormal) return BotTouch::tapNode(quests->getNormalButton());
    std::vector<BotErrandPlan::Quest> choices;
    for (const SceneQuest::QuestData& row : quests->getRows()) {
        const MData::Quest* master = MDataTableQuestManager::getInstance()->getQuest(row.questId);
        // A quest without master data gets boss level 0, which makes it the last choice for a
        // retreat but the first for an advance.
        choices.push_back({row.questId, master ? master->boss_level : 0, row.cleared, row.locked});
    }
    const int current = BattleManager::getInstance()->getQuestId();
    targetQuest_ = wantAdvance_ ? BotErrandPlan::pickAdvance(choices, current)
                                : BotErrandPlan::pickRetreat(choices, current);
    if (!targetQuest_) {
        // Nowhere to go: keep fighting here.
        lossStreak_ = 0;
        // Together with the cleared streak this keeps startVisit() from opening the quest select
        // again at once; three more losses are needed first.
        wantAdvance_ = false;
        goal_ = Goal::None;
        return closeTop();
    }
    for (size_t i = 0; i < quests->getRows().size(); ++i) {
        if (quests->getRows()[i].questId != targetQuest_) continue;
        if (engine::Node* row = visibleRow(quests->getTableView(), static_cast<ssize_t>(i), SceneQuest::kCellTag))
            return BotTouch::tapPoint(BotTouch::centreOf(row));
        // The row isn't built or isn't in view yet: drag once and look again at the next action.
        return dragUp(quests->getTableView());
    }
    return closeTop();
}

std::vector<BotErrandPlan::Offer> BotErrands::shopOffers() const {
    std::vector<BotErrandPlan::Offer> offers;
    auto* shop = top<SceneShop>();
    if (!shop) return offers;
    for (PartsShopCell* cell : shop->getCells()) {
        BotErrandPlan::Offer offer;
        offer.id = cell->getShopData().id;
        WorkShop::parsePrice(cell->getShopData().price, &offer.price);
        offer.enabled = cell->getPurchaseEnabled();
        // The limit is read from the screen, by whether the cell shows its label for it.
        offer.atLimit = cell->getAlreadyBuyLabel() && cell->getAlreadyBuyLabel()->isVisible();
        offers.push_back(offer);
    }
    return offers;
}

bool BotErrands::inShop() {
    auto* shop = top<SceneShop>();
    if (!shop || goal_ != Goal::Shop) return false;
    // Chosen anew on each action, so one visit goes on buying until nothing fits. With a reserve
    // of 300 and an offer at 100, 650 diamonds allow three purchases and stop at 350.
    targetOffer_ = BotErrandPlan::pickPurchase(shopOffers(), IDataTableUserManager::getInstance()->getDiamond(),
                                               drawReserve());
    for (PartsShopCell* cell : shop->getCells()) {
        if (!targetOffer_ || cell->getShopData().id != targetOffer_) continue;
        if (BotTouch::isInsideScrolledViews(cell)) return BotTouch::tapNode(cell);
        return dragUp(shop->getScrollView());
    }
    goal_ = Goal::None;
    return closeTop();
}

// helpStep_ is 0 before the help row is tapped, 1 after that and 2 once a topic has been open.
// From 2 on, each call closes one screen until the menu is closed too.
bool BotErrands::inHelp() {
    if (goal_ != Goal::Help) return false;
    PopupLayer* screen = PopupManager::getInstance()->top();
    if (dynamic_cast<SceneHelpDetail*>(screen)) {
        helpStep_ = 2;
        return closeTop();
    }
    if (helpStep_ == 0 && dynamic_cast<SceneMenu*>(screen)) {
        helpStep_ = 1;
        return tapMenuRow(screen, kHelpRow);
    }
    if (helpStep_ == 1 && dynamic_cast<SceneHelp*>(screen)) return tapMenuRow(screen, kFirstTopicRow);
    if (!dynamic_cast<SceneHelp*>(screen) && !dynamic_cast<SceneMenu*>(screen)) return false;
    if (dynamic_cast<SceneMenu*>(screen)) {
        // Being back in the menu below step 2 means that no topic was opened: helpSeen_ stays
        // false and a later trip tries again.
        helpSeen_ = helpStep_ >= 2;
        goal_ = Goal::None;
    }
    return closeTop();
}

// False when nothing is open or the popup has no usable close button, which passes the step on to
// the rest of the bot.
bool BotErrands::closeTop() {
    PopupLayer* popup = PopupManager::getInstance()->top();
    return popup && BotTouch::tapNode(BotTouch::findUsable(popup, "_btnClose"));
}

bool BotErrands::dragUp(engine::Node* node) {
    // From low in the list, so that the finger stays on it.
    return BotTouch::dragUp(node, kDragDistance, kDragSteps, 0.3f);
}
