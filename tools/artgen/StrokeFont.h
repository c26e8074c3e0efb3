#pragma once

#include <string>

#include "Canvas.h"
#include "Color.h"

namespace artgen {

// Upper-case letters, digits and a little punctuation as strokes, for logos and badges that
// must read as text without a font file.
struct TextStyle {
    Color fill;
    Color outline;
    float outlineWidth = 0;
    float weight = 0.16f;  // stroke radius as a share of the letter height
    float slant = 0;       // horizontal shift per unit of height, for italic logos
};

float textWidth(const std::string& text, float height);
// Draws `text` centred on (cx, cy), shrunk to `maxWidth` when wider.
void drawText(Canvas& canvas, const std::string& text, float cx, float cy, float height, float maxWidth,
              const TextStyle& style);

}  // namespace artgen
