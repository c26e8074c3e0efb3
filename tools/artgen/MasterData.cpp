/*
 * Runs a master-data SQL script, copies the rows the drawings need into plain maps, and answers
 * lookups on them. addScript may be called for several scripts: entries with the same key are
 * overwritten and the rest accumulate. The lookups report an unknown key with null, -1 or {0, 0},
 * so callers can fall back.
 */
#include "MasterData.h"

#include <algorithm>
#include <cstdlib>

#include "SqlScript.h"

namespace artgen {

namespace {

// A missing column and text that is not a number both read as 0.
int num(const SqlScript::Row& row, const char* col) {
    auto it = row.find(col);
    return it == row.end() ? 0 : std::atoi(it->second.c_str());
}

constexpr int kEnemyFamilyAnimationBase = 3000;

}  // namespace

bool MasterData::addScript(const std::string& sql, std::string* error) {
    SqlScript script;
    std::map<std::string, std::vector<SqlScript::Row>> tables;
    if (!script.run(sql, error)) return false;
    // All four tables are read before a row is taken, so a failure here leaves the collected data
    // as it was.
    for (const char* name : {"m_character", "m_quest_character_set", "m_ssplayer", "m_file"}) {
        if (!script.readTable(name, &tables[name], error)) return false;
    }
    for (const SqlScript::Row& row : tables["m_character"]) {
        Character& c = characters[num(row, "id")];
        c.element = num(row, "element");
        c.rarity = num(row, "rarity");
        c.ssplayerId = num(row, "ssplayer_id");
        c.changeParts = num(row, "change_parts_id");
    }
    // Boss waves bring escorts along, so a boss is one that fights only in boss waves.
    std::map<int, bool> ordinary;
    for (const SqlScript::Row& row : tables["m_quest_character_set"]) {
        const int id = num(row, "m_character_id");
        // One ordinary wave is enough to settle it: is_boss values 1, 0, 1 give true, so the
        // character is no boss.
        ordinary[id] = ordinary[id] || num(row, "is_boss") == 0;
    }
    // An id that m_character lacks gets an entry with default element and rarity here.
    for (const auto& [id, inOrdinaryWave] : ordinary) characters[id].boss = !inOrdinaryWave;
    for (const SqlScript::Row& row : tables["m_ssplayer"]) {
        auto it = row.find("file_name");
        if (it != row.end()) figureSizes[it->second] = Size{num(row, "width"), num(row, "height")};
    }
    for (const SqlScript::Row& row : tables["m_file"]) {
        const int id = num(row, "id");
        if (std::find(fileIds.begin(), fileIds.end(), id) == fileIds.end()) fileIds.push_back(id);
    }
    return true;
}

const MasterData::Character* MasterData::character(int id) const {
    auto it = characters.find(id);
    return it == characters.end() ? nullptr : &it->second;
}

int MasterData::familyElement(int family) const {
    const int animation = kEnemyFamilyAnimationBase + family;
    int any = -1;
    for (const auto& entry : characters) {
        const Character& c = entry.second;
        if (c.ssplayerId != animation) continue;
        // No changed parts marks the original colouring, which wins at once. Otherwise the
        // recoloured member with the lowest id stands in, and -1 means the family has no member.
        if (c.changeParts == 0) return c.element;
        if (any < 0) any = c.element;
    }
    return any;
}

Size MasterData::figureSizeFor(const std::string& stem) const {
    Size best;
    size_t bestLen = 0;
    for (const auto& [name, size] : figureSizes) {
        // With animations "enemy_1" and "enemy_12", the stem "enemy_12_burst" starts with both and
        // takes the longer, where the shorter would give another family's size. An empty name
        // cannot win, as its length does not exceed 0.
        if (name.size() > bestLen && stem.compare(0, name.size(), name) == 0) {
            best = size;
            bestLen = name.size();
        }
    }
    return best;
}

}  // namespace artgen
