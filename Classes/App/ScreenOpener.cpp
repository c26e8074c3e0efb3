#include "App/ScreenOpener.h"

#include "App/Bot.h"
#include "App/BotTouch.h"
#include "Common/PopupManager.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsTabFooter.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/PartsSysthesisResult.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"
#include "Csb/SceneStrengthen/SceneCharacterChange.h"
#include "Csb/SceneStrengthen/SceneStrengthen.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/PowerUpRules.h"

namespace {

engine::Node* topPopup() { return PopupManager::getInstance()->top(); }

bool tapInTop(const char* name) { return BotTouch::tapNode(BotTouch::findUsable(topPopup(), name)); }

bool tapTab(const char* name) {
    auto* battle = dynamic_cast<SceneBattle*>(BotTouch::rootOfScene());
    return battle && BotTouch::tapNode(BotTouch::findUsable(battle->tabFooter, name));
}

// The party screen's cell of the leader.
PartsPartyCell* leaderCell() {
    auto* party = dynamic_cast<SceneStrengthen*>(topPopup());
    if (!party) return nullptr;
    for (PartsPartyCell* cell : party->getCells())
        if (cell->getCharacter().is_leader) return cell;
    return party->getCells().empty() ? nullptr : party->getCells().front();
}

std::vector<std::function<bool()>> plan(const std::string& name) {
    using Action = std::function<bool()>;
    const Action party = [] { return tapTab("_btnStrengthen"); };
    const Action powerUp = [] { return tapTab("_btnPowUp"); };
    const Action detail = [] {
        PartsPartyCell* cell = leaderCell();
        return cell && BotTouch::tapNode(cell->getAbilityButton());
    };
    if (name == "party") return {party};
    if (name == "powerup") return {powerUp};
    if (name == "box") return {party, [] { return tapInTop("_btnChange"); }};
    if (name == "detail") return {party, detail};
    if (name == "learn") return {party, detail, [] { return tapInTop("_btnAbility"); }};
    if (name == "sort") return {powerUp, [] { return tapInTop("btn"); }};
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
                    const auto* leader = IDataTableCharacterManager::getInstance()->getLeaderCharacter();
                    PartsSysthesisResult* result = PartsSysthesisResult::createFromLayout();
                    if (!leader || !result) return false;
                    result->show();
                    result->setICharacter(leader->i_character_id);
                    return true;
                }};
    if (name == "change")
        // The bench list belongs to a party cell added while the party screen is open; it is
        // opened here for the leader as that cell's change button would.
        return {party, [] {
                    const auto* leader = IDataTableCharacterManager::getInstance()->getLeaderCharacter();
                    SceneCharacterChange* bench = SceneCharacterChange::createFromLayout();
                    if (!leader || !bench) return false;
                    bench->setPartyMember(leader->i_character_id);
                    bench->show();
                    return true;
                }};
    return {};
}

}  // namespace

const std::vector<std::string>& ScreenOpener::names() {
    static const std::vector<std::string> kNames = {"party", "box", "change", "powerup", "detail", "learn", "sort",
                                                     "sell", "synthesis", "discard", "synthesis-result"};
    return kNames;
}

bool ScreenOpener::isKnown(const std::string& name) {
    for (const std::string& known : names())
        if (known == name) return true;
    return false;
}

std::string ScreenOpener::nameList() {
    std::string list;
    for (const std::string& known : names()) list += (list.empty() ? "" : ", ") + known;
    return list;
}

ScreenOpener::ScreenOpener(const std::string& name) : actions_(plan(name)), titleBot_(std::make_unique<Bot>()) {}

ScreenOpener::~ScreenOpener() = default;

void ScreenOpener::onStep(long step) {
    if (step % kStepGap != 0 || next_ >= actions_.size()) return;
    auto* battle = dynamic_cast<SceneBattle*>(BotTouch::rootOfScene());
    if (!started_) {
        // The terms, the title and the hub's own popups (a login bonus) come first.
        if (titleBot_->handlePopup() || titleBot_->handleTitle()) return;
        if (!battle || battle->battleState < SceneBattle::STATE_WAVE) return;
        started_ = true;
    }
    if (actions_[next_]()) ++next_;
}
