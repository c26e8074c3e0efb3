#include "Network/Protocol/MsgpackUtility.h"

#include "Network/Protocol/ArenaMessagesMsgpack.h"

#include <exception>

namespace {

// No container in a valid document can claim more elements than there are bytes left, so
// a hostile length prefix is refused before msgpack sizes an allocation by it. The depth
// bound keeps nesting far from the stack's reach; our records nest five levels deep.
msgpack::unpack_limit limitFor(std::size_t length) {
    constexpr std::size_t kMaxDepth = 32;
    return msgpack::unpack_limit(length, length, length, length, length, kMaxDepth);
}

}  // namespace

template <class T>
std::string MsgpackUtility::pack(const T& record) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, record);
    return std::string(buffer.data(), buffer.size());
}

template <class T>
bool MsgpackUtility::unpack(const char* data, std::size_t length, T* record) {
    if (!record || (!data && length > 0)) return false;
    try {
        std::size_t offset = 0;
        msgpack::object_handle handle =
            msgpack::unpack(data, length, offset, nullptr, nullptr, limitFor(length));
        if (offset != length) return false;  // one document, nothing after it
        T decoded = *record;
        handle.get().convert(decoded);
        *record = std::move(decoded);
        return true;
    } catch (const std::exception&) {
        // type_error, insufficient_bytes, parse and size errors, bad_alloc
        return false;
    } catch (...) {
        return false;
    }
}

#define MARBLEWISP_MSGPACK_RECORD(T)                        \
    template std::string MsgpackUtility::pack<T>(const T&); \
    template bool MsgpackUtility::unpack<T>(const char*, std::size_t, T*);

MARBLEWISP_MSGPACK_RECORD(CharacterSkill)
MARBLEWISP_MSGPACK_RECORD(CharacterInfo)
MARBLEWISP_MSGPACK_RECORD(ItemInfo)
MARBLEWISP_MSGPACK_RECORD(UserInfo)
MARBLEWISP_MSGPACK_RECORD(RankingUserInfo)
MARBLEWISP_MSGPACK_RECORD(RegisterRequest)
MARBLEWISP_MSGPACK_RECORD(RegisterResponse)
MARBLEWISP_MSGPACK_RECORD(BattleInfoResponse2)
MARBLEWISP_MSGPACK_RECORD(ChangeCharacterRequest)
MARBLEWISP_MSGPACK_RECORD(ChangeItemRequest)
MARBLEWISP_MSGPACK_RECORD(BattleResultRequest)
MARBLEWISP_MSGPACK_RECORD(RequestEnvelope)
MARBLEWISP_MSGPACK_RECORD(std::vector<CharacterInfo>)
MARBLEWISP_MSGPACK_RECORD(std::vector<ItemInfo>)
MARBLEWISP_MSGPACK_RECORD(std::vector<RankingUserInfo>)

#undef MARBLEWISP_MSGPACK_RECORD
