#pragma once

#include <string>
#include <vector>

namespace engine {

// The timeline of a layout file as plain data. Frames count at kFramesPerSecond.
struct TimelineData {
    static constexpr float kFramesPerSecond = 60.0f;

    enum class Property { Position, Scale, Rotation, Opacity, Color, Visible };

    struct KeyFrame {
        int frame = 0;
        float value[3] = {0.0f, 0.0f, 0.0f};  // position/scale: x,y; colour: r,g,b; others: [0]
        bool tween = true;                    // false holds the value until the next key frame
    };
    struct Track {
        std::string node;  // path below the root ("" = root, "a/b")
        Property property = Property::Position;
        std::vector<KeyFrame> frames;  // sorted by frame
    };
    struct Animation {
        std::string name;
        int start = 0;
        int end = 0;
    };
    struct Event {
        int frame = 0;
        std::string name;
    };

    int duration = 0;  // last frame of the whole timeline
    std::vector<Animation> animations;
    std::vector<Track> tracks;
    std::vector<Event> events;

    const Animation* findAnimation(const std::string& name) const;
    // The track's value at a (fractional) frame: held before the first and after the last key.
    static void sample(const Track& track, float frame, float out[3]);
    // Number of values a property carries (2, 3 or 1).
    static int valueCount(Property property);
    // "position", "scale", ... ; false for an unknown name.
    static bool propertyFromName(const std::string& name, Property* out);
};

}  // namespace engine
