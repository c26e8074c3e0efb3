/*
 * Turns a screen name into a list of small actions and plays them, at most one per touch gap,
 * until the named screen stands open. Each action returns true once it took effect, and onStep
 * moves on only then, so an action whose popup or scene is not there yet is tried again at the
 * next gap. Before the first action, onStep lets the tutorial and title bots work until a
 * SceneBattle has reached STATE_WAVE; the debug names skip that wait. The list in names() and the
 * branches of plan have to be changed together.
 */
#include "App/ScreenOpener.h"

#include "App/Bot.h"
#include "App/BotErrands.h"
#include "App/BotGacha.h"
#include "App/BotTouch.h"
#include "Common/PopupManager.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsTabFooter.h"
#include "Csb/SceneBattle/PartsStageButton.h"
#include "Csb/SceneArena/PartsEditPopup.h"
#include "Csb/SceneArena/SceneArena.h"
#include "Csb/SceneArena/SceneArenaBattle.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneBattle/SceneTutorialBattle.h"
#include "Csb/SceneGacha/PartsGacha11renResult.h"
#include "Csb/SceneGacha/PartsGachaAnimeBase.h"
#include "Csb/SceneGacha/SceneGacha.h"
#include "Csb/SceneDebug/DebugTextTable.h"
#include "Csb/SceneDebug/SceneDebugMenu.h"
#include "Csb/SceneItem/PartsPopupItem.h"
#include "Csb/SceneQuest/SceneQuest.h"
#include "Csb/SceneShop/PartsShopCell.h"
#include "Csb/SceneShop/SceneShop.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Common/SettingsKeys.h"
#include "engine/platform/UserDefault.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/PartsSysthesisResult.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"
#include "Csb/SceneStrengthen/SceneCharacterChange.h"
#include "Csb/SceneStrengthen/SceneStrengthen.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "SceneManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/PowerUpRules.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

engine::Node* topPopup() { return PopupManager::getInstance()->top(); }

// Searches the top popup only, so a node of the same name in a popup or scene below it is not
// touched.
bool tapInTop(const char* name) { return BotTouch::tapNode(BotTouch::findUsable(topPopup(), name)); }

// Reports false while any popup is open, so the action waits for it to go instead of touching a
// scene button that lies beneath it.
bool tapInScene(const char* name) {
    return PopupManager::getInstance()->empty() && BotTouch::tapNode(BotTouch::findUsable(BotTouch::rootOfScene(), name));
}

constexpr const char* kOpenerArenaName = "Marble";

// The footer belongs to SceneBattle, so a tab action keeps reporting false as long as another
// scene runs.
bool tapTab(const char* name) {
    auto* battle = dynamic_cast<SceneBattle*>(BotTouch::rootOfScene());
    return battle && BotTouch::tapNode(BotTouch::findUsable(battle->tabFooter, name));
}

// Rows count from 0. False until the developer menu is the running scene and the table has a cell
// for the row, which gives the scene change the gaps it needs.
bool tapDebugRow(ssize_t row) {
    auto* menu = dynamic_cast<SceneDebugMenu*>(BotTouch::rootOfScene());
    DebugTextTable* list = menu ? menu->getTable() : nullptr;
    engine::TableViewCell* cell = list ? list->getTableView()->cellAtIndex(row) : nullptr;
    if (!cell) return false;
    // The touch goes to the middle of the cell, converted from the cell's own coordinates to the
    // world's: a cell of 600 by 80 is touched at 300, 40 within it.
    const engine::Size size = list->cellSizeForTable(list->getTableView());
    return BotTouch::tapPoint(cell->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
}

// The party screen's cell of the leader.
PartsPartyCell* leaderCell() {
    auto* party = dynamic_cast<SceneStrengthen*>(topPopup());
    if (!party) return nullptr;
    for (PartsPartyCell* cell : party->getCells())
        if (cell->getCharacter().is_leader) return cell;
    // With no cell marked as leader the first one stands in, so a caller gets null only when the
    // party screen is not on top or has no cells.
    return party->getCells().empty() ? nullptr : party->getCells().front();
}

// Lists the actions that lead to the screen, in the order they must succeed. It runs in the
// constructor, before there is a hub, so the lambdas look up scenes, popups and cells when they
// are called and hold no node from this point.
std::vector<std::function<bool()>> plan(const std::string& name) {
    using Action = std::function<bool()>;
    const Action party = [] { return tapTab("_btnStrengthen"); };
    const Action powerUp = [] { return tapTab("_btnPowUp"); };
    const Action detail = [] {
        PartsPartyCell* cell = leaderCell();
        return cell && BotTouch::tapNode(cell->getAbilityButton());
    };
    // The developer menu is no screen over the hub: it is switched to at once.
    const Action debugMenu = [] {
        SceneManager::getInstance()->changeScene(SceneManager::SCENE_DEBUG_MENU);
        return true;
    };
    if (name == ScreenOpener::kDebugName) return {debugMenu};
    // Nothing to open: the tutorial is passed up to its stop step and left there.
    if (name == ScreenOpener::kTutorialName) return {[] { return true; }};
    // Its first two rows: the effect viewer and the character creator.
    if (name == "debugeffect") return {debugMenu, [] { return tapDebugRow(0); }};
    if (name == "debugcharacter") return {debugMenu, [] { return tapDebugRow(1); }};
    const Action gacha = [] { return tapTab("_btnGacha"); };
    if (name == "gacha") return {gacha};
    if (name == "rates") return {gacha, [] { return tapInTop("_btnRate"); }};
    // A draw as a player confirms it: the machine stands until its lever is pulled.
    const auto draw = [gacha](const char* button) -> std::vector<Action> {
        // The actions outlive this call, so gacha and button are captured by value. Only the
        // pointer of button is copied, which is why it has to be a string literal.
        return {gacha, [button] { return tapInTop(button); },
                [] {
                    // The name is checked as well as the type: a PartsPopup that is not the draw's
                    // confirmation is left alone and the action is tried again.
                    auto* confirm = dynamic_cast<PartsPopup*>(topPopup());
                    return confirm && confirm->getName() == SceneGacha::kConfirmPopupName &&
                           BotTouch::tapNode(confirm->getButton());
                }};
    };
    const Action lever = [] {
        // The lever is pulled only when the machine is on stage and has enabled it; until then the
        // step repeats without a touch.
        auto* machine = BotTouch::onStage<PartsGachaAnimeBase>();
        return machine && machine->isLeverEnabled() && BotGacha::pullLever();
    };
    if (name == "draw") return draw("_btnGachaNormal");
    if (name == "draw11") return draw("_btnGacha11ren");
    if (name == "drawresult") {
        std::vector<Action> actions = draw("_btnGachaNormal");
        // One step more than draw: the tab, the draw button, the confirmation, then the lever.
        actions.push_back(lever);
        return actions;
    }
    if (name == "draw11result") {
        // The eleven results' button opens every capsule left, as a player's first tap does.
        std::vector<Action> actions = draw("_btnGacha11ren");
        actions.push_back(lever);
        actions.push_back([] {
            auto* results = BotTouch::onStage<PartsGacha11renResult>();
            return results && BotTouch::tapNode(results->getButton());
        });
        return actions;
    }
    // The arena: through its loading scene to the home, named on a first visit.
    const Action arena = [] { return tapTab("_btnArena"); };
    // Done only when the arena's home runs with no popup over it. During the loading scene it
    // reports false, and a popup other than the naming one is waited out, not touched.
    const Action home = [] {
        if (!dynamic_cast<SceneArena*>(BotTouch::rootOfScene())) return false;
        auto* naming = dynamic_cast<PartsEditPopup*>(topPopup());
        if (!naming) return PopupManager::getInstance()->empty();
        // A first visit asks for a name, as it would ask a player.
        if (naming->getEditBox()) naming->getEditBox()->typeText(kOpenerArenaName);
        BotTouch::tapNode(naming->getConfirmButton());
        // Confirming does not finish the step. The next gap looks again, and the step succeeds
        // once the naming popup is gone and no other is open.
        return false;
    };
    const Action arenaBattle = [] {
        return dynamic_cast<SceneArena*>(BotTouch::rootOfScene()) && tapInScene("_btnBattle");
    };
    if (name == "arena") return {arena};
    // The second action touches nothing: it holds the plan open until the naming popup is on top
    // and leaves it unfilled, unlike home.
    if (name == "arenaname") return {arena, [] { return dynamic_cast<PartsEditPopup*>(topPopup()) != nullptr; }};
    if (name == "arenaparty") return {arena, home, [] { return tapInScene("_characterIcon1"); }};
    if (name == "arenastart") return {arena, home, arenaBattle};
    // arenastart is done at the touch of the battle button; this name also waits until the battle
    // scene itself is running.
    if (name == "arenabattle")
        return {arena, home, arenaBattle, [] { return dynamic_cast<SceneArenaBattle*>(BotTouch::rootOfScene()) != nullptr; }};
    // The escape button during the fight: the match ends as a loss and shows its result.
    if (name == "arenaescape")
        return {arena, home, arenaBattle, [] {
                    // Until the match reaches STATE_RUNNING this reports false, so the escape is
                    // not tried during the opening.
                    auto* match = dynamic_cast<SceneArenaBattle*>(BotTouch::rootOfScene());
                    return match && match->battleState == SceneArenaBattle::STATE_RUNNING &&
                           BotTouch::tapNode(BotTouch::findUsable(match->escapeButton, "button"));
                }};
    if (name == "ranking") return {arena, home, [] { return tapInScene("_buttonRank"); }};
    if (name == "arenamissions") return {arena, home, [] { return tapInScene("_buttonMission"); }};
    if (name == "party") return {party};
    if (name == "powerup") return {powerUp};
    if (name == "box") return {party, [] { return tapInTop("_btnChange"); }};
    if (name == "detail") return {party, detail};
    // Each touch depends on the screen the one before it opened: the party, the leader's details,
    // then the ability button in them.
    if (name == "learn") return {party, detail, [] { return tapInTop("_btnAbility"); }};
    if (name == "sort") return {powerUp, [] { return tapInTop("btn"); }};
    const Action menu = [] { return tapTab("_btnMenu"); };
    const Action quest = [] {
        auto* battle = dynamic_cast<SceneBattle*>(BotTouch::rootOfScene());
        // The stage button may not exist yet although the battle scene does, so both are checked
        // before either way of opening is taken.
        if (!battle || !battle->stageButton) return false;
        if (engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kTutorialDone, false))
            return BotTouch::tapNode(battle->stageButton->button);
        // The stage button answers only once the tutorial is done, which a fresh data
        // directory has not: the screen opens as the button then would.
        SceneQuest* quests = SceneQuest::createFromLayout();
        // The result of show is passed on, so a screen that did not open is created anew and tried
        // again at the next gap.
        return quests && quests->show();
    };
    if (name == "quest") return {quest};
    const Action shop = [] { return tapTab("_btnShop"); };
    if (name == "shop") return {shop};
    if (name == "menu") return {menu};
    // The menu's rows: 1 help, 2 items, 3 sound.
    if (name == "collection") return {menu, [] { return BotErrands::tapMenuRow(topPopup(), 0); }};
    // Rows count from 0 and the collection above is row 0, which makes these 1 to 3.
    if (name == "help") return {menu, [] { return BotErrands::tapMenuRow(topPopup(), 1); }};
    if (name == "items") return {menu, [] { return BotErrands::tapMenuRow(topPopup(), 2); }};
    if (name == "sound") return {menu, [] { return BotErrands::tapMenuRow(topPopup(), 3); }};
    if (name == "sell") return {powerUp, [] { return tapInTop("_btnSell"); }};
    if (name == "synthesis") return {powerUp, [] { return tapInTop("_btnGosei"); }};
    // The synthesis's last two screens, for the leader and the first bench character, as a
    // synthesis of the two would show them.
    if (name == "discard")
        return {powerUp, [] {
                    auto* characters = IDataTableCharacterManager::getInstance();
                    const auto* leader = characters->getLeaderCharacter();
                    PartsTrashSkillSelect* discard = PartsTrashSkillSelect::createFromLayout();
                    if (!leader || !discard) return false;
                    std::vector<IDataTableCharacter::Skill> base, material;
                    // This only gathers the skills of both characters to fill the screen; no
                    // synthesis is started here. Without a bench character material stays empty
                    // and the merge works on the leader's skills alone.
                    characters->selectCharacterSkill(leader->i_character_id, base);
                    const auto bench = characters->getBenchCharacter();
                    if (!bench.empty()) characters->selectCharacterSkill(bench.front().i_character_id, material);
                    const int fixed = static_cast<int>(MDataTableCommonManager::getInstance()->getCommonParam(
                        MDataTableCommonManager::kParamSpecialSkillId));
                    discard->setSkills(PowerUpRules::mergeSkills(base, material, fixed), "", nullptr);
                    discard->show();
                    return true;
                }};
    if (name == "synthesis-result")
        return {powerUp, [] {
                    // Only the leader's id is handed to the screen, so no synthesis has to have
                    // taken place. Without a leader the step reports false before anything is
                    // shown.
                    const auto* leader = IDataTableCharacterManager::getInstance()->getLeaderCharacter();
                    PartsSysthesisResult* result = PartsSysthesisResult::createFromLayout();
                    if (!leader || !result) return false;
                    result->show();
                    result->setICharacter(leader->i_character_id);
                    return true;
                }};
    if (name == "helppage")
        return {menu, [] { return BotErrands::tapMenuRow(topPopup(), 1); },
                [] { return BotErrands::tapMenuRow(topPopup(), 0); }};
    if (name == "questspecial") return {quest, [] { return tapInTop("_btnSpecial"); }};
    if (name == "shopbuy")
        return {shop, [] {
                    auto* screen = dynamic_cast<SceneShop*>(topPopup());
                    // Waits until the shop is on top and has cells, then touches the first one;
                    // front on an empty list would be undefined.
                    return screen && !screen->getCells().empty() && BotTouch::tapNode(screen->getCells().front());
                }};
    // Shown by the quest battle after a boss fight, for the first item of the data.
    if (name == "itempopup")
        return {[] {
            // Needs no tab first, as the popup is created directly. The empty check has to come
            // before front, and a popup that could not be created makes the step repeat.
            const auto& items = MDataTableItemManager::getInstance()->getItemList();
            return !items.empty() && PartsPopupItem::createPopup(items.front().id, nullptr) != nullptr;
        }};
    if (name == "change")
        // The bench list belongs to a party cell added while the party screen is open; it is
        // opened here for the leader as that cell's change button would.
        return {party, [] {
                    // The leader comes from the character table and not from a cell, so this step
                    // does not depend on the party screen having built its cells.
                    const auto* leader = IDataTableCharacterManager::getInstance()->getLeaderCharacter();
                    SceneCharacterChange* bench = SceneCharacterChange::createFromLayout();
                    if (!leader || !bench) return false;
                    bench->setPartyMember(leader->i_character_id);
                    bench->show();
                    return true;
                }};
    // A name without a branch gets no actions. onStep then returns at once and leaves started_ as
    // it was, so each entry of names() needs a branch above.
    return {};
}

}  // namespace

const std::vector<std::string>& ScreenOpener::names() {
    // Built once on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> kNames = {
        "party",      "box",         "change",     "powerup",    "detail",      "learn",
        "sort",       "sell",        "synthesis",  "discard",    "synthesis-result", "quest",
        "questspecial", "items",     "itempopup",  "shop",       "shopbuy",     "menu",
        "help",       "helppage",    "sound",      "collection", "gacha",       "rates",
        "draw",       "drawresult",  "draw11",     "draw11result", "arena",     "arenaname",
        "arenaparty", "arenastart",  "arenabattle", "arenaescape", "ranking",   "arenamissions",
        "debugeffect", "debugcharacter", ScreenOpener::kTutorialName, ScreenOpener::kDebugName};
    return kNames;
}

// The match is exact and case-sensitive. Neither plan nor the constructor reports an unknown name,
// so it has to be checked here before an opener is made.
bool ScreenOpener::isKnown(const std::string& name) {
    for (const std::string& known : names())
        if (known == name) return true;
    return false;
}

std::string ScreenOpener::nameList() {
    std::string list;
    // The separator is chosen before the name is appended, so the first name gets none and there
    // is no trailing comma.
    for (const std::string& known : names()) list += (list.empty() ? "" : ", ") + known;
    return list;
}

// rfind from position 0 can match only at the start, which makes it a prefix test: debug,
// debugeffect and debugcharacter pass. A new name that begins with debug would skip the title and
// the hub too.
ScreenOpener::ScreenOpener(const std::string& name)
    : actions_(plan(name)),
      titleBot_(std::make_unique<Bot>()),
      // The developer scenes are switched to at once, without the title or a hub.
      started_(name.rfind(kDebugName, 0) == 0),
      stopsInTutorial_(name == kTutorialName) {}

// Defined here because the header only declares Bot, and unique_ptr needs the complete type to
// destroy it.
ScreenOpener::~ScreenOpener() = default;

void ScreenOpener::onStep(long step) {
    // With a gap of 12 this acts on steps 0, 12, 24 and so on, and no longer acts once the last
    // action has succeeded.
    if (step % kStepGap != 0 || next_ >= actions_.size()) return;
    auto* battle = dynamic_cast<SceneBattle*>(BotTouch::rootOfScene());
    if (!started_) {
        auto* tutorial = dynamic_cast<SceneTutorialBattle*>(battle);
        // Checked before the tutorial bot acts, which could otherwise touch its way past the stop
        // step. The plan's single action then succeeds at the next gap and isDone turns true.
        if (stopsInTutorial_ && tutorial && tutorial->step >= kTutorialStopStep) {
            started_ = true;
            return;
        }
        // The terms, the title, the tutorial and the hub's own popups (a login bonus) come first.
        if (tutorial_.act(&tutorialCounts_)) return;
        // The order and the early return keep it to one handler per gap: the title is tried only
        // when no popup was handled.
        if (titleBot_->handlePopup() || titleBot_->handleTitle()) return;
        // The tutorial battle goes on after its script until its boss fight ends.
        if (tutorial) {
            titleBot_->onStep(0);
            return;
        }
        if (!battle || battle->battleState < SceneBattle::STATE_WAVE) return;
        // Not set back afterwards, so plans that leave the hub, such as the arena's, go on
        // although the running scene is no SceneBattle any more.
        started_ = true;
    }
    // A false result leaves next_ where it is, and the same action runs again at the next gap,
    // with no limit on the tries.
    if (actions_[next_]()) ++next_;
}
