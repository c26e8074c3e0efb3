// libFuzzer harness: the server's request parsing — the scrambled envelope, then its body as
// every request record and through the validators — must never crash, and an accepted
// envelope must encode and decode back to itself.

#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "server/RequestValidator.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
constexpr int kFuzzKey = 0x5C;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    RequestEnvelope envelope;
    if (!ArenaEnvelope::decode(input, kFuzzKey, &envelope)) return 0;

    RequestEnvelope again;
    if (!ArenaEnvelope::decode(ArenaEnvelope::encode(envelope, kFuzzKey), kFuzzKey, &again)) std::abort();
    if (again.uuid != envelope.uuid || again.password != envelope.password || again.dbid != envelope.dbid ||
        again.body != envelope.body) {
        std::abort();
    }

    RequestValidator::isValidName(envelope.body);
    RegisterRequest registerRequest;
    MsgpackUtility::unpack(envelope.body, &registerRequest);
    ChangeItemRequest items;
    if (MsgpackUtility::unpack(envelope.body, &items)) RequestValidator::isValidItems(items.items);
    ChangeCharacterRequest party;
    if (MsgpackUtility::unpack(envelope.body, &party)) RequestValidator::isValidParty(party.characters);
    BattleResultRequest result;
    MsgpackUtility::unpack(envelope.body, &result);
    return 0;
}
