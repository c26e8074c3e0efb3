// The PostgreSQL storage on a real throwaway cluster: the same answers as the embedded one,
// and two server processes sharing one database.

#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "Network/Protocol/ProtocolKeys.h"
#include "server/EloRating.h"
#include "server/PostgresArenaStorage.h"
#include "server/ServerLog.h"
#include "server/SqliteArenaStorage.h"
#include "server/support/PostgresCluster.h"
#include "server/support/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

void rate(uint32_t playerPoint, uint32_t opponentPoint, bool won, uint32_t* newPlayer, uint32_t* newOpponent) {
    EloRating::Outcome outcome = EloRating::settle(playerPoint, opponentPoint, won);
    *newPlayer = outcome.playerPoint;
    *newOpponent = outcome.opponentPoint;
}

std::vector<CharacterInfo> party(int base) {
    return {{base + 1, 5, 1, 20, {{101, 2}}}, {base + 2, 6, 2, 21, {}}, {base + 3, 7, 3, 22, {}}};
}

// Everything a player can be shown, as text, so that two storages can be compared whole.
std::string describe(ArenaStorage& storage, const std::vector<uint32_t>& ids) {
    std::ostringstream out;
    std::vector<RankingUserInfo> ranking;
    EXPECT_EQ(storage.topRanking(4, &ranking), ArenaStorage::Status::Ok);
    out << "top:";
    for (const RankingUserInfo& entry : ranking) out << ' ' << entry.user.userId << '#' << entry.user.rank;
    for (uint32_t id : ids) {
        ArenaStorage::Player player;
        EXPECT_EQ(storage.loadPlayer(id, &player), ArenaStorage::Status::Ok);
        int32_t rank = 0;
        EXPECT_EQ(storage.rankOf(player, &rank), ArenaStorage::Status::Ok);
        out << "\n" << id << " '" << player.name << "' " << player.point << ' ' << player.win << '/' << player.lose
            << " rank " << rank << " party " << player.party.size() << " items " << player.items.size() << " near:";
        EXPECT_EQ(storage.rankingAround(player, 2, &ranking), ArenaStorage::Status::Ok);
        for (const RankingUserInfo& entry : ranking)
            out << ' ' << entry.user.userId << '#' << entry.user.rank << '(' << entry.characters.size() << ')';
        std::vector<ArenaStorage::Player> candidates;
        EXPECT_EQ(storage.opponentCandidates(player, 2, &candidates), ArenaStorage::Status::Ok);
        std::vector<uint32_t> points;
        for (const ArenaStorage::Player& candidate : candidates) points.push_back(candidate.point);
        std::sort(points.begin(), points.end());
        out << " candidates:";
        for (uint32_t point : points) out << ' ' << point;
    }
    return out.str();
}

// One script of writes, its refusals checked on the way.
std::vector<uint32_t> play(ArenaStorage& storage) {
    using Status = ArenaStorage::Status;
    std::vector<uint32_t> ids;
    for (int i = 0; i < 7; ++i) {
        uint32_t id = 0;
        EXPECT_EQ(storage.createAccount("uuid-" + std::to_string(i), "hash", 1000, &id), Status::Ok);
        ids.push_back(id);
        if (i < 6) {
            EXPECT_EQ(storage.updateParty(id, party(i * 10)), Status::Ok);
        }
        EXPECT_EQ(storage.updateName(id, "player " + std::to_string(i)), Status::Ok);
    }
    EXPECT_EQ(storage.updateItems(ids[1], {{1, 3}, {2, 1}}), Status::Ok);
    EXPECT_EQ(storage.updateParty(ids[5], {party(50)[0]}), Status::Ok) << "a short party leaves the ranking";
    EXPECT_EQ(storage.updateName(999999, "nobody"), Status::NotFound);

    const uint64_t version = storage.topRankingVersion(100);
    EXPECT_NE(version, 0u);
    // (player, opponent, won): wins and losses that leave ties behind.
    const int matches[][3] = {{0, 1, 1}, {2, 3, 0}, {0, 2, 1}, {4, 3, 1}, {6, 0, 0}};
    uint32_t token = 100;
    for (const auto& match : matches) {
        const uint32_t player = ids[static_cast<std::size_t>(match[0])];
        const uint32_t opponent = ids[static_cast<std::size_t>(match[1])];
        ++token;
        EXPECT_EQ(storage.saveOffer(player, {opponent, token, 0, 0}), Status::Ok);
        EXPECT_EQ(storage.settleMatch(player, opponent, token + 1, match[2] != 0, 0, rate), Status::Conflict);
        EXPECT_EQ(storage.settleMatch(player, opponent, token, match[2] != 0, 60000, rate), Status::TooSoon);
        EXPECT_EQ(storage.settleMatch(player, opponent, token, match[2] != 0, 0, rate), Status::Ok);
        EXPECT_EQ(storage.settleMatch(player, opponent, token, match[2] != 0, 0, rate), Status::Conflict);
    }
    // A built-in rival moves only the player.
    EXPECT_EQ(storage.saveOffer(ids[5], {0, 77, 1200, 0}), Status::Ok);
    EXPECT_EQ(storage.settleMatch(ids[5], 0, 77, true, 0, rate), Status::Ok);
    EXPECT_NE(storage.topRankingVersion(100), version);
    return ids;
}

class PostgresStorageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cluster_ = new PostgresCluster(); }
    static void TearDownTestSuite() {
        delete cluster_;
        cluster_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(cluster_->started()) << cluster_->error();
        address_ = cluster_->createDatabase();
        ASSERT_FALSE(address_.empty());
    }

    static PostgresCluster* cluster_;
    std::string address_;
};

PostgresCluster* PostgresStorageTest::cluster_ = nullptr;

TEST_F(PostgresStorageTest, AnswersAsTheEmbeddedStorageDoes) {
    char pattern[] = "/tmp/marblewisp-pg-compare-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::string error;
    auto embedded = SqliteArenaStorage::open(dir + "/arena.db", 2, &error);
    ASSERT_TRUE(embedded) << error;
    auto shared = PostgresArenaStorage::open(address_, 2, &error);
    ASSERT_TRUE(shared) << error;

    const std::vector<uint32_t> embeddedIds = play(*embedded);
    const std::vector<uint32_t> sharedIds = play(*shared);
    ASSERT_EQ(embeddedIds, sharedIds) << "ids count up from 1 in both";
    const std::string expected = describe(*embedded, embeddedIds);
    EXPECT_EQ(describe(*shared, sharedIds), expected);
    EXPECT_NE(expected.find("top: 1#1"), std::string::npos) << expected;
    embedded.reset();
    std::system(("rm -rf '" + dir + "'").c_str());

    // A second storage on the same database sees the same players, and opening it again
    // leaves the schema and the data as they are.
    auto again = PostgresArenaStorage::open(address_, 1, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(describe(*again, sharedIds), expected);
}

TEST_F(PostgresStorageTest, AnUnreachableDatabaseIsRefusedWithoutShowingThePassword) {
    ServerLog::setQuiet(true);
    std::string error;
    EXPECT_FALSE(PostgresArenaStorage::open("postgresql://arena:s3cret@/postgres?host=/nonexistent&port=1", 1, &error));
    ServerLog::setQuiet(false);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    EXPECT_EQ(PostgresArenaStorage::redacted("postgresql://arena:s3cret@db.example/arena"),
              "postgresql://db.example/arena");
    EXPECT_TRUE(PostgresArenaStorage::isAddress("postgres://db/arena"));
    EXPECT_FALSE(PostgresArenaStorage::isAddress("arena.db"));
}

// Two marblewisp-server processes on one database, as behind a load balancer.
TEST_F(PostgresStorageTest, TwoServerProcessesServeTheSamePlayersConsistently) {
#ifndef MARBLEWISP_SERVER_EXE
    GTEST_SKIP() << "built without the server executable";
#else
    const std::vector<std::string> options = {"--db", address_, "--threads", "8",
                                              "--min-match-seconds", "0"};
    ServerProcess first(MARBLEWISP_SERVER_EXE, options);
    ServerProcess second(MARBLEWISP_SERVER_EXE, options);
    ASSERT_GT(first.port(), 0) << first.output();
    ASSERT_GT(second.port(), 0) << second.output();
    const int ports[] = {first.port(), second.port()};
    const int requestKey = ProtocolKeys::requestKey();
    const int responseKey = ProtocolKeys::responseKey();

    struct Player {
        RequestEnvelope account;
    };
    auto post = [&](int server, const RequestEnvelope& account, const std::string& path, const std::string& body,
                    std::string* reply) {
        httplib::Client client("127.0.0.1", ports[server]);
        RequestEnvelope envelope = account;
        envelope.body = body;
        auto result = client.Post(("/" + path).c_str(), ArenaEnvelope::encode(envelope, requestKey),
                                  "application/octet-stream");
        if (!result) return -1;
        if (reply) *reply = ArenaEnvelope::scramble(result->body, responseKey);
        return result->status;
    };
    auto battleInfo = [&](int server, const RequestEnvelope& account, BattleInfoResponse2* info) {
        std::string reply;
        const int status = post(server, account, "get/battleinfo2", "", &reply);
        return status == 200 && MsgpackUtility::unpack(reply, info);
    };

    // Four players, two registered through each server; ids are allocated by the database.
    std::vector<RequestEnvelope> players;
    for (int i = 0; i < 4; ++i) {
        std::string reply;
        ASSERT_EQ(post(i % 2, {"0", "", 0, ""}, "register", MsgpackUtility::pack(RegisterRequest()), &reply), 200);
        RegisterResponse registered;
        ASSERT_TRUE(MsgpackUtility::unpack(reply, &registered));
        players.push_back({registered.uuid, registered.password, registered.dbid, ""});
        ChangeCharacterRequest members{party(i * 10)};
        ASSERT_EQ(post((i + 1) % 2, players.back(), "change/character", MsgpackUtility::pack(members), nullptr), 200);
    }
    std::vector<int32_t> ids;
    for (const RequestEnvelope& player : players) ids.push_back(player.dbid);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4}));

    // Offered by one, settled through the other, and only once.
    BattleInfoResponse2 offer;
    ASSERT_TRUE(battleInfo(0, players[0], &offer));
    ASSERT_NE(offer.opponent.userId, 0u);
    const std::string result = MsgpackUtility::pack(BattleResultRequest{offer.opponent, true});
    EXPECT_EQ(post(1, players[0], "send/battleresult", result, nullptr), 200);
    EXPECT_EQ(post(0, players[0], "send/battleresult", result, nullptr), 409);
    BattleInfoResponse2 seen;
    ASSERT_TRUE(battleInfo(0, players[0], &seen));
    EXPECT_EQ(seen.player.win, 1u);
    EXPECT_EQ(seen.player.point, 1016u);
    ASSERT_FALSE(seen.rankingTop100.empty());
    EXPECT_EQ(seen.rankingTop100[0].user.userId, static_cast<uint32_t>(players[0].dbid))
        << "the other server's ranking shows the settled match at once";

    // Everyone plays at once, each offer taken from one server and settled through the other.
    constexpr int kRounds = 3;
    std::atomic<int> settled{1};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < players.size(); ++i) {
        threads.emplace_back([&, i] {
            for (int round = 0; round < kRounds; ++round) {
                BattleInfoResponse2 info;
                const int server = static_cast<int>(i + round) % 2;
                if (!battleInfo(server, players[i], &info)) continue;
                const std::string body = MsgpackUtility::pack(BattleResultRequest{info.opponent, (i + round) % 2 == 0});
                if (post(1 - server, players[i], "send/battleresult", body, nullptr) == 200) ++settled;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(settled.load(), 1 + static_cast<int>(players.size()) * kRounds);

    // No update was lost: every match moved points between two players and counted once each way.
    BattleInfoResponse2 view;
    ASSERT_TRUE(battleInfo(1, players[3], &view));
    uint32_t wins = 0, losses = 0, points = 0;
    for (const RankingUserInfo& entry : view.rankingTop100) {
        wins += entry.user.win;
        losses += entry.user.lose;
        points += entry.user.point;
    }
    EXPECT_EQ(view.rankingTop100.size(), players.size());
    EXPECT_EQ(wins, static_cast<uint32_t>(settled.load()));
    EXPECT_EQ(losses, wins);
    EXPECT_EQ(points, 4000u);
    // Ranks counted from the players per point value agree with the points after the
    // concurrent matches.
    auto rankByPoints = [&view](uint32_t point) {
        int32_t above = 0;
        for (const RankingUserInfo& entry : view.rankingTop100) above += entry.user.point > point ? 1 : 0;
        return 1 + above;
    };
    EXPECT_EQ(view.player.rank, rankByPoints(view.player.point));
    EXPECT_EQ(view.opponent.rank, rankByPoints(view.opponent.point));
    for (const RankingUserInfo& entry : view.rankingNear)
        EXPECT_EQ(entry.user.rank, rankByPoints(entry.user.point)) << entry.user.userId;
#endif
}

}  // namespace
