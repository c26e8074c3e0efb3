// Arena visits against the real server over loopback, and against scripted replies it never gives.

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/ArenaTestEnv.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataServerManager.h"
#include "support/LoopbackStub.h"
#include "Network/ArenaVisit.h"
#include "Network/ArinaManager.h"
#include "Network/NGameNetwork.h"
#include "Network/Network.h"
#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "Network/Protocol/ProtocolKeys.h"
#include "support/ArenaServerProcess.h"

namespace {

using namespace std::chrono_literals;
using Step = ArenaVisit::Step;

int arenaPointRecord() {
    return IDataTableRecordManager::getInstance()->getRecordCount(
        MDataTableMissionManager::MISSION_TYPE_ARENA_POINT);
}

// The user record as stored, read afresh.
IData::UserTable storedUser() {
    // The record is returned by value, so a test can keep it across a later call, which deletes
    // the manager again.
    IDataTableUserManager::deleteInstance();
    const IData::UserTable* user = IDataTableUserManager::getInstance()->getUser();
    return user ? *user : IData::UserTable{};
}

class ArenaVisitTest : public ArenaTestEnv {
protected:
    // Running is the state before either callback; visit() returns it when the deadline passes
    // without an end.
    enum class End { Running, Ready, Failed };

    // Runs one visit to its end; the steps it took are in steps_.
    End visit() {
        End end = End::Running;
        int ends = 0;
        // steps_ is shared by the visits of a test and would otherwise still hold the previous
        // chain.
        steps_.clear();
        // Both callbacks also count in ends, so a visit that reports twice, or reports success and
        // failure, is caught after the loop has settled.
        ArenaVisit visit([&] { end = End::Ready, ++ends; }, [&] { end = End::Failed, ++ends; });
        visit.setStepListener([this](Step step, bool started) { steps_.emplace_back(step, started); });
        visit.start();
        EXPECT_TRUE(pumpUntil([&] { return end != End::Running; }));
        EXPECT_FALSE(visit.isRunning());
        // Waiting for the network as well gives a late second callback the chance to run before
        // ends is checked.
        EXPECT_TRUE(pumpUntil([] { return Network::getInstance()->getPendingCount() == 0; }));
        EXPECT_EQ(ends, 1);
        return end;
    }

    // Expects a step to finish before the next one starts: Register and Information become
    // (Register, true), (Register, false), (Information, true), (Information, false).
    static std::vector<std::pair<Step, bool>> around(std::initializer_list<Step> steps) {
        std::vector<std::pair<Step, bool>> out;
        for (Step s : steps) out.insert(out.end(), {{s, true}, {s, false}});
        return out;
    }

    // The requests logged by the server after the first `skip`.
    static std::vector<std::string> logged(const ArenaServerProcess& server, size_t skip, size_t count) {
        // Waits for the expected number of lines before reading the log.
        EXPECT_TRUE(server.waitForRequests(skip + count, 10s));
        std::vector<std::string> all = server.requests();
        // Returns everything after skip, not just count lines, so an extra request breaks the
        // comparison. The min keeps the start within the vector when fewer lines arrived than
        // skip.
        return std::vector<std::string>(all.begin() + std::min(skip, all.size()), all.end());
    }

    // Three party members with skills, two kinds of items.
    std::vector<int> buildParty() {
        // The ids are returned in slot order, which the opponent check of the won match relies on.
        // The first member has two skills and the last has none, so both sizes travel to the
        // server.
        const std::vector<int> party = {addCharacter(3, 15, {20, 11}), addCharacter(7, 9, {12}),
                                        addCharacter(12, 22, {})};
        setArenaSlots(party[0], party[1], party[2]);
        addItem(1, 2);
        addItem(3, 1);
        return party;
    }

    // Holds pairs of step and whether it started (true) or finished (false), in the order the
    // listener reported them.
    std::vector<std::pair<Step, bool>> steps_;
};

// A new database holds the uuid "0", and that makes the visit register before it asks for the
// information. The new account starts with 1000 points, which must reach both the held reply and
// the stored counter.
TEST_F(ArenaVisitTest, FirstVisitRegistersThenLoadsTheInformation) {
    ArenaServerProcess& server = startServer();
    ASSERT_TRUE(server.started());
    ASSERT_EQ(visit(), End::Ready);
    EXPECT_EQ(steps_, around({Step::Register, Step::Information}));
    EXPECT_EQ(logged(server, 0, 2),
              (std::vector<std::string>{"POST /register 200", "POST /get/battleinfo2 200"}));

    const IData::UserTable user = storedUser();
    EXPECT_NE(user.uuid, "0");
    EXPECT_EQ(user.uuid.size(), 36u);
    EXPECT_EQ(user.password.size(), 48u);
    EXPECT_GT(user.dbid, 0);
    // A reference into ArinaManager; it is read before the second visit replaces the held reply.
    const UserInfo& player = ArinaManager::getInstance()->getPlayer();
    EXPECT_EQ(player.userId, static_cast<uint32_t>(user.dbid));
    EXPECT_EQ(player.point, 1000u);
    EXPECT_LT(player.rank, 0) << "no party stored yet";
    EXPECT_EQ(arenaPointRecord(), 1000);
    EXPECT_FALSE(ArinaManager::getInstance()->getBattleInfo().opponentCharacters.empty());

    // The next visit only asks for the information.
    ASSERT_EQ(visit(), End::Ready);
    EXPECT_EQ(steps_, around({Step::Information}));
    EXPECT_EQ(storedUser().uuid, user.uuid);
}

// The pending result is what lengthens the chain: without it a registered player's visit is a
// single Information step. The order matters for the outcome, since the information is fetched
// last and so already reflects the win and the stored party.
TEST_F(ArenaVisitTest, WonMatchSendsResultPartyItemsThenInformation) {
    ArenaServerProcess& server = startServer();
    ASSERT_TRUE(server.started());
    ASSERT_EQ(visit(), End::Ready);
    // Built after the first visit, so the server learns of the party solely through the second
    // chain.
    const std::vector<int> party = buildParty();
    ArinaManager* arena = ArinaManager::getInstance();
    arena->setWon(true);
    arena->setResultPending(true);

    ASSERT_EQ(visit(), End::Ready);
    EXPECT_EQ(steps_, around({Step::Result, Step::Party, Step::Items, Step::Information}));
    // The first visit logged two requests, register and information, so the chain begins after
    // those.
    EXPECT_EQ(logged(server, 2, 4),
              (std::vector<std::string>{"POST /send/battleresult 200", "POST /change/character 200",
                                        "POST /change/item 200", "POST /get/battleinfo2 200"}));
    EXPECT_FALSE(arena->isResultPending());
    // A copy, because the second player's visit below replaces the held reply while these points
    // are still needed for comparison.
    const UserInfo player = arena->getPlayer();
    EXPECT_EQ(player.win, 1u);
    EXPECT_GT(player.point, 1000u);
    EXPECT_EQ(player.rank, 1) << "a full party is ranked";
    EXPECT_EQ(arenaPointRecord(), static_cast<int>(player.point));

    // A second player is offered the first one, with the party and items the chain stored.
    const IData::UserTable first = storedUser();
    // Setting the account back to "0" makes the same client register again, and the server sees a
    // second player. The first account's record was copied beforehand for its dbid.
    ASSERT_TRUE(IDataTableUserManager::getInstance()->updateRegisterInfo("0", "", 0));
    ASSERT_EQ(visit(), End::Ready);
    EXPECT_NE(storedUser().dbid, first.dbid);
    const BattleInfoResponse2& seen = arena->getBattleInfo();
    EXPECT_EQ(seen.opponent.userId, static_cast<uint32_t>(first.dbid));
    EXPECT_EQ(seen.opponent.point, player.point);
    // Ids and master ids are compared together, so a member swapped with another or stored under
    // the wrong character shows up.
    std::vector<std::pair<int, int>> members;  // (characterId, masterCharacterId)
    for (const CharacterInfo& c : seen.opponentCharacters)
        members.emplace_back(c.characterId, c.masterCharacterId);
    EXPECT_EQ(members, (std::vector<std::pair<int, int>>{{party[0], 3}, {party[1], 7}, {party[2], 12}}));
    // Fatal, because the lines below index into these vectors.
    ASSERT_EQ(seen.opponentCharacters.size(), 3u);
    ASSERT_EQ(seen.opponentCharacters[0].skills.size(), 2u);
    // Skills keep the order in which buildParty added them, 20 then 11, so index 1 is 11.
    EXPECT_EQ(seen.opponentCharacters[0].skills[1].skillId, 11);
    ASSERT_EQ(seen.opponentItems.size(), 2u);
    EXPECT_EQ(seen.opponentItems[0].itemId, 1);
    EXPECT_EQ(seen.opponentItems[0].count, 2);
    EXPECT_EQ(seen.opponentItems[1].itemId, 3);
}

// A refusal must leave the account, the held reply and the counter alone. In particular the client
// neither registers again nor puts back a different password.
TEST_F(ArenaVisitTest, WrongPasswordIsRefusedAndChangesNothing) {
    ArenaServerProcess& server = startServer();
    ASSERT_TRUE(server.started());
    ASSERT_EQ(visit(), End::Ready);
    const IData::UserTable account = storedUser();
    // Changes the local password alone; uuid and dbid still name the account the server knows.
    ASSERT_TRUE(IDataTableUserManager::getInstance()->updateRegisterInfo(account.uuid, "not-the-password",
                                                                         account.dbid));
    const BattleInfoResponse2 held = ArinaManager::getInstance()->getBattleInfo();
    const int points = arenaPointRecord();

    ASSERT_EQ(visit(), End::Failed);
    EXPECT_EQ(steps_, around({Step::Information}));
    EXPECT_EQ(logged(server, 2, 1), std::vector<std::string>{"POST /get/battleinfo2 401"});
    const IData::UserTable after = storedUser();
    EXPECT_EQ(after.uuid, account.uuid);
    EXPECT_EQ(after.password, "not-the-password");
    EXPECT_EQ(after.dbid, account.dbid);
    // Comparing the packed bytes covers the whole reply, lists included, in a single check.
    EXPECT_EQ(MsgpackUtility::pack(ArinaManager::getInstance()->getBattleInfo()), MsgpackUtility::pack(held));
    EXPECT_EQ(arenaPointRecord(), points);

    // A refused result ends the chain there, and it is not sent a second time.
    buildParty();
    ArinaManager::getInstance()->setResultPending(true);
    ASSERT_EQ(visit(), End::Failed);
    EXPECT_EQ(steps_, around({Step::Result}));
    // Three requests are behind it by now: two from the first visit and the refused information.
    EXPECT_EQ(logged(server, 3, 1), std::vector<std::string>{"POST /send/battleresult 401"});
    EXPECT_FALSE(ArinaManager::getInstance()->isResultPending());
}

TEST_F(ArenaVisitTest, NameWithSqlMetacharactersComesBackLiterally) {
    ArenaServerProcess& server = startServer();
    ASSERT_TRUE(server.started());
    ASSERT_EQ(visit(), End::Ready);
    // Mixes quotes, a statement end, a format specifier and a three-byte UTF-8 character. At 38
    // bytes it stays below the 64-byte limit of changeName.
    const std::string name = "Rob'); DROP TABLE accounts;-- \"%s\" \xE3\x81\x82";
    bool changed = false;
    ASSERT_TRUE(NGameNetwork::changeName(
        name, [&changed](const std::string&) { changed = true; },
        [] { ADD_FAILURE() << "name change failed"; }));
    ASSERT_TRUE(pumpUntil([&] { return changed; }));
    // The name is read from a new information reply, so it has been through the server's database
    // and back.
    ASSERT_EQ(visit(), End::Ready);
    EXPECT_EQ(ArinaManager::getInstance()->getPlayer().name, name);
}

// No server is started and no override is set, so the address can come only from the emptied
// table. The step listener still hears that Register finished, although it failed.
TEST_F(ArenaVisitTest, NoServerRowEndsTheVisitAsFailed) {
    ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute("DELETE FROM m_server;", CoreDatabase::MDATA));
    MDataServerManager::deleteInstance();
    ASSERT_EQ(visit(), End::Failed);
    EXPECT_EQ(steps_, around({Step::Register}));
    EXPECT_EQ(storedUser().uuid, "0");
}

// A visit fails on a reply it cannot decode, but what an earlier step stored remains: the account
// survives when the information is the broken part, and a later visit need not register again.
TEST_F(ArenaVisitTest, ReplyThatCannotBeTakenStoresNothing) {
    const int key = ProtocolKeys::responseKey();
    // Cutting four bytes from this account removes the final number and the last three letters of
    // the password: its header announces 10 characters and 7 are left.
    const std::string account = MsgpackUtility::pack(RegisterResponse{"a-uuid", "a-password", 3});
    BattleInfoResponse2 info;
    info.player = UserInfo{3, "me", 1500, 1, 0, 0, 0, 0};
    const std::string truncatedInfo = MsgpackUtility::pack(info).substr(0, 10);
    struct Case {
        const char* name;
        // The third value of a Reply is -1 for a body sent whole. The 4096 in the last row is more
        // than the packed information takes, so the transfer ends short. The first row leaves
        // infoReply empty because its visit stops after Register.
        LoopbackStub::Reply registerReply, infoReply;
        bool accountStored;
        std::vector<std::pair<Step, bool>> steps;
    };
    const Case cases[] = {
        {"truncated account",
         {200, ArenaEnvelope::scramble(account.substr(0, account.size() - 4), key), -1},
         {},
         false,
         around({Step::Register})},
        {"truncated information",
         {200, ArenaEnvelope::scramble(account, key), -1},
         {200, ArenaEnvelope::scramble(truncatedInfo, key), -1},
         true,
         around({Step::Register, Step::Information})},
        {"information cut short in transfer",
         {200, ArenaEnvelope::scramble(account, key), -1},
         {200, ArenaEnvelope::scramble(MsgpackUtility::pack(info), key), 4096},
         true,
         around({Step::Register, Step::Information})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row may have stored an account, and with one in place the visit would skip
        // Register.
        ASSERT_TRUE(IDataTableUserManager::getInstance()->updateRegisterInfo("0", "", 0));
        LoopbackStub stub(LoopbackStub::Mode::Answer, [&c](const LoopbackStub::Exchange& exchange) {
            return exchange.target == "/register" ? c.registerReply : c.infoReply;
        });
        NGameNetwork::setBaseUrlOverride(stub.baseUrl());
        ASSERT_EQ(visit(), End::Failed);
        EXPECT_EQ(steps_, c.steps);
        EXPECT_EQ(storedUser().uuid, c.accountStored ? "a-uuid" : "0");
        // Zero is the default of a reply that was not stored; the information in the scripted
        // replies says 1500.
        EXPECT_EQ(ArinaManager::getInstance()->getPlayer().point, 0u);
        EXPECT_EQ(arenaPointRecord(), 0);
    }
}

// Destroys the visit while its register request is held by the server, then lets a perfectly valid
// reply arrive.
TEST_F(ArenaVisitTest, RepliesAfterTheVisitEndedAreDropped) {
    LoopbackStub stub(LoopbackStub::Mode::Hold);
    NGameNetwork::setBaseUrlOverride(stub.baseUrl());
    int calls = 0;
    auto visit = std::make_unique<ArenaVisit>([&calls] { ++calls; }, [&calls] { ++calls; });
    // Counts finished steps only. The Register step does start before the visit is destroyed, and
    // counting that would spoil the check for zero.
    visit->setStepListener([&calls](Step, bool started) { calls += started ? 0 : 1; });
    visit->start();
    // The visit may go once the request has reached the server; earlier, there might be no reply
    // left to drop.
    ASSERT_TRUE(stub.waitForRequests(1, 10s));
    visit.reset();
    ASSERT_TRUE(
        stub.answerHeld(0, {200, ArenaEnvelope::scramble(MsgpackUtility::pack(RegisterResponse{"u", "p", 1}),
                                                         ProtocolKeys::responseKey())}));
    ASSERT_TRUE(pumpUntil([] { return Network::getInstance()->getPendingCount() == 0; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(storedUser().uuid, "0") << "a reply for a visit that is gone is not stored";
    // Still one request: the dropped reply did not set off the Information step either.
    EXPECT_EQ(stub.received().size(), 1u);
}

}  // namespace
