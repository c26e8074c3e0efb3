// What each arena call puts on the wire: the envelope with the stored account and the body
// built from the user data, the party settings and the arena state.

#include <chrono>
#include <string>
#include <vector>

#include "support/ArenaTestEnv.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataServerManager.h"
#include "support/LoopbackStub.h"
#include "Network/ArinaManager.h"
#include "Network/NGameNetwork.h"
#include "Network/Network.h"
#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "Network/Protocol/ProtocolKeys.h"

namespace {

using namespace std::chrono_literals;

// Stands one scripted server behind the calls, so that a test can compare the request that arrived
// with the local data it was built from.
class ArenaCallsTest : public ArenaTestEnv {
protected:
    // The base SetUp comes first because it builds the databases the calls read. The canned reply
    // is 0x90, an empty msgpack array, scrambled with the response key. The slash added to the
    // base address prepares the target check: if it were kept, a path could arrive as
    // "//register".
    void SetUp() override {
        ArenaTestEnv::SetUp();
        stub_ = std::make_unique<LoopbackStub>(LoopbackStub::Mode::Answer, [](const LoopbackStub::Exchange&) {
            return LoopbackStub::Reply{200, ArenaEnvelope::scramble("\x90", ProtocolKeys::responseKey())};
        });
        ASSERT_TRUE(stub_->listening());
        NGameNetwork::setBaseUrlOverride(stub_->baseUrl() + "/");
    }
    // The base TearDown waits for pending requests and closes the client's connections, so the
    // stub has to outlive it. Resetting it first would take the server away from a request still
    // under way.
    void TearDown() override {
        ArenaTestEnv::TearDown();
        stub_.reset();
    }

    // Runs one call and returns the envelope the server received.
    RequestEnvelope sent(
        const std::function<void(NGameNetwork::SuccessCallback, NGameNetwork::FailureCallback)>& call,
        std::string* target = nullptr) {
        // The stub collects requests over the whole test, so the count taken here shows whether
        // the call added exactly one.
        const size_t before = stub_->received().size();
        int answers = 0;
        // The callbacks run inside pumpUntil. A failed call leaves answers at 0, and the wait then
        // lasts until its deadline.
        call([&answers](const std::string&) { ++answers; }, [] { ADD_FAILURE() << "call failed"; });
        EXPECT_TRUE(pumpUntil([&] { return answers == 1; }));
        RequestEnvelope envelope;
        const std::vector<LoopbackStub::Exchange> received = stub_->received();
        EXPECT_EQ(received.size(), before + 1);
        // Without exactly one new exchange, back() could read an older request or an empty vector,
        // so the caller gets a default envelope and target stays untouched.
        if (received.size() != before + 1) return envelope;
        if (target) *target = received.back().target;
        EXPECT_TRUE(ArenaEnvelope::decode(received.back().body, ProtocolKeys::requestKey(), &envelope));
        return envelope;
    }

    std::unique_ptr<LoopbackStub> stub_;
};

TEST_F(ArenaCallsTest, EveryCallPostsItsBodyWithTheStoredAccount) {
    ASSERT_TRUE(IDataTableUserManager::getInstance()->updateRegisterInfo("uuid-1", "secret", 7));
    const int knight = addCharacter(3, 12, {20, 11});
    const int mage = addCharacter(5, 4, {});
    // The -1 leaves slot 2 empty. The mage goes first although it was added second, so the
    // expected body lists it before the knight, with slots 1 and 3.
    setArenaSlots(mage, -1, knight);
    addItem(2, 3);
    addItem(1, 1);
    BattleInfoResponse2 info;
    // 0xDEADBEEF is above the signed 32-bit maximum, so the value has to stay unsigned on its way
    // through ArinaManager into the result body.
    info.opponent = UserInfo{42, "rival", 1010, 3, 5, 6, 0xDEADBEEF, 77};
    ArinaManager::getInstance()->setBattleInfo(info);
    ArinaManager::getInstance()->setWon(true);

    ChangeCharacterRequest party;
    party.characters = {CharacterInfo{mage, 5, 1, 4, {}},
                        CharacterInfo{knight, 3, 3, 12, {CharacterSkill{20, 1}, CharacterSkill{11, 1}}}};
    ChangeItemRequest items;
    // In the order the user data holds them: by i_item_id.
    items.items = {ItemInfo{2, 3}, ItemInfo{1, 1}};
    BattleResultRequest result;
    result.opponent = info.opponent;
    result.won = true;

    struct Case {
        const char* target;
        // changeName also takes the name and returns a bool, so its row wraps it in a lambda; the
        // other calls fit this signature directly.
        std::function<void(NGameNetwork::SuccessCallback, NGameNetwork::FailureCallback)> call;
        std::string body;
    };
    // Three bodies are written out by hand: 91 01 is a msgpack array holding the number 1, the
    // information request has no body, and the name travels as bare UTF-8 bytes without a msgpack
    // header.
    const Case cases[] = {
        {"/register", NGameNetwork::registerUser, "\x91\x01"},
        {"/get/battleinfo2", NGameNetwork::getBattleInfo, ""},
        {"/change/name",
         [](auto ok, auto failed) { EXPECT_TRUE(NGameNetwork::changeName("Wisp \xE2\x98\x85", ok, failed)); },
         "Wisp \xE2\x98\x85"},
        {"/change/item", NGameNetwork::changeItem, MsgpackUtility::pack(items)},
        {"/change/character", NGameNetwork::changeCharacter, MsgpackUtility::pack(party)},
        {"/send/battleresult", NGameNetwork::sendBattleResult, MsgpackUtility::pack(result)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::string target;
        const RequestEnvelope envelope = sent(c.call, &target);
        EXPECT_EQ(target, c.target) << "the trailing slash of the base address is dropped";
        EXPECT_EQ(envelope.uuid, "uuid-1");
        EXPECT_EQ(envelope.password, "secret");
        EXPECT_EQ(envelope.dbid, 7);
        EXPECT_EQ(envelope.body, c.body);
    }
}

TEST_F(ArenaCallsTest, PartyBodyFollowsTheSlots) {
    const int a = addCharacter(3, 10, {20});
    const int b = addCharacter(4, 20, {});
    // Two characters exist in this test, so an id 100 above the second one belongs to nobody.
    const int gone = b + 100;
    struct Case {
        const char* name;
        int slot1, slot2, slot3;
        std::vector<std::pair<int, int>> expected;  // (characterId, slot)
    };
    // The slot number is the position in the settings, not a running count. With (gone, a, b) the
    // first slot yields nothing, and a keeps slot 2 instead of moving up to 1.
    const Case cases[] = {
        {"a gap in the middle", a, -1, b, {{a, 1}, {b, 3}}},
        {"a member no longer owned is left out", gone, a, b, {{a, 2}, {b, 3}}},
        {"no members", -1, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setArenaSlots(c.slot1, c.slot2, c.slot3);
        const ChangeCharacterRequest request = NGameNetwork::makeCharacterRequest();
        std::vector<std::pair<int, int>> got;
        for (const CharacterInfo& info : request.characters) got.emplace_back(info.characterId, info.slot);
        EXPECT_EQ(got, c.expected);
    }
}

// 91 is the request itself, an array with one field, and 90 is the empty list in that field. A
// bare 90 would be a request without its field.
TEST_F(ArenaCallsTest, EmptyItemListIsOneEmptyArray) {
    EXPECT_EQ(MsgpackUtility::pack(NGameNetwork::makeItemRequest()), "\x91\x90");
}

// The limit counts bytes: 65 are refused with a false return, 64 go out whole. The unchanged next
// number shows that the refused name did not even become a request.
TEST_F(ArenaCallsTest, NameOver64BytesIsNeverSent) {
    const int before = Network::getInstance()->getNextId();
    int answers = 0;
    auto count = [&answers](const std::string&) { ++answers; };
    auto fail = [&answers] { ++answers; };
    EXPECT_FALSE(NGameNetwork::changeName(std::string(65, 'n'), count, fail));
    EXPECT_EQ(Network::getInstance()->getNextId(), before);
    EXPECT_EQ(sent([](auto ok, auto failed) {
                  EXPECT_TRUE(NGameNetwork::changeName(std::string(64, 'n'), ok, failed));
              }).body,
              std::string(64, 'n'));
    // Checked this late on purpose: sent() has drained the main-thread queue in between, so a
    // callback queued by the refused call would have been counted by now.
    EXPECT_EQ(answers, 0);
}

TEST_F(ArenaCallsTest, NoServerRowReportsFailure) {
    // With the override cleared, the address has to come from m_server. The table is emptied and
    // the manager dropped, since a list it had already loaded would still offer a server.
    NGameNetwork::setBaseUrlOverride("");
    ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute("DELETE FROM m_server;", CoreDatabase::MDATA));
    MDataServerManager::deleteInstance();
    const int before = Network::getInstance()->getNextId();
    int successes = 0, failures = 0;
    NGameNetwork::getBattleInfo([&successes](const std::string&) { ++successes; },
                                [&failures] { ++failures; });
    EXPECT_EQ(failures, 0) << "reported from the main-thread queue, not from inside the call";
    ASSERT_TRUE(pumpUntil([&] { return failures == 1; }));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Network::getInstance()->getNextId(), before);
    EXPECT_TRUE(stub_->received().empty());
}

}  // namespace
