/*
 * Builds the body of each arena call and passes it to send(), the one place that picks the server,
 * adds the account and hands the request to Network. The make...Request() functions collect those
 * bodies from the local tables, the settings and ArinaManager at the moment of the call. Failures
 * found before anything is sent go through failLater(), while later outcomes reach the callables
 * through Network.
 */
#include "Network/NGameNetwork.h"

#include <utility>

#include "Common/GameAssert.h"
#include "Common/SettingsKeys.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataServerManager.h"
#include "Network/ArinaManager.h"
#include "Network/Network.h"
#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "Network/Protocol/ProtocolKeys.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefault.h"

namespace {

// A function-local static, so it is constructed on first use whatever the order in which other
// statics are initialised. Empty means that no override is set.
std::string& baseUrlOverride() {
    static std::string url;
    return url;
}

// Failures are always reported from the main-thread queue, never from inside the call, so a
// caller sees the same order of events whatever went wrong.
void failLater(const NGameNetwork::FailureCallback& onFailure, const std::string& reason) {
    Network::getInstance()->errorMessage(reason);
    if (!onFailure) return;
    // Captures a copy, because the referenced callable belongs to the caller and may be gone when
    // the queue runs. The reason is logged even when there is no callable.
    engine::MainThreadQueue::post([onFailure] { onFailure(); });
}

}  // namespace

void NGameNetwork::setBaseUrlOverride(const std::string& url) {
    // send() puts its own slash between base and path, so "base//" is cut to "base" to avoid
    // "base///register". A string of slashes alone ends up empty and so removes the override.
    std::string trimmed = url;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    baseUrlOverride() = trimmed;
}

const std::string& NGameNetwork::getBaseUrlOverride() {
    return baseUrlOverride();
}

// Asked again for each request, so a changed override takes effect from the next call. `url` is
// left untouched when the result is false.
bool NGameNetwork::chooseBaseUrl(std::string* url) {
    if (!baseUrlOverride().empty()) {
        *url = baseUrlOverride();
        return true;
    }
    const MData::Server* server =
        MDataServerManager::getInstance()->getServer(MDataServerManager::SERVER_TYPE_GAME);
    if (!server) return false;
    *url = server->url;
    return true;
}

void NGameNetwork::send(const std::string& path, const std::string& body, SuccessCallback onSuccess,
                        FailureCallback onFailure, bool withAccount) {
    std::string base;
    if (!chooseBaseUrl(&base)) {
        failLater(onFailure, "no game server address");
        return;
    }

    // Without `withAccount` the account fields keep the defaults of RequestEnvelope.
    RequestEnvelope envelope;
    if (withAccount) {
        const IData::UserTable* user = IDataTableUserManager::getInstance()->getUser();
        // Without the user row a registration could not be kept: do not ask for one.
        if (!user) {
            GAME_ASSERT_REPORT();
            failLater(onFailure, "no user record");
            return;
        }
        // Read from the user row on each call, so the request that follows a registration already
        // carries the new account.
        envelope.uuid = user->uuid;
        envelope.password = user->password;
        envelope.dbid = user->dbid;
    }
    envelope.body = body;

    Network::Request request;
    request.url = base + "/" + path;
    request.type = Network::TYPE_POST;
    request.onSuccess = std::move(onSuccess);
    request.onFailure = std::move(onFailure);
    // Travels with the request, since Network unscrambles the reply with it. The outgoing envelope
    // is encoded with a separate key.
    request.responseKey = ProtocolKeys::responseKey();
    Network::getInstance()->connect(request, ArenaEnvelope::encode(envelope, ProtocolKeys::requestKey()));
}

void NGameNetwork::registerUser(SuccessCallback onSuccess, FailureCallback onFailure) {
    // The account is asked for here too: it makes send() refuse when there is no user row to keep
    // the new account in.
    send("register", MsgpackUtility::pack(RegisterRequest{}), std::move(onSuccess), std::move(onFailure),
         true);
}

void NGameNetwork::getBattleInfo(SuccessCallback onSuccess, FailureCallback onFailure) {
    // The body is empty, but the envelope still goes out and tells the server whose information is
    // wanted.
    send("get/battleinfo2", std::string(), std::move(onSuccess), std::move(onFailure), true);
}

bool NGameNetwork::changeName(const std::string& name, SuccessCallback onSuccess, FailureCallback onFailure) {
    // size() counts bytes, not characters: in UTF-8, 21 characters of three bytes take 63 and
    // pass, while 22 take 66 and are refused. The name is sent as plain bytes, without msgpack.
    if (name.size() > kMaxNameBytes) return false;
    send("change/name", name, std::move(onSuccess), std::move(onFailure), true);
    return true;
}

void NGameNetwork::changeItem(SuccessCallback onSuccess, FailureCallback onFailure) {
    send("change/item", MsgpackUtility::pack(makeItemRequest()), std::move(onSuccess), std::move(onFailure),
         true);
}

void NGameNetwork::changeCharacter(SuccessCallback onSuccess, FailureCallback onFailure) {
    send("change/character", MsgpackUtility::pack(makeCharacterRequest()), std::move(onSuccess),
         std::move(onFailure), true);
}

void NGameNetwork::sendBattleResult(SuccessCallback onSuccess, FailureCallback onFailure) {
    send("send/battleresult", MsgpackUtility::pack(makeBattleResultRequest()), std::move(onSuccess),
         std::move(onFailure), true);
}

// Sends the whole item list rather than changes; no row is filtered out here.
ChangeItemRequest NGameNetwork::makeItemRequest() {
    ChangeItemRequest request;
    for (const IDataTableItemManager::Item& item : IDataTableItemManager::getInstance()->getItemVector()) {
        ItemInfo info;
        info.itemId = item.m_item_id;
        info.count = item.count;
        request.items.push_back(info);
    }
    return request;
}

ChangeCharacterRequest NGameNetwork::makeCharacterRequest() {
    static const char* const kSlotKeys[] = {SettingsKeys::kArenaSlot1, SettingsKeys::kArenaSlot2,
                                            SettingsKeys::kArenaSlot3};
    ChangeCharacterRequest request;
    const engine::UserDefault* settings = engine::UserDefault::getInstance();
    const IDataTableCharacterManager* characters = IDataTableCharacterManager::getInstance();
    for (int slot = 1; slot <= 3; ++slot) {
        // Slots count from 1 in the request and from 0 in the key array. The default applies when
        // the slot has no saved value, and a negative id means that the slot is skipped.
        const int iid = settings->getIntegerForKey(kSlotKeys[slot - 1], SettingsKeys::kArenaSlotSentDefault);
        if (iid < 0) continue;
        const IDataTableCharacterManager::Character* character = characters->getCharacterByIId(iid);
        // A member sold since it was chosen: the rest of the party still goes to the server.
        if (!character) {
            GAME_ASSERT_REPORT();
            continue;
        }
        CharacterInfo info;
        info.characterId = iid;
        info.masterCharacterId = character->m_character_id;
        // The slot number is sent explicitly, so gaps survive: ids 12, -1 and 40 give two entries,
        // with slots 1 and 3.
        info.slot = slot;
        info.level = character->level;
        // Declared inside the loop so that each member starts with an empty list and cannot
        // inherit the skills of the one before.
        std::vector<IDataTableCharacterManager::Skill> skills;
        characters->selectCharacterSkill(iid, skills);
        for (const IDataTableCharacterManager::Skill& skill : skills) {
            CharacterSkill entry;
            entry.skillId = skill.m_skill_id;
            entry.level = skill.level;
            info.skills.push_back(entry);
        }
        request.characters.push_back(std::move(info));
    }
    return request;
}

// Takes the opponent from the battle information held now, so it has to be built before a newer
// reply replaces that, and after setWon() recorded the outcome.
BattleResultRequest NGameNetwork::makeBattleResultRequest() {
    const ArinaManager* arena = ArinaManager::getInstance();
    BattleResultRequest request;
    request.opponent = arena->getOpponent();
    request.won = arena->isWon();
    return request;
}
