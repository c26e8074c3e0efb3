// Writes the animation data (.ssbp) of every m_ssplayer row of a master-data build script.
//
//   ssbpgen <mdata.sql> <output directory>
//
// Files whose text is unchanged are left alone, so that tools reading them rebuild only what
// changed; .ssbp files of rows that no longer exist are removed.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FigureBuilder.h"
#include "SqlScript.h"

namespace fs = std::filesystem;

namespace {

// Characters of this rarity and up have a second tap attack.
constexpr int kSecondAttackRarity = 3;

// Binary mode keeps the bytes as they are, so the comparison in writeIfChanged() is exact. An
// empty file counts as read and gives "".
bool readFile(const fs::path& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    *out = text.str();
    return true;
}

// A file that cannot be read, such as one that does not exist yet, counts as changed and is
// written.
bool writeIfChanged(const fs::path& path, const std::string& text) {
    std::string old;
    if (readFile(path, &old) && old == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// A missing column, a NULL (read back as "") and a text that is not a number all give 0.
int toInt(const SqlScript::Row& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? 0 : std::atoi(it->second.c_str());
}

std::string text(const SqlScript::Row& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ssbpgen <mdata.sql> <output directory>\n");
        return 2;
    }
    std::string script;
    if (!readFile(argv[1], &script)) {
        std::fprintf(stderr, "ssbpgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<SqlScript::Row> players, changes, characters;
    std::string error;
    SqlScript data;
    // The order matters: the script has to run before its tables can be read, and the chain stops
    // at the first failure, so `error` holds that step's reason.
    if (!data.run(script, &error) || !data.readTable("m_ssplayer", &players, &error) ||
        !data.readTable("m_ssplayer_change_parts", &changes, &error) ||
        !data.readTable("m_character", &characters, &error)) {
        std::fprintf(stderr, "ssbpgen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // A script without the table reads as no rows rather than an error. Going on would leave
    // `written` empty, and the clean-up at the end would remove every .ssbp file in the directory.
    if (players.empty()) {
        std::fprintf(stderr, "ssbpgen: %s has no m_ssplayer rows\n", argv[1]);
        return 1;
    }

    std::map<int, int> rarityByAnimation;
    for (const auto& c : characters) {
        // Several characters can share an animation, so the highest rarity counts: 2 and 4 give 4,
        // which earns the second attack. A new entry starts at 0.
        int& rarity = rarityByAnimation[toInt(c, "ssplayer_id")];
        rarity = std::max(rarity, toInt(c, "rarity"));
    }
    std::vector<FigureBuilder::Variant> variants;
    for (const auto& c : changes)
        variants.push_back({toInt(c, "id"), text(c, "part_image"), text(c, "replace_image")});

    const fs::path outDir(argv[2]);
    // A directory that already exists is not an error here.
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "ssbpgen: cannot create %s: %s\n", argv[2], ec.message().c_str());
        return 1;
    }
    std::set<std::string> written;
    for (const auto& p : players) {
        FigureBuilder::Row row;
        row.fileName = text(p, "file_name");
        row.width = toInt(p, "width");
        row.height = toInt(p, "height");
        // An animation no character uses gets rarity 0 and so no second attack.
        row.secondAttack = rarityByAnimation[toInt(p, "id")] >= kSecondAttackRarity;
        // Stops at the first bad row. Files of earlier rows are already written, but nothing has
        // been removed yet.
        if (row.fileName.empty() || row.width <= 0 || row.height <= 0) {
            std::fprintf(stderr, "ssbpgen: m_ssplayer row %d is incomplete\n", toInt(p, "id"));
            return 1;
        }
        const std::string name = row.fileName + ".ssbp";
        if (!writeIfChanged(outDir / name, FigureBuilder::build(row, variants))) {
            std::fprintf(stderr, "ssbpgen: cannot write %s\n", (outDir / name).c_str());
            return 1;
        }
        written.insert(name);
    }
    // Runs after every row has been written, so an early exit above never deletes a file. Files
    // with other extensions are left alone.
    for (const auto& entry : fs::directory_iterator(outDir, ec)) {
        const fs::path& path = entry.path();
        if (path.extension() == ".ssbp" && !written.count(path.filename().string())) fs::remove(path, ec);
    }
    // Counts distinct file names, including those whose text had not changed.
    std::printf("ssbpgen: %zu animation files in %s\n", written.size(), argv[2]);
    return 0;
}
