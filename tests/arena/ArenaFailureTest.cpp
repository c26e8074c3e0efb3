// A visit to an arena server that is away, slow or wrong: every failure ends in the message and
// the way back to the quest battle, with nothing lost and nothing counted twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaScreenFixture.h"
#include "Common/CommonText.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneArena/SceneArenaLoading.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Network/ArinaManager.h"
#include "Network/NGameNetwork.h"
#include "Network/Network.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "Network/Protocol/ProtocolKeys.h"
#include "Common/Utility.h"
#include "support/LoopbackStub.h"
#include "support/UiDriver.h"
#include "engine/ui/Button.h"

namespace {

using namespace std::chrono_literals;
using Reply = LoopbackStub::Reply;

// A reply body as the server scrambles it.
std::string scrambled(const std::string& packed) { return Utility::xorValue(packed, ProtocolKeys::responseKey()); }

// The player here is recognisable: a test finds the name "Kept" when the reply was taken in, and
// user id 0 instead of 7 when it was dropped.
std::string infoReply() {
    BattleInfoResponse2 info;
    info.player.userId = 7;
    info.player.name = "Kept";
    info.player.point = 1000;
    return scrambled(MsgpackUtility::pack(info));
}

class ArenaFailureTest : public ArenaScreenFixture {
protected:
    // With an account stored, a visit skips registration and goes straight to the result or the
    // battle information. A failed assertion in here only leaves this helper, not the calling
    // test.
    static void registered() {
        ASSERT_TRUE(IDataTableUserManager::getInstance()->updateRegisterInfo("a-uuid", "a-password", 3));
    }
    // The error message is on top; its button leads back to the quest battle.
    void expectErrorThenHub() {
        // The limit is in game seconds, so 30.0 allows 900 frames. The scene is checked before the
        // tap, because the message must appear on the loading scene and only its button may lead
        // away.
        ASSERT_TRUE(runUntil([] { return topPopup<PartsPopup>() != nullptr; }, 30.0)) << "no message";
        EXPECT_EQ(popupText(), CommonText::get(SceneArenaLoading::kTextError));
        EXPECT_EQ(sceneId(), SceneManager::SCENE_ARENA_LOADING);
        ASSERT_TRUE(UiDriver::tapNode(topPopup<PartsPopup>()->getButton()));
        EXPECT_TRUE(runUntil([] { return sceneId() == SceneManager::SCENE_BATTLE; }, 2.0));
        EXPECT_TRUE(PopupManager::getInstance()->empty());
    }
};

// All cases run in one test on the same database. That works because a failed registration leaves
// the uuid at "0", so the next case is a first visit again.
TEST_F(ArenaFailureTest, EveryBadAnswerToTheFirstVisitEndsInTheMessageAndLeavesTheAccountUnset) {
    struct Case {
        const char* what;
        Reply reply;
    };
    // Three cases fail by status. The others answer 200 with a body that is no use: 0xc1 is a byte
    // the MessagePack format never assigns, one account has an empty password, and one body ends
    // early.
    const Case cases[] = {
        {"401", {401, "", -1}},
        {"409", {409, "", -1}},
        {"500", {500, "", -1}},
        {"garbage", {200, scrambled("\xc1\xc1 not msgpack"), -1}},
        {"an account without a password", {200, scrambled(MsgpackUtility::pack(RegisterResponse{"u", "", 4})), -1}},
        {"a body cut short", {200, scrambled(MsgpackUtility::pack(RegisterResponse{"u", "p", 4})), 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own stub, so the count of received requests starts at zero. The
        // handler refers to the case, which outlives the stub.
        LoopbackStub stub(LoopbackStub::Mode::Answer, [&](const LoopbackStub::Exchange&) { return c.reply; });
        ASSERT_TRUE(stub.listening());
        NGameNetwork::setBaseUrlOverride(stub.baseUrl());
        changeScene(SceneManager::SCENE_ARENA_LOADING);
        expectErrorThenHub();
        EXPECT_EQ(IDataTableUserManager::getInstance()->getUser()->uuid, "0");
        // Exactly one request means that a failed visit is not repeated by itself.
        EXPECT_EQ(stub.received().size(), 1u);
        EXPECT_EQ(ArinaManager::getInstance()->getPlayer().userId, 0u);
    }
}

TEST_F(ArenaFailureTest, NoServerAndASilentServerEndTheSameWay) {
    registered();
    {
        // Nobody listens on the port of a stub that has gone.
        std::string gone;
        {
            // The stub lives just long enough to give its address; leaving the block closes the
            // port, and the visit then meets a refused connection.
            LoopbackStub stub(LoopbackStub::Mode::Answer, [](const LoopbackStub::Exchange&) { return Reply{}; });
            gone = stub.baseUrl();
        }
        NGameNetwork::setBaseUrlOverride(gone);
        changeScene(SceneManager::SCENE_ARENA_LOADING);
        expectErrorThenHub();
    }
    LoopbackStub silent(LoopbackStub::Mode::Hold);
    NGameNetwork::setBaseUrlOverride(silent.baseUrl());
    // The fixture holds back each frame while a request is unanswered, so this timeout decides how
    // long the test really waits on the silent server.
    Network::getInstance()->setReadTimeout(0.5);
    changeScene(SceneManager::SCENE_ARENA_LOADING);
    expectErrorThenHub();
    EXPECT_EQ(silent.received().size(), 1u);
}

TEST_F(ArenaFailureTest, AResultIsSentOnceWhenItsReplyIsLostAndTheVisitIsRetried) {
    registered();
    // A pending result makes the visit send it before asking for the battle information.
    ArinaManager::getInstance()->setResultPending(true);
    LoopbackStub stub(LoopbackStub::Mode::Answer, [](const LoopbackStub::Exchange& e) {
        // Only the result fails. The battle information would succeed, so the first visit can end
        // in the message only because of the result.
        if (e.target == "/send/battleresult") return Reply{500, "", -1};
        if (e.target == "/get/battleinfo2") return Reply{200, infoReply(), -1};
        return Reply{200, "", -1};
    });
    NGameNetwork::setBaseUrlOverride(stub.baseUrl());
    // Taken before either visit, to be compared at the end: neither the failed send nor the retry
    // may count another match.
    const int matches = IDataTableRecordManager::getInstance()->getRecordCount(
        MDataTableMissionManager::MISSION_TYPE_ARENA_BATTLE);

    changeScene(SceneManager::SCENE_ARENA_LOADING);
    expectErrorThenHub();
    // The flag is down although the server answered 500. The server may have booked the result
    // before its reply was lost, so sending it again could count it twice.
    EXPECT_FALSE(ArinaManager::getInstance()->isResultPending());

    ASSERT_TRUE(enterArena());
    std::vector<std::string> targets;
    for (const auto& e : stub.received()) targets.push_back(e.target);
    // The list covers both visits. The first stopped after the failed result and never asked for
    // information; the second asked for information only.
    EXPECT_EQ(targets, (std::vector<std::string>{"/send/battleresult", "/get/battleinfo2"}));
    EXPECT_EQ(ArinaManager::getInstance()->getPlayer().name, "Kept");
    EXPECT_EQ(IDataTableRecordManager::getInstance()->getRecordCount(MDataTableMissionManager::MISSION_TYPE_ARENA_BATTLE),
              matches);
}

TEST_F(ArenaFailureTest, TheBackKeyLeavesAWaitingVisitAndItsLateReplyIsDropped) {
    registered();
    LoopbackStub held(LoopbackStub::Mode::Hold);
    NGameNetwork::setBaseUrlOverride(held.baseUrl());
    changeScene(SceneManager::SCENE_ARENA_LOADING);
    // This waits in real time without running frames, since frames() would block on the very
    // request that is being held. Once it returns, the request is known to have reached the stub.
    ASSERT_TRUE(held.waitForRequests(1, 5s));
    SceneManager::getInstance()->onBackKey();
    EXPECT_EQ(sceneId(), SceneManager::SCENE_BATTLE);
    // The late reply is a good one that would set user id 7, so the id staying 0 shows it was
    // dropped and not merely unreadable.
    ASSERT_TRUE(held.answerHeld(0, {200, infoReply(), -1}));
    ASSERT_TRUE(pumpUntil([] { return Network::getInstance()->getPendingCount() == 0; }));
    // A few more frames after the last request is settled give a wrongly accepted reply the chance
    // to change the scene.
    frames(5);
    EXPECT_EQ(sceneId(), SceneManager::SCENE_BATTLE);
    EXPECT_EQ(ArinaManager::getInstance()->getPlayer().userId, 0u);
}

}  // namespace
