/*
 * Finds motions and parts by name with linear scans, and works out a part's pose at a frame from
 * the key frames around it.
 */
#include "Library/SSPlayer/AnimationData.h"

#include <algorithm>

namespace ss {

const AnimationData::Motion* AnimationData::findMotion(const std::string& name) const {
    for (const Motion& m : motions) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

int AnimationData::findPart(const std::string& name) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

AnimationData::KeyFrame AnimationData::poseAt(const Motion& motion, size_t part, int frame) const {
    KeyFrame pose = part < parts.size() ? parts[part].rest : KeyFrame();
    pose.frame = frame;
    if (part >= motion.tracks.size() || motion.tracks[part].empty()) return pose;
    const std::vector<KeyFrame>& keys = motion.tracks[part];
    // Finds the first key later than the frame; the key before it is then at or before the frame,
    // so the divisor below is above zero. With keys at 10 and 20, frame 15 gives t = 0.5, and x
    // going from 0 to 8 gives 4.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const KeyFrame& k) { return f < k.frame; });
    if (next == keys.begin()) {
        pose = keys.front();
    } else if (next == keys.end()) {
        pose = keys.back();
    } else {
        const KeyFrame& a = *(next - 1);
        const KeyFrame& b = *next;
        const float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
        auto mix = [t](float from, float to) { return from + (to - from) * t; };
        pose.x = mix(a.x, b.x);
        pose.y = mix(a.y, b.y);
        pose.scaleX = mix(a.scaleX, b.scaleX);
        pose.scaleY = mix(a.scaleY, b.scaleY);
        pose.rotation = mix(a.rotation, b.rotation);
        pose.alpha = mix(a.alpha, b.alpha);
    }
    // A copied end key brings its own frame number, so the requested one is put back.
    pose.frame = frame;
    return pose;
}

}  // namespace ss
