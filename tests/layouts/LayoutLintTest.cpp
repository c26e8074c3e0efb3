// Every layout in the repository must pass the lint and build through the loader; the lint
// itself is checked against small broken layouts.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Node.h"
#include "engine/loader/LayoutEntry.h"
#include "engine/loader/LayoutLint.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/loader/LayoutParser.h"
#include "engine/loader/NodeReader.h"
#include "engine/platform/FileUtils.h"
#include "support/HeadlessStage.h"

namespace {

// Returns bare file names, which the loader and the lint then find through the search paths. A
// directory that cannot be opened gives an empty list, not an error.
std::vector<std::string> repositoryLayouts() {
    std::vector<std::string> names;
    const std::string dir = std::string(MARBLEWISP_SOURCE_DIR) + "/Resources/csb";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            // The length test comes first so that the offset cannot wrap around, and it also
            // leaves out a file named just .csb.
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".csb") == 0) names.push_back(n);
        }
        closedir(d);
    }
    // readdir returns entries in no particular order; sorting keeps the reports the same from run
    // to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The resource roots and search paths belong to a shared FileUtils, so they are saved before a
// test and put back after it. The roots are saved as well because one test puts a temporary
// directory in front of them.
class LayoutLintTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fu = engine::FileUtils::getInstance();
        savedRoots_ = fu->getResourceRoots();
        savedPaths_ = fu->getSearchPaths();
        fu->setSearchPaths({"csb", "image", "db", "spritestudio", "sound", "font"});
    }
    void TearDown() override {
        auto* fu = engine::FileUtils::getInstance();
        fu->setResourceRoots(savedRoots_);
        fu->setSearchPaths(savedPaths_);
    }
    std::vector<std::string> savedRoots_;
    std::vector<std::string> savedPaths_;
};

}  // namespace

TEST_F(LayoutLintTest, EveryRepositoryLayoutIsClean) {
    const auto names = repositoryLayouts();
    // With no names the check below would pass without having looked at anything.
    ASSERT_FALSE(names.empty());
    std::vector<std::string> problems;
    // Problems pile up over all files before the one assertion, so a single run lists them all.
    for (const std::string& n : names) engine::LayoutLint::checkFile(n, &problems);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

namespace {
// Walks the tree depth first. The set keeps a class used in many places to one entry, so it is
// registered only once later. Nested layout files are not followed here; the caller parses each
// repository layout in its own turn.
void collectClasses(const engine::LayoutEntry& e, std::set<std::string>* out) {
    if (!e.customClassName.empty()) out->insert(e.customClassName);
    for (const auto& c : e.children) collectClasses(c, out);
}
}  // namespace

// Builds every layout with each custom class standing in as a plain node, so the whole tree,
// its pictures and its nested layouts go through the loader without an error.
TEST_F(LayoutLintTest, EveryRepositoryLayoutLoadsWithoutErrors) {
    HeadlessStage stage;
    auto* loader = engine::LayoutLoader::getInstance();
    std::set<std::string> classes;
    for (const std::string& n : repositoryLayouts()) {
        engine::LayoutDocument doc;
        if (engine::LayoutParser::parse(engine::FileUtils::getInstance()->getStringFromFile(n), &doc,
                                        nullptr))
            collectClasses(doc.root, &classes);
    }
    std::vector<std::string> added;
    for (const std::string& c : classes) {
        // Readers that already exist are kept and stay out of `added`, so the cleanup at the end
        // unregisters only those put in here.
        if (loader->isReaderRegistered(c + "Reader")) continue;
        loader->registerReader(c + "Reader", [] { return engine::NodeReader::getInstance(); });
        added.push_back(c + "Reader");
    }
    std::vector<std::string> errors;
    // From here warnings count as errors too. The sink refers to the local `errors`, so the
    // previous one has to be back in place before this function returns.
    auto saved = engine::Log::setSink([&](engine::Log::Level level, const std::string& line) {
        if (level >= engine::Log::Level::Warn) errors.push_back(line);
    });
    for (const std::string& n : repositoryLayouts()) {
        // Marks where this layout's messages begin, so each is reported once and under the right
        // name. If earlier layouts left 2 messages and this one adds another, only index 2 is
        // reported.
        const size_t before = errors.size();
        EXPECT_NE(loader->createNode(n), nullptr) << n;
        for (size_t i = before; i < errors.size(); ++i) ADD_FAILURE() << n << ": " << errors[i];
    }
    engine::Log::setSink(saved);
    for (const std::string& r : added) loader->unregisterReader(r);
}

// Each case gives the lint one small layout and a fragment of the message expected, or an empty
// string when the layout must pass. Names need to be unique only among siblings: two children
// named "a" are refused, while a "b" inside "a" may stand next to another "b".
TEST_F(LayoutLintTest, CatchesBrokenLayouts) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/layoutlint.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name) << text;
    };
    // This file names itself as its nested layout, which gives the case that refers to it a cycle
    // to find. Good.csb has two children without names, so it also shows that unnamed siblings are
    // no duplicates.
    write("Loop.csb", R"({"root": {"type": "ProjectNode", "file": "Loop.csb"}})");
    write("Good.csb", R"({"root": {"type": "Node", "children": [{"type": "Node"}, {"type": "Node"}]}})");
    auto* fu = engine::FileUtils::getInstance();
    auto roots = savedRoots_;
    // Put in front of the usual roots, which remain for the other lookups; TearDown restores the
    // saved list.
    roots.insert(roots.begin(), dir);
    fu->setResourceRoots(roots);

    struct Case {
        const char* text;
        const char* problem;  // empty: no problem expected
    } cases[] = {
        {R"({"root": {"type": "Group"}})", "unknown type \"Group\""},
        {R"({"root": {"type": "Node", "children": [{"type": "Node", "name": "a"},
                                                   {"type": "Sprite", "name": "a"}]}})",
         "duplicate child name \"a\""},
        {R"({"root": {"type": "Node", "children": [{"type": "Node", "name": "a",
            "children": [{"type": "Node", "name": "b"}]}, {"type": "Node", "name": "b"}]}})",
         ""},
        {R"({"root": {"type": "ProjectNode", "file": "Nowhere.csb"}})", "\"Nowhere.csb\" not found"},
        {R"({"root": {"type": "ProjectNode", "file": "Loop.csb"}})", "includes itself"},
        {R"({"root": {"type": "ProjectNode", "file": "Good.csb"}})", ""},
        {R"({"root": {"type": "Sprite", "image": "no_such_picture.png"}})", "no_such_picture.png"},
        {R"({"root": {"type": "Node", "size": [1, 2], "sise": [1, 2]}})", "unknown key \"sise\""},
        {R"({"root": {"type": "Node"}, "timeline": {"duration": 5,
            "tracks": [{"node": "ghost", "property": "opacity", "frames": []}]}})",
         "\"ghost\""},
        {R"({"root": {"type": "Node"}, "timeline": {"duration": 5,
            "animations": [{"name": "a", "start": 0, "end": 9}]}})",
         "ends after"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        // The text is passed directly and "Case.csb" is only the name it is checked under; no such
        // file is written.
        const bool clean = engine::LayoutLint::checkText("Case.csb", c.text, &problems);
        if (*c.problem == '\0') {
            EXPECT_TRUE(clean) << c.text << "\n" << (problems.empty() ? "" : problems[0]);
            continue;
        }
        // Stops the test here because the next line reads problems[0], which needs at least one
        // entry.
        ASSERT_FALSE(clean) << c.text;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    // rmdir removes only an empty directory, so both files have to go first.
    std::remove((dir + "/Loop.csb").c_str());
    std::remove((dir + "/Good.csb").c_str());
    rmdir(dir.c_str());
}
