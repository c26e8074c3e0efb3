/*
 * Drives the arena server end to end: most tests register players over HTTP, send scrambled
 * msgpack requests and check the status, the decoded reply and what later replies show. The
 * fixture stacks a storage, a service built over it, an HTTP server over that and a client, so
 * setup builds upward and teardown goes down in the reverse order. A match takes two calls:
 * get/battleinfo2 hands out an opponent with a token, and send/battleresult must return that
 * offer, which counts once. The last tests skip HTTP and work on the storage or service directly,
 * to watch opening errors, the cached top list and the size of the write-ahead log.
 */
#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "server/ArenaHttpServer.h"
#include "server/ArenaService.h"
#include "server/PasswordHasher.h"
#include "server/ServerLog.h"
#include "server/SqliteArenaStorage.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// testConfig() gives these keys to the service and the helpers use them for the client side, so
// both ends agree. Requests and replies use different keys, and a body has to be handled with the
// one for its direction.
constexpr int kRequestKey = 0x2D;
constexpr int kResponseKey = 0x93;

// The service as the tests run it: their keys, a cheap password hash, and no limits (which
// have tests of their own).
ArenaService::Config testConfig() {
    ArenaService::Config config;
    config.requestKey = kRequestKey;
    config.responseKey = kResponseKey;
    config.passwordIterations = PasswordHasher::kMinIterations;
    config.dropLimits();
    return config;
}

// What a client keeps after registering and puts into every envelope. The dbid is signed here
// while replies carry userId as uint32_t, hence the casts wherever the two are compared.
struct Account {
    std::string uuid;
    std::string password;
    int32_t dbid = 0;
};

// A real server on a free loopback port over a fresh database file.
class ArenaServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/marblewisp-server-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        dbPath_ = dir_ + "/arena.db";
        serve();
        ServerLog::setQuiet(true);
    }

    // Stops everything and serves the same database file again, as a restarted process would.
    void restart() {
        // Each object goes before the one it was built on, because the service holds the storage
        // by reference and the server the service. The accounts and offers then exist nowhere but
        // in the file that serve() opens again.
        client_.reset();
        server_->stop();
        server_.reset();
        service_.reset();
        storage_.reset();
        serve();
    }

    // Opens the database file and serves it on a free port, with a client pointed at it.
    void serve() {
        std::string error;
        storage_ = SqliteArenaStorage::open(dbPath_, 8, &error);
        ASSERT_TRUE(storage_) << error;
        service_ = std::make_unique<ArenaService>(*storage_, testConfig());
        ArenaHttpServer::Config http;
        // Port 0 lets the system pick a free port, so test runs side by side do not collide. The
        // real number is known only after bind(), which is why the client is made last, and it may
        // differ after a restart.
        http.port = 0;
        http.threads = 16;
        server_ = std::make_unique<ArenaHttpServer>(*service_, http);
        ASSERT_TRUE(server_->bind(&error)) << error;
        ASSERT_TRUE(server_->start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    }

    void TearDown() override {
        ServerLog::setQuiet(false);
        client_.reset();
        // googletest runs TearDown even when SetUp failed, so the server may never have been
        // created.
        if (server_) server_->stop();
        server_.reset();
        service_.reset();
        storage_.reset();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // Status of a POST of raw bytes, with the reply body unscrambled into *reply.
    int postRaw(const std::string& path, const std::string& body, std::string* reply = nullptr) {
        auto result = client_->Post(("/" + path).c_str(), body, "application/octet-stream");
        // -1 means that no HTTP reply arrived at all. It matches no status a test expects, and
        // *reply is left untouched.
        if (!result) return -1;
        if (reply) *reply = ArenaEnvelope::scramble(result->body, kResponseKey);
        return result->status;
    }

    int post(const std::string& path, const Account& account, const std::string& body,
             std::string* reply = nullptr) {
        // The credentials travel inside the envelope of each request, so there is no session: a
        // test acts as another player simply by passing another account.
        RequestEnvelope envelope{account.uuid, account.password, account.dbid, body};
        return postRaw(path, ArenaEnvelope::encode(envelope, kRequestKey), reply);
    }

    // Registers under the identity of a client that has no account yet, uuid "0" with an empty
    // password and dbid 0, and returns the one issued. It uses EXPECT because googletest's fatal
    // ASSERT macros work only in functions returning void; after a failure the caller goes on with
    // whatever was decoded.
    Account registerPlayer() {
        std::string reply;
        Account unregistered{"0", "", 0};
        EXPECT_EQ(post("register", unregistered, MsgpackUtility::pack(RegisterRequest()), &reply), 200);
        RegisterResponse response;
        EXPECT_TRUE(MsgpackUtility::unpack(reply, &response));
        return {response.uuid, response.password, response.dbid};
    }

    // This is more than a read: the server remembers the opponent it returns as an offer to this
    // player, and send/battleresult is refused without one.
    BattleInfoResponse2 battleInfo(const Account& account) {
        std::string reply;
        EXPECT_EQ(post("get/battleinfo2", account, "", &reply), 200);
        BattleInfoResponse2 info;
        EXPECT_TRUE(MsgpackUtility::unpack(reply, &info));
        return info;
    }

    // Builds three characters with ids base + 1 to base + 3 in slots 1 to 3, so party(20) ends
    // with character 23. Callers space their bases by ten to keep the ids of different players
    // apart, which lets a test tell whose party it got.
    static std::vector<CharacterInfo> party(int base) {
        return {{base + 1, 5, 1, 20, {{101, 2}}},
                {base + 2, 6, 2, 21, {}},
                {base + 3, 7, 3, 22, {{102, 1}, {103, 3}}}};
    }

    // Storing a full party is what brings a player into the rankings and makes it available as an
    // opponent. A failed ASSERT here leaves only this helper, not the calling test.
    void storeParty(const Account& account, const std::vector<CharacterInfo>& members) {
        ChangeCharacterRequest request;
        request.characters = members;
        ASSERT_EQ(post("change/character", account, MsgpackUtility::pack(request)), 200);
    }

    std::string dir_;
    std::string dbPath_;
    // Declared from the bottom layer up. Members are destroyed in reverse, so even without the
    // explicit resets the users would go before what they use.
    std::unique_ptr<SqliteArenaStorage> storage_;
    std::unique_ptr<ArenaService> service_;
    std::unique_ptr<ArenaHttpServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

// A file that cannot be opened gives an empty string, so the caller may name a -wal file that no
// longer exists.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(ArenaServerTest, RegisterIssuesFreshAccountsAndALonePlayerMeetsARival) {
    Account first = registerPlayer();
    Account second = registerPlayer();
    EXPECT_EQ(first.uuid.size(), 36u);
    EXPECT_GE(first.password.size(), 32u);
    EXPECT_GE(first.dbid, 1);
    EXPECT_EQ(second.dbid, first.dbid + 1);
    EXPECT_NE(first.uuid, second.uuid);
    EXPECT_NE(first.password, second.password);

    BattleInfoResponse2 info = battleInfo(first);
    EXPECT_EQ(info.player.userId, static_cast<uint32_t>(first.dbid));
    EXPECT_EQ(info.player.name, "");
    EXPECT_EQ(info.player.point, 1000u);
    EXPECT_EQ(info.player.rank, -1) << "no stored party yet";
    EXPECT_EQ(info.opponent.userId, 0u) << "nobody to fight: a built-in rival";
    ASSERT_EQ(info.opponentCharacters.size(), 3u);
    EXPECT_NE(info.opponent.spare1, 0u);
    // Both accounts exist, but neither has stored a party, so there is nobody to rank.
    EXPECT_TRUE(info.rankingTop100.empty());
    EXPECT_TRUE(info.rankingNear.empty());

    // The rival is a real offer: beating it counts once.
    BattleResultRequest result{info.opponent, true};
    ASSERT_EQ(post("send/battleresult", first, MsgpackUtility::pack(result)), 200);
    EXPECT_EQ(post("send/battleresult", first, MsgpackUtility::pack(result)), 409);
    // One win takes the player from 1000 to 1016 points. Had the repeated result counted as well,
    // win would be 2.
    BattleInfoResponse2 after = battleInfo(first);
    EXPECT_EQ(after.player.point, 1016u);
    EXPECT_EQ(after.player.win, 1u);

    // Only a slow salted hash of the password reaches the disk.
    storage_.reset();
    std::string contents = readFile(dbPath_) + readFile(dbPath_ + "-wal");
    // Finding the uuid proves that the account data really is in the bytes read; without that, the
    // two missing passwords would prove nothing.
    EXPECT_NE(contents.find(first.uuid), std::string::npos);
    EXPECT_EQ(contents.find(first.password), std::string::npos);
    EXPECT_EQ(contents.find(second.password), std::string::npos);
}

TEST_F(ArenaServerTest, WonMatchUpdatesBothPlayersAndTheRankings) {
    Account alice = registerPlayer();
    Account bob = registerPlayer();
    // The body of change/name is the bare name, not msgpack, unlike the other change requests.
    ASSERT_EQ(post("change/name", alice, "Alice"), 200);
    ASSERT_EQ(post("change/name", bob, "Bob"), 200);
    storeParty(alice, party(10));
    storeParty(bob, party(20));
    ChangeItemRequest bobItems{{{1, 3}, {4, 1}}};
    ASSERT_EQ(post("change/item", bob, MsgpackUtility::pack(bobItems)), 200);

    // Bob is the one other player with a stored party, so the offer has to be him.
    BattleInfoResponse2 offer = battleInfo(alice);
    ASSERT_EQ(offer.opponent.userId, static_cast<uint32_t>(bob.dbid));
    EXPECT_EQ(offer.opponent.name, "Bob");
    ASSERT_EQ(offer.opponentCharacters.size(), 3u);
    EXPECT_EQ(offer.opponentCharacters[2].characterId, 23);
    EXPECT_EQ(offer.opponentCharacters[2].skills.size(), 2u);
    ASSERT_EQ(offer.opponentItems.size(), 2u);
    EXPECT_EQ(offer.opponentItems[0].count, 3);
    EXPECT_EQ(offer.player.rank, 1) << "two ranked players level on points share rank 1";
    EXPECT_EQ(offer.opponent.rank, 1);

    // The client's order after a match: result, party, items, information.
    BattleResultRequest result{offer.opponent, true};
    ASSERT_EQ(post("send/battleresult", alice, MsgpackUtility::pack(result)), 200);
    storeParty(alice, party(30));
    ChangeItemRequest aliceItems{{{2, 5}}};
    ASSERT_EQ(post("change/item", alice, MsgpackUtility::pack(aliceItems)), 200);
    BattleInfoResponse2 after = battleInfo(alice);

    // Both started at 1000, and the match moves 16 points from loser to winner: 1016 and 984,
    // still 2000 together.
    EXPECT_EQ(after.player.point, 1016u);
    EXPECT_EQ(after.player.win, 1u);
    EXPECT_EQ(after.player.lose, 0u);
    EXPECT_EQ(after.player.rank, 1);
    EXPECT_EQ(after.opponent.point, 984u);
    EXPECT_EQ(after.opponent.lose, 1u);
    EXPECT_EQ(after.opponent.rank, 2);
    ASSERT_EQ(after.rankingTop100.size(), 2u);
    EXPECT_EQ(after.rankingTop100[0].user.name, "Alice");
    EXPECT_EQ(after.rankingTop100[0].user.rank, 1);
    EXPECT_EQ(after.rankingTop100[0].characters[0].characterId, 31) << "the party stored after the match";
    EXPECT_EQ(after.rankingTop100[1].user.name, "Bob");
    EXPECT_EQ(after.rankingTop100[1].user.rank, 2);
    // The neighbourhood list includes the asking player, so with two ranked players it holds both.
    ASSERT_EQ(after.rankingNear.size(), 2u);
    EXPECT_EQ(after.rankingNear[0].user.userId, static_cast<uint32_t>(alice.dbid));

    // Bob sees Alice with her new party and items.
    BattleInfoResponse2 bobView = battleInfo(bob);
    EXPECT_EQ(bobView.player.point, 984u);
    EXPECT_EQ(bobView.player.rank, 2);
    ASSERT_EQ(bobView.opponent.userId, static_cast<uint32_t>(alice.dbid));
    ASSERT_EQ(bobView.opponentItems.size(), 1u);
    EXPECT_EQ(bobView.opponentItems[0].itemId, 2);

    // The same result again, or one with a forged token, changes nothing.
    EXPECT_EQ(post("send/battleresult", alice, MsgpackUtility::pack(result)), 409);
    // Everything but one bit of the token is Bob's genuine, still open offer, so the 409 can come
    // only from the token check.
    BattleResultRequest forged{bobView.opponent, true};
    forged.opponent.spare1 ^= 1;
    EXPECT_EQ(post("send/battleresult", bob, MsgpackUtility::pack(forged)), 409);
    EXPECT_EQ(battleInfo(bob).player.point, 984u);
}

TEST_F(ArenaServerTest, RankingsOrderTiesAndTheNeighbourhood) {
    // Five ranked players; the fifth wins twice against the rival pool of the others.
    std::vector<Account> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(registerPlayer());
        storeParty(players.back(), party(i * 10));
    }
    // Never stores a party, so it can look at the rankings without appearing in them.
    Account unranked = registerPlayer();
    // A single win against whichever player is offered leaves one player at 1016, one at 984 and
    // three untouched at 1000.
    BattleInfoResponse2 offer = battleInfo(players[4]);
    ASSERT_EQ(post("send/battleresult", players[4],
                   MsgpackUtility::pack(BattleResultRequest{offer.opponent, true})),
              200);

    BattleInfoResponse2 view = battleInfo(unranked);
    EXPECT_EQ(view.player.rank, -1);
    ASSERT_EQ(view.rankingTop100.size(), 5u);
    EXPECT_EQ(view.rankingTop100[0].user.userId, static_cast<uint32_t>(players[4].dbid));
    EXPECT_EQ(view.rankingTop100[0].user.rank, 1);
    std::vector<int32_t> ranks;
    std::vector<uint32_t> points;
    for (const RankingUserInfo& entry : view.rankingTop100) {
        ranks.push_back(entry.user.rank);
        points.push_back(entry.user.point);
        EXPECT_EQ(entry.characters.size(), 3u);
    }
    // A rank is one more than the number of players with more points: the three at 1000 have one
    // above them and get 2, and the one at 984 has four above and gets 5.
    EXPECT_EQ(ranks, (std::vector<int32_t>{1, 2, 2, 2, 5}))
        << "tied players share a rank, the next one skips";
    EXPECT_EQ(points, (std::vector<uint32_t>{1016, 1000, 1000, 1000, 984}));
    EXPECT_EQ(view.rankingNear.size(), 5u) << "an unranked player still sees the players around its points";
    EXPECT_NE(view.opponent.userId, static_cast<uint32_t>(unranked.dbid));
    EXPECT_NE(view.opponent.userId, 0u) << "stored parties exist, so no rival";
}

TEST_F(ArenaServerTest, WrongCredentialsGet401AndChangeNothing) {
    Account alice = registerPlayer();
    Account bob = registerPlayer();
    ASSERT_EQ(post("change/name", alice, "Alice"), 200);  // also puts Alice's credentials in the cache

    // Each case spoils one part of a working identity and keeps the rest, so no single part can be
    // enough on its own. The changed password and uuid keep their length, and so are refused for
    // their value and not their shape.
    Account wrongPassword = alice;
    wrongPassword.password[0] ^= 1;
    Account wrongUuid = alice;
    wrongUuid.uuid[0] = wrongUuid.uuid[0] == 'a' ? 'b' : 'a';
    // A dbid that exists but belongs to Bob. If the server trusted the number alone, this case
    // would rename Bob, which the last check of the test would show.
    Account otherDbid = alice;
    otherDbid.dbid = bob.dbid;
    Account unknownDbid = alice;
    unknownDbid.dbid = 999;
    Account negativeDbid = alice;
    negativeDbid.dbid = -alice.dbid;
    // The last two entries have no account behind them. The "0" identity is good for registering
    // and must not open any other call.
    const Account cases[] = {wrongPassword, wrongUuid,   otherDbid,   unknownDbid,
                             negativeDbid,  {"", "", 0}, {"0", "", 0}};
    for (const Account& account : cases) {
        EXPECT_EQ(post("change/name", account, "Mallory"), 401) << account.dbid;
        EXPECT_EQ(post("get/battleinfo2", account, ""), 401) << account.dbid;
        // The party itself is valid, so the 401 is owed to the credentials and not to the body.
        ChangeCharacterRequest request{party(0)};
        EXPECT_EQ(post("change/character", account, MsgpackUtility::pack(request)), 401) << account.dbid;
    }
    // Reading the state back shows that the refused calls had no effect: the name is unchanged,
    // and rank -1 means no party was stored.
    BattleInfoResponse2 info = battleInfo(alice);
    EXPECT_EQ(info.player.name, "Alice");
    EXPECT_EQ(info.player.rank, -1);
    EXPECT_EQ(battleInfo(bob).player.name, "");
}

TEST_F(ArenaServerTest, MalformedEnvelopesAndBodiesGet400) {
    Account alice = registerPlayer();
    // Built from a real account, so the variants below are refused for their form and would
    // otherwise pass the credential check.
    const std::string good = ArenaEnvelope::encode({alice.uuid, alice.password, alice.dbid, ""}, kRequestKey);
    // Envelopes that must fail before any credentials are looked at. An envelope is one msgpack
    // array of four values: uuid, password, dbid and body. So a map, a missing or an extra byte
    // and a uuid sent as binary data instead of a string are all refused. The wrong key is 0x2D ^
    // 0x40 = 0x6D.
    const std::string malformed[] = {
        "",
        good.substr(0, good.size() - 1),                      // truncated
        good + ArenaEnvelope::scramble("\xC0", kRequestKey),  // trailing byte
        ArenaEnvelope::encode({alice.uuid, alice.password, alice.dbid, ""}, kRequestKey ^ 0x40),  // wrong key
        ArenaEnvelope::scramble("\x81\xA1k\xA1v", kRequestKey),                                   // a map
        ArenaEnvelope::scramble("\x94\xC4\x01u\xA0\x01\xA0", kRequestKey),  // uuid as bin
        std::string(3000, '\xFF'),
    };
    for (const std::string& body : malformed) {
        EXPECT_EQ(postRaw("get/battleinfo2", body), 400) << body.size();
        EXPECT_EQ(postRaw("register", body), 400) << body.size();
    }
    EXPECT_EQ(post("register", {"0", "", 0}, "not msgpack"), 400);

    // Here the envelope and credentials are good and only the body is bad, so 400 is expected and
    // not 401. The explicit lengths keep zero bytes that a plain literal would end at. The 11
    // bytes read: an array of two, holding a user of eight fields (-1, an empty name, six zeros)
    // and then true. The second change/item body lists item 1 twice.
    const std::string badBodies[][2] = {
        {"change/item", "garbage"},
        {"change/item", MsgpackUtility::pack(ChangeItemRequest{{{1, 1}, {1, 2}}})},
        {"change/character", MsgpackUtility::pack(ChangeCharacterRequest{})},
        {"change/character", std::string("\x91\x91\x95\x01\x02\x09\x01\x90", 8)},                // slot 9
        {"send/battleresult", std::string("\x92\x98\xFF\xA0\x00\x00\x00\x00\x00\x00\xC3", 11)},  // userId -1
        {"send/battleresult", std::string("\x92\x90\x01", 3)},                                   // won as int
        {"change/name", ""},
    };
    for (const auto& bad : badBodies) EXPECT_EQ(post(bad[0], alice, bad[1]), 400) << bad[0];
    // Still unranked, so neither the empty party nor the one with the bad slot was stored.
    EXPECT_EQ(battleInfo(alice).player.rank, -1);
}

TEST_F(ArenaServerTest, NamesAreStoredLiterallyUpTo64Bytes) {
    Account alice = registerPlayer();
    // Quotes, SQL text and wildcards must come back byte for byte. The fourth name has ten bytes
    // for three characters, and the last fills the limit exactly. It has to stay last, because the
    // check after the refused names expects it to be the stored one.
    const std::string names[] = {
        "Robert'); DROP TABLE accounts;--",         "' OR '1'='1",        "50%_off\\\"quoted\"",
        "\xE5\x90\x8D\xE5\x89\x8D\xF0\x9F\x98\x80", std::string(64, 'n'),
    };
    for (const std::string& name : names) {
        ASSERT_EQ(post("change/name", alice, name), 200) << name;
        EXPECT_EQ(battleInfo(alice).player.name, name);
    }
    EXPECT_EQ(post("change/name", alice, std::string(65, 'n')), 400);
    // 0xC3 opens a two-byte UTF-8 sequence, but "(" is not a continuation byte, so the name is
    // invalid although it is short enough.
    EXPECT_EQ(post("change/name", alice, "\xC3("), 400);
    EXPECT_EQ(battleInfo(alice).player.name, std::string(64, 'n'));
    Account bob = registerPlayer();
    EXPECT_EQ(bob.dbid, alice.dbid + 1) << "the accounts table is intact";
}

TEST_F(ArenaServerTest, AnEmptyItemListReplacesTheStoredItems) {
    Account alice = registerPlayer();
    Account bob = registerPlayer();
    // With a stored party Bob is the only possible opponent for Alice, so his items show up in her
    // offers.
    storeParty(bob, party(0));
    ASSERT_EQ(post("change/item", bob, MsgpackUtility::pack(ChangeItemRequest{{{1, 2}}})), 200);
    ASSERT_EQ(battleInfo(alice).opponentItems.size(), 1u);
    // A player without items sends an array holding one empty array.
    ASSERT_EQ(MsgpackUtility::pack(ChangeItemRequest{}), std::string("\x91\x90", 2));
    ASSERT_EQ(post("change/item", bob, MsgpackUtility::pack(ChangeItemRequest{})), 200);
    BattleInfoResponse2 info = battleInfo(alice);
    // Makes sure the empty list below belongs to Bob and not to a built-in rival offered in his
    // place.
    EXPECT_EQ(info.opponent.userId, static_cast<uint32_t>(bob.dbid));
    EXPECT_TRUE(info.opponentItems.empty());
}

TEST_F(ArenaServerTest, OversizedUnknownAndUnofferedRequestsAreRefused) {
    Account alice = registerPlayer();
    Account bob = registerPlayer();
    storeParty(bob, party(0));

    // Far beyond the size the server accepts for a request, so it answers 413; a name merely over
    // its own limit gets 400.
    EXPECT_EQ(post("change/name", alice, std::string(20000, 'x')), 413);
    EXPECT_EQ(post("change/nickname", alice, "Alice"), 404);
    EXPECT_EQ(post("get/battleinfo", alice, ""), 404);
    // The path exists for POST only, and a GET is answered as an unknown path, with 404.
    auto get = client_->Get("/get/battleinfo2");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);

    // Bob was never offered to Alice.
    UserInfo bobInfo;
    bobInfo.userId = static_cast<uint32_t>(bob.dbid);
    EXPECT_EQ(post("send/battleresult", alice, MsgpackUtility::pack(BattleResultRequest{bobInfo, true})),
              409);
    // Nor is anyone else once Bob has been.
    BattleInfoResponse2 offer = battleInfo(alice);
    ASSERT_EQ(offer.opponent.userId, bobInfo.userId);
    // Keeps the genuine token and swaps only the opponent, first for id 0, which marks a built-in
    // rival, and then for Alice herself. A token is therefore good only together with the opponent
    // it was issued for.
    UserInfo rival = offer.opponent;
    rival.userId = 0;
    EXPECT_EQ(post("send/battleresult", alice, MsgpackUtility::pack(BattleResultRequest{rival, true})), 409);
    UserInfo self = offer.opponent;
    self.userId = static_cast<uint32_t>(alice.dbid);
    EXPECT_EQ(post("send/battleresult", alice, MsgpackUtility::pack(BattleResultRequest{self, true})), 409);
    EXPECT_EQ(battleInfo(bob).player.point, 1000u);
    EXPECT_EQ(battleInfo(bob).player.lose, 0u);
}

TEST_F(ArenaServerTest, TimeServiceAnswersWithSecondsSince1900) {
    auto result = client_->Get("/cgi-bin/ntp");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    const std::string& body = result->body;
    std::size_t open = body.find("<BODY>");
    std::size_t close = body.find("</BODY>");
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    // 6 is the length of "<BODY>". The text between the tags has the form seconds.fraction, with
    // exactly six digits after the dot.
    std::string text = body.substr(open + 6, close - open - 6);
    std::size_t dot = text.find('.');
    ASSERT_NE(dot, std::string::npos);
    EXPECT_EQ(text.size() - dot - 1, 6u);
    long long seconds = std::stoll(text.substr(0, dot));
    long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // 2208988800 is the number of seconds from 1900 to 1970: 70 years with 17 leap days make 25567
    // days of 86400 s. The 2 s of slack cover the request time and a second that ticks over
    // between the two clock readings.
    EXPECT_LE(std::llabs(seconds - 2208988800LL - now), 2);
}

TEST_F(ArenaServerTest, ParallelClientsEachGetTheirOwnAnswers) {
    std::vector<Account> players;
    for (int i = 0; i < 8; ++i) {
        players.push_back(registerPlayer());
        storeParty(players.back(), party(i * 10));
    }
    // Read once up front, so the threads share a plain number and each opens a connection of its
    // own.
    const int port = server_->port();
    // One counter per thread, and each thread writes only its own, so no lock is needed. The
    // elements are ints because those of a vector<bool> would share bytes and race.
    std::vector<int> failures(players.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // i is copied because the loop goes on changing it. Everything else is captured by
        // reference, so the threads must be joined before these locals go out of scope.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            for (int round = 0; round < 10; ++round) {
                const Account& me = players[i];
                RequestEnvelope envelope{me.uuid, me.password, me.dbid, ""};
                auto result = client.Post("/get/battleinfo2", ArenaEnvelope::encode(envelope, kRequestKey),
                                          "application/octet-stream");
                BattleInfoResponse2 info;
                // A reply meant for another player would carry a foreign userId. The list must
                // hold all eight players in every round, as matches move points but remove nobody
                // from the ranking.
                if (!result || result->status != 200 ||
                    !MsgpackUtility::unpack(ArenaEnvelope::scramble(result->body, kResponseKey), &info) ||
                    info.player.userId != static_cast<uint32_t>(me.dbid) ||
                    info.opponent.userId == info.player.userId ||
                    info.rankingTop100.size() != players.size()) {
                    ++failures[i];
                    continue;
                }
                // Even rounds are won and odd ones lost, so points move in both directions while
                // other threads settle matches against the same players.
                BattleResultRequest outcome{info.opponent, round % 2 == 0};
                envelope.body = MsgpackUtility::pack(outcome);
                auto sent = client.Post("/send/battleresult", ArenaEnvelope::encode(envelope, kRequestKey),
                                        "application/octet-stream");
                if (!sent || sent->status != 200) ++failures[i];
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures, std::vector<int>(players.size(), 0));

    // Every match moved points between two players, so wins and losses balance.
    uint32_t wins = 0, losses = 0;
    // The loop refers directly to a member of the temporary reply, which keeps the whole reply
    // alive until the loop ends. The list holds all eight players, so the sums miss nobody.
    for (const RankingUserInfo& entry : battleInfo(players[0]).rankingTop100) {
        wins += entry.user.win;
        losses += entry.user.lose;
    }
    // 8 players with 10 rounds each make 80 matches, and each match gives one win to one side and
    // one loss to the other. A lost update under contention would leave a sum below 80.
    EXPECT_EQ(wins, 80u);
    EXPECT_EQ(losses, 80u);
}

TEST_F(ArenaServerTest, OffersRankingsAndAccountsSurviveARestart) {
    Account alice = registerPlayer();
    Account bob = registerPlayer();
    ASSERT_EQ(post("change/name", bob, "Bob"), 200);
    storeParty(alice, party(0));
    storeParty(bob, party(10));
    BattleInfoResponse2 offer = battleInfo(alice);
    ASSERT_EQ(offer.opponent.userId, static_cast<uint32_t>(bob.dbid));

    // A failed ASSERT inside restart() would leave only restart(); this wrapper ends the test too,
    // before it can use a client that was not created.
    ASSERT_NO_FATAL_FAILURE(restart());
    // The offer was made before the restart, so its token must have been read back from the
    // database file. Alice reports a loss, which puts her at 984 and Bob at 1016.
    BattleResultRequest result{offer.opponent, false};
    EXPECT_EQ(post("send/battleresult", alice, MsgpackUtility::pack(result)), 200);
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(post("send/battleresult", alice, MsgpackUtility::pack(result)), 409)
        << "counted once, even across restarts";

    BattleInfoResponse2 view = battleInfo(alice);
    EXPECT_EQ(view.player.point, 984u);
    EXPECT_EQ(view.player.rank, 2);
    ASSERT_EQ(view.rankingTop100.size(), 2u);
    EXPECT_EQ(view.rankingTop100[0].user.name, "Bob");
    EXPECT_EQ(view.rankingTop100[0].user.point, 1016u);
}

TEST(ArenaStorageOpen, RefusesUnusableDatabases) {
    char pattern[] = "/tmp/marblewisp-storage-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    { std::ofstream(dir + "/text.db") << "this is not a database, just some text that is long enough"; }
    // In turn: a file that is no database, a file in a directory that does not exist, a directory
    // and two names without a file behind them. SQLite itself would accept ":memory:", so open()
    // has to turn it down on its own.
    const std::string paths[] = {dir + "/text.db", dir + "/missing-dir/arena.db", dir, ":memory:", ""};
    for (const std::string& path : paths) {
        std::string error;
        EXPECT_FALSE(SqliteArenaStorage::open(path, 2, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    std::string error;
    // The same call with a usable path in the same directory succeeds, so the refusals above are
    // due to the paths and not to the setup.
    auto storage = SqliteArenaStorage::open(dir + "/ok.db", 2, &error);
    EXPECT_TRUE(storage) << error;
    std::system(("rm -rf '" + dir + "'").c_str());
}

// The shared top list is kept until a change reaches its places: changes further down leave
// its version alone, and after every change the list served is the one built afresh.
TEST(ArenaTopRanking, IsKeptUntilAChangeReachesItsPlaces) {
    using Status = ArenaStorage::Status;
    char pattern[] = "/tmp/marblewisp-top-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::string error;
    auto storage = SqliteArenaStorage::open(dir + "/arena.db", 2, &error);
    ASSERT_TRUE(storage) << error;
    ArenaService::Config config = testConfig();
    // A top list of two places leaves three of the five players below it, so a change can be aimed
    // at either side of the border.
    config.topRankingSize = 2;
    ArenaService service(*storage, config);

    // Calls the service directly, with the envelope a client would send and no HTTP in between.
    // The account is copied, so the stored credentials stay free of request bodies.
    auto call = [&](const std::string& path, const RequestEnvelope& account, const std::string& body) {
        RequestEnvelope envelope = account;
        envelope.body = body;
        ArenaService::Reply reply = service.handle(path, ArenaEnvelope::encode(envelope, kRequestKey), "127.0.0.1");
        EXPECT_EQ(reply.status, 200) << path;
        return ArenaEnvelope::scramble(reply.body, kResponseKey);
    };
    // Five ranked players at 1500, 1400, ... 1100 points: ids 1 and 2 are the top two.
    std::vector<RequestEnvelope> players;
    uint32_t token = 0;
    // Puts a player at an exact score through the normal match path: it saves an offer against
    // opponent 0 under a fresh token and settles it at once, with a rule that ignores the old
    // points and writes the wanted ones. The counter gives each offer a token not used before.
    auto setPoints = [&](uint32_t id, uint32_t point) {
        ASSERT_EQ(storage->saveOffer(id, {0, ++token, 1000, 0}), Status::Ok);
        auto rule = [point](uint32_t, uint32_t, bool, uint32_t* player, uint32_t*) { *player = point; };
        ASSERT_EQ(storage->settleMatch(id, 0, token, true, 0, rule), Status::Ok);
    };
    for (int i = 0; i < 5; ++i) {
        RegisterResponse registered;
        ASSERT_TRUE(MsgpackUtility::unpack(call("register", {"0", "", 0, ""}, MsgpackUtility::pack(RegisterRequest())),
                                           &registered));
        players.push_back({registered.uuid, registered.password, registered.dbid, ""});
        ChangeCharacterRequest party;
        party.characters = {{1, 5, 1, 20, {}}, {2, 6, 2, 21, {}}, {3, 7, 3, 22, {}}};
        call("change/character", players.back(), MsgpackUtility::pack(party));
        setPoints(static_cast<uint32_t>(registered.dbid), 1500 - 100 * static_cast<uint32_t>(i));
    }
    // The list as a player receives it through the service, packed again so that it can be
    // compared byte for byte with the one from fresh().
    auto served = [&] {
        BattleInfoResponse2 info;
        EXPECT_TRUE(MsgpackUtility::unpack(call("get/battleinfo2", players[4], ""), &info));
        return MsgpackUtility::pack(info.rankingTop100);
    };
    // The same two places queried straight from the storage, as the reference for what the service
    // ought to send.
    auto fresh = [&] {
        std::vector<RankingUserInfo> top;
        EXPECT_EQ(storage->topRanking(2, &top), Status::Ok);
        return MsgpackUtility::pack(top);
    };
    EXPECT_EQ(served(), fresh());

    ChangeCharacterRequest shortParty;
    shortParty.characters = {{1, 5, 1, 20, {}}};
    ChangeCharacterRequest otherParty;
    otherParty.characters = {{4, 8, 1, 30, {}}, {5, 9, 2, 31, {}}, {6, 10, 3, 32, {}}};
    struct Step {
        const char* what;
        std::function<void()> change;
        bool reachesTop;
    };
    // The steps build on each other, so their order matters. Points start at 1500, 1400, 1300,
    // 1200 and 1100. Id 4 at 1250 stays below; id 3 at 1450 pushes out id 2, whose drop to 1000
    // then touches nothing. Items are not part of the list, so they leave it alone. A party of one
    // takes id 1 out and lets id 4 in, and id 2 at 1460 finally takes first place.
    const Step steps[] = {
        {"name of the fourth", [&] { call("change/name", players[3], "Dee"); }, false},
        {"name of the first", [&] { call("change/name", players[0], "Ann"); }, true},
        {"party of the fifth", [&] { call("change/character", players[4], MsgpackUtility::pack(otherParty)); }, false},
        {"party of the second", [&] { call("change/character", players[1], MsgpackUtility::pack(otherParty)); }, true},
        {"points below the top", [&] { setPoints(4, 1250); }, false},
        {"the third climbs past the second", [&] { setPoints(3, 1450); }, true},
        {"the second falls further", [&] { setPoints(2, 1000); }, false},
        {"items of a top player", [&] { call("change/item", players[2], MsgpackUtility::pack(ChangeItemRequest{{{1, 2}}})); }, false},
        {"the first leaves the ranking", [&] { call("change/character", players[0], MsgpackUtility::pack(shortParty)); }, true},
        {"the second returns to the top", [&] { setPoints(2, 1460); }, true},
    };
    for (const Step& step : steps) {
        const uint64_t before = storage->topRankingVersion(2);
        step.change();
        // Checked in both directions: a version that stays put after a visible change would let a
        // stale list be served, and one that moves without need would rebuild the list for
        // nothing. The comparison comes before served(), so it measures the step alone.
        EXPECT_EQ(storage->topRankingVersion(2) != before, step.reachesTop) << step.what;
        EXPECT_EQ(served(), fresh()) << step.what;
    }
    // Asked for more places than so far, the storage cannot tell what changed below the old ones.
    const uint64_t watched = storage->topRankingVersion(2);
    EXPECT_NE(storage->topRankingVersion(4), watched);

    storage.reset();
    std::system(("rm -rf '" + dir + "'").c_str());
}

// Checkpoints run beside the writers, yet the log must still start over rather than grow with
// every write the server ever made.
TEST(ArenaStorageLog, StaysBoundedUnderSteadyWrites) {
    char pattern[] = "/tmp/marblewisp-wal-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::string error;
    auto storage = SqliteArenaStorage::open(dir + "/arena.db", 2, &error);
    ASSERT_TRUE(storage) << error;
    uint32_t id = 0;
    ASSERT_EQ(storage->createAccount("uuid", "hash", 1000, &id), ArenaStorage::Status::Ok);
    // About 2 s of writes, ten flush intervals; a log that never starts over would hold
    // every one of them, a page or more each.
    constexpr int kWrites = 6000;
    for (int i = 0; i < kWrites; ++i) {
        // Each write stores a different name, so every one really changes the row.
        ASSERT_EQ(storage->updateName(id, "name " + std::to_string(i)), ArenaStorage::Status::Ok);
        // The pause spreads the writes over time, so that checkpoints get to run between them
        // rather than after one burst.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Opening at the end makes tellg() return the file size. The storage must still be open here,
    // because SQLite normally deletes the log when the last connection closes.
    std::ifstream log(dir + "/arena.db-wal", std::ios::binary | std::ios::ate);
    ASSERT_TRUE(log.good());
    // At one 4096-byte page per write, a log that never started over would reach 6000 * 4096 =
    // 24,576,000 bytes. The bound is a quarter of that, 6,144,000 bytes, which leaves room for
    // slow checkpoints.
    EXPECT_LT(static_cast<long>(log.tellg()), kWrites * 4096L / 4);
    storage.reset();
    std::system(("rm -rf '" + dir + "'").c_str());
}
