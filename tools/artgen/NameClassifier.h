#pragma once

#include <string>

#include "ArtRequest.h"

namespace artgen {

struct MasterData;

// Decides what to draw for a picture name: the kind, the numbers and element it carries, the
// button state, and a default size (replaced later by any size the layouts state).
ArtRequest classify(const std::string& name, const MasterData& master);

const char* kindName(Kind kind);

}  // namespace artgen
