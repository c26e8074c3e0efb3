/*
 * Builds a short plain text about the run from its own figures and from the game's managers, and
 * writes it to a stream the caller owns. build assembles the whole text first, with a helper each
 * for the quest and character lines, so print hands over a finished string. Without a user row
 * only the heading and a notice come out.
 */
#include "App/RunSummary.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "Csb/SceneBattle/BattleManager.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableMissionManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"

namespace {

void questLine(std::ostream& out) {
    const int id = BattleManager::getInstance()->getQuestId();
    const MData::Quest* quest = MDataTableQuestManager::getInstance()->getQuest(id);
    const IData::Quest* progress = IDataQuestManager::getInstance()->getQuest(id);
    // By the stored clear status: 0 not challenged, 1 challenged, 2 defeated.
    static const char* const kBoss[] = {"boss not fought yet", "boss not beaten yet", "boss beaten"};
    // A missing progress row counts as 0, and the clamp keeps the index inside kBoss: a stored 5
    // reads as boss beaten, a -1 as not fought yet.
    const int status = progress ? std::clamp(progress->clear_status, 0, 2) : 0;
    out << "  quest " << id << " \"" << (quest ? quest->name : "?")
        << "\": " << (progress ? progress->floor_clear_count : 0) << " floors cleared, " << kBoss[status]
        << "; quests cleared in all: "
        << IDataTableRecordManager::getInstance()->getRecordCount(
               MDataTableMissionManager::MISSION_TYPE_QUEST_CLEAR)
        << "\n";
}

void charactersLine(std::ostream& out) {
    const auto& characters = IDataTableCharacterManager::getInstance()->getCharacterVector();
    int top = 0;
    int party = 0;
    for (const auto& c : characters) {
        top = std::max(top, c.level);
        // A character counts as a party member from order 1 up.
        if (c.character_order > 0) ++party;
    }
    out << "  characters: " << characters.size() << " (" << party << " in the party), highest level " << top
        << "\n";
}

}  // namespace

std::string RunSummary::build(const RunReport::Run& run) {
    std::ostringstream out;
    // Fixed with one decimal: 12.34 s prints as 12.3.
    out << std::fixed << std::setprecision(1) << "marblewisp: " << run.simulatedSeconds << " s of play in "
        << run.wallSeconds << " s\n";
    auto* user = IDataTableUserManager::getInstance();
    if (!user->getUser()) {
        out << "  no player data\n";
        return out.str();
    }
    questLine(out);
    out << "  coins " << user->getCoin() << ", diamonds " << user->getDiamond() << "\n";
    charactersLine(out);
    out << "  missions claimed: " << IDataTableMissionManager::getInstance()->getMissionVector().size()
        << "\n";
    return out.str();
}

bool RunSummary::print(const RunReport::Run& run, std::FILE* out) {
    const std::string text = build(run);
    // A short write skips the flush, and the flush makes an error in buffered output show up in
    // the result.
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}
