#pragma once

#include <string>

#include "Canvas.h"
#include "Color.h"

namespace artgen {

// The symbols drawn on icons, tabs and buttons.
enum class Emblem {
    None,
    Sword,
    Shield,
    Magic,
    Heart,
    Cross,
    Wing,
    Burst,
    Target,
    Drop,
    Bolt,
    Moon,
    Swirl,
    Anger,
    Mirror,
    UpArrow,
    DownArrow,
    Person,
    CrossedSwords,
    Bag,
    Capsule,
    Bars,
    Flag,
    Scroll,
    Potion,
    Book,
    Question,
    Info,
    Swap,
    Crown,
    Check,
    Close,
    Gear,
    Coin,
    Gem,
    Play,
    Star,
    // After Star: the random pick of an unnamed icon draws from the ones before it.
    Note,
    Speaker,
};

// The symbol a name speaks of ("attack" a sword, "shop" a bag, ...), or None.
Emblem emblemFor(const std::string& stem);
// Draws `e` centred on (cx, cy) within a square of side `size`, filled with `color`.
void drawEmblem(Canvas& canvas, Emblem e, float cx, float cy, float size, const Color& color);
// A red circle with a slash, drawn over another emblem for "ban" ailments.
void drawBanMark(Canvas& canvas, float cx, float cy, float size);

}  // namespace artgen
