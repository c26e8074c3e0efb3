#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Library/SSPlayer/UserData.h"

namespace ss {

// One animation file as parsed: the figure, its parts and their motions. Immutable once loaded;
// every data key registered from the same file shares one copy.
struct AnimationData {
    // A part's pose. Positions are relative to the figure's origin, y up; rotation in degrees,
    // clockwise; alpha from 0 to 1.
    struct KeyFrame {
        int frame = 0;
        float x = 0.0f;
        float y = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float rotation = 0.0f;
        float alpha = 1.0f;
    };

    // Drawn in list order, the first at the back.
    struct Part {
        std::string name;
        std::string picture;
        KeyFrame rest;  // the pose wherever a motion has no track for the part
    };

    struct Motion {
        std::string name;
        int frameCount = 0;  // at least 1
        float fps = 30.0f;   // above 0
        // One list per part (in part order), sorted by frame; an empty list keeps the rest pose.
        std::vector<std::vector<KeyFrame>> tracks;
        std::vector<UserData> userData;  // sorted by frame; equal frames keep file order
    };

    float width = 0.0f;
    float height = 0.0f;
    std::vector<Part> parts;
    std::vector<Motion> motions;

    const Motion* findMotion(const std::string& name) const;
    // -1 when there is no part of that name.
    int findPart(const std::string& name) const;
    // The pose of a part at a frame: the key frames' values, linear in between, held before the
    // first key and after the last.
    KeyFrame poseAt(const Motion& motion, size_t part, int frame) const;
};

}  // namespace ss
