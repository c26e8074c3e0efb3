#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Library/SSPlayer/AnimationData.h"
#include "Library/SSPlayer/UserData.h"
#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Sprite;
}

namespace ss {

class DataSet;
class ResourceManager;

// Plays the motions of registered animation data. The parts are child sprites posed every time
// the shown frame changes; the frame advances in update() at the motion's frames per second
// times the step. The origin of the figure is this node's position.
//
// Callbacks run inside update(); they may play another motion, give the player other data or
// remove it (or its parent) from the tree.
class Player : public engine::Node {
public:
    using PlayEndCallback = std::function<void(Player*)>;
    using UserDataCallback = std::function<void(Player*, const UserData&)>;

    // Uses the default registry when none is given.
    static Player* create(ResourceManager* manager = nullptr);

    // Shows the data registered under `key`. A motion that is playing goes on at its frame when
    // the new data has a motion of that name; otherwise it stops. False, and nothing changes,
    // for an unknown key.
    bool setData(const std::string& key);
    const std::string& getDataKey() const { return dataKey_; }

    // Plays a motion from `startFrame` (clamped to the motion); a loop count of 0 or less plays
    // it endlessly, n plays it n times, each later pass from frame 0. False, and the current play
    // goes on, when there is no data or no motion of that name.
    bool play(const std::string& motion, int loop = 0, int startFrame = 0);
    bool isExistAnime(const std::string& motion) const;
    // The playing (or last played) motion; "" and 0 before any play.
    const std::string& getPlayAnimeName() const;
    int getMaxFrame() const;
    int getFrameNo() const;
    // True from play() until a finite play has ended.
    bool isPlaying() const { return playing_; }

    // Called when a play with a finite loop count ends.
    void setPlayEndCallback(PlayEndCallback callback) { playEndCallback_ = std::move(callback); }
    // Called for every user-data event of the playing motion as its frame is reached.
    void setUserDataCallback(UserDataCallback callback) { userDataCallback_ = std::move(callback); }

    void animePause() { animePaused_ = true; }
    void animeResume() { animePaused_ = false; }
    bool isAnimePaused() const { return animePaused_; }

    // Tint and transparency of the whole figure, multiplied into the parts' own.
    using engine::Node::setColor;
    void setColor(int r, int g, int b);
    void setAlpha(int alpha);
    // Playback speed: 1 plays at the motion's rate, 2 twice as fast; 0 or less holds the frame.
    void setStep(float step) { step_ = step; }
    float getStep() const { return step_; }

    // The sprite of a part by name; null when the data has no such part.
    engine::Sprite* getPartSprite(const std::string& name) const;

    bool init() override;
    void update(float dt) override;
    // Callbacks may hold the objects that own this player; a removed player lets them go.
    void cleanup() override;

protected:
    Player() = default;

private:
    void rebuildParts();
    void refreshTextures();
    void showFrame(int frame, bool force);
    size_t firstUserDataAfter(int frame) const;

    ResourceManager* manager_ = nullptr;
    std::string dataKey_;
    std::shared_ptr<DataSet> set_;
    unsigned textureRevision_ = 0;
    std::vector<engine::RefPtr<engine::Sprite>> parts_;

    const AnimationData::Motion* motion_ = nullptr;
    std::string motionName_;
    double frameTime_ = 0.0;  // in frames of the motion, from its start
    int shownFrame_ = -1;
    int loopCount_ = 0;
    int loopsDone_ = 0;
    size_t nextUserData_ = 0;     // index of the first event not yet fired in this pass
    int lastUserDataFrame_ = -1;  // frame of the last event fired in this pass
    bool playing_ = false;
    bool animePaused_ = false;
    float step_ = 1.0f;
    // Changes with every play() and stop, so an update knows when a callback replaced its play.
    unsigned playSerial_ = 0;

    PlayEndCallback playEndCallback_;
    UserDataCallback userDataCallback_;
};

}  // namespace ss
