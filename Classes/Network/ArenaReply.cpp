/*
 * Decodes arena replies and moves their contents into the game's state: the account into the user
 * record, the battle information into the points record and ArinaManager. The bool results let
 * ArenaVisit use these functions as the test that decides whether a step succeeded.
 */
#include "Network/ArenaReply.h"

#include <climits>
#include <utility>

#include "Common/GameAssert.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Network/ArinaManager.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"

namespace {

// The uuid of a player who has not registered yet.
constexpr const char* kUnregisteredUuid = "0";

}  // namespace

bool ArenaReply::storeRegisterResponse(const std::string& body) {
    RegisterResponse response;
    if (!MsgpackUtility::unpack(body, &response)) return false;
    if (response.uuid.empty() || response.uuid == kUnregisteredUuid || response.password.empty() ||
        response.dbid <= 0) {
        return false;
    }
    return IDataTableUserManager::getInstance()->updateRegisterInfo(response.uuid, response.password,
                                                                    response.dbid);
}

bool ArenaReply::storeBattleInfo(const std::string& body) {
    BattleInfoResponse2 info;
    if (!MsgpackUtility::unpack(body, &info)) return false;

    IDataTableRecordManager* records = IDataTableRecordManager::getInstance();
    const auto type = MDataTableMissionManager::MISSION_TYPE_ARENA_POINT;
    // The received points are unsigned and are capped at INT_MAX. The subtraction is done in long
    // long, and updateRecord() takes the change rather than the total: 120 held and 150 received
    // gives 30, 150 held and 120 received gives -30.
    const long long target = info.player.point > static_cast<unsigned>(INT_MAX) ? INT_MAX : info.player.point;
    const long long difference = target - records->getRecordCount(type);
    if (difference != 0 && !records->updateRecord(static_cast<int>(difference), type)) {
        GAME_ASSERT_REPORT();
        return false;
    }
    // Comes last because `info` is moved away here, and a failed record update must leave the
    // previously held reply in place.
    ArinaManager::getInstance()->setBattleInfo(std::move(info));
    return true;
}
