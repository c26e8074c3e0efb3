// What the game keeps of the "register" and "get/battleinfo2" replies, and that a reply it
// cannot take changes nothing.

#include <string>

#include "support/ArenaTestEnv.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Network/ArenaReply.h"
#include "Network/ArinaManager.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"

namespace {

constexpr auto kArenaPoint = MDataTableMissionManager::MISSION_TYPE_ARENA_POINT;

// Asks the manager again at each call, so after deleteInstance it shows what the database holds
// and not a cached count.
int arenaPointRecord() {
    return IDataTableRecordManager::getInstance()->getRecordCount(kArenaPoint);
}

// Fills the player, the opponent and both ranking lists, so a reply that replaces this one has
// something to clear in each. Callers choose the player's points to tell one reply from another.
BattleInfoResponse2 sampleInfo(uint32_t point) {
    BattleInfoResponse2 info;
    info.player = UserInfo{9, "me", point, 4, 2, 1, 0, 0};
    info.opponent = UserInfo{11, "them", 1200, 2, 7, 3, 123456, 0};
    info.opponentCharacters = {CharacterInfo{5, 8, 2, 30, {CharacterSkill{20, 2}}}};
    info.opponentItems = {ItemInfo{1, 2}};
    info.rankingTop100 = {RankingUserInfo{info.opponent, info.opponentCharacters}};
    info.rankingNear = {RankingUserInfo{info.player, {}}};
    return info;
}

// Leaves the headers promising more than follows: a packed RegisterResponse{"u", "p", 5} keeps its
// three-element header but loses the 5. The input must not be empty, as pop_back requires.
std::string withoutLastByte(std::string bytes) {
    bytes.pop_back();
    return bytes;
}

class ArenaReplyTest : public ArenaTestEnv {};

TEST_F(ArenaReplyTest, BattleInfoReplacesTheHeldReplyAndMovesTheCounter) {
    const std::string full = MsgpackUtility::pack(sampleInfo(1030));
    // [player] only: the player's record, nothing else.
    const std::string playerOnly = "\x91" + MsgpackUtility::pack(UserInfo{9, "me", 990, -1, 0, 0, 0, 0});
    ASSERT_TRUE(ArenaReply::storeBattleInfo(full));
    EXPECT_EQ(arenaPointRecord(), 1030);
    EXPECT_EQ(ArinaManager::getInstance()->getOpponent().spare1, 123456u);

    ASSERT_TRUE(ArenaReply::storeBattleInfo(playerOnly)) << "a short reply is taken";
    const BattleInfoResponse2& held = ArinaManager::getInstance()->getBattleInfo();
    EXPECT_EQ(held.player.point, 990u);
    EXPECT_EQ(held.player.rank, -1);
    EXPECT_EQ(held.opponent.name, "") << "the whole reply replaces the held one";
    EXPECT_TRUE(held.opponentCharacters.empty());
    EXPECT_TRUE(held.rankingTop100.empty());
    EXPECT_EQ(arenaPointRecord(), 990) << "points that fell lower the counter";
    // Dropping the manager forces the next read to come from the database, which proves that 990
    // was written and not just held in memory.
    IDataTableRecordManager::deleteInstance();
    EXPECT_EQ(arenaPointRecord(), 990) << "stored";

    // An empty array is still a well-formed reply: it resets the player to defaults and takes the
    // counter from 990 to 0.
    ASSERT_TRUE(ArenaReply::storeBattleInfo("\x90"));
    EXPECT_EQ(ArinaManager::getInstance()->getPlayer().name, "");
    EXPECT_EQ(arenaPointRecord(), 0);
}

// The held reply has 1030 points and most of the refused bodies carry 1500, so a value taken over
// before the refusal would show up in the checks.
TEST_F(ArenaReplyTest, BattleInfoThatCannotBeTakenChangesNothing) {
    ASSERT_TRUE(ArenaReply::storeBattleInfo(MsgpackUtility::pack(sampleInfo(1030))));
    // Byte by byte: an array of one, holding an array of eight: 09 the id, A2 and "me" the name,
    // FF the points as -1. The five zero bytes added next complete the eight, so the sign is the
    // one thing wrong with it.
    std::string negativePoint = "\x91\x98\x09\xA2me\xFF";  // point -1
    negativePoint += std::string(5, '\x00');
    struct Case {
        const char* name;
        std::string body;
        // Handed to setFailingWrite; 0 lets the writes through, 1 makes the counter's write fail.
        // That row has a valid body, so it shows that the held reply stays as it was when the
        // database refuses.
        int failingWrite;
    };
    const Case cases[] = {
        {"truncated", withoutLastByte(MsgpackUtility::pack(sampleInfo(1500))), 0},
        {"cut in half", MsgpackUtility::pack(sampleInfo(1500)).substr(0, 40), 0},
        {"trailing bytes", MsgpackUtility::pack(sampleInfo(1500)) + "\x90", 0},
        {"negative points", negativePoint, 0},
        {"not an array", "\x81\x01\x02", 0},
        {"empty body", "", 0},
        {"counter write fails", MsgpackUtility::pack(sampleInfo(1500)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreDatabase::getInstance()->setFailingWrite(c.failingWrite);
        EXPECT_FALSE(ArenaReply::storeBattleInfo(c.body));
        // Switched off before the checks, so that the failure cannot carry over into the next row.
        CoreDatabase::getInstance()->setFailingWrite(0);
        EXPECT_EQ(ArinaManager::getInstance()->getPlayer().point, 1030u);
        EXPECT_EQ(ArinaManager::getInstance()->getOpponent().name, "them");
        EXPECT_EQ(arenaPointRecord(), 1030);
    }
}

// A reply is stored when uuid, password and account number are all there as the expected types and
// the uuid is not "0", the value that stands for an unregistered user.
TEST_F(ArenaReplyTest, RegisterStoresACompleteAccountOnly) {
    struct Case {
        const char* name;
        std::string body;
        bool stored;
    };
    const std::string quoted = "x'); DROP TABLE i_user;--";
    // The accepted row has to stay last. Nothing resets the account between rows, and the refused
    // ones expect the initial "0", empty password and 0. In the bin row, C4 01 opens a one-byte
    // binary value where a string is due.
    const Case cases[] = {
        {"truncated", withoutLastByte(MsgpackUtility::pack(RegisterResponse{"u", "p", 5})), false},
        {"no password", "\x91\xA1u", false},
        {"no account number", "\x92\xA1u\xA1p", false},
        {"unregistered uuid", MsgpackUtility::pack(RegisterResponse{"0", "p", 5}), false},
        {"bin instead of str", "\x93\xC4\x01u\xA1p\x05", false},
        {"quotes are kept as they are", MsgpackUtility::pack(RegisterResponse{quoted, "p'\"%s", 5}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArenaReply::storeRegisterResponse(c.body), c.stored);
        // Makes getUser read the row again, so the quotes and the %s are compared as they came
        // back from the database.
        IDataTableUserManager::deleteInstance();
        const IData::UserTable* user = IDataTableUserManager::getInstance()->getUser();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->uuid, c.stored ? quoted : "0");
        EXPECT_EQ(user->password, c.stored ? "p'\"%s" : "");
        EXPECT_EQ(user->dbid, c.stored ? 5 : 0);
    }
}

}  // namespace
