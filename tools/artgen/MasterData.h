#pragma once

#include <map>
#include <string>
#include <vector>

namespace artgen {

struct Size {
    int w = 0, h = 0;
};

// What the master data tells the drawings: each character's element and rarity, which
// enemies are bosses, the figure size of each animation and the background file ids.
struct MasterData {
    struct Character {
        int element = 0, rarity = 1, ssplayerId = 0, changeParts = 0;
        bool boss = false;
    };
    std::map<int, Character> characters;
    std::map<std::string, Size> figureSizes;  // animation file name -> width, height
    std::vector<int> fileIds;

    // Runs a master-data build script and takes its rows. False with a reason when it fails.
    bool addScript(const std::string& sql, std::string* error);
    const Character* character(int id) const;
    // The element of the unrecoloured member of enemy family `family` (animation 3000 + family).
    int familyElement(int family) const;
    // The figure size of the longest animation name that starts `stem`, or {0, 0}.
    Size figureSizeFor(const std::string& stem) const;
};

}  // namespace artgen
