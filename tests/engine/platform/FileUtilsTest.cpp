/*
 * Checks how file names are resolved to paths, how found paths are remembered, how contents are
 * read and how the writable directory is made. The fixture builds two resource roots with the same
 * subdirectories in a temporary directory and points the FileUtils singleton at them. Each root is
 * tried in turn, first through the search paths in their order and then directly. The singleton's
 * settings are saved before each test and put back after it, since they would otherwise carry over
 * into later tests.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/platform/FileUtils.h"

using engine::FileUtils;
using platform_test::isDirectory;
using platform_test::writeFile;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.valid());
        FileUtils* files = FileUtils::getInstance();
        savedRoots_ = files->getResourceRoots();
        savedSearch_ = files->getSearchPaths();
        savedWritable_ = files->getWritablePath();
        // mkdir makes one level at a time, so each parent is listed before its children.
        for (const char* sub : {"first", "first/csb", "first/image", "second", "second/csb", "second/image"})
            ASSERT_EQ(::mkdir((dir_ / sub).c_str(), 0755), 0) << sub;
        const std::pair<const char*, const char*> files_[] = {
            {"first/csb/shared.txt", "first csb"},
            {"second/csb/shared.txt", "second csb"},
            {"first/csb/both.txt", "csb"},
            {"first/image/both.txt", "image"},
            {"second/image/deep.txt", "second image"},
            {"first/top.txt", "first root"},
            {"first/csb/top.txt", "first csb top"},
        };
        for (const auto& [path, content] : files_) ASSERT_TRUE(writeFile(dir_ / path, content));
        // One root ends in a slash and the other does not; the expected paths have a single
        // separator either way.
        files->setResourceRoots({dir_ / "first", dir_ / "second/"});
        files->setSearchPaths({"csb", "image"});
    }
    void TearDown() override {
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoots(savedRoots_);
        files->setSearchPaths(savedSearch_);
        files->setWritablePath(savedWritable_);
    }

    platform_test::TempDir dir_;
    std::vector<std::string> savedRoots_;
    std::vector<std::string> savedSearch_;
    std::string savedWritable_;
};

TEST_F(FileUtilsTest, FirstMatchOverRootsThenSearchPathsWins) {
    // For "deep.txt" the search goes through first/csb, first/image, first and second/csb before
    // it finds second/image. "top.txt" exists both in the first root and in its csb directory, and
    // which one wins depends on whether csb is a search path.
    struct Case {
        std::vector<std::string> search;
        std::string name;
        std::string expected;  // relative to the temp dir; empty when nothing matches
    } cases[] = {
        {{"csb", "image"}, "shared.txt", "first/csb/shared.txt"},
        {{"csb", "image"}, "both.txt", "first/csb/both.txt"},
        {{"image", "csb"}, "both.txt", "first/image/both.txt"},
        {{"csb", "image"}, "deep.txt", "second/image/deep.txt"},
        {{"image"}, "shared.txt", ""},
        {{"image"}, "csb/shared.txt", "first/csb/shared.txt"},  // through the root itself
        {{"csb"}, "top.txt", "first/csb/top.txt"},              // a search path before the root
        {{}, "top.txt", "first/top.txt"},
        {{"csb", "image"}, "csb", ""},  // a directory is not a file
        {{"csb", "image"}, "missing.txt", ""},
        {{"csb", "image"}, "", ""},
    };
    FileUtils* files = FileUtils::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changing the search paths also forgets remembered results, so "both.txt" can resolve
        // differently from case to case.
        files->setSearchPaths(c.search);
        const std::string expected = c.expected.empty() ? "" : dir_ / c.expected;
        EXPECT_EQ(files->fullPathForFilename(c.name), expected);
        EXPECT_EQ(files->isFileExist(c.name), !c.expected.empty());
    }
}

TEST_F(FileUtilsTest, FoundPathsAreRememberedUntilTheSearchChangesOrIsPurged) {
    FileUtils* files = FileUtils::getInstance();
    // This miss must not be stored, or the file written next would stay hidden.
    EXPECT_EQ(files->fullPathForFilename("late.txt"), "");
    ASSERT_TRUE(writeFile(dir_ / "second/csb/late.txt", "late"));
    EXPECT_EQ(files->fullPathForFilename("late.txt"), dir_ / "second/csb/late.txt") << "a miss is not remembered";

    // An earlier match appearing later is not seen until the search changes or is purged.
    ASSERT_TRUE(writeFile(dir_ / "first/image/late.txt", "earlier"));
    // The remembered path still wins, although a fresh search would now find the file in the first
    // root.
    EXPECT_EQ(files->fullPathForFilename("late.txt"), dir_ / "second/csb/late.txt");
    files->purgeCachedEntries();
    // Roots are the outer loop: first/image beats second/csb even though csb comes before image in
    // the search paths.
    EXPECT_EQ(files->fullPathForFilename("late.txt"), dir_ / "first/image/late.txt");
    files->setResourceRoots({dir_ / "second"});
    EXPECT_EQ(files->fullPathForFilename("late.txt"), dir_ / "second/csb/late.txt");
    // Only second/image and the second root itself are left to try, and neither holds the file.
    files->setSearchPaths({"image"});
    EXPECT_EQ(files->fullPathForFilename("late.txt"), "");
}

TEST_F(FileUtilsTest, AbsolutePathsBypassTheSearch) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename(dir_ / "second/csb/shared.txt"), dir_ / "second/csb/shared.txt");
    EXPECT_EQ(files->fullPathForFilename(dir_ / "second/nothing.txt"), "");
    // A directory gives an empty result for an absolute path as well.
    EXPECT_EQ(files->fullPathForFilename(dir_.path()), "");
}

TEST_F(FileUtilsTest, ContentsAreReadWholeAndMissingFilesReportFailure) {
    const std::string binary = platform_test::allByteValues();
    ASSERT_TRUE(writeFile(dir_ / "second/image/raw.bin", binary));
    FileUtils* files = FileUtils::getInstance();
    std::string contents = "untouched";
    ASSERT_TRUE(files->getContents("raw.bin", &contents));
    EXPECT_EQ(contents, binary);
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "first csb");

    contents = "untouched";
    EXPECT_FALSE(files->getContents("missing.bin", &contents));
    // On failure the output string is left alone, so a caller must go by the return value.
    // getStringFromFile gives an empty string instead, which looks the same as an empty file.
    EXPECT_EQ(contents, "untouched");
    EXPECT_EQ(files->getStringFromFile("missing.bin"), "");
}

TEST_F(FileUtilsTest, LeadingBytesStopAtTheCountOrTheEndOfTheFile) {
    const std::string binary = platform_test::allByteValues();
    ASSERT_TRUE(writeFile(dir_ / "second/image/raw.bin", binary));
    ASSERT_TRUE(writeFile(dir_ / "second/image/empty.bin", ""));
    // Asking for more than the file holds is no error: one byte too many still returns the whole
    // file, and a count of 0 succeeds with an empty string. Only a missing file fails, and it
    // leaves the output untouched.
    struct Case {
        const char* name;
        size_t count;
        size_t expected;
    } cases[] = {
        {"raw.bin", 24, 24},
        {"raw.bin", binary.size(), binary.size()},
        {"raw.bin", binary.size() + 1, binary.size()},
        {"raw.bin", 0, 0},
        {"empty.bin", 24, 0},
    };
    FileUtils* files = FileUtils::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.count));
        std::string head = "untouched";
        ASSERT_TRUE(files->getLeadingBytes(c.name, c.count, &head));
        EXPECT_EQ(head, binary.substr(0, c.expected));
    }
    std::string head = "untouched";
    EXPECT_FALSE(files->getLeadingBytes("missing.bin", 24, &head));
    EXPECT_EQ(head, "untouched");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedWithItsParents) {
    FileUtils* files = FileUtils::getInstance();
    // Neither a nor a/b exists yet, so all three levels have to be created. The stored path gains
    // a trailing slash, so file names can be appended directly.
    files->setWritablePath(dir_ / "a/b/c");
    EXPECT_EQ(files->getWritablePath(), dir_ / "a/b/c/");
    std::string error;
    ASSERT_TRUE(files->ensureWritablePath(&error)) << error;
    EXPECT_TRUE(isDirectory(dir_ / "a/b/c"));
    // Calling again on an existing directory is fine.
    EXPECT_TRUE(files->ensureWritablePath(&error)) << error;
}

TEST_F(FileUtilsTest, UnusableWritablePathFailsWithAReason) {
    ASSERT_TRUE(writeFile(dir_ / "plain", "x"));
    // A regular file stands in the way in the first two cases, once as the parent and once as the
    // target itself, and the error has to name it. An empty path has no name to report, so a fixed
    // phrase is expected.
    struct Case {
        std::string path;
        std::string mention;
    } cases[] = {
        {dir_ / "plain/sub", "plain"},
        {dir_ / "plain", "plain"},
        {"", "no writable directory"},
    };
    FileUtils* files = FileUtils::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        files->setWritablePath(c.path);
        std::string error;
        EXPECT_FALSE(files->ensureWritablePath(&error));
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}

}  // namespace
