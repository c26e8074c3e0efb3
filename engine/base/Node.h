#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color3B.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

// A node of the scene tree. Position is where the anchor point sits in the parent's space
// (y up); rotation is in degrees, clockwise. Children are kept in draw order: by local
// z-order, then by the order they were added (or last reordered).
//
// Timers, the update, actions and listeners of a node run only while it is in the running
// scene and not paused; they end when it is cleaned up (removal with cleanup) or destroyed.
// Subclasses that override onEnter/onExit/cleanup must call the base version.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // Identity.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    // Retained for the node's life.
    Ref* getUserObject() const { return userObject_; }
    void setUserObject(Ref* object);

    // Order. Changing the local z-order moves the node behind its new equals.
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setLocalZOrder(int z);
    // Draw order across the whole tree: higher draws later (on top); ties keep tree order.
    float getGlobalZOrder() const { return globalZOrder_; }
    virtual void setGlobalZOrder(float z);

    // Geometry.
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Normalised: (0,0) lower-left corner of the content, (1,1) upper-right.
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);
    // getScale() is the x factor; use the axis getters when they may differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScale(float scaleX, float scaleY);
    void setScale(float scale) { setScale(scale, scale); }
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);

    // Colour and opacity. The displayed values multiply in the parent's displayed values when
    // cascading is on (the default), so fading a popup fades its contents.
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    // Recompute this node's displayed value from the parent's and pass it down.
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // This node and every ancestor visible.
    bool isVisibleInHierarchy() const;

    // Tree. A child that already has a parent, a null child or one of this node's ancestors is
    // refused (logged). Subclasses overriding an addChild should add `using Node::addChild;`.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // With cleanup the child's timers, actions and listeners (and those of its subtree) end.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int localZOrder);
    // Direct children only; the first match in draw order.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Depth first, this node excluded.
    Node* findDescendantByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene at the root of this node's tree, if any.
    Scene* getScene() const;

    // Life in the running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Ends this node's timers, update, actions and listeners, and those of its subtree.
    virtual void cleanup();

    // Per-frame update and keyed timers (seconds of scaled time).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Actions. runAction returns the action, or null when it could not start.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Freezes this node's timers, update, actions and listeners (children are not affected).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Space conversion. Node space has its origin at the lower-left corner of the content.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (the enclosing box when rotated).
    Rect getBoundingBox() const;
    // Whether a world point falls on the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // Drawing. Backends walk the tree with visit(); the base node draws nothing. A renderer that
    // honours global z-order sorts what it collects stably by getGlobalZOrder().
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);
    // Every node of the tree under `root` (root included) in the order it is drawn: tree order
    // (children with negative z before their parent), then stably by global z-order. Touch
    // listeners are asked in the reverse of this order.
    static void collectDrawOrder(Node* root, std::vector<Node*>& out);
    // Changes whenever a child is added, removed or reordered or a node is renamed anywhere
    // below this node, so lookups by name from here can be kept until it changes.
    uint64_t getSubtreeRevision() const { return subtreeRevision_; }
    // Bumped when nodes already in a tree change their relative draw order, or when nodes with
    // scene-graph listeners join one; adding or removing plain nodes leaves it alone.
    static uint64_t getDrawOrderRevision() { return drawOrderRevision_; }

protected:
    Node();

private:
    friend class EventDispatcher;

    void subtreeChanged();
    static void drawOrderChanged() { ++drawOrderRevision_; }
    bool hasListenerInSubtree() const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    void applyPauseState();
    bool isEffectivelyPaused() const { return paused_ || !running_; }
    static void collectTreeOrder(Node* node, std::vector<Node*>& out);

    std::string name_;
    int tag_ = INVALID_TAG;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    int localZOrder_ = 0;
    float globalZOrder_ = 0.0f;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;

    Color3B color_;
    Color3B displayedColor_;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = true;
    bool cascadeOpacity_ = true;

    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;

    // Where the event dispatcher last placed this node in the running scene's draw order; only
    // meaningful while drawRankBuild_ is that dispatcher's latest build.
    size_t drawRank_ = 0;
    uint64_t drawRankBuild_ = 0;
    unsigned int sceneGraphListeners_ = 0;
    uint64_t subtreeRevision_ = 0;

    static uint64_t lastSubtreeRevision_;
    static uint64_t drawOrderRevision_;
};

}  // namespace engine
