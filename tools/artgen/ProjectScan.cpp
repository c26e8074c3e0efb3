/*
 * Gathers the pictures and sounds a project names, with stated sizes and master rows, into one
 * AssetNames. The file lists are made first, by kind; the files then pass one at a time through a
 * shared text buffer into the collectors for their kind, which add to the same result. A file that
 * cannot be read or parsed adds a warning and the scan goes on. The data scripts must be handled
 * before the quest cards at the end, whose names come from the master ids.
 */
#include "ProjectScan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace artgen {

namespace fs = std::filesystem;

namespace {

bool readText(const fs::path& p, std::string* out) {
    // Binary mode keeps the bytes as they are on disk, without newline conversion.
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Files under `dir` with one of `extensions`, sorted so that scans are reproducible.
std::vector<fs::path> filesIn(const fs::path& dir, std::initializer_list<const char*> extensions,
                              bool recursive) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    auto take = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file()) return;
        // The extension includes its dot and is compared case-sensitively, so ".PNG" does not
        // match ".png".
        const std::string ext = e.path().extension().string();
        if (std::find_if(extensions.begin(), extensions.end(), [&](const char* x) { return ext == x; }) !=
            extensions.end()) {
            out.push_back(e.path());
        }
    };
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) take(e);
    } else {
        for (const auto& e : fs::directory_iterator(dir, ec)) take(e);
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Inputs {
    std::vector<fs::path> scripts, layouts, animations, atlases, sources, lists;
};

Inputs inputsOf(const fs::path& root, const fs::path& generated) {
    Inputs in;
    in.scripts = filesIn(root / "data", {".sql"}, false);
    in.layouts = filesIn(root / "Resources" / "csb", {".csb"}, false);
    in.animations = filesIn(root / "Resources" / "spritestudio", {".ssbp"}, false);
    // Files of the generated root follow those of the source root; each group is sorted by itself.
    for (const fs::path& p : filesIn(generated / "spritestudio", {".ssbp"}, false))
        in.animations.push_back(p);
    in.atlases = filesIn(root / "Resources", {".plist"}, true);
    in.sources = filesIn(root / "Classes", {".cpp", ".h"}, true);
    in.lists = filesIn(root / "tools" / "artgen", {".list"}, false);
    return in;
}

}  // namespace

AssetNames scanProject(const std::string& sourceRoot, const std::string& generatedRoot,
                       std::vector<std::string>* warnings, std::vector<std::string>* readFiles) {
    const Inputs in = inputsOf(sourceRoot, generatedRoot);
    AssetNames names;
    std::string text;
    auto read = [&](const fs::path& p) {
        // Listed before the attempt, so a file that cannot be read appears here as well as in the
        // warnings.
        readFiles->push_back(p.string());
        if (readText(p, &text)) return true;
        warnings->push_back("cannot read " + p.string());
        return false;
    };
    for (const fs::path& p : in.scripts) {
        if (!read(p)) continue;
        collectQuotedNames(text, names);
        std::string error;
        // The quoted names are collected before this, so a script whose rows are rejected still
        // contributes them.
        if (!names.master.addScript(text, &error)) warnings->push_back(p.string() + ": " + error);
    }
    for (const auto* group : {&in.layouts, &in.animations}) {
        for (const fs::path& p : *group) {
            if (!read(p)) continue;
            collectQuotedNames(text, names);
            if (!collectStatedSizes(text, names))
                warnings->push_back(p.string() + " is not JSON; sizes not read");
        }
    }
    for (const fs::path& p : in.atlases) {
        // The && keeps a failed read from parsing the text left by an earlier file and from giving
        // a second warning.
        if (read(p) && !collectAtlas(text, names)) warnings->push_back(p.string() + " is not an atlas");
    }
    for (const fs::path& p : in.sources) {
        if (read(p)) collectQuotedNames(text, names);
    }
    // Names the code composes at run time (from a format and a table), one per line.
    for (const fs::path& p : in.lists) {
        if (!read(p)) continue;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == '#') continue;
            // A line that is neither a picture nor a sound name is passed over without a warning.
            if (isPictureName(line))
                names.pictures.insert(line);
            else if (isSoundName(line))
                names.sounds.insert(line);
        }
    }
    // Committed placeholders are replaced by generated pictures of the same size.
    for (const fs::path& p : filesIn(fs::path(sourceRoot) / "Resources" / "image", {".png", ".jpg"}, false)) {
        // Only the file name counts here; the picture is neither opened nor added to `readFiles`.
        names.pictures.insert(p.filename().string());
    }
    // Quest cards follow the background file ids of the master data.
    for (int id : names.master.fileIds)
        names.pictures.insert("quest_cell_area" + std::to_string(id) + ".png");
    return names;
}

}  // namespace artgen
