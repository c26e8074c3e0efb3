#pragma once

#include <functional>
#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ActionTimeline;
}

// A node that plays the timelines of layout files on itself.
class PartsAnimation : public engine::Node, public CustomClassInterface {
public:
    // Tag of the timeline actions it runs, so that a new one replaces the old.
    static constexpr int kTimelineTag = 0x7a11;

    static PartsAnimation* create();
    ~PartsAnimation() override;
    // Registers "PartsAnimationReader" and loads `file` ("PartsTapEffect.csb").
    static engine::Node* createNode(const std::string& file);

    // The timeline of "<name>.csb" from frame 0, looping.
    void startAnimationLoop(const std::string& name);
    // The same once; `callback` (when set) runs on the last frame.
    void startAnimation(const std::string& name, std::function<void()> callback);

    // Also lets go of the kept timeline, whose callback may hold this node.
    void cleanup() override;

protected:
    PartsAnimation();

private:
    void start(const std::string& name, bool loop, std::function<void()> callback);

    // The last timeline played, replayed when the same one is asked for again.
    engine::RefPtr<engine::ActionTimeline> timeline_;
    std::string timelineFile_;
    std::function<void()> lastFrame_;  // a single play's callback, until it runs
};
