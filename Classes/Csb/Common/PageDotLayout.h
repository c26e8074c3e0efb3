#pragma once

#include <vector>

// The arithmetic of a page-dot row, apart from the widget that shows it.
class PageDotLayout {
public:
    enum Alignment { kAlignStart = 0, kAlignEnd = 1, kAlignCentre = 2 };

    // x of every dot, left to right: spacing apart and centred on 0; alignment 0 moves the row
    // so it starts at 0, 1 so it ends at 0, anything else keeps it centred.
    static std::vector<float> positions(int count, float spacing, int alignment, float dotWidth);
    // How far alignment moves a dot of that width from its centred place.
    static float alignmentShift(int count, float spacing, int alignment, float dotWidth);
    // The page after current, wrapping to 0 past the last dot.
    static int nextPage(int current, int count);
    // The page before current, wrapping to the last dot at or below 0.
    static int prevPage(int current, int count);
};
