/*
 * Pins the arena wire format by comparing packed records with hand-written MessagePack bytes and
 * by unpacking good and damaged documents. A request body is packed by MsgpackUtility, carried as
 * a string in a RequestEnvelope, then packed again and XOR-scrambled by ArenaEnvelope; decoding
 * runs that path backwards with the same key. Replies start from one nested sample that the tests
 * round-trip, cut short, patch or double. The key test changes process-wide environment variables,
 * so it clears them before it starts and again when it ends.
 */
#include "Network/Protocol/ArenaEnvelope.h"
#include "Network/Protocol/ArenaMessages.h"
#include "Network/Protocol/MsgpackUtility.h"
#include "Network/Protocol/ProtocolKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Takes ints so that values above 0x7F can be listed without a narrowing error. Appending byte by
// byte keeps zero bytes, which a string literal would end at.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Fills the reply with values that a wrong member type would damage: a negative rank, points above
// 16 bits and a spare with its top bit set. Empty and filled lists sit side by side at several
// depths, and the opponent also appears in rankingTop100.
BattleInfoResponse2 sampleReply() {
    BattleInfoResponse2 reply;
    reply.player = {7, "Alice", 1016, -1, 3, 2, 0, 0};
    reply.opponent = {3, "Bob", 70000, 12, 40, 50, 0xDEADBEEF, 9};
    CharacterInfo member{12, 4, 1, 30, {{101, 2}, {102, 1}}};
    reply.opponentCharacters = {member, {13, 5, 2, 31, {}}};
    reply.opponentItems = {{1, 3}, {2, 0}};
    reply.rankingTop100 = {{reply.opponent, {member}}, {reply.player, {}}};
    reply.rankingNear = {{reply.player, {member, member}}};
    return reply;
}

}  // namespace

TEST(ArenaWireFormat, RequestBodiesAndEnvelopeHaveTheExactBytes) {
    // Even a request with no data of its own is an array: 0x91 opens one element, which holds the
    // integer 1.
    EXPECT_EQ(MsgpackUtility::pack(RegisterRequest()), bytes({0x91, 0x01}));

    RequestEnvelope registration{"0", "", 0, MsgpackUtility::pack(RegisterRequest())};
    // 0x94 opens four elements: the uuid as a one-byte str, the password as an empty str, dbid 0,
    // and the body as a two-byte str holding the packed request unchanged.
    const std::string packed = bytes({0x94, 0xA1, '0', 0xA0, 0x00, 0xA2, 0x91, 0x01});
    EXPECT_EQ(MsgpackUtility::pack(registration), packed);
    // Scrambling XORs each byte with the key's low byte only.
    std::string scrambled = ArenaEnvelope::encode(registration, 0x1234);
    // Stops the test on a size mismatch, because the loop below indexes both strings by the packed
    // length.
    ASSERT_EQ(scrambled.size(), packed.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        // The key 0x1234 leaves 0x34, so the first byte 0x94 becomes 0xA0. The unsigned casts keep
        // bytes above 0x7F from being sign-extended before the comparison.
        EXPECT_EQ(static_cast<unsigned char>(scrambled[i]), static_cast<unsigned char>(packed[i]) ^ 0x34);
    }

    // The empty body of "get/battleinfo2" is a zero-length str; binary bodies stay str too.
    EXPECT_EQ(MsgpackUtility::pack(RequestEnvelope{"u", "p", 200, ""}),
              bytes({0x94, 0xA1, 'u', 0xA1, 'p', 0xCC, 0xC8, 0xA0}));
    // The dbid -1 packs into the single byte 0xFF. The body needs its explicit length of 2 because
    // it begins with a zero byte, and its 0x90 is carried as raw data, not read as an empty array.
    EXPECT_EQ(MsgpackUtility::pack(RequestEnvelope{"", "", -1, std::string("\0\x90", 2)}),
              bytes({0x94, 0xA0, 0xA0, 0xFF, 0xA2, 0x00, 0x90}));
}

// With keys 0x5A and 0x5B the two XORs leave a difference of 1, so the leading 0x94 comes back as
// 0x95, an array of five elements instead of four.
TEST(ArenaWireFormat, EnvelopeRoundTripsThroughScrambling) {
    // The length 14 counts four letters, the zero byte and nine more characters; without it the
    // body would end after "name".
    RequestEnvelope sent{"3f0c-uuid", "secret", 123456, std::string("name\0with zero", 14)};
    RequestEnvelope received;
    ASSERT_TRUE(ArenaEnvelope::decode(ArenaEnvelope::encode(sent, 0x5A), 0x5A, &received));
    EXPECT_EQ(received.uuid, sent.uuid);
    EXPECT_EQ(received.password, sent.password);
    EXPECT_EQ(received.dbid, sent.dbid);
    EXPECT_EQ(received.body, sent.body);

    // The wrong key turns the envelope into something that is not one.
    EXPECT_FALSE(ArenaEnvelope::decode(ArenaEnvelope::encode(sent, 0x5A), 0x5B, &received));
    // XOR undoes itself, so one function both scrambles and unscrambles.
    EXPECT_EQ(ArenaEnvelope::scramble(ArenaEnvelope::scramble(sent.body, 0x77), 0x77), sent.body);
}

TEST(ArenaWireFormat, FullReplyRoundTrips) {
    const BattleInfoResponse2 sent = sampleReply();
    BattleInfoResponse2 received;
    ASSERT_TRUE(MsgpackUtility::unpack(MsgpackUtility::pack(sent), &received));
    EXPECT_EQ(received.opponent.spare1, 0xDEADBEEFu);
    EXPECT_EQ(received.opponent.point, 70000u);
    EXPECT_EQ(received.player.rank, -1);
    ASSERT_EQ(received.opponentCharacters.size(), 2u);
    // Reading the second skill of the first character shows that nested lists keep their order.
    EXPECT_EQ(received.opponentCharacters[0].skills[1].skillId, 102);
    ASSERT_EQ(received.rankingNear.size(), 1u);
    EXPECT_EQ(received.rankingNear[0].characters.size(), 2u);
    // Packing the result again covers the members not compared one by one above.
    EXPECT_EQ(MsgpackUtility::pack(received), MsgpackUtility::pack(sent));
}

TEST(ArenaWireFormat, NegativeOrOversizedUnsignedMembersRejectTheWholeReply) {
    // UserInfo as [userId, name, point, rank, win, lose, spare1, spare2], with one member replaced.
    struct Case {
        const char* what;
        std::string document;
        bool accepted;
    };
    // Builds an array of eight (0x98) from members that are all valid, then swaps one, so a
    // rejection can only come from the swapped member.
    auto userInfo = [](int index, const std::string& value) {
        std::string members[8] = {bytes({0x01}), bytes({0xA1, 'n'}), bytes({0x02}), bytes({0x03}),
                                  bytes({0x04}), bytes({0x05}),      bytes({0x06}), bytes({0x07})};
        members[index] = value;
        std::string out = bytes({0x98});
        for (const std::string& m : members) out += m;
        return out;
    };
    // 0xFF is -1 and 0xD0 0x80 is -128. The 0xCF value is 2^32, one more than 32 bits hold, and
    // the 0xCE value is 2^31, one more than int32 holds. Rank is the signed member, so 0xFB, which
    // is -5, is accepted there.
    const Case cases[] = {
        {"negative userId", userInfo(0, bytes({0xFF})), false},
        {"negative point", userInfo(2, bytes({0xD0, 0x80})), false},
        {"negative win", userInfo(4, bytes({0xFF})), false},
        {"negative lose", userInfo(5, bytes({0xFF})), false},
        {"negative spare1", userInfo(6, bytes({0xFF})), false},
        {"negative spare2", userInfo(7, bytes({0xFF})), false},
        {"point past 32 bits", userInfo(2, bytes({0xCF, 0, 0, 0, 1, 0, 0, 0, 0})), false},
        {"negative rank", userInfo(3, bytes({0xFB})), true},
        {"rank past int32", userInfo(3, bytes({0xCE, 0x80, 0, 0, 0})), false},
        {"name as bin", userInfo(1, bytes({0xC4, 0x01, 'n'})), false},
        {"name as int", userInfo(1, bytes({0x01})), false},
        {"point as float", userInfo(2, bytes({0xCA, 0x3F, 0x80, 0, 0})), false},
        {"point as nil", userInfo(2, bytes({0xC0})), false},
    };
    for (const Case& c : cases) {
        UserInfo user;
        // Every valid document carries the name "n", so this marker shows whether unpack wrote to
        // the record.
        user.name = "kept";
        EXPECT_EQ(MsgpackUtility::unpack(c.document, &user), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_EQ(user.rank, -5) << c.what;
        } else {
            // The name comes before most of the bad members, so storing members as they are read
            // would already have replaced it.
            EXPECT_EQ(user.name, "kept") << c.what << ": a rejected reply changes nothing";
        }
    }

    // Deep inside the reply: the opponent's points are negative.
    BattleInfoResponse2 reply = sampleReply();
    std::string packed = MsgpackUtility::pack(reply);
    UserInfo opponent = reply.opponent;
    std::string goodOpponent = MsgpackUtility::pack(opponent);
    // Finds the first copy of the opponent's packed bytes; the same record occurs again in
    // rankingTop100.
    std::size_t at = packed.find(goodOpponent);
    ASSERT_NE(at, std::string::npos);
    std::string badOpponent = userInfo(2, bytes({0xFF}));
    // The new record may differ in length because MessagePack arrays store element counts, not
    // byte sizes, so the enclosing arrays stay well formed.
    packed.replace(at, goodOpponent.size(), badOpponent);
    BattleInfoResponse2 received;
    EXPECT_FALSE(MsgpackUtility::unpack(packed, &received));
    // The sample has two entries in this list, so an empty one shows that nothing of the rejected
    // reply was kept.
    EXPECT_TRUE(received.rankingTop100.empty());
}

TEST(ArenaWireFormat, ShortArraysLeaveTheRestAsItWas) {
    // Only element 0: the player's record, no opponent, no rankings.
    BattleInfoResponse2 reply;
    std::string onlyPlayer = bytes({0x91}) + MsgpackUtility::pack(UserInfo{9, "Zed", 1200, 4, 1, 2, 0, 0});
    ASSERT_TRUE(MsgpackUtility::unpack(onlyPlayer, &reply));
    EXPECT_EQ(reply.player.name, "Zed");
    EXPECT_EQ(reply.player.point, 1200u);
    EXPECT_TRUE(reply.opponentCharacters.empty());
    EXPECT_TRUE(reply.rankingTop100.empty());
    EXPECT_TRUE(reply.rankingNear.empty());

    BattleInfoResponse2 empty;
    // 0x90 is an array of no elements, the shortest reply that is accepted.
    ASSERT_TRUE(MsgpackUtility::unpack(bytes({0x90}), &empty));
    EXPECT_EQ(empty.player.userId, 0u);

    // A two-member UserInfo fills userId and name and keeps what the record held.
    UserInfo user{1, "old", 500, 3, 4, 5, 6, 7};
    // 0x92 announces two elements: 0x2A, which is 42, and a three-letter str.
    ASSERT_TRUE(MsgpackUtility::unpack(bytes({0x92, 0x2A, 0xA3, 'n', 'e', 'w'}), &user));
    EXPECT_EQ(user.userId, 42u);
    EXPECT_EQ(user.name, "new");
    EXPECT_EQ(user.point, 500u);
    EXPECT_EQ(user.spare2, 7u);

    // List elements start from defaults, never from an earlier element.
    ChangeCharacterRequest party;
    party.characters = {{5, 6, 7, 8, {{1, 1}}}};
    // Three nested arrays: the request with one member, a list of one character, and a character
    // with only its first two members, 1 and 2. The slot 7 and the skill set beforehand must not
    // show through.
    ASSERT_TRUE(MsgpackUtility::unpack(bytes({0x91, 0x91, 0x92, 0x01, 0x02}), &party));
    ASSERT_EQ(party.characters.size(), 1u);
    EXPECT_EQ(party.characters[0].masterCharacterId, 2);
    EXPECT_EQ(party.characters[0].slot, 0);
    EXPECT_TRUE(party.characters[0].skills.empty());
}

TEST(ArenaWireFormat, OnlyOneCompleteDocumentIsAccepted) {
    const std::string packed = MsgpackUtility::pack(sampleReply());
    // Tries every cut from zero bytes to one byte short of the whole, so each place where the
    // input can run out is reached.
    for (std::size_t length = 0; length < packed.size(); ++length) {
        BattleInfoResponse2 reply;
        EXPECT_FALSE(MsgpackUtility::unpack(packed.data(), length, &reply))
            << "prefix of " << length << " bytes";
    }
    BattleInfoResponse2 reply;
    EXPECT_FALSE(MsgpackUtility::unpack(packed + bytes({0xC0}), &reply)) << "trailing byte";
    EXPECT_FALSE(MsgpackUtility::unpack(packed + packed, &reply)) << "two documents";

    const std::string notRecords[] = {
        bytes({0xC0}),                          // nil
        bytes({0x81, 0x00, 0x00}),              // a map
        bytes({0xA3, 'a', 'b', 'c'}),           // a str
        bytes({0xDD, 0xFF, 0xFF, 0xFF, 0xFF}),  // claims four billion elements
        bytes({0xC1}),                          // never-used byte
    };
    // The huge array has a length but no elements, so it must fail on the missing data.
    for (const std::string& document : notRecords) EXPECT_FALSE(MsgpackUtility::unpack(document, &reply));
    // A null pointer is refused even when the length claims there is data.
    EXPECT_FALSE(MsgpackUtility::unpack(nullptr, 3, &reply));
}

TEST(ArenaWireFormat, KeysDefaultAndFollowTheEnvironment) {
    unsetenv("MARBLEWISP_ARENA_REQUEST_KEY");
    unsetenv("MARBLEWISP_ARENA_RESPONSE_KEY");
    const int defaultRequest = ProtocolKeys::requestKey();
    EXPECT_NE(defaultRequest & 0xFF, 0) << "a zero low byte would not scramble at all";
    EXPECT_NE(ProtocolKeys::responseKey() & 0xFF, 0);

    // The 0x prefix is understood, so keys can be given in hexadecimal.
    setenv("MARBLEWISP_ARENA_REQUEST_KEY", "0x77", 1);
    setenv("MARBLEWISP_ARENA_RESPONSE_KEY", "not a number", 1);
    EXPECT_EQ(ProtocolKeys::requestKey(), 0x77);
    // Removes the unusable value for a moment to learn the default, which the unusable value must
    // then give as well.
    unsetenv("MARBLEWISP_ARENA_RESPONSE_KEY");
    const int defaultResponse = ProtocolKeys::responseKey();
    setenv("MARBLEWISP_ARENA_RESPONSE_KEY", "not a number", 1);
    EXPECT_EQ(ProtocolKeys::responseKey(), defaultResponse);
    // The environment outlives this test, so both variables are removed for whatever runs later in
    // the process.
    unsetenv("MARBLEWISP_ARENA_REQUEST_KEY");
    unsetenv("MARBLEWISP_ARENA_RESPONSE_KEY");
    EXPECT_EQ(ProtocolKeys::requestKey(), defaultRequest);
}
