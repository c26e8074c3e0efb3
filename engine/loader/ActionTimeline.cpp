/*
 * Plays frame-based animation data on a tree of nodes. A goto or play call sets the range and the
 * current frame, each step moves the frame on, apply writes the sampled track values to the nodes,
 * and fireEvents then reports the events just passed. Nodes are found by path through resolve and
 * kept by bindTracks until the tree changes. User callbacks run in the middle of this and may stop
 * or restart the timeline, so step checks target_ and plays_ after the last-frame callback.
 */
#include "engine/loader/ActionTimeline.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Node.h"
#include "engine/loader/TimelineData.h"

namespace engine {

ActionTimeline::ActionTimeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {
    end_ = getDuration();
}

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) return nullptr;
    auto* t = new ActionTimeline(std::move(data));
    t->autorelease();
    return t;
}

// Shares the data and copies both callbacks but no playback state, so the copy stands still until
// it is told to play. create cannot return null here, because data_ was checked when this object
// was made.
ActionTimeline* ActionTimeline::clone() const {
    auto* t = create(data_);
    t->lastFrame_ = lastFrame_;
    t->frameEvent_ = frameEvent_;
    return t;
}

int ActionTimeline::getDuration() const {
    return data_->duration;
}

bool ActionTimeline::isAnimationInfoExists(const std::string& animationName) const {
    return data_->findAnimation(animationName) != nullptr;
}

void ActionTimeline::gotoFrameAndPlay(int start, bool loop) {
    gotoFrameAndPlay(start, getDuration(), loop);
}

// A negative start becomes 0 and an end before the start becomes the start: (20, 10) plays the
// single frame 20. Without a target only the state is set, and startWithTarget applies the first
// frame later.
void ActionTimeline::gotoFrameAndPlay(int start, int end, bool loop) {
    start_ = std::max(0, start);
    end_ = std::max(start_, end);
    loop_ = loop;
    playing_ = true;
    done_ = false;
    ++plays_;
    frame_ = static_cast<float>(start_);
    if (!target_) return;
    apply(frame_);
    // Events lie in (from, to], so starting one frame back lets an event on the start frame itself
    // fire.
    fireEvents(frame_ - 1.0f, frame_);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    frame_ = static_cast<float>(std::max(0, frame));
    if (target_) apply(frame_);
}

bool ActionTimeline::play(const std::string& animationName, bool loop) {
    const TimelineData::Animation* a = data_->findAnimation(animationName);
    if (!a) return false;
    gotoFrameAndPlay(a->start, a->end, loop);
    return true;
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Forgetting the old binding forces the next apply to look up the track nodes under the new
    // target.
    boundTarget_ = nullptr;
    if (playing_) {
        apply(frame_);
        fireEvents(frame_ - 1.0f, frame_);
    }
}

void ActionTimeline::step(float dt) {
    if (!playing_ || done_ || !target_) return;
    const float from = frame_;
    frame_ += dt * TimelineData::kFramesPerSecond;
    const float end = static_cast<float>(end_);
    if (frame_ < end) {
        apply(frame_);
        fireEvents(from, frame_);
        return;
    }
    // With a range of 10 to 40 and a frame of 45 the overflow is 5, and a loop goes on at 15, so
    // the wrap loses no time.
    const float overflow = frame_ - end;
    frame_ = end;
    apply(end);
    fireEvents(from, end);
    if (!loop_) {
        playing_ = false;
        done_ = true;
    }
    if (lastFrame_) {
        // The callback may stop this timeline or remove its node; keep ourselves alive.
        retain();
        // A callback that starts playback again raises plays_, and the comparison below then keeps
        // this step from overwriting the new position.
        const unsigned int plays = plays_;
        // Called through a copy, since the callback may replace or clear lastFrame_ while it runs.
        LastFrameCallback callback = lastFrame_;
        callback();
        // Worked out before release, which may destroy this object.
        const bool interrupted = target_ == nullptr || plays != plays_;
        release();
        if (interrupted) return;
    }
    if (loop_ && playing_) {
        const float length = end - static_cast<float>(start_);
        frame_ = static_cast<float>(start_) + (length > 0.0f ? std::fmod(overflow, length) : 0.0f);
        apply(frame_);
        fireEvents(static_cast<float>(start_) - 1.0f, frame_);
    }
}

// An empty path gives the target itself; otherwise each part picks the first child of that name,
// and a part without a match gives null.
Node* ActionTimeline::resolve(const std::string& path) const {
    Node* at = target_;
    size_t start = 0;
    while (at && start < path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view name = std::string_view(path).substr(start, slash - start);
        Node* next = nullptr;
        for (Node* child : at->getChildren()) {
            if (child->getName() == name) {
                next = child;
                break;
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

void ActionTimeline::bindTracks() {
    if (boundTarget_ == target_ && boundRevision_ == target_->getSubtreeRevision()) return;
    trackNodes_.resize(data_->tracks.size());
    for (size_t i = 0; i < trackNodes_.size(); ++i) trackNodes_[i] = resolve(data_->tracks[i].node);
    boundTarget_ = target_;
    boundRevision_ = target_->getSubtreeRevision();
}

void ActionTimeline::apply(float frame) {
    bindTracks();
    for (size_t i = 0; i < data_->tracks.size(); ++i) {
        const TimelineData::Track& track = data_->tracks[i];
        // A setter below may run code that changes the tree.
        if (boundRevision_ != target_->getSubtreeRevision()) bindTracks();
        Node* node = trackNodes_[i];
        if (!node || track.frames.empty()) continue;
        float v[3] = {0.0f, 0.0f, 0.0f};
        TimelineData::sample(track, frame, v);
        switch (track.property) {
            case TimelineData::Property::Position:
                node->setPosition(v[0], v[1]);
                break;
            case TimelineData::Property::Scale:
                node->setScale(v[0], v[1]);
                break;
            case TimelineData::Property::Rotation:
                node->setRotation(v[0]);
                break;
            case TimelineData::Property::Opacity:
                // Rounded and clamped before the cast, which would otherwise wrap 260 to 4.
                node->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v[0]), 0L, 255L)));
                break;
            case TimelineData::Property::Color:
                node->setColor(Color3B(static_cast<uint8_t>(std::clamp(std::lround(v[0]), 0L, 255L)),
                                       static_cast<uint8_t>(std::clamp(std::lround(v[1]), 0L, 255L)),
                                       static_cast<uint8_t>(std::clamp(std::lround(v[2]), 0L, 255L))));
                break;
            case TimelineData::Property::Visible:
                node->setVisible(v[0] >= 0.5f);
                break;
        }
    }
}

void ActionTimeline::fireEvents(float from, float to) {
    if (!frameEvent_) return;
    for (const TimelineData::Event& e : data_->events) {
        const float f = static_cast<float>(e.frame);
        if (f > from && f <= to) frameEvent_(e.name, e.frame);
        if (!target_) return;  // the handler stopped us
    }
}

}  // namespace engine
