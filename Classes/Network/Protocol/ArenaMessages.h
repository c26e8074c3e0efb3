#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Records exchanged with the arena server. On the wire each one is a msgpack array of its
// members in declaration order (see ArenaMessagesMsgpack.h); no field names travel.

struct CharacterSkill {
    int32_t skillId = 0;
    int32_t level = 0;
};

struct CharacterInfo {
    int32_t characterId = 0;
    int32_t masterCharacterId = 0;
    int32_t slot = 0;
    int32_t level = 0;
    std::vector<CharacterSkill> skills;
};

struct ItemInfo {
    int32_t itemId = 0;
    int32_t count = 0;
};

struct UserInfo {
    uint32_t userId = 0;
    std::string name;
    uint32_t point = 0;
    int32_t rank = 0;  // negative: not ranked
    uint32_t win = 0;
    uint32_t lose = 0;
    uint32_t spare1 = 0;  // opaque to the client, echoed back in the battle result
    uint32_t spare2 = 0;
};

struct RankingUserInfo {
    UserInfo user;
    std::vector<CharacterInfo> characters;
};

// Body of "register": the array [1].
struct RegisterRequest {
    int32_t value = 1;
};

struct RegisterResponse {
    std::string uuid;
    std::string password;
    int32_t dbid = 0;
};

// Element 1 of the reply nests the opponent as [UserInfo, [CharacterInfo...], [ItemInfo...]].
struct BattleInfoResponse2 {
    UserInfo player;
    UserInfo opponent;
    std::vector<CharacterInfo> opponentCharacters;
    std::vector<ItemInfo> opponentItems;
    std::vector<RankingUserInfo> rankingTop100;
    std::vector<RankingUserInfo> rankingNear;
};

struct ChangeCharacterRequest {
    std::vector<CharacterInfo> characters;
};

struct ChangeItemRequest {
    std::vector<ItemInfo> items;
};

struct BattleResultRequest {
    UserInfo opponent;  // exactly as received in the last BattleInfoResponse2
    bool won = false;
};

// What every arena call posts: the stored account and the call's own body, which travels as a
// msgpack str holding the body's bytes.
struct RequestEnvelope {
    std::string uuid;
    std::string password;
    int32_t dbid = 0;
    std::string body;
};
