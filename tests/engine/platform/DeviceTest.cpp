/*
 * Checks how the language is chosen: an explicit choice wins, otherwise the locale variables are
 * read in order, with English when none names a supported language. The fixture clears those
 * variables and the choice before each test and restores the variables afterwards, as both are
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "engine/platform/Device.h"

using engine::Device;

namespace {

// Listed from highest to lowest precedence. The environment test pairs its values with these names
// by index, so the order matters there too.
const char* const kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            // An empty optional means the variable was unset, which TearDown must tell apart from
            // one set to an empty string.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        Device::resetLanguage();
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        Device::resetLanguage();
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(DeviceTest, LanguageCodesAreAcceptedByTheirPrefix) {
    struct Case {
        const char* code;
        bool accepted;
        const char* result;  // the language afterwards; the previous choice stays on refusal
    } cases[] = {
        {"ja", true, "ja"},    {"en", true, "en"},          {"JA_jp", true, "ja"},
        {"ja-JP", true, "ja"}, {"en_US.UTF-8", true, "en"}, {"fr", false, "en"},
        {"", false, "en"},     {"jav", false, "en"},        {"e", false, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Starting each case from English keeps the cases independent and makes a refused code
        // show up as "en".
        Device::setLanguage(Device::Language::English);
        EXPECT_EQ(Device::setLanguageCode(c.code), c.accepted);
        EXPECT_EQ(Device::getLanguageCode(), c.result);
    }
}

TEST_F(DeviceTest, EnvironmentDecidesInPosixOrderUntilAChoiceIsMade) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {"ja_JP.UTF-8", nullptr, "en_US.UTF-8", "ja"},
        {"C", nullptr, "ja_JP.UTF-8", "en"},
        {"", nullptr, "ja_JP.UTF-8", "ja"},  // an empty variable counts as unset
        {nullptr, "en_GB", "ja_JP", "en"},
        {nullptr, "ja", "en_US", "ja"},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        std::string trace;
        for (size_t i = 0; i < 3; ++i) {
            if (values[i])
                ::setenv(kLocaleVariables[i], values[i], 1);
            else
                ::unsetenv(kLocaleVariables[i]);
            trace += std::string(kLocaleVariables[i]) + "=" + (values[i] ? values[i] : "(unset)") + " ";
        }
        SCOPED_TRACE(trace);
        // No reset is needed between cases, because the environment is read again as long as no
        // choice has been made. "C" in LC_ALL settles the matter as English and does not fall
        // through to LANG.
        EXPECT_EQ(Device::getLanguageCode(), c.expected);
    }

    ::setenv("LANG", "ja_JP.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // The choice goes against LANG, so English can only come from the choice and Japanese, after
    // the reset, only from the environment.
    Device::setLanguage(Device::Language::English);
    EXPECT_EQ(Device::getLanguage(), Device::Language::English);
    Device::resetLanguage();
    EXPECT_EQ(Device::getLanguage(), Device::Language::Japanese);
}

}  // namespace
