#pragma once

#include <string>

#include "Color.h"

namespace artgen {

enum Element { kNeutral = 0, kFire, kWater, kWind, kSoil, kLight, kDark, kElementCount };

// The signature colour of an element; the neutral element is a soft periwinkle.
Color elementColor(int element);
// The element a name speaks of ("fire", "water", "wind", "soil"/"earth", "light", "dark",
// "nomal"/"normal"/"neutral"), or -1.
int elementFromWords(const std::string& stem);
// A colour word in the name ("red", "blue", ...), or false.
bool colorFromWords(const std::string& stem, Color* out);
// Rarity 1..5 from "_n", "_r", "_sr", "_ssr", "_ur" at the end of a name, or 0.
int rarityFromSuffix(const std::string& stem);
Color rarityColor(int rarity);
Color outlineFor(const Color& fill);

}  // namespace artgen
