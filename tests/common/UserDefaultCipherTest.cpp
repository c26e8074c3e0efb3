/*
 * Checks that integers written through UserDefaultCipher come back unchanged while the stored text
 * does not show them. The tests go in through the cipher and look at the raw text through
 * engine::UserDefault, or write raw text there and read it through the cipher. Both sides work on
 * the same store, so the key names connect them.
 */
#include <gtest/gtest.h>

#include "Common/GameSecrets.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "support/TempDataDir.h"
#include "engine/platform/UserDefault.h"

namespace {

class UserDefaultCipherTest : public ::testing::Test {
protected:
    // No test body touches this member; it works through its lifetime alone, and each test gets a
    // new fixture and so a new one.
    TempDataDir dir_;
};

TEST_F(UserDefaultCipherTest, NeverWrittenKeysReadTheirDefault) {
    EXPECT_EQ(UserDefaultCipher::getIntValue(SettingsKeys::kUserDatabaseCreated, 0), 0);
    EXPECT_EQ(UserDefaultCipher::getIntValue(SettingsKeys::kFirstDrawBonus, SettingsKeys::kFirstDrawNotTaken),
              SettingsKeys::kFirstDrawNotTaken);
}

TEST_F(UserDefaultCipherTest, IntegersRoundTripScrambledAndSurviveARestart) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    for (int value : {1, 0, -1, -2147483647 - 1, 2147483647, SettingsKeys::kFirstDrawTaken}) {
        UserDefaultCipher::setIntValue("k", value);
        // A stored value must win over every default, including one equal to it.
        for (int def : {0, 1, value}) EXPECT_EQ(UserDefaultCipher::getIntValue("k", def), value) << value;
    }
    UserDefaultCipher::setIntValue("one", 1);
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey("one");
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_NE(stored, "1");
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(stored[0])));

    // Dropping the instance forces the next read to come from a newly created one.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(UserDefaultCipher::getIntValue("one", 0), 1);
}

TEST_F(UserDefaultCipherTest, ScrambledDigitsAreNeverDigits) {
    for (char c : std::string("0123456789-")) {
        const std::string out = UserDefaultCipher::xorEncode(std::string(1, c), GameSecrets::settingsScrambleKey());
        EXPECT_TRUE(std::isprint(static_cast<unsigned char>(out[0])) && !std::isdigit(static_cast<unsigned char>(out[0])))
            << c;
    }
}

TEST_F(UserDefaultCipherTest, TextWithoutLeadingNumberReadsZero) {
    // The key exists and decodes to "abc", so the result is 0; the default 7 is only for absent
    // keys.
    engine::UserDefault::getInstance()->setStringForKey("junk", UserDefaultCipher::xorEncode("abc", GameSecrets::settingsScrambleKey()));
    EXPECT_EQ(UserDefaultCipher::getIntValue("junk", 7), 0);
}

TEST_F(UserDefaultCipherTest, TutorialFlagWrittenAsIntegerReadsAsBool) {
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(SettingsKeys::kTutorialDone, 1);
    EXPECT_TRUE(store->getBoolForKey(SettingsKeys::kTutorialDone, false));
}

}  // namespace
