#pragma once

#include "server/ArenaStorage.h"
#include "server/RankingBoard.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// ArenaStorage on one SQLite file in WAL mode: a pool of connections so that readers run in
// parallel, and one in-process writer at a time so that writers queue on a mutex instead of
// sleeping in SQLite's busy handler. The ranking order is mirrored in memory (RankingBoard),
// so this process must be the file's only writer. Offers are written behind: they live in
// memory at once and reach the file in one transaction every kOfferFlushMs, so that the one
// write of every arena information request does not queue on the single writer.
class SqliteArenaStorage : public ArenaStorage {
public:
    // Opens (creating when missing) the database and its schema; nullptr with *error set when
    // the file cannot be used.
    static std::unique_ptr<SqliteArenaStorage> open(const std::string& path, int connections,
                                                    std::string* error);
    ~SqliteArenaStorage() override;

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
    class ReadTransaction;

    SqliteArenaStorage();
    bool loadBoard();
    bool loadOffers();
    void flushOffers();
    void checkpoint();
    void flushLoop();
    // Rows of the given board entries, ranks from the board.
    Status loadRanking(const std::vector<RankingBoard::Entry>& entries, std::vector<RankingUserInfo>* out);
    // True when the player stands within the places whose changes advance the version.
    bool onTop(uint32_t id) const;
    // Under the writer lock, after a commit and its board changes: advances the version when
    // the write touched a player that was or is now onTop.
    void topChanged(bool touched);
    Connection* acquire();
    void release(Connection* connection);
    // Under the writer lock: one-row update of ?2 (and ?3 when extra is given) for the account ?1.
    Status updateOne(Connection& connection, const char* sql, uint32_t id, const std::string& value,
                     bool valueIsText, const int64_t* extra);

    std::vector<std::unique_ptr<Connection>> connections_;
    std::vector<Connection*> idle_;
    std::mutex poolMutex_;
    std::condition_variable poolReady_;
    std::mutex writeMutex_;

    std::mutex offersMutex_;
    std::unordered_map<uint32_t, Offer> offers_;
    std::unordered_map<uint32_t, Offer> dirtyOffers_;  // token 0: cleared
    std::condition_variable flushWake_;
    bool stopping_ = false;
    std::thread flusher_;

    RankingBoard board_;
    // Changes further down the ranking leave the version alone: only the top list is kept.
    std::atomic<std::size_t> watchedPlaces_{0};  // the largest limit asked for
    std::atomic<uint64_t> version_{1};           // 0 means unknown
};
