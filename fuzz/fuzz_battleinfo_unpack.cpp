// libFuzzer harness: MsgpackUtility::unpack of the arena information reply must never crash,
// and whatever it accepts must survive a pack/unpack round trip unchanged.

#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BattleInfoResponse2 decoded;
    if (!MsgpackUtility::unpack(reinterpret_cast<const char*>(data), size, &decoded)) return 0;
    std::string packed = MsgpackUtility::pack(decoded);
    BattleInfoResponse2 again;
    if (!MsgpackUtility::unpack(packed, &again)) std::abort();
    if (MsgpackUtility::pack(again) != packed) std::abort();
    return 0;
}
