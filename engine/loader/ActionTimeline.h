#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Action.h"

namespace engine {

class Node;
struct TimelineData;

// Plays a layout's timeline on the node it runs on: property tracks at 60 frames per second,
// named animations, looping, a last-frame callback and frame events.
class ActionTimeline : public Action {
public:
    using LastFrameCallback = std::function<void()>;
    using FrameEventCallback = std::function<void(const std::string& event, int frame)>;

    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);
    ActionTimeline* clone() const override;

    // Plays from `start` to the last frame (or `end`), wrapping back to `start` when looping.
    void gotoFrameAndPlay(int start, bool loop);
    void gotoFrameAndPlay(int start, int end, bool loop);
    void gotoFrameAndPause(int frame);
    // A named animation; false (and nothing changes) when there is none of that name.
    bool play(const std::string& animationName, bool loop);
    bool isAnimationInfoExists(const std::string& animationName) const;
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return static_cast<int>(frame_); }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getDuration() const;

    // Called every time playback reaches the end frame (each loop included).
    void setLastFrameCallFunc(LastFrameCallback callback) { lastFrame_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }
    void setFrameEventCallFunc(FrameEventCallback callback) { frameEvent_ = std::move(callback); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // A looping timeline never ends by itself; a single play ends on its end frame.
    bool isDone() const override { return done_; }

private:
    explicit ActionTimeline(std::shared_ptr<const TimelineData> data);
    void apply(float frame);
    void fireEvents(float from, float to);  // events in (from, to]
    Node* resolve(const std::string& path) const;
    // Finds each track's node again only when the tree below the target changed.
    void bindTracks();

    std::shared_ptr<const TimelineData> data_;
    float frame_ = 0.0f;
    int start_ = 0;
    int end_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool done_ = false;
    unsigned int plays_ = 0;  // bumped by every (re)start, so callbacks can restart us safely
    LastFrameCallback lastFrame_;
    FrameEventCallback frameEvent_;

    std::vector<Node*> trackNodes_;  // by track; null when the path names nothing
    const Node* boundTarget_ = nullptr;
    uint64_t boundRevision_ = 0;
};

}  // namespace engine
