/*
 * Steers a visit to the character screens through one of three goals: a new leader, a party change
 * or a level-up. startVisit() picks the goal from the stored characters and taps a footer tab;
 * after that act() offers each step to the handlers, and the one whose screen is the top popup
 * takes it. Decisions come from BotPlan over Member values rebuilt from the database at each step,
 * so a change that has already happened is not asked for again. swapIn_, levelTarget_ and
 * gridScrolls_ carry a choice from one screen to the next, and a visit ends when goal_ returns to
 * None.
 */
#include "App/BotGrowth.h"

#include <algorithm>

#include "App/BotPowerUp.h"
#include "App/BotTouch.h"
#include "Common/PopupManager.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsTabFooter.h"
#include "engine/ui/Button.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/PartsPowerUp.h"
#include "Csb/SceneStrengthen/PartsPowerUpCell.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"
#include "Csb/SceneStrengthen/SceneCharacterBox.h"
#include "Csb/SceneStrengthen/ScenePowerUp.h"
#include "Csb/SceneStrengthen/SceneStrengthen.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/WorkCommon.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

// Kinds are compared as if all stood at this level.
constexpr int kKindLevel = 50;

// The first term is cast so that int parameters are added up as long.
long powerAt(int level, const MData::Character& master, int arousal) {
    return static_cast<long>(WorkCommon::calculateParam(level, master.hp, arousal)) +
           WorkCommon::calculateParam(level, master.attack, arousal) +
           WorkCommon::calculateParam(level, master.defense, arousal);
}

// `reachable` keeps its default of true here; only partyMembers() narrows it, while the party
// screen is on top.
BotPlan::Member memberOf(const IDataTableCharacter::Character& c) {
    BotPlan::Member m;
    m.iCharacterId = c.i_character_id;
    m.mCharacterId = c.m_character_id;
    m.level = c.level;
    m.limitUp = c.limit_up;
    m.leader = c.is_leader;
    const MData::Character* master = MDataTableCharacterManager::getInstance()->getCharacter(c.m_character_id);
    // Without master data there is no price or power to work out. atMax keeps the character out of
    // the level-up choice, and its kindPower stays 0, so in the party it ranks as the weakest
    // kind.
    if (!master) {
        m.atMax = true;
        return m;
    }
    m.rarity = master->rarity;
    m.price = WorkCommon::calculateLvupPrice(c.level, c.grade, master->rarity);
    m.atMax = c.level >= WorkCommon::getMaxLevel(master->rarity, c.limit_up);
    m.power = powerAt(c.level, *master, c.arousal);
    m.kindPower = powerAt(kKindLevel, *master, c.arousal);
    return m;
}

// An unknown id gives 0. Callers read the level before and after a tap and count a level-up only
// when it rose.
int levelOf(int iCharacterId) {
    const auto* c = IDataTableCharacterManager::getInstance()->getCharacterByIId(iCharacterId);
    return c ? c->level : 0;
}

// Null when the top popup is of another type; dynamic_cast also passes a null pointer through as
// null, so callers need one check only.
template <typename Screen>
Screen* top() {
    return dynamic_cast<Screen*>(PopupManager::getInstance()->top());
}

// `party` must not be null. The result is null when none of the screen's cells stands for this
// character.
PartsPartyCell* cellOf(SceneStrengthen* party, int iCharacterId) {
    for (PartsPartyCell* cell : party->getCells())
        if (cell->getICharacterId() == iCharacterId) return cell;
    return nullptr;
}

}  // namespace

// The leading :: is needed: inside the class the plain name finds this method and hides the file's
// own memberOf(). An unknown id gives a default Member, whose id is 0.
BotPlan::Member BotGrowth::memberOf(int iCharacterId) {
    const auto* c = IDataTableCharacterManager::getInstance()->getCharacterByIId(iCharacterId);
    return c ? ::memberOf(*c) : BotPlan::Member{};
}

// Away from the party screen everyone counts as reachable, since there the list of cells puts no
// limit on the choice. With that screen on top, a member without a cell, or with its change button
// scrolled out, is marked unreachable and BotPlan passes over it.
std::vector<BotPlan::Member> BotGrowth::partyMembers() const {
    std::vector<BotPlan::Member> members;
    auto* party = top<SceneStrengthen>();
    for (const auto& c : IDataTableCharacterManager::getInstance()->getPartyCharacter()) {
        BotPlan::Member m = ::memberOf(c);
        // In the party screen only the cells scrolled into view can be touched.
        if (party) {
            PartsPartyCell* cell = cellOf(party, c.i_character_id);
            m.reachable = cell && BotTouch::isInsideScrolledViews(cell->getChangeButton());
        }
        members.push_back(m);
    }
    return members;
}

std::vector<BotPlan::Member> BotGrowth::benchMembers() const {
    std::vector<BotPlan::Member> members;
    for (const auto& c : IDataTableCharacterManager::getInstance()->getBenchCharacter()) members.push_back(::memberOf(c));
    return members;
}

bool BotGrowth::act(long step) {
    if (goal_ == Goal::None) return startVisit(step);
    // With a limit of 40, the 41st action and those after it only close popups, one per step. Once
    // nothing can be closed the goal is dropped and the step is given away.
    if (++actions_ > kVisitActions) {
        if (closeTop()) return true;
        goal_ = Goal::None;
        return false;
    }
    // Each handler returns false at once when its own screen is not on top, so the chain finds the
    // right one without a separate record of the current screen.
    if (inDiscardList() || inBox() || inPowerUp() || inPartyScreen()) return true;
    if (PopupManager::getInstance()->empty()) {
        goal_ = Goal::None;
        return false;
    }
    // Another popup (a message) is the ordinary play's to answer.
    return false;
}

bool BotGrowth::startVisit(long step) {
    if (step < nextVisit_ || !PopupManager::getInstance()->empty()) return false;
    auto* battle = dynamic_cast<SceneBattle*>(BotTouch::rootOfScene());
    if (!battle || !battle->tabFooter || battle->battleState != SceneBattle::STATE_RUNNING) return false;
    // Set before anything is chosen, so a visit that finds nothing to do, or whose tab cannot be
    // tapped, also waits the full gap: one tried at step 1000 is next tried at 1900.
    nextVisit_ = step + kVisitSteps;
    const std::vector<BotPlan::Member> party = partyMembers();
    const char* tab = nullptr;
    const bool arrange = BotPlan::pickLeader(party) || BotPlan::pickPartyChange(party, benchMembers()).first;
    const bool levelUp = BotPlan::pickLevelUp(party, IDataTableUserManager::getInstance()->getCoin()) != 0;
    // Visits alternate, so that a change the screens refuse for now does not keep the coins idle.
    preferLevelUp_ = !preferLevelUp_;
    // The flag starts true and is flipped before this test. When both kinds of work are due, the
    // first visit therefore arranges the party and the second buys levels; when only one is due,
    // it goes ahead whatever the flag says.
    if (levelUp && (preferLevelUp_ || !arrange)) {
        goal_ = Goal::LevelUp;
        tab = "_btnPowUp";
    } else if (arrange) {
        goal_ = BotPlan::pickLeader(party) ? Goal::Leader : Goal::Party;
        tab = "_btnStrengthen";
    }
    if (!tab) return false;
    actions_ = 0;
    gridScrolls_ = 0;
    // If the tap fails the goal must be cleared, or act() would take the visit for one under way.
    if (BotTouch::tapNode(BotTouch::findUsable(battle->tabFooter, tab))) return true;
    goal_ = Goal::None;
    return false;
}

bool BotGrowth::closeTop() {
    PopupLayer* popup = PopupManager::getInstance()->top();
    if (!popup) return false;
    return BotTouch::tapNode(BotTouch::findUsable(popup, "_btnClose"));
}

// The leader is put right first, whatever the goal, then the swap is looked at. When neither leads
// to a touch the goal is cleared and the screen closed, and the step counts as used even if the
// close button could not be tapped.
bool BotGrowth::inPartyScreen() {
    auto* party = top<SceneStrengthen>();
    if (!party) return false;
    const std::vector<BotPlan::Member> members = partyMembers();
    if (const int leader = BotPlan::pickLeader(members)) {
        PartsPartyCell* cell = cellOf(party, leader);
        if (cell && BotTouch::tapNode(cell->getChangeLeaderButton())) {
            // The leader is read again after the tap, so only a change that really took place is
            // counted.
            const auto* now = IDataTableCharacterManager::getInstance()->getLeaderCharacter();
            if (now && now->i_character_id == leader) ++counts_.leaderChanges;
            return true;
        }
    }
    const std::vector<BotPlan::Member> bench = benchMembers();
    const auto [out, in] = BotPlan::pickPartyChange(members, bench);
    // Must come before the swap below: `out` is the weakest among the cells in view, while a still
    // weaker member may be scrolled out. Acting on `out` first would replace the wrong one.
    if (goal_ != Goal::LevelUp && scrollToMember(party, members, bench)) return true;
    if (out && goal_ != Goal::LevelUp) {
        PartsPartyCell* cell = cellOf(party, out);
        swapOut_ = out;
        swapIn_ = in;
        goal_ = Goal::Party;
        gridScrolls_ = 0;
        if (cell && BotTouch::tapNode(cell->getChangeButton())) return true;
    }
    goal_ = Goal::None;
    closeTop();
    return true;
}

// Picks again as if every member could be touched, and drags only when that choice is out of view.
// `members` is a copy because its flags are overwritten. With kinds worth 300 and 280 in view, 250
// hidden and 400 on the bench, the hidden member is picked and the list is dragged. False means
// the caller may go on with the members in view.
bool BotGrowth::scrollToMember(SceneStrengthen* party, std::vector<BotPlan::Member> members,
                               const std::vector<BotPlan::Member>& bench) {
    std::vector<bool> inView;
    for (BotPlan::Member& m : members) {
        inView.push_back(m.reachable);
        m.reachable = true;
    }
    const int out = BotPlan::pickPartyChange(members, bench).first;
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].iCharacterId != out || inView[i]) continue;
        // The member to swap out stands below the cells in view: the list is dragged on.
        engine::Node* list = party->getCells().empty() ? nullptr : party->getCells().front()->getParent();
        while (list && !dynamic_cast<engine::ScrollView*>(list)) list = list->getParent();
        // Once the drags are used up the caller falls back to the weakest member in view.
        if (!list || gridScrolls_ >= BotPowerUp::kScrolls) return false;
        ++gridScrolls_;
        return BotTouch::dragUp(list, BotPowerUp::kScrollDistance, BotPowerUp::kScrollSteps);
    }
    return false;
}

bool BotGrowth::inBox() {
    auto* box = top<SceneCharacterBox>();
    if (!box) return false;
    // Works over several steps: the icon is tapped or scrolled to until the box reports swapIn_ as
    // selected, and only then is the change button pressed.
    if (box->getSelected() != swapIn_) {
        // A long bench may hold it below the rows in view.
        if (BotPowerUp::reach(box->getGrid(), swapIn_, gridScrolls_)) return true;
        return closeTop();
    }
    engine::Node* change = box->getLargeTable() ? box->getLargeTable()->getSecondButton() : nullptr;
    const auto* before = IDataTableCharacterManager::getInstance()->getCharacterByIId(swapIn_);
    // Copied out before the tap, because the swap is recognised by this number being different
    // afterwards.
    const int orderBefore = before ? before->character_order : 0;
    if (BotTouch::tapNode(change)) {
        const auto* after = IDataTableCharacterManager::getInstance()->getCharacterByIId(swapIn_);
        if (after && after->character_order != orderBefore) ++counts_.partyChanges;
        return true;
    }
    return closeTop();
}

bool BotGrowth::inPowerUp() {
    auto* screen = top<ScenePowerUp>();
    if (!screen) return false;
    PartsPowerUp* page = screen->getLevelUpPage();
    if (!page || !page->getCharacterCell()) return closeTop();
    // Chosen afresh at each step, since a bought level changes both the coins and the price. When
    // no member is affordable any more, the visit ends here.
    const int target = BotPlan::pickLevelUp(partyMembers(), IDataTableUserManager::getInstance()->getCoin());
    if (!target) {
        goal_ = Goal::None;
        return closeTop();
    }
    PartsPowerUpCell* cell = page->getCharacterCell();
    if (cell->getICharacterId() != target) {
        // A long box may hold it below the rows in view.
        if (BotPowerUp::reach(page->getGrid(), target, gridScrolls_)) return true;
        goal_ = Goal::None;
        return closeTop();
    }
    // The target is on show, so the next one starts with its full number of drags.
    gridScrolls_ = 0;
    levelTarget_ = target;
    const int before = levelOf(target);
    if (!BotTouch::tapNode(cell->getLevelUpButton())) return closeTop();
    // When the level has not risen yet and the discard list opens instead, inDiscardList() counts
    // the rise, using levelTarget_.
    if (levelOf(target) > before) ++counts_.levelUps;
    return true;
}

bool BotGrowth::inDiscardList() {
    auto* discard = top<PartsTrashSkillSelect>();
    if (!discard) return false;
    const int before = levelOf(levelTarget_);
    if (!chooseDiscards(discard)) return closeTop();
    if (levelOf(levelTarget_) > before) ++counts_.levelUps;
    return true;
}

// Works from the list alone and keeps no state, so BotPowerUp calls it too. At most one skill is
// added per call, and the decide button is tried first each time.
bool BotGrowth::chooseDiscards(PartsTrashSkillSelect* discard) {
    PartsLargeTable* frame = discard->getLargeTable();
    engine::Node* decide = frame ? frame->getThirdButton() : nullptr;
    if (BotTouch::isUsable(decide)) return BotTouch::tapNode(decide);
    // Too many skills left: forget the first row in view that is not chosen yet.
    engine::TableView* table = discard->getTableView();
    const ssize_t rows = table ? discard->numberOfCellsInTableView(table) : 0;
    for (ssize_t row = 0; row < rows; ++row) {
        engine::TableViewCell* cell = table->cellAtIndex(row);
        engine::Node* skill = cell ? cell->getChildByTag(PartsTrashSkillSelect::kCellTag) : nullptr;
        if (!skill || !BotTouch::isInsideScrolledViews(skill)) continue;
        const auto& selected = discard->getSelection();
        const int skillId = discard->getSkillAt(static_cast<size_t>(row));
        if (std::find(selected.begin(), selected.end(), skillId) != selected.end()) continue;
        // The size is kept as a number because `selected` may refer to the list that the tap is
        // about to change.
        const size_t chosenBefore = selected.size();
        BotTouch::tapPoint(BotTouch::centreOf(skill));
        // The fixed skill cannot be chosen: try the next row.
        if (discard->getSelection().size() > chosenBefore) return true;
    }
    return false;
}
