/*
 * Runs an arena visit as a small state machine that moves on with each call to act(). A visit
 * starts on the hub with a tap on the arena tab; from then on the running scene decides what
 * happens, and phase_ remembers what the scene can't tell, such as a match just fought. On the
 * home, atHome() picks a party swap and inChooser() carries it out through swapIn_. Once no swap
 * is left to try, the bot fights, looks at the missions and goes back. Seeing the hub again ends
 * the visit.
 */
#include "App/BotArena.h"

#include <vector>

#include "App/BotArenaPlan.h"
#include "App/BotTouch.h"
#include "Common/PartsAnimationButton.h"
#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/SceneArena/PartsArenaPartyChange.h"
#include "Csb/SceneArena/PartsEditPopup.h"
#include "Csb/SceneArena/SceneArena.h"
#include "Csb/SceneArena/SceneArenaBattle.h"
#include "Csb/SceneArena/SceneArenaLoading.h"
#include "Csb/SceneArena/SceneArenaStart.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/Common/PartsTabFooter.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Work/WorkCommon.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

namespace {

template <typename Screen>
Screen* topPopup() {
    return dynamic_cast<Screen*>(PopupManager::getInstance()->top());
}

template <typename Screen>
Screen* runningScreen() {
    return dynamic_cast<Screen*>(BotTouch::rootOfScene());
}

// Adds up hp, attack and defense at the character's own level and arousal. A character without
// master data gets 0, which sorts it behind those with a positive sum.
long powerOf(const IDataTableCharacter::Character& c) {
    const MData::Character* master = MDataTableCharacterManager::getInstance()->getCharacter(c.m_character_id);
    if (!master) return 0;
    return static_cast<long>(WorkCommon::calculateParam(c.level, master->hp, c.arousal)) +
           WorkCommon::calculateParam(c.level, master->attack, c.arousal) +
           WorkCommon::calculateParam(c.level, master->defense, c.arousal);
}

// Read afresh on each call, so a level-up since the last one can change the wanted party.
std::vector<int> wantedParty() {
    std::vector<BotPlan::Member> owned;
    for (const auto& c : IDataTableCharacterManager::getInstance()->getCharacterVector()) {
        BotPlan::Member m;
        m.iCharacterId = c.i_character_id;
        m.power = powerOf(c);
        owned.push_back(m);
    }
    return BotArenaPlan::strongest(owned);
}

// A slot that was never saved reads as 0, which BotArenaPlan treats as empty.
BotArenaPlan::Slots arenaSlots() {
    auto* settings = engine::UserDefault::getInstance();
    return {settings->getIntegerForKey(SettingsKeys::kArenaSlot1, 0),
            settings->getIntegerForKey(SettingsKeys::kArenaSlot2, 0),
            settings->getIntegerForKey(SettingsKeys::kArenaSlot3, 0)};
}

}  // namespace

bool BotArena::act(long step) {
    if (phase_ == Phase::None) {
        if (step < nextVisit_ || !PopupManager::getInstance()->empty()) return false;
        auto* hub = runningScreen<SceneBattle>();
        if (!hub || hub->isBoss || hub->battleState < SceneBattle::STATE_WAVE) return false;
        // A missed tap leaves phase_ and nextVisit_ alone, so the visit is tried again at the next
        // action.
        if (!BotTouch::tapNode(BotTouch::findUsable(hub->tabFooter, "_btnArena"))) return false;
        phase_ = Phase::Entering;
        actions_ = 0;
        fought_ = missionsVisited_ = false;
        swapsTried_ = 0;
        nextVisit_ = step + kVisitSteps;
        return true;
    }
    if (runningScreen<SceneBattle>()) {
        // Back at the hub: after a match, or after the error message of a failed visit.
        endVisit();
        nextVisit_ = step + kVisitSteps;
        return false;
    }
    // The match, the loading scene and the intro run by themselves; an error message is the
    // rest of the bot's to answer.
    if (inBattle()) return true;
    auto* home = runningScreen<SceneArena>();
    if (!home) return PopupManager::getInstance()->empty();
    if (phase_ == Phase::Fighting) {
        // Home again after the result went through.
        ++matches_;
        // Leaving the Fighting phase here keeps the same match from being counted again at the
        // next action.
        phase_ = Phase::Home;
    }
    // From the 121st action on the home, each call clears the popups, which would otherwise keep
    // atHome() from acting, and taps back until the hub shows.
    if (++actions_ > kVisitActions) {
        PopupManager::getInstance()->clear();
        return BotTouch::tapNode(BotTouch::findUsable(home, "_buttonBack"));
    }
    if (inNamePopup() || inChooser()) return true;
    return atHome();
}

void BotArena::endVisit() {
    phase_ = Phase::None;
    swapSlot_ = -1;
    swapIn_ = 0;
}

bool BotArena::inNamePopup() {
    auto* popup = topPopup<PartsEditPopup>();
    if (!popup) return false;
    engine::EditBox* field = popup->getEditBox();
    // Takes two actions: the first fills the empty field, the next finds it filled and confirms.
    if (field && field->getText().empty()) {
        field->typeText(kName);
        return true;
    }
    BotTouch::tapNode(popup->getConfirmButton());
    return true;
}

// A swap takes two actions here: a tap on the icon and then, once getSelected() matches swapIn_,
// one on the second button. That clears swapIn_, so a chooser still open at the next action is
// closed, not used again. An icon out of view gives the swap up.
bool BotArena::inChooser() {
    auto* chooser = topPopup<PartsArenaPartyChange>();
    if (!chooser) return false;
    PartsLargeTable* frame = chooser->getLargeTable();
    if (swapIn_ > 0 && chooser->getSelected() != swapIn_) {
        PartsCharacterIcon* icon = chooser->getGrid().findIcon(swapIn_);
        if (icon && BotTouch::isInsideScrolledViews(icon) && BotTouch::tapPoint(BotTouch::centreOf(icon))) return true;
    } else if (swapIn_ > 0 && frame && BotTouch::tapNode(frame->getSecondButton())) {
        swapIn_ = 0;
        return true;
    }
    // Nothing to choose (or not reachable): leave the chooser.
    swapIn_ = 0;
    if (frame && BotTouch::tapNode(frame->getCloseButton())) return true;
    PopupManager::getInstance()->removeTopDialog();
    return true;
}

bool BotArena::atHome() {
    // A popup that inNamePopup() and inChooser() didn't claim is left to the rest of the bot.
    if (!PopupManager::getInstance()->empty()) return false;
    engine::Node* home = BotTouch::rootOfScene();
    auto* scene = runningScreen<SceneArena>();
    if (phase_ == Phase::Entering) phase_ = Phase::Home;
    if (!fought_) {
        const BotArenaPlan::Slots slots = arenaSlots();
        const BotArenaPlan::Swap swap = BotArenaPlan::nextSwap(slots, wantedParty());
        if (swap.slot >= 0 && swapsTried_ < kSwapsPerVisit) {
            // Counted before the tap, so an icon that takes no tap uses up tries too and can't
            // hold the visit here.
            ++swapsTried_;
            swapIn_ = swap.iCharacterId;
            return BotTouch::tapNode(scene->getIcon(swap.slot));
        }
        // With fewer than three characters owned a slot stays empty; no match is started then, and
        // the visit goes on to the missions and the way back.
        const bool complete = slots[0] > 0 && slots[1] > 0 && slots[2] > 0;
        if (complete && BotTouch::tapNode(BotTouch::findUsable(home, "_btnBattle"))) {
            fought_ = true;
            phase_ = Phase::Fighting;
            return true;
        }
    }
    engine::Node* mark = home->getChildByName("_spMissionNew");
    if (!missionsVisited_ && mark && mark->isVisible() &&
        BotTouch::tapNode(BotTouch::findUsable(home, "_buttonMission"))) {
        missionsVisited_ = true;
        return true;
    }
    // The visit stays open until act() sees the hub, so a missed tap on the back button is
    // repeated at the next action.
    phase_ = Phase::Leaving;
    return BotTouch::tapNode(BotTouch::findUsable(home, "_buttonBack"));
}

bool BotArena::inBattle() {
    auto* battle = runningScreen<SceneArenaBattle>();
    if (!battle) return false;
    // The match plays itself on auto; a command menu asks for it once.
    if (battle->battleState == SceneArenaBattle::STATE_COMMAND)
        if (auto* menu = dynamic_cast<PartsBattleMenu*>(battle->battleMenu))
            if (PartsAnimationButton* autoButton = menu->getAutoButton())
                BotTouch::tapNode(autoButton->button);
    // True whether or not a tap was needed or worked, so that nothing else in the bot acts during
    // a match.
    return true;
}
