// The generator run on a small project of its own: what it writes, at which sizes, that the
// bytes repeat exactly, and how it fails.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PngReader.h"

namespace fs = std::filesystem;

namespace {

// Creates missing parent directories, so tests can name deep paths directly. The stream is a
// temporary that closes at the end of its statement, so the content is on disk before the tool is
// started.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Reads in binary, so zero bytes and line ends survive. A file that can't be opened reads as an
// empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns the tool's exit code, or -1 if the command didn't end by a normal exit. The output is
// thrown away, so tests can judge only the code and the files.
int run(const std::string& args) {
    const int status = std::system((std::string(ARTGEN_EXE) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A picture that can't be decoded fails the test with its path and the reason, but an object still
// comes back, so the caller's own checks run too.
DecodedPng picture(const fs::path& p) {
    DecodedPng png;
    std::string error;
    EXPECT_TRUE(decodePng(readAll(p), &png, &error)) << p << ": " << error;
    return png;
}

class ArtgenTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's
        // directories. Whatever an earlier process with the same id left is removed first.
        root_ = fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // Each row feeds one way to a name or size: the animation gives the figure 120 by 140,
        // m_file the background with id 3, m_item a picture without any size, and m_audio one
        // piece of music and one effect.
        writeFile(
            root_ / "data" / "m.sql",
            "CREATE TABLE m_character (id INTEGER, element INTEGER, ssplayer_id INTEGER, rarity INTEGER);\n"
            "INSERT INTO m_character (id, element, ssplayer_id, rarity) VALUES\n"
            "(7, 2, 1007, 3);\n"
            "CREATE TABLE m_ssplayer (id INTEGER, file_name TEXT, width INTEGER, height INTEGER);\n"
            "CREATE TABLE m_file (id INTEGER, file_name TEXT);\n"
            "CREATE TABLE m_item (id INTEGER, image TEXT);\n"
            "CREATE TABLE m_audio (id INTEGER, file_name TEXT);\n"
            "INSERT INTO m_ssplayer (id, file_name, width, height) VALUES (1007, 'chara_007', 120, 140);\n"
            "INSERT INTO m_file (id, file_name) VALUES (3, 'bg_area_03.png');\n"
            "INSERT INTO m_item (id, image) VALUES (1, 'item_001.png');\n"
            "INSERT INTO m_audio (id, file_name) VALUES (1, 'bgm_quest_01.mp3'), (2, 'coin.mp3');\n");
        // The button states one size for its three pictures, and window_sliced.png has a size that
        // must not be used.
        writeFile(root_ / "Resources" / "csb" / "A.csb",
                  R"({"version": 1, "root": {"type": "Node", "children": [
            {"type": "Sprite", "name": "a", "image": "panel_x.png", "size": [300, 120]},
            {"type": "ImageView", "name": "b", "image": "window_sliced.png", "size": [500, 500], "scale9": true},
            {"type": "Button", "name": "c", "normal": "btn_go.png", "pressed": "btn_go_pressed.png",
             "disabled": "btn_go_disabled.png", "size": [180, 72]}]}})");
        writeFile(root_ / "Resources" / "spritestudio" / "chara_007.ssbp",
                  R"({"parts": [{"name": "body", "picture": "chara_007_body.png"}]})");
        writeFile(
            root_ / "Resources" / "image" / "pack_test.plist",
            R"({"image": "pack_test.png", "frames": {"capsule_1.png": [0, 0, 64, 64], "coin.png": [64, 8, 32, 32]}})");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The output lies below root_, so TearDown removes it together with the inputs.
    std::string generate(const std::string& out) {
        return "--source " + root_.string() + " --out " + (root_ / out).string();
    }
    fs::path root_;
};

}  // namespace

TEST_F(ArtgenTool, WritesEveryNameAtTheSizeItsSourceGives) {
    ASSERT_EQ(run(generate("out")), 0);
    const fs::path image = root_ / "out" / "image";
    struct Case {
        const char* name;
        int w, h;
    };
    // For pack_test.png the frames reach 64 + 32 = 96 to the right. Downwards the first frame
    // reaches 64 and the second only 8 + 32 = 40, so the height is 64.
    const Case cases[] = {
        {"panel_x.png", 300, 120},           // stated by the layout
        {"btn_go_pressed.png", 180, 72},     // every state of a stated button
        {"chara_007_body.png", 120, 140},    // the figure size of its animation
        {"pack_test.png", 96, 64},           // the extent of the atlas frames
        {"quest_cell_area3.png", 600, 150},  // derived from the background file ids
        {"item_001.png", 96, 96},            // the kind's default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPng png = picture(image / c.name);
        EXPECT_EQ(png.width, c.w);
        EXPECT_EQ(png.height, c.h);
    }
    // A nine-sliced picture keeps its own small size rather than the stretched one.
    EXPECT_NE(picture(image / "window_sliced.png").width, 500);
    EXPECT_TRUE(fs::exists(root_ / "out" / "sound" / "bgm_quest_01.mp3"));
    // The content is a RIFF file although the name ends in .mp3: the name stays as the data spells
    // it.
    EXPECT_EQ(readAll(root_ / "out" / "sound" / "coin.mp3").substr(0, 4), "RIFF");
}

TEST_F(ArtgenTool, ButtonStatesLookDifferent) {
    ASSERT_EQ(run(generate("out")), 0);
    const fs::path image = root_ / "out" / "image";
    const auto normal = picture(image / "btn_go.png").rgba;
    EXPECT_NE(normal, picture(image / "btn_go_pressed.png").rgba);
    EXPECT_NE(normal, picture(image / "btn_go_disabled.png").rgba);
}

TEST_F(ArtgenTool, SameInputsGiveTheSameBytes) {
    ASSERT_EQ(run(generate("one")), 0);
    ASSERT_EQ(run(generate("two")), 0);
    size_t compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(root_ / "one")) {
        if (!e.is_regular_file()) continue;
        // The same relative path in the second run. If that file is missing it reads as empty,
        // which shows up as a difference.
        const fs::path twin = root_ / "two" / fs::relative(e.path(), root_ / "one");
        EXPECT_EQ(readAll(e.path()), readAll(twin)) << e.path();
        ++compared;
    }
    // Makes sure the loop really compared files, since a run that wrote next to nothing would pass
    // without it.
    EXPECT_GT(compared, 8u);
}

TEST_F(ArtgenTool, FailsClearlyOnBadUsageAndUnwritableOutput) {
    // Exit code 2 stands for wrong usage: no arguments, no --out, or an option the tool doesn't
    // know. Code 1 below is for a correct call whose output can't be written.
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("--source " + root_.string()), 2);
    EXPECT_EQ(run(generate("out") + " --bogus 1"), 2);
    writeFile(root_ / "blocked", "a file where the output directory should be");
    EXPECT_EQ(run(generate("blocked")), 1);
}
