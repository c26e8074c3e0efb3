/*
 * Looks up timeline data and samples tracks. The sampling walks a track's keys for the pair around
 * the frame, then blends between them or holds the earlier one, writing as many values as
 * valueCount gives for the property. Keys must be sorted by frame, because the walk stops at the
 * first later one.
 */
#include "engine/loader/TimelineData.h"

namespace engine {

// The first of several equal names wins; the pointer is valid until animations changes.
const TimelineData::Animation* TimelineData::findAnimation(const std::string& name) const {
    for (const Animation& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

int TimelineData::valueCount(Property property) {
    switch (property) {
        case Property::Position:
        case Property::Scale:
            return 2;
        case Property::Color:
            return 3;
        default:
            return 1;
    }
}

bool TimelineData::propertyFromName(const std::string& name, Property* out) {
    static const struct {
        const char* name;
        Property property;
    } kNames[] = {{"position", Property::Position}, {"scale", Property::Scale},
                  {"rotation", Property::Rotation}, {"opacity", Property::Opacity},
                  {"color", Property::Color},       {"visible", Property::Visible}};
    for (const auto& n : kNames) {
        if (name == n.name) {
            *out = n.property;
            return true;
        }
    }
    return false;
}

void TimelineData::sample(const Track& track, float frame, float out[3]) {
    const int count = valueCount(track.property);
    // Without keys, out is left as the caller set it.
    if (track.frames.empty()) return;
    const KeyFrame* before = &track.frames.front();
    const KeyFrame* after = nullptr;
    // Once reached, the last of several keys on one frame wins.
    for (const KeyFrame& k : track.frames) {
        if (static_cast<float>(k.frame) <= frame) {
            before = &k;
        } else {
            after = &k;
            break;
        }
    }
    if (frame < static_cast<float>(before->frame)) after = nullptr;  // before the first key
    // Visibility never blends: it switches on the key frame.
    const bool blend =
        after && before->tween && track.property != Property::Visible && after->frame > before->frame;
    // Keys at frames 10 and 20 sampled at 12.5 give t = 0.25, so values 0 and 8 blend to 2.
    const float t =
        blend ? (frame - static_cast<float>(before->frame)) / static_cast<float>(after->frame - before->frame)
              : 0.0f;
    for (int i = 0; i < count; ++i) {
        out[i] = blend ? before->value[i] + (after->value[i] - before->value[i]) * t : before->value[i];
    }
}

}  // namespace engine
