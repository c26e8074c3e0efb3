#pragma once

#include "Network/Protocol/ArenaMessages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Everything the arena keeps, behind one interface so that a database server can replace the
// embedded one once the player base outgrows a single machine. Implementations are safe to
// call from many threads at once.
class ArenaStorage {
public:
    enum class Status { Ok, NotFound, Conflict, TooSoon, Failed };

    struct Account {
        uint32_t id = 0;
        std::string uuid;
        std::string passwordHash;
    };

    // A player's arena record. `ranked` players (a full stored party) appear in the rankings
    // and can be offered as opponents.
    struct Player {
        uint32_t id = 0;
        std::string name;
        uint32_t point = 0;
        uint32_t win = 0;
        uint32_t lose = 0;
        bool ranked = false;
        std::vector<CharacterInfo> party;
        std::vector<ItemInfo> items;
    };

    // The opponent last offered to a player. opponentId 0 is a built-in rival, whose points
    // are those recorded with the offer. The storage stamps the time of saveOffer.
    struct Offer {
        uint32_t opponentId = 0;
        uint32_t token = 0;
        uint32_t opponentPoint = 0;
        int64_t offeredAtMs = 0;  // Unix time
    };

    // New points of (player, opponent) from their current points and the outcome.
    using RatingRule = std::function<void(uint32_t playerPoint, uint32_t opponentPoint, bool playerWon,
                                          uint32_t* newPlayerPoint, uint32_t* newOpponentPoint)>;

    static constexpr std::size_t kPartySize = 3;

    virtual ~ArenaStorage() = default;

    virtual Status createAccount(const std::string& uuid, const std::string& passwordHash,
                                 uint32_t startPoint, uint32_t* id) = 0;
    virtual Status findAccount(uint32_t id, Account* account) = 0;
    virtual Status loadPlayer(uint32_t id, Player* player) = 0;

    virtual Status updateName(uint32_t id, const std::string& name) = 0;
    virtual Status updateItems(uint32_t id, const std::vector<ItemInfo>& items) = 0;
    // A party of kPartySize members makes the player ranked; a smaller one takes them out.
    virtual Status updateParty(uint32_t id, const std::vector<CharacterInfo>& party) = 0;

    // 1 + the number of ranked players with more points; -1 when the player is not ranked.
    virtual Status rankOf(const Player& player, int32_t* rank) = 0;
    // Ranked players by points (highest first, ties by id), with ranks and parties.
    virtual Status topRanking(std::size_t limit, std::vector<RankingUserInfo>* out) = 0;
    // Changes after every write that may change the first `limit` places of the ranking
    // (their players, names, parties, points, records or ranks), so that callers can keep
    // that list until then; 0 when it cannot be told. Never goes back.
    virtual uint64_t topRankingVersion(std::size_t limit) = 0;
    // Up to eachSide ranked players before and after the player in ranking order, with the
    // player in between when ranked.
    virtual Status rankingAround(const Player& player, std::size_t eachSide,
                                 std::vector<RankingUserInfo>* out) = 0;
    // Ranked players other than the player, up to eachSide at or above its points and up to
    // eachSide below them.
    virtual Status opponentCandidates(const Player& player, std::size_t eachSide,
                                      std::vector<Player>* out) = 0;

    virtual Status saveOffer(uint32_t playerId, const Offer& offer) = 0;
    // Atomically: checks that (opponentId, token) is the player's pending offer (else
    // Conflict) and that it was made at least minAgeMs ago (else TooSoon, keeping it), applies
    // the rule to both players' points, counts the win and the loss, and clears the offer so
    // that a result is counted once.
    virtual Status settleMatch(uint32_t playerId, uint32_t opponentId, uint32_t token, bool playerWon,
                               int64_t minAgeMs, const RatingRule& rule) = 0;
};
