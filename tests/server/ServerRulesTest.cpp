/*
 * Checks the server's rules one class at a time, mostly with tables of inputs and expected
 * results, without a database or a network. The classes are used directly and hold no state
 * between tests; RankingBoard is the one whose test depends on the order of its steps, because
 * each change builds on the last. RequestValidator serves twice: it is tested itself and then
 * judges the parties that RivalTable makes. The limits are tested on both sides where possible, so
 * moving one by a single step fails a case.
 */
#include "Network/Protocol/ArenaMessages.h"
#include "server/EloRating.h"
#include "server/Hex.h"
#include "server/PasswordHasher.h"
#include "server/RankingBoard.h"
#include "server/RequestValidator.h"
#include "server/RivalTable.h"
#include "server/ServerOptions.h"
#include "server/TimeDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

TEST(EloRating, ExchangesPointsByTheUpsetWithAFloorAtZero) {
    struct Case {
        uint32_t player, opponent;
        bool won;
        uint32_t newPlayer, newOpponent;
    };
    // An even match moves 16 points. A player 400 points behind has an expected score of 1/11, so
    // a win pays 32 x 10/11, about 29, while the favourite gains 32 x 1/11, about 3. At the ends
    // the two sides are clamped separately: with 5 points each the loser drops only to 0, yet the
    // winner still gains the full 16 and reaches 21.
    const Case cases[] = {
        {1000, 1000, true, 1016, 984},  // even match: half the factor
        {1000, 1000, false, 984, 1016},
        {1000, 1400, true, 1029, 1371},  // upset win pays more
        {1400, 1000, true, 1403, 997},   // expected win pays little
        {10, 1000, false, 9, 1001},      // the minimum exchange is 1
        {5, 5, false, 0, 21},            // never below zero
        {0, 0, false, 0, 16},
        {4294967290u, 4294967290u, true, 4294967295u, 4294967274u},  // no wrap at the top
    };
    // The message repeats the inputs, since the rows have no names.
    for (const Case& c : cases) {
        EloRating::Outcome outcome = EloRating::settle(c.player, c.opponent, c.won);
        EXPECT_EQ(outcome.playerPoint, c.newPlayer) << c.player << " vs " << c.opponent << " won " << c.won;
        EXPECT_EQ(outcome.opponentPoint, c.newOpponent)
            << c.player << " vs " << c.opponent << " won " << c.won;
    }
}

TEST(RequestValidator, NamesAreShortWellFormedSingleLineUtf8) {
    struct Case {
        // A std::string rather than a C string, so the name with a zero byte inside reaches the
        // validator whole.
        std::string name;
        bool valid;
    };
    // Quotes and semicolons are accepted, because the rule concerns encoding, length and control
    // characters, not SQL. The refused byte sequences each break UTF-8 in another way, apart from
    // the last, which is well formed but encodes a control character.
    const Case cases[] = {
        {"Alice", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"Robert'); DROP TABLE accounts;--", true},
        {"\xE5\x90\x8D\xE5\x89\x8D", true},  // 名前
        {"\xF0\x9F\x98\x80", true},          // emoji, 4 bytes
        {"", false},
        {"a\nb", false},
        {std::string("a\0b", 3), false},
        {"tab\t", false},
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xE5\x90", false},          // cut sequence
        {"\x80", false},              // stray continuation byte
        {"\xC2\x85", false},          // C1 control (next line)
    };
    for (const Case& c : cases) EXPECT_EQ(RequestValidator::isValidName(c.name), c.valid) << c.name;

    // 64 bytes of three-byte characters plus one byte: the limit counts bytes, not characters.
    std::string kana;
    // 21 characters of 3 bytes make 63, so one more letter reaches the limit of 64 and two pass
    // it.
    for (int i = 0; i < 21; ++i) kana += "\xE3\x81\x82";
    EXPECT_TRUE(RequestValidator::isValidName(kana + "a"));
    EXPECT_FALSE(RequestValidator::isValidName(kana + "ab"));
}

TEST(RequestValidator, PartiesAndItemsStayWithinBounds) {
    // The three members hold slots 1, 2 and 3 and are valid as they stand, so each refused case
    // below fails through the one change made to it.
    const CharacterInfo a{10, 3, 1, 20, {{101, 1}}};
    const CharacterInfo b{11, 4, 2, 20, {}};
    const CharacterInfo c{12, 5, 3, 20, {}};
    // Takes the member by value, so the change applies to a copy and the shared members stay valid
    // for the other cases.
    auto with = [](CharacterInfo member, auto change) {
        change(member);
        return member;
    };
    struct Case {
        const char* what;
        std::vector<CharacterInfo> party;
        bool valid;
    };
    // Slots run from 1 to 3 without repeats but in any order, so a fourth member must always reuse
    // one. A party needs at least one member, and a member may have no skills or up to 16.
    const std::vector<Case> cases = {
        {"full party", {a, b, c}, true},
        {"one member", {b}, true},
        {"slots in any order", {c, a}, true},
        {"empty", {}, false},
        {"four members", {a, b, c, with(a, [](CharacterInfo& m) { m.slot = 2; })}, false},
        {"repeated slot", {a, with(b, [](CharacterInfo& m) { m.slot = 1; })}, false},
        {"slot 0", {with(a, [](CharacterInfo& m) { m.slot = 0; })}, false},
        {"slot 4", {with(a, [](CharacterInfo& m) { m.slot = 4; })}, false},
        {"no master id", {with(a, [](CharacterInfo& m) { m.masterCharacterId = 0; })}, false},
        {"level 0", {with(a, [](CharacterInfo& m) { m.level = 0; })}, false},
        {"16 skills",
         {with(a,
               [](CharacterInfo& m) {
                   m.skills.assign(16, {7, 1});
               })},
         true},
        {"17 skills",
         {with(a,
               [](CharacterInfo& m) {
                   m.skills.assign(17, {7, 1});
               })},
         false},
        {"skill id 0",
         {with(a,
               [](CharacterInfo& m) {
                   m.skills = {{0, 1}};
               })},
         false},
    };
    for (const Case& k : cases) EXPECT_EQ(RequestValidator::isValidParty(k.party), k.valid) << k.what;

    EXPECT_TRUE(RequestValidator::isValidItems({}));
    // A count of zero is allowed, while an id of zero, a repeated id or a negative count is not.
    EXPECT_TRUE(RequestValidator::isValidItems({{1, 0}, {2, 99}}));
    EXPECT_FALSE(RequestValidator::isValidItems({{1, 1}, {1, 2}}));
    EXPECT_FALSE(RequestValidator::isValidItems({{0, 1}}));
    EXPECT_FALSE(RequestValidator::isValidItems({{3, -1}}));
    EXPECT_TRUE(RequestValidator::isValidItems(std::vector<ItemInfo>(1, {1, 1})));
    std::vector<ItemInfo> many;
    // The ids are distinct and start at 1, so the length of 257 is the only thing wrong with this
    // list.
    for (int i = 1; i <= 257; ++i) many.push_back({i, 1});
    EXPECT_FALSE(RequestValidator::isValidItems(many));
    // Dropping one leaves 256, the longest list accepted.
    many.pop_back();
    EXPECT_TRUE(RequestValidator::isValidItems(many));
}

TEST(RivalTable, OffersAFullPartyOfPlayerCharactersForEveryPointBand) {
    // 899 and 900 are neighbours, which catches an off-by-one at that border, and the largest
    // value does not fit a signed 32-bit integer.
    for (uint32_t point : {0u, 899u, 900u, 1000u, 1100u, 1300u, 4000000000u}) {
        UserInfo rival;
        std::vector<CharacterInfo> party;
        RivalTable::rivalFor(point, &rival, &party);
        EXPECT_EQ(rival.userId, 0u);
        // The rival has exactly the points asked for, not a rounded or typical value for the band.
        EXPECT_EQ(rival.point, point);
        EXPECT_FALSE(rival.name.empty());
        // A made-up party must pass the same check as one sent by a player.
        EXPECT_TRUE(RequestValidator::isValidParty(party)) << point;
        // Stops here on a wrong size; the validator alone would also accept one or two members.
        ASSERT_EQ(party.size(), 3u);
        for (const CharacterInfo& member : party) {
            EXPECT_GE(member.masterCharacterId, 1);
            EXPECT_LE(member.masterCharacterId, 40);
        }
    }
    UserInfo weak, strong;
    std::vector<CharacterInfo> weakParty, strongParty;
    RivalTable::rivalFor(800, &weak, &weakParty);
    RivalTable::rivalFor(1500, &strong, &strongParty);
    // Only the first members are compared: the one offered at 1500 points must have a higher level
    // than the one offered at 800.
    EXPECT_LT(weakParty[0].level, strongParty[0].level);
}

TEST(PasswordHasher, VerifiesOnlyTheHashedPassword) {
    std::string stored;
    ASSERT_TRUE(PasswordHasher::hash("correct horse", PasswordHasher::kMinIterations, &stored));
    // The stored text must not contain the password in readable form.
    EXPECT_EQ(stored.find("correct horse"), std::string::npos);
    EXPECT_TRUE(PasswordHasher::verify("correct horse", stored));
    EXPECT_FALSE(PasswordHasher::verify("correct hors", stored));
    EXPECT_FALSE(PasswordHasher::verify("", stored));

    std::string again;
    ASSERT_TRUE(PasswordHasher::hash("correct horse", PasswordHasher::kMinIterations, &again));
    EXPECT_NE(stored, again) << "every hash has its own salt";

    EXPECT_FALSE(PasswordHasher::hash("x", 10, &again)) << "too few iterations";
    // A stored value has four fields split by "$": the scheme, the iteration count and two in
    // hexadecimal. The list breaks them in turn with an empty last field, another scheme, a count
    // that is no number, a shortened end and an extra separator.
    const std::string broken[] = {"",
                                  "pbkdf2-sha256$1000$00$",
                                  "md5$1000$00$00",
                                  "pbkdf2-sha256$x$00$00",
                                  stored.substr(0, stored.size() - 2),
                                  stored + "$"};
    // Uses the right password throughout, so only the damaged stored value can cause the refusal.
    for (const std::string& value : broken)
        EXPECT_FALSE(PasswordHasher::verify("correct horse", value)) << value;
}

TEST(TimeDocument, HoldsSecondsSince1900WithASixDigitFraction) {
    using namespace std::chrono;
    // The 70 years from 1900 to 1970 are 2208988800 seconds, and 1767225600 added to that gives
    // 3976214400. Five microseconds show that the fraction keeps its leading zeros.
    system_clock::time_point at = system_clock::time_point(seconds(1767225600) + microseconds(5));
    EXPECT_EQ(TimeDocument::build(at),
              "<HTML><HEAD><TITLE>ntp</TITLE></HEAD><BODY>3976214400.000005</BODY></HTML>\n");
}

TEST(ServerOptions, ParsesTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    // Values may follow a space or an equals sign. Refused are a missing or empty value, a port
    // above 65535, digits followed by other characters, zero threads, a certificate without its
    // key, and arguments that are not known options.
    const Case cases[] = {
        {{}, true},
        {{"--port", "9000", "--host", "0.0.0.0", "--db", "a.db", "--threads=8"}, true},
        {{"--tls-cert", "c.pem", "--tls-key", "k.pem"}, true},
        {{"--help"}, true},
        {{"--port"}, false},
        {{"--port", "70000"}, false},
        {{"--port", "12x"}, false},
        {{"--threads", "0"}, false},
        {{"--db="}, false},
        {{"--tls-cert", "c.pem"}, false},
        {{"--verbose"}, false},
        {{"stray"}, false},
    };
    for (const Case& c : cases) {
        // The first entry stands for the program name, as in main, so the empty case still passes
        // one argument.
        std::vector<const char*> argv = {"marblewisp-server"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ServerOptions options;
        std::string error;
        EXPECT_EQ(ServerOptions::parse(static_cast<int>(argv.size()), argv.data(), &options, &error), c.ok)
            << (c.args.empty() ? "(none)" : c.args[0]);
        // A refusal must come with a message.
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    const char* argv[] = {"marblewisp-server", "--port=9001", "--db", "x.db", "--threads", "8"};
    // Fresh options, so the host checked below is the default and not left over from an earlier
    // case.
    ServerOptions options;
    std::string error;
    // The count covers the program name and the five arguments after it.
    ASSERT_TRUE(ServerOptions::parse(6, argv, &options, &error));
    EXPECT_EQ(options.port, 9001);
    EXPECT_EQ(options.dbPath, "x.db");
    EXPECT_EQ(options.threads, 8);
    // Without --host the server stays on the loopback address.
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_FALSE(options.noLimits);  // limits are on unless waived by name
    const char* waived[] = {"marblewisp-server", "--no-limits"};
    ASSERT_TRUE(ServerOptions::parse(2, waived, &options, &error));
    EXPECT_TRUE(options.noLimits);
}

TEST(RankingBoard, RanksTiesAndWindows) {
    RankingBoard board;
    // ids 1..6 with points; 2, 3 and 5 tie.
    board.reset({{1, 1200, 0}, {2, 1000, 0}, {3, 1000, 0}, {4, 900, 0}, {5, 1000, 0}, {6, 1500, 0}});
    struct Case {
        std::size_t first, count;
        std::vector<uint32_t> ids;
        std::vector<int32_t> ranks;
    };
    // The first number is a zero-based position and the second a maximum length. Equal points are
    // ordered by id and share a rank, and the next rank counts everyone ahead: three players tie
    // at 3, so the next is 6. A window past the end is shortened or empty.
    const Case cases[] = {
        {0, 10, {6, 1, 2, 3, 5, 4}, {1, 2, 3, 3, 3, 6}},
        {3, 2, {3, 5}, {3, 3}},  // a window starting inside a tie keeps the tie's rank
        {4, 5, {5, 4}, {3, 6}},
        {6, 3, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> ids;
        std::vector<int32_t> ranks;
        for (const RankingBoard::Entry& e : board.window(c.first, c.count)) {
            ids.push_back(e.id);
            ranks.push_back(e.rank);
        }
        EXPECT_EQ(ids, c.ids) << c.first;
        EXPECT_EQ(ranks, c.ranks) << c.first;
    }
    // A rank is one more than the number of entries with strictly more points. Two stand above
    // 1000, which gives 3, and all six stand above 0, which gives 7.
    EXPECT_EQ(board.rankOf(1000), 3);
    EXPECT_EQ(board.rankOf(1600), 1);
    EXPECT_EQ(board.rankOf(0), 7);
    // A place is a zero-based position that also counts the tie: 6, 1 and 2 stand before id 3, so
    // it is 3.
    EXPECT_EQ(board.placeOf(3, 1000), 3u);
    EXPECT_EQ(board.placeOf(99, 1000), 5u) << "an outsider stands behind the tie";
    // Id 3 is at place 3, inside the first four; id 5 is at place 4 and just misses.
    EXPECT_TRUE(board.within(3, 4));
    EXPECT_FALSE(board.within(5, 4)) << "the last of the tie stands fifth";
    EXPECT_FALSE(board.within(99, 100)) << "not on the board";

    board.update(99, 5000);  // not on the board: ignored
    board.set(4, 1300);      // moves up
    board.remove(6);
    // Six entries less the removed one leave five, so the update for id 99 added nothing.
    EXPECT_EQ(board.size(), 5u);
    // With 6 gone, id 4 leads with 1300 and id 1 follows with 1200, so two entries still stand
    // above 1000 and its rank stays 3.
    EXPECT_EQ(board.window(0, 1)[0].id, 4u);
    EXPECT_EQ(board.rankOf(1000), 3);
    // One point less takes id 2 out of the tie and behind 3 and 5, to the last place with rank 5.
    board.update(2, 999);
    EXPECT_EQ(board.window(4, 1)[0].id, 2u);
    EXPECT_EQ(board.window(4, 1)[0].rank, 5);
}

TEST(Hex, EncodesLowerCaseAndRefusesWhatIsNotItsOwnOutput) {
    // 0x00 and 0x0f show that each byte gives two digits, with leading zeros kept.
    const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(Hex::encode(bytes, sizeof bytes), "000fa5ff");
    std::vector<unsigned char> back;
    ASSERT_TRUE(Hex::decode("000fa5ff", &back));
    EXPECT_EQ(back, std::vector<unsigned char>(bytes, bytes + sizeof bytes));
    // In turn: an odd number of digits, a letter that is not hexadecimal, upper case that encode
    // does not produce, and a bare prefix.
    for (const char* bad : {"abc", "0G", "FF", "0x"}) EXPECT_FALSE(Hex::decode(bad, &back)) << bad;
}
