/*
 * Keeps a tree of retained children sorted by local z-order and works out transforms, displayed
 * colour and opacity, and draw order from it. Adding a child ends in insertChild, which links it,
 * raises the revisions, refreshes its displayed colour and enters it if the parent is running;
 * removing one goes through detachChild, which exits it, cleans it up on request and then unlinks
 * it. Timers, actions and listeners live in the director's managers with the node as their key, so
 * entering, pausing, cleanup and destruction have to pass the change on to them.
 */
#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Action.h"
#include "engine/base/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Touch.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Multiplies two values as fractions of 255. Adding 127 rounds to the nearest result, so 255
// leaves the other value unchanged and 128 by 128 gives 16511 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// The children as they were, each held, for code that calls out while walking them. The
// lists come from a pool, so entering, leaving and cleaning up allocate nothing once warm.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Node*>& children) {
        // Nested walks each take a buffer of their own; assign then reuses the capacity it already
        // has.
        if (!pool().empty()) {
            nodes_.swap(pool().back());
            pool().pop_back();
        }
        nodes_.assign(children.begin(), children.end());
        for (Node* c : nodes_) c->retain();
    }
    ~ChildSnapshot() {
        // This may destroy a node that was removed during the walk.
        for (Node* c : nodes_) c->release();
        nodes_.clear();
        pool().push_back(std::move(nodes_));
    }
    // A copy would release each node a second time.
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    std::vector<Node*>::const_iterator begin() const { return nodes_.begin(); }
    std::vector<Node*>::const_iterator end() const { return nodes_.end(); }

private:
    // Never destroyed: nodes may still leave their trees while statics are torn down.
    static std::vector<std::vector<Node*>>& pool() {
        static auto* lists = new std::vector<std::vector<Node*>>();
        return *lists;
    }
    std::vector<Node*> nodes_;
};

}  // namespace

uint64_t Node::lastSubtreeRevision_ = 0;
uint64_t Node::drawOrderRevision_ = 0;

// Returns null when init fails. Otherwise the caller must retain the node or add it to a parent to
// keep it beyond the autorelease.
Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

// Drops the timers, actions and listeners keyed by this address, so none of them can reach the
// node once it is freed. Children held elsewhere live on without a parent; onExit is not called
// from here.
Node::~Node() {
    scheduler()->unscheduleAllForTarget(this);
    actionManager()->removeAllActionsFromTarget(this);
    dispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
}

bool Node::init() {
    return true;
}

void Node::setUserObject(Ref* object) {
    // Retained before the old object is released, so setting the same object again cannot destroy
    // it.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

void Node::setName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    subtreeChanged();
}

// Does not move the node within children_; collectDrawOrder sorts by this value across the whole
// tree.
void Node::setGlobalZOrder(float z) {
    if (z == globalZOrder_) return;
    globalZOrder_ = z;
    drawOrderChanged();
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // The parent's list must stay sorted, so the parent makes the change. A node without a
        // parent just stores the value, which addChild(child) uses later.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// --- colour and opacity -------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    color_ = color;
    // White is neutral in multiply, so without a cascading parent the node shows its own colour.
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white());
}

// opacity_ keeps the node's own value and displayedOpacity_ the product: 128 under a cascading
// parent displayed at 128 shows as 64.
void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    // Setting the same colour again refreshes the descendants, which now receive either the
    // displayed colour or white.
    setColor(color_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    setOpacity(opacity_);
}

// Walks the whole subtree. A node that does not cascade passes white on, so its descendants ignore
// the colours above them.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(multiply(color_.r, parentColor.r), multiply(color_.g, parentColor.g),
                              multiply(color_.b, parentColor.b));
    const Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    const uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

// Looks at the visible flags only, so a node outside the running scene can still return true.
bool Node::isVisibleInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    addChild(child, child->localZOrder_, child->name_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    // The shorter overloads pass the child's own name back in; comparing addresses avoids
    // assigning it to itself.
    if (&name != &child->name_) child->name_ = name;
    insertChild(child, localZOrder);
}

// A child that already has a parent is refused and logged, not moved; remove it from the old
// parent first.
void Node::insertChild(Node* child, int localZOrder) {
    bool cycle = false;
    // The child must be neither this node nor one of its ancestors, or walks along parent_ would
    // never end.
    for (const Node* n = this; n; n = n->parent_) cycle = cycle || n == child;
    if (child->parent_ || cycle) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // Goes after siblings of equal z, so ties keep the order in which they were added: a new 0
    // among 0, 0, 1 lands at index 2.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(at, child);
    subtreeChanged();
    // Only a subtree with node listeners can alter the order in which listeners are asked.
    if (child->hasListenerInSubtree()) drawOrderChanged();
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    // Comes last, so that entering code finds the child linked and its displayed colour and
    // opacity up to date.
    if (running_) child->onEnter();
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    // Taken out before its z changes, since upper_bound needs a sorted list. Reinserting puts the
    // child after siblings of equal z, even when its own z stays the same.
    children_.erase(it);
    child->localZOrder_ = localZOrder;
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(at, child);
    subtreeChanged();
    drawOrderChanged();
}

void Node::subtreeChanged() {
    // A fresh number, so a revision once seen never comes back.
    const uint64_t revision = ++lastSubtreeRevision_;
    // Each ancestor gets the same number, so comparing one node's revision reveals a change
    // anywhere below it.
    for (Node* n = this; n; n = n->parent_) n->subtreeRevision_ = revision;
}

bool Node::hasListenerInSubtree() const {
    if (sceneGraphListeners_ > 0) return true;
    for (const Node* c : children_)
        if (c->hasListenerInSubtree()) return true;
    return false;
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // Held so that onExit or cleanup code cannot destroy it under us.
    child->retain();
    // Exit and cleanup run while the child is still linked, so their code can still reach the
    // parent and the scene.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Looked up again because that code may have shifted the index or already removed the child.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        subtreeChanged();
        // Gives up the reference taken in insertChild; the release after it ends the temporary
        // hold.
        child->release();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Takes the first direct child with that name; others of the same name stay.
void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    const ChildSnapshot children(children_);
    for (Node* c : children) {
        // Exit or cleanup code of an earlier child may already have detached this one or given it
        // another parent.
        if (c->parent_ == this) removeChild(c, cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// Depth first: a child's subtree is searched before its next sibling, so a deep match can win over
// a later direct child. The node itself is not tested.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

// Null when the top of the tree is not a Scene.
Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- life in the running scene ------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added by entering code is entered at once by insertChild.
    running_ = true;
    applyPauseState();
    const ChildSnapshot children(children_);
    for (Node* c : children) {
        // A child removed or already entered by an earlier sibling's code is skipped.
        if (c->parent_ == this && !c->running_ && running_) c->onEnter();
    }
}

// Children leave before the node itself, the reverse of onEnter, so running_ is still true on the
// parent while their exit code runs.
void Node::onExit() {
    {
        const ChildSnapshot children(children_);
        for (Node* c : children) {
            if (c->parent_ == this && c->running_) c->onExit();
        }
    }
    running_ = false;
    applyPauseState();
}

// Stops timers, actions and listeners throughout the subtree but unlinks nothing; the children
// stay attached.
void Node::cleanup() {
    actionManager()->removeAllActionsFromTarget(this);
    scheduler()->unscheduleAllForTarget(this);
    dispatcher()->removeEventListenersForTarget(this);
    const ChildSnapshot children(children_);
    for (Node* c : children) c->cleanup();
}

// Has to follow a change of running_ or paused_, because the scheduler and action manager are told
// the pause state and do not learn of the change otherwise.
void Node::applyPauseState() {
    if (isEffectivelyPaused()) {
        scheduler()->pauseTarget(this);
        actionManager()->pauseTarget(this);
    } else {
        scheduler()->resumeTarget(this);
        actionManager()->resumeTarget(this);
    }
}

// Reaches this node only; the timers and actions of its children are left as they are.
void Node::pause() {
    paused_ = true;
    applyPauseState();
}

void Node::resume() {
    paused_ = false;
    applyPauseState();
}

// --- update and timers --------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare this, so the timer must be gone before the node is; the destructor
    // sees to that.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, isEffectivelyPaused());
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

// The current pause state goes along, so a timer added to a paused node starts out paused.
void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, isEffectivelyPaused(), key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, isEffectivelyPaused(), key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler()->scheduleOnce(std::move(callback), this, delay, isEffectivelyPaused(), key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // Null tells the caller that the manager did not accept the action.
    return actionManager()->addAction(action, this, isEffectivelyPaused()) ? action : nullptr;
}

void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- space conversion ---------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Clockwise degrees on screen are a negative angle in y-up coordinates.
    const float radians = -rotation_ * kPi / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // (a, b) and (c, d) are where the node's x and y axes end up, scaled first and then rotated. A
    // rotation of 90 at scale 1 gives (0, -1) and (1, 0), so the x axis points down.
    const float a = cosine * scaleX_, b = sine * scaleX_;
    const float c = -sine * scaleY_, d = cosine * scaleY_;
    const Vec2 anchor = getAnchorPointInPoints();
    // The translation brings the anchor point onto position_: a 100 by 50 node anchored at (0.5,
    // 0.5) and placed unrotated at (200, 100) has its corner at (150, 75).
    return AffineTransform::make(a, b, c, d, position_.x - (a * anchor.x + c * anchor.y),
                                 position_.y - (b * anchor.x + d * anchor.y));
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Works outwards, so a point passes through this node's transform first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    // Needs non-zero scales on the node and its ancestors, as a flattened transform has no
    // inverse.
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor point instead of the corner: with the anchor at (50, 25), the point
    // (60, 30) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// In the parent's space, and from this node's own content size; children are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

// Testing in node space takes rotation and scale into account. Visibility plays no part.
bool Node::hitTest(const Vec2& worldPoint) const {
    return Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height)
        .containsPoint(convertToNodeSpace(worldPoint));
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, since the children are not visited either.
    if (!visible_) return;
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    size_t i = 0;
    // The list is sorted, so one index splits it: with children at -1, 0 and 2, the -1 child is
    // drawn behind the node and the other two over it.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer*, const AffineTransform&) {}

// Has to follow the same order as visit. Unlike visit it includes invisible nodes.
void Node::collectTreeOrder(Node* node, std::vector<Node*>& out) {
    size_t i = 0;
    const auto& children = node->children_;
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) collectTreeOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectTreeOrder(children[i], out);
}

void Node::collectDrawOrder(Node* root, std::vector<Node*>& out) {
    out.clear();
    if (!root) return;
    collectTreeOrder(root, out);
    // A stable sort keeps tree order between equal values: nodes A, B, C with global z 0, 1, 0
    // come out as A, C, B.
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return a->globalZOrder_ < b->globalZOrder_; });
}

}  // namespace engine
