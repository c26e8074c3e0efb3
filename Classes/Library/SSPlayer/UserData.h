#pragma once

#include <string>

namespace ss {

// A named marker a motion carries at one of its frames; the game reacts to it through the
// player's user-data callback (the gacha machine swaps its capsule pictures on them).
struct UserData {
    int frameNo = 0;
    std::string str;
};

}  // namespace ss
