#pragma once

#include "server/ArenaStorage.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// ArenaStorage on a PostgreSQL database, shared by any number of server processes: ids come
// from an identity column, ranks and windows are queries over a partial index, offers are
// rows written through, a match settles in one transaction that locks both players (in id
// order, so that two settlements never deadlock), and the ranking version is a sequence
// advanced after each committed change. Offers and profile changes commit without waiting
// for the disk; accounts and settled matches wait.
class PostgresArenaStorage : public ArenaStorage {
public:
    // True for the addresses this storage takes (postgresql://…, postgres://…).
    static bool isAddress(const std::string& text);
    // The address without its user and password, for logs.
    static std::string redacted(const std::string& address);

    // Connects `connections` times and creates the schema when missing; nullptr with *error.
    static std::unique_ptr<PostgresArenaStorage> open(const std::string& address, int connections,
                                                      std::string* error);
    ~PostgresArenaStorage() override;

    Status createAccount(const std::string& uuid, const std::string& passwordHash, uint32_t startPoint,
                         uint32_t* id) override;
    Status findAccount(uint32_t id, Account* account) override;
    Status loadPlayer(uint32_t id, Player* player) override;
    Status updateName(uint32_t id, const std::string& name) override;
    Status updateItems(uint32_t id, const std::vector<ItemInfo>& items) override;
    Status updateParty(uint32_t id, const std::vector<CharacterInfo>& party) override;
    Status rankOf(const Player& player, int32_t* rank) override;
    Status topRanking(std::size_t limit, std::vector<RankingUserInfo>* out) override;
    uint64_t topRankingVersion(std::size_t limit) override;
    Status rankingAround(const Player& player, std::size_t eachSide,
                         std::vector<RankingUserInfo>* out) override;
    Status opponentCandidates(const Player& player, std::size_t eachSide, std::vector<Player>* out) override;
    Status saveOffer(uint32_t playerId, const Offer& offer) override;
    Status settleMatch(uint32_t playerId, uint32_t opponentId, uint32_t token, bool playerWon,
                       int64_t minAgeMs, const RatingRule& rule) override;

private:
    struct Connection;
    class Lease;

    PostgresArenaStorage();
    Connection* acquire() const;
    void release(Connection* connection) const;
    // After a commit that changes what a ranking shows.
    void rankingChanged(Connection& connection);
    Status settleOnce(Connection& connection, uint32_t playerId, uint32_t opponentId, uint32_t token,
                      bool playerWon, int64_t minAgeMs, const RatingRule& rule, bool* retry);

    std::vector<std::unique_ptr<Connection>> connections_;
    mutable std::vector<Connection*> idle_;
    mutable std::mutex poolMutex_;
    mutable std::condition_variable poolReady_;
};
