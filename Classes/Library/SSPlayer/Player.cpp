/*
 * Shows a DataSet as one child sprite per part and plays its motions. setData() fits the sprites
 * to the data, play() picks the motion and start frame, and update() moves frameTime_ on, poses
 * the sprites, fires user data and then loops or ends the play. motion_ points into the data owned
 * by set_, so the two have to change together. playSerial_ tells update() whether a callback has
 * replaced or stopped the play it was working on.
 */
#include "Library/SSPlayer/Player.h"

#include <algorithm>
#include <cmath>

#include "Library/SSPlayer/DataSet.h"
#include "Library/SSPlayer/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

namespace ss {

namespace {

// Frame times add up in floats of 1/30 s; a hair of slack keeps a frame from landing late.
constexpr double kFrameSlack = 1e-4;

// With the slack, 2.99995 counts as frame 3, while 2.9 is still frame 2.
int wholeFrame(double frameTime) {
    return static_cast<int>(std::floor(frameTime + kFrameSlack));
}

uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Player* Player::create(ResourceManager* manager) {
    auto* p = new Player();
    p->manager_ = manager ? manager : ResourceManager::getInstance();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool Player::init() {
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

bool Player::setData(const std::string& key) {
    std::shared_ptr<DataSet> set = manager_->findData(key);
    if (!set) {
        engine::Log::error("ss::Player: no animation data under \"%s\"", key.c_str());
        return false;
    }
    dataKey_ = key;
    if (set == set_) return true;
    set_ = std::move(set);
    rebuildParts();

    // motion_ may still refer to the previous data, so it is only tested for null and the lookup
    // goes by name.
    const AnimationData::Motion* same = motion_ ? set_->getData().findMotion(motionName_) : nullptr;
    if (same) {
        motion_ = same;
        // A shorter motion goes on from its last frame: time 40 becomes 19 if it has 20 frames.
        // playSerial_ stays the same, so an update in progress carries on with the new motion.
        frameTime_ = std::min(frameTime_, static_cast<double>(motion_->frameCount) - 1.0);
        nextUserData_ = firstUserDataAfter(lastUserDataFrame_);
    } else {
        // The new serial makes an update whose callback led here return before it uses the null
        // motion_.
        if (motion_) ++playSerial_;
        motion_ = nullptr;
        playing_ = false;
    }
    showFrame(motion_ ? wholeFrame(frameTime_) : 0, true);
    return true;
}

bool Player::play(const std::string& motion, int loop, int startFrame) {
    if (!set_) {
        engine::Log::error("ss::Player: play \"%s\" without data", motion.c_str());
        return false;
    }
    const AnimationData::Motion* m = set_->getData().findMotion(motion);
    if (!m) {
        engine::Log::error("ss::Player: \"%s\" has no motion \"%s\"", dataKey_.c_str(), motion.c_str());
        return false;
    }
    ++playSerial_;
    motion_ = m;
    motionName_ = motion;
    loopCount_ = std::max(loop, 0);
    loopsDone_ = 0;
    const int start = std::clamp(startFrame, 0, m->frameCount - 1);
    frameTime_ = start;
    // One frame before the start, so events on the start frame still fire at the next advancing
    // update, while earlier ones are skipped.
    lastUserDataFrame_ = start - 1;
    nextUserData_ = firstUserDataAfter(lastUserDataFrame_);
    playing_ = true;
    showFrame(start, true);
    return true;
}

bool Player::isExistAnime(const std::string& motion) const {
    return set_ && set_->getData().findMotion(motion) != nullptr;
}

const std::string& Player::getPlayAnimeName() const {
    return motionName_;
}

int Player::getMaxFrame() const {
    return motion_ ? motion_->frameCount : 0;
}

int Player::getFrameNo() const {
    // During a callback frameTime_ may already lie past the end, as it is wrapped only afterwards.
    return motion_ ? std::min(wholeFrame(frameTime_), motion_->frameCount - 1) : 0;
}

void Player::setColor(int r, int g, int b) {
    auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    engine::Node::setColor(engine::Color3B(byte(r), byte(g), byte(b)));
}

void Player::setAlpha(int alpha) {
    setOpacity(static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
}

engine::Sprite* Player::getPartSprite(const std::string& name) const {
    if (!set_) return nullptr;
    const int part = set_->getData().findPart(name);
    return part < 0 ? nullptr : parts_[part].get();
}

void Player::update(float dt) {
    // Done before the early return, so a picture change also shows on a paused or stopped figure.
    if (set_ && set_->getRevision() != textureRevision_) refreshTextures();
    if (!motion_ || !playing_ || animePaused_) return;
    const double advance = static_cast<double>(dt) * motion_->fps * step_;
    if (!(advance > 0.0)) return;
    // A callback may release this player or swap its data; both stay valid to the end of the update.
    engine::RefPtr<Player> keepAlive(this);
    std::shared_ptr<DataSet> keepData = set_;
    const unsigned serial = playSerial_;

    frameTime_ += advance;
    // Each round handles one pass, so a long step skips no events. In an endless motion of 10
    // frames, time 8 plus 15 gives 23, then 13, then 3: two passes are finished and frame 3 is
    // shown.
    for (;;) {
        const int reached = std::min(wholeFrame(frameTime_), motion_->frameCount - 1);
        showFrame(reached, false);
        while (nextUserData_ < motion_->userData.size() &&
               motion_->userData[nextUserData_].frameNo <= reached) {
            // The index moves on before the callback, because play() or setData() inside it may
            // set a new one.
            const UserData& event = motion_->userData[nextUserData_++];
            lastUserDataFrame_ = event.frameNo;
            if (!userDataCallback_) continue;
            // A copy is called, since the callback may replace the member or have cleanup() clear
            // it while it runs.
            UserDataCallback callback = userDataCallback_;
            callback(this, event);
            // After a pause the remaining events stay pending and fire once updates advance again.
            if (serial != playSerial_ || animePaused_) return;
        }
        if (frameTime_ + kFrameSlack < motion_->frameCount) return;

        ++loopsDone_;
        if (loopCount_ > 0 && loopsDone_ >= loopCount_) {
            // The last frame stays shown.
            frameTime_ = motion_->frameCount - 1;
            // The play is closed before the callback, so a play() started inside it is not
            // overwritten.
            playing_ = false;
            ++playSerial_;
            if (playEndCallback_) {
                PlayEndCallback callback = playEndCallback_;
                callback(this);
            }
            return;
        }
        // Subtracting keeps the overshoot: 10.4 in a motion of 10 frames goes on at 0.4.
        frameTime_ -= motion_->frameCount;
        nextUserData_ = 0;
        lastUserDataFrame_ = -1;
    }
}

void Player::rebuildParts() {
    const std::vector<AnimationData::Part>& wanted = set_->getData().parts;
    // Sprites are reused by index, so one obtained from getPartSprite() may stand for another part
    // after a data change.
    while (parts_.size() > wanted.size()) {
        removeChild(parts_.back().get());
        parts_.pop_back();
    }
    while (parts_.size() < wanted.size()) {
        engine::Sprite* sprite = engine::Sprite::create();
        addChild(sprite, static_cast<int>(parts_.size()));
        parts_.emplace_back(sprite);
    }
    for (size_t i = 0; i < parts_.size(); ++i) parts_[i]->setName(wanted[i].name);
    refreshTextures();
}

void Player::refreshTextures() {
    textureRevision_ = set_->getRevision();
    for (size_t i = 0; i < parts_.size(); ++i) {
        engine::Texture2D* texture = set_->getPartTexture(i);
        engine::Sprite* sprite = parts_[i].get();
        if (sprite->getTexture() == texture) continue;
        sprite->setTexture(texture);
        sprite->setTextureRect(
            engine::Rect(engine::Vec2::zero(), texture ? texture->getContentSize() : engine::Size()));
    }
}

// force is for a change of motion or data, where the same frame number can mean another pose.
void Player::showFrame(int frame, bool force) {
    if (!force && frame == shownFrame_) return;
    shownFrame_ = frame;
    const AnimationData& data = set_->getData();
    for (size_t i = 0; i < parts_.size(); ++i) {
        const AnimationData::KeyFrame pose = motion_ ? data.poseAt(*motion_, i, frame) : data.parts[i].rest;
        engine::Sprite* sprite = parts_[i].get();
        sprite->setPosition(pose.x, pose.y);
        sprite->setScale(pose.scaleX, pose.scaleY);
        sprite->setRotation(pose.rotation);
        sprite->setOpacity(toByte(pose.alpha));
    }
}

// Needs motion_ to be set. With events at 2, 5, 5 and 9, frame 5 gives index 3 and frame 9 gives
// 4, the list's size, meaning none are left.
size_t Player::firstUserDataAfter(int frame) const {
    const std::vector<UserData>& events = motion_->userData;
    return static_cast<size_t>(std::upper_bound(events.begin(), events.end(), frame,
                                                [](int f, const UserData& u) { return f < u.frameNo; }) -
                               events.begin());
}

void Player::cleanup() {
    playEndCallback_ = nullptr;
    userDataCallback_ = nullptr;
    engine::Node::cleanup();
}

}  // namespace ss
