/*
 * Computes where page dots stand and which page follows or precedes another, from plain numbers
 * and with no stored state.
 */
#include "Csb/Common/PageDotLayout.h"

std::vector<float> PageDotLayout::positions(int count, float spacing, int alignment, float dotWidth) {
    std::vector<float> xs;
    if (count <= 0) return xs;
    // For 4 dots spaced 10 apart the centre is 2.5 and half is 5, giving -15, -5, 5, 15; for 3
    // dots half is 0, giving -10, 0, 10.
    const float centre = (count - 1) * 0.5f + 1.0f;
    const float half = count % 2 == 0 ? spacing * 0.5f : 0.0f;
    const float shift = alignmentShift(count, spacing, alignment, dotWidth);
    for (int i = 1; i <= count; ++i) {
        const float offset = static_cast<float>(i) - centre;
        const int steps = static_cast<int>(offset);  // truncated toward zero
        float x = 0.0f;
        if (offset < 0.0f)
            x = steps * spacing - half;
        else if (offset > 0.0f)
            x = steps * spacing + half;
        xs.push_back(x + shift);
    }
    return xs;
}

float PageDotLayout::alignmentShift(int count, float spacing, int alignment, float dotWidth) {
    if (alignment != kAlignStart && alignment != kAlignEnd) return 0.0f;
    // With 4 dots, spacing 10 and width 6 this is 18: the first dot moves from -15 to 3, its left
    // edge on 0.
    const float shift = (count * 0.5f - 0.5f) * spacing + dotWidth * 0.5f;
    return alignment == kAlignEnd ? -shift : shift;
}

int PageDotLayout::nextPage(int current, int count) {
    return current + 1 >= count ? 0 : current + 1;
}

int PageDotLayout::prevPage(int current, int count) {
    return current <= 0 ? count - 1 : current - 1;
}
