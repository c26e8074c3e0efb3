/*
 * Collects what the game's managers hold at the moment of the call into one JSON object and puts
 * the text in a file or on standard output. build sets the run's own figures beside sections made
 * by small helpers, which ask the managers' singletons, so those must be usable when it is called.
 * write takes finished text and knows nothing of its contents.
 */
#include "App/RunReport.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Network/ArinaManager.h"

namespace {

// A registered player has the uuid the arena server issued instead of the unregistered "0".
const char* const kUnregisteredUuid = "0";

// Gives JSON null instead of an object when there is no user row, so a reader has to test for null
// before taking a key.
nlohmann::json userSection() {
    auto* users = IDataTableUserManager::getInstance();
    const IData::UserTable* user = users->getUser();
    if (!user) return nullptr;
    // What is stored; the battle's unwritten coins and taps are shown apart.
    return {{"coin", user->coin},
            {"coinStock", CountManager::getInstance()->getCoinStock()},
            {"tapStock", CountManager::getInstance()->getTapStock()},
            {"diamond", users->getDiamond()},
            {"registered", !user->uuid.empty() && user->uuid != kUnregisteredUuid},
            {"loginCount", user->login_count}};
}

nlohmann::json charactersSection() {
    // Started as an explicit array: a default json value is null, and a player without characters
    // would then give null instead of [].
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : IDataTableCharacterManager::getInstance()->getCharacterVector()) {
        list.push_back({{"iid", c.i_character_id},
                        {"mid", c.m_character_id},
                        {"level", c.level},
                        {"order", c.character_order},
                        {"leader", c.is_leader},
                        {"grade", c.grade},
                        {"limitUp", c.limit_up}});
    }
    return list;
}

// Without a progress row for the current quest the id is still given, with floor and status at 0.
nlohmann::json questSection() {
    const int questId = BattleManager::getInstance()->getQuestId();
    const IData::Quest* progress = IDataQuestManager::getInstance()->getQuest(questId);
    return {{"id", questId},
            {"floor", progress ? progress->floor_clear_count : 0},
            {"clearStatus", progress ? progress->clear_status : 0}};
}

nlohmann::json recordsSection() {
    // Starts as an object so that no records give {} and not null. JSON keys are strings, so
    // mission id 12 becomes "12"; a second row with the same id would overwrite the first count.
    nlohmann::json records = nlohmann::json::object();
    for (const auto& r : IDataTableRecordManager::getInstance()->getRecordVector())
        records[std::to_string(r.m_mission_id)] = r.count;
    return records;
}

nlohmann::json itemsSection() {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : IDataTableItemManager::getInstance()->getItemVector())
        items.push_back({{"iid", item.i_item_id}, {"mid", item.m_item_id}, {"count", item.count}});
    return items;
}

// The mission steps whose rewards were claimed.
nlohmann::json missionsSection() {
    std::vector<int> ids;
    for (const auto& m : IDataTableMissionManager::getInstance()->getMissionVector()) ids.push_back(m.m_mission_detail_id);
    // Sorted so that the list does not depend on the order in which the manager holds the rows.
    // The vector converts to a JSON array, [] when empty.
    std::sort(ids.begin(), ids.end());
    return ids;
}

nlohmann::json collectionSection() {
    const auto& owned = IDataTableCollectionManager::getInstance()->getCollectionSet();
    std::vector<int> ids(owned.begin(), owned.end());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Known once the arena information arrived in this run; null before.
nlohmann::json arenaSection() {
    const UserInfo& player = ArinaManager::getInstance()->getPlayer();
    if (player.userId == 0) return nullptr;
    return {{"point", player.point}, {"rank", player.rank}, {"win", player.win}, {"lose", player.lose}};
}

// The keys are paired with the counters by hand, so a counter added to BotCounts appears in the
// report only once it is added here.
nlohmann::json botSection(const BotCounts& b) {
    return {{"levelUps", b.levelUps}, {"partyChanges", b.partyChanges}, {"leaderChanges", b.leaderChanges},
            {"draws", b.draws},       {"syntheses", b.syntheses},       {"sales", b.sales},
            {"purchases", b.purchases}, {"questChanges", b.questChanges}, {"arenaMatches", b.arenaMatches},
            {"tutorialSteps", b.tutorialSteps}};
}

}  // namespace

std::string RunReport::build(const Run& run) {
    // nlohmann::json keeps object keys sorted, so the text starts with arena and ends with
    // wallSeconds whatever the order of these assignments.
    nlohmann::json doc;
    doc["scene"] = run.scene;
    doc["frames"] = run.frames;
    doc["simulatedSeconds"] = run.simulatedSeconds;
    doc["wallSeconds"] = run.wallSeconds;
    doc["user"] = userSection();
    doc["characters"] = charactersSection();
    doc["quest"] = questSection();
    doc["records"] = recordsSection();
    doc["items"] = itemsSection();
    doc["collection"] = collectionSection();
    doc["missions"] = missionsSection();
    doc["arena"] = arenaSection();
    doc["bot"] = botSection(run.bot);
    // Non-ASCII text stays UTF-8. With the replace handler a malformed byte becomes U+FFFD, where
    // the default one would throw and lose the whole report.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool RunReport::write(const std::string& destination, const std::string& json, std::string* error) {
    if (destination == "-") {
        // A closed or full pipe must not pass for a written report.
        const bool ok = std::fwrite(json.data(), 1, json.size(), stdout) == json.size() &&
                        std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
        if (!ok) *error = std::string("cannot write the report to standard output: ") + std::strerror(errno);
        return ok;
    }
    FILE* file = std::fopen(destination.c_str(), "wb");
    if (!file) {
        *error = "cannot write report " + destination + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(json.data(), 1, json.size(), file) == json.size() && std::fputc('\n', file) != EOF;
    // fclose stands first so that the file is closed even after a failed write. Buffered bytes may
    // reach the disk only here, so a full disk can show up as a failed close.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) *error = "cannot write report " + destination + ": " + std::strerror(errno);
    return ok;
}
