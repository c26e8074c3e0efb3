#pragma once

#include <string>

namespace artgen {

class Canvas;

// Encodes a canvas as an 8-bit RGBA PNG. Deterministic: the same pixels give the same bytes.
std::string encodePng(const Canvas& canvas);

}  // namespace artgen
