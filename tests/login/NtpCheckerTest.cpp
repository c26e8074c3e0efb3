// The pure parts of the time check: the splitting of the "BODY" text, the tolerance and the
// reading of a reply body, and the singleton that holds the checker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/NtpChecker.h"
#include "Common/Singleton.h"

namespace {

using Pieces = std::vector<std::string>;

// An empty piece survives at the front or in the middle; only the one after the last separator is
// dropped. So "." is cut into two empty pieces and keeps one, while "" gives no piece at all.
TEST(NtpSplitTest, CutsAtEverySeparatorAndDropsOnlyATrailingEmptyPiece) {
    struct Case {
        const char* text;
        Pieces pieces;
    };
    const Case cases[] = {
        {"3976214400.123456", {"3976214400", "123456"}},
        {"3976214400", {"3976214400"}},
        {"3976214400.", {"3976214400"}},
        {"1.2.3", {"1", "2", "3"}},
        {".5", {"", "5"}},
        {"1..2", {"1", "", "2"}},
        {"", {}},
        {".", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NtpChecker::split(c.text, '.'), c.pieces);
    }
}

constexpr int64_t kDevice = 1710039600;  // 2024-03-10 03:00 UTC
// The same moment as kDevice, counted from 1900 as the reply counts it, so an offset of 0 means
// two clocks in full agreement.
constexpr int64_t kAgreed = kDevice + NtpChecker::kSecondsFrom1900To1970;

TEST(NtpAgreementTest, AllowsTenMinutesLessOneSecondEitherWay) {
    const struct {
        // Seconds the service is ahead of the device. The limit itself is refused: 599 passes and
        // 600 fails, on both sides of zero. 32400 is nine hours.
        int64_t offset;
        bool agrees;
    } cases[] = {{0, true}, {599, true}, {600, false}, {-599, true}, {-600, false}, {32400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(NtpChecker::agrees(kAgreed + c.offset, kDevice), c.agrees);
    }
}

// Puts BODY directly under one top-level element. Joining two results gives a text with two
// top-level elements, which the cases on search order rely on.
std::string html(const std::string& bodyText) {
    return "<HTML><HEAD><TITLE>ntp</TITLE></HEAD><BODY>" + bodyText + "</BODY></HTML>";
}

TEST(NtpReplyTest, TheFirstElementWithASecondsBodyDecides) {
    const std::string agreed = std::to_string(kAgreed) + ".250000";
    const std::string late = std::to_string(kAgreed + 600) + ".0";
    struct Case {
        const char* name;
        std::string body;
        bool agrees;
    };
    // A usable BODY splits into exactly two pieces, so a trailing dot fails like a missing
    // fraction, and ".7" after the fraction makes one piece too many. An unusable element is
    // passed over, but a well-formed late one ends the search. The 23-digit numbers do not fit in
    // 64 bits and must give false, not an exception; their ".1" keeps the piece count valid, so
    // the range alone decides.
    const Case cases[] = {
        {"the service's reply", html(agreed), true},
        {"seconds without a fraction", html(std::to_string(kAgreed)), false},
        {"seconds and a trailing dot", html(std::to_string(kAgreed) + "."), false},
        {"three groups", html(agreed + ".7"), false},
        {"a clock ten minutes off", html(late), false},
        {"first element without BODY, second valid", "<META/>" + html(agreed), true},
        {"first element with an empty BODY, second valid", "<A><BODY></BODY></A>" + html(agreed), true},
        {"first element with a malformed BODY, second valid", html("soon") + html(agreed), true},
        {"the first matching element wins over a later agreeing one", html(late) + html(agreed), false},
        {"BODY deeper than a child", "<HTML><DIV><BODY>" + agreed + "</BODY></DIV></HTML>", false},
        {"element names are case-sensitive", "<HTML><body>" + agreed + "</body></HTML>", false},
        {"not a document", "<HTML><BODY>" + agreed + "</HTML>", false},
        {"an empty body", "", false},
        {"digits beyond any time", html("99999999999999999999999.1"), false},
        {"negative seconds beyond any time", html("-99999999999999999999999.1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NtpChecker::judgeBody(c.body, kDevice), c.agrees);
    }
}

class Counted : public Singleton<Counted> {
public:
    bool init() override {
        ++inits;
        // With failures at 1, the first call makes inits 1 and refuses, and the second makes it 2
        // and succeeds.
        return inits > failures;
    }
    // Static, so the count carries on from a refused object to the next one. Nothing resets it, so
    // another test on this class would start from the count left here.
    static inline int inits = 0;
    static inline int failures = 0;

private:
    // The constructor is private, so the base needs this to create the object.
    friend class Singleton<Counted>;
    Counted() = default;
};

TEST(SingletonTest, MadeOnceAndRetriedWhileInitRefuses) {
    Counted::failures = 1;
    EXPECT_EQ(Counted::getInstance(), nullptr);
    Counted* first = Counted::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Counted::getInstance(), first);
    EXPECT_EQ(Counted::inits, 2);
}

}  // namespace
