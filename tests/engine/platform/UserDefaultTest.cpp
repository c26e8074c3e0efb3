/*
 * Checks that settings live in memory until flush() writes them to a JSON file, and that damaged
 * files and failed writes lose nothing already stored. Each test works in its own temporary
 * directory. The store is a single shared instance that reads the file under the current writable
 * path, so destroying it and asking again plays the part of a program restart. Order matters: a
 * test that prepares a file by hand must do so before the store is created.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <csignal>

#include "PlatformTestSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

using engine::FileUtils;
using engine::UserDefault;
using platform_test::exists;
using platform_test::readFile;
using platform_test::writeFile;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.valid());
        // The writable path belongs to the whole process, so it is remembered here and put back in
        // TearDown.
        savedWritable_ = FileUtils::getInstance()->getWritablePath();
        useDirectory(dir_ / "data");
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(savedWritable_);
    }

    void useDirectory(const std::string& path) {
        // The old store is dropped first, so the next getInstance() starts from the new directory
        // and not from values already in memory.
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(path);
    }
    // What a fresh start of the program would see.
    UserDefault* reload() {
        // Destroying the store does not flush it: whatever was not written is lost here.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string settingsFile() const { return dir_ / "data/UserDefault.json"; }

    platform_test::TempDir dir_;
    std::string savedWritable_;
};

TEST_F(UserDefaultTest, FlushedValuesSurviveAReload) {
    // These texts are the hard ones for a JSON file: empty, outside ASCII, in need of escapes, and
    // with a zero byte inside. The last is 3 + 1 + 6 = 10 characters, and the length keeps it from
    // ending at the zero.
    const std::string texts[] = {"", "プレイヤー名", "quote \" back\\slash\nnew line",
                                 std::string("nul\0inside", 10)};
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("flag", true);
    store->setBoolForKey("off", false);
    store->setIntegerForKey("max", INT_MAX);
    store->setIntegerForKey("min", INT_MIN);
    store->setFloatForKey("rate", 0.1f);
    store->setFloatForKey("negative", -2.75f);
    for (size_t i = 0; i < std::size(texts); ++i)
        store->setStringForKey("text" + std::to_string(i), texts[i]);
    ASSERT_TRUE(store->flush());

    store = reload();
    // The default is the opposite of the stored value, so a key that was lost cannot pass
    // unnoticed.
    EXPECT_TRUE(store->getBoolForKey("flag", false));
    EXPECT_FALSE(store->getBoolForKey("off", true));
    EXPECT_EQ(store->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store->getIntegerForKey("min"), INT_MIN);
    // An exact comparison is meant: the float must come back from its text form without any loss.
    EXPECT_EQ(store->getFloatForKey("rate"), 0.1f);
    EXPECT_EQ(store->getFloatForKey("negative"), -2.75f);
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store->getStringForKey("text" + std::to_string(i), "default"), texts[i]) << i;
    EXPECT_EQ(store->getIntegerForKey("never set", 17), 17);
    EXPECT_EQ(store->getStringForKey("never set", "fallback"), "fallback");
}

TEST_F(UserDefaultTest, UnflushedChangesAreVisibleNowAndLostOnReload) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 10);
    ASSERT_TRUE(store->flush());
    // Changes one stored key and adds a new one without flushing, so the reload must both restore
    // the old value 10 and forget the new key.
    store->setIntegerForKey("coins", 99);
    store->setStringForKey("name", "later");
    EXPECT_EQ(store->getIntegerForKey("coins"), 99);
    EXPECT_EQ(store->getStringForKey("name"), "later");

    store = reload();
    EXPECT_EQ(store->getIntegerForKey("coins"), 10);
    EXPECT_EQ(store->getStringForKey("name", "none"), "none");
}

TEST_F(UserDefaultTest, HandEditedValuesOfTheWrongTypeReadAsTheDefault) {
    // Writing a file does not create its directory, which has to exist before the file is planted
    // by hand.
    ASSERT_TRUE(FileUtils::getInstance()->ensureWritablePath(nullptr));
    ASSERT_TRUE(writeFile(settingsFile(), R"({"big": 1e20, "small": -1e20, "fraction": 3.9, "flag": true,
        "digits": "12", "whole": 12, "nested": {"a": 1}, "list": [1], "nothing": null})"));
    UserDefault* store = UserDefault::getInstance();
    // An integer is returned only if it fits exactly: 1e20 is out of range and 3.9 is not cut to
    // 3. Both give the default -7, as do text, objects, lists, null and a missing key.
    for (const char* key : {"big", "small", "fraction", "digits", "nested", "list", "nothing", "absent"})
        EXPECT_EQ(store->getIntegerForKey(key, -7), -7) << key;
    EXPECT_EQ(store->getIntegerForKey("whole", -7), 12);
    EXPECT_EQ(store->getIntegerForKey("flag", -7), 1);   // flags may be stored as numbers and back
    // Any number but zero counts as true, so 3.9 overrides the default false.
    EXPECT_TRUE(store->getBoolForKey("fraction", false));
    EXPECT_TRUE(store->getBoolForKey("digits", true));   // text is no flag
    EXPECT_EQ(store->getStringForKey("flag", "d"), "d");
    EXPECT_EQ(store->getStringForKey("digits", "d"), "12");
    EXPECT_FLOAT_EQ(store->getFloatForKey("digits", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(store->getFloatForKey("fraction", 0.5f), 3.9f);
    // A value of the wrong type is no damage: the file is still a valid object and stays where it
    // is.
    EXPECT_FALSE(exists(settingsFile() + ".corrupt"));
}

// Every write replaces the file by a new one (rename), so its inode tells whether one happened.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    // A missing file gives 0, which is why the caller first checks that the number is not 0.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(UserDefaultTest, FlushWritesOnlyWhatTheFileDoesNotHoldYet) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 10);
    store->setStringForKey("name", "kept");
    ASSERT_TRUE(store->flush());
    ino_t written = inodeOf(settingsFile());
    ASSERT_NE(written, 0u);

    // Values equal to the stored ones change nothing, in this run and the next.
    store->setIntegerForKey("coins", 10);
    store->setStringForKey("name", "kept");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(inodeOf(settingsFile()), written);
    // After a reload the values read from the file count as already written, so a flush with no
    // change leaves the file alone.
    store = reload();
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(inodeOf(settingsFile()), written);

    // A new value, even of another type under the same key, is written.
    store->setBoolForKey("coins", true);
    ASSERT_TRUE(store->flush());
    // The new file is made while the old one still exists, so the two cannot share an inode
    // number.
    EXPECT_NE(inodeOf(settingsFile()), written);
    EXPECT_TRUE(reload()->getBoolForKey("coins", false));

    // Another directory has no file yet.
    store = UserDefault::getInstance();
    // Only the path changes and the store lives on. No value was set since the last flush, yet
    // this one must write, because the new place holds nothing.
    FileUtils::getInstance()->setWritablePath(dir_ / "other");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(reload()->getStringForKey("name"), "kept");

    // A file holding values the store cannot keep is rewritten without them.
    FileUtils::getInstance()->setWritablePath(dir_ / "data");
    ASSERT_TRUE(writeFile(settingsFile(), R"({"name": "kept", "nested": {"a": 1}})"));
    // No setter runs after the reload. The flush writes because the file differs from what the
    // store was able to load.
    ASSERT_TRUE(reload()->flush());
    std::string text;
    ASSERT_TRUE(readFile(settingsFile(), &text));
    EXPECT_EQ(text.find("nested"), std::string::npos) << text;
}

TEST_F(UserDefaultTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The first is cut short and the third is empty, so neither parses. The list and the bare text
    // are valid JSON but not an object, and they count as damaged all the same.
    const std::string contents[] = {"{\"coins\": 5", "[1, 2, 3]", "", "\"just text\""};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        // The store must be gone before the file is planted, or the next getInstance() would
        // return the old one without reading it.
        UserDefault::destroyInstance();
        ASSERT_TRUE(FileUtils::getInstance()->ensureWritablePath(nullptr));
        ASSERT_TRUE(writeFile(settingsFile(), content));

        UserDefault* store = UserDefault::getInstance();
        EXPECT_EQ(store->getIntegerForKey("coins", -1), -1);
        // Each damaged file is kept under a name of its own, earlier ones untouched.
        const std::string asideName = settingsFile() + ".corrupt" + (&content == contents ? "" : std::to_string(&content - contents + 1));
        // The name follows from the position in the array: ".corrupt" for the first content, then
        // ".corrupt2", ".corrupt3" and ".corrupt4".
        std::string aside;
        ASSERT_TRUE(readFile(asideName, &aside));
        EXPECT_EQ(aside, content);
        EXPECT_FALSE(exists(settingsFile()));

        // The store is usable again straight away.
        store->setIntegerForKey("coins", 3);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(reload()->getIntegerForKey("coins"), 3);
        ASSERT_EQ(std::remove(settingsFile().c_str()), 0);
    }
}

TEST_F(UserDefaultTest, FlushIntoAnUnusableDirectoryFailsAndKeepsTheValues) {
    // A directory below a regular file cannot be created, not even by root.
    ASSERT_TRUE(writeFile(dir_ / "plain", "x"));
    // "plain" is a file, so no directory can be made under it and the flush has to fail.
    useDirectory(dir_ / "plain/data");
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("name", "kept");
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getStringForKey("name"), "kept");

    // Once the directory is usable the same values go out.
    FileUtils::getInstance()->setWritablePath(dir_ / "data");
    // The path was changed directly and not through useDirectory(), which would have destroyed the
    // store together with its unsaved value.
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(reload()->getStringForKey("name"), "kept");
}

TEST_F(UserDefaultTest, FailedWriteLeavesThePreviousFileWhole) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("name", "before");
    ASSERT_TRUE(store->flush());
    std::string before;
    ASSERT_TRUE(readFile(settingsFile(), &before));

    // Cap the file size so the write breaks off half-way, as on a full disk.
    store->setStringForKey("name", std::string(256 * 1024, 'x'));
    // The text is 256 KiB and the cap 16 KiB, so the write starts well and fails on the way.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit capped = saved;
    // Only the soft limit is lowered; with the hard limit untouched, the process may raise it
    // again afterwards.
    capped.rlim_cur = 16 * 1024;
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write returns an error instead, and that is the case under test.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    // The result is kept and checked later, because limit and signal handler apply to the whole
    // process and must be restored before an assertion can leave the test.
    const bool flushed = store->flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(flushed);
    std::string after;
    ASSERT_TRUE(readFile(settingsFile(), &after));
    EXPECT_EQ(after, before);
    // The half-written temporary file is removed as well, so a failed flush leaves nothing behind.
    EXPECT_FALSE(exists(settingsFile() + ".tmp"));
    EXPECT_EQ(reload()->getStringForKey("name"), "before");
}

TEST_F(UserDefaultTest, TextThatIsNotUtf8IsRefusedWithoutTouchingTheFile) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 1);
    ASSERT_TRUE(store->flush());
    // The bytes 0xFF and 0xFE occur nowhere in UTF-8, so this text cannot be stored as JSON.
    store->setStringForKey("bad", "\xff\xfe");
    EXPECT_FALSE(store->flush());
    // The setter accepts the text and memory keeps it. The refusal comes from flush(), and it
    // holds back the whole file, not just this key.
    EXPECT_EQ(store->getStringForKey("bad"), "\xff\xfe");
    EXPECT_EQ(reload()->getIntegerForKey("coins"), 1);
}

}  // namespace
