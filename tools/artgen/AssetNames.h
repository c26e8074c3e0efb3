#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MasterData.h"

namespace artgen {

// A picture atlas: frames cut from one picture by pixel rectangles.
struct Atlas {
    struct Frame {
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::string image;
    std::vector<Frame> frames;
};

// Everything the game's files name, and what they say about it.
struct AssetNames {
    std::set<std::string> pictures;
    std::set<std::string> sounds;
    std::map<std::string, Size> statedSizes;  // picture -> the size a layout or animation gives it
    std::vector<Atlas> atlases;
    MasterData master;
};

bool isPictureName(const std::string& name);
bool isSoundName(const std::string& name);

// Adds every quoted picture or sound name in `text` ('...' or "...", no spaces or format
// characters inside).
void collectQuotedNames(const std::string& text, AssetNames& names);

// Reads stated sizes from a JSON layout or animation: an object naming pictures together with
// a "size" [w, h] (or "width" and "height") and not drawn nine-sliced. False when not JSON.
bool collectStatedSizes(const std::string& json, AssetNames& names);

// Reads an atlas ({"image": ..., "frames": {name: [x, y, w, h]}}); false when malformed.
bool collectAtlas(const std::string& json, AssetNames& names);

}  // namespace artgen
