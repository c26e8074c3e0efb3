#pragma once

#include <string>

// What the game keeps of the arena replies. Each function decodes the whole reply first and
// changes nothing unless it decoded and every write succeeded.
class ArenaReply {
public:
    // "register": stores uuid, password and dbid in the user record. A reply that lacks any of
    // the three is refused: an account without them could never be used again.
    static bool storeRegisterResponse(const std::string& body);

    // "get/battleinfo2": brings the arena-points counter to the received points, then replaces
    // the reply held by ArinaManager. Missing trailing parts stay empty.
    static bool storeBattleInfo(const std::string& body);
};
