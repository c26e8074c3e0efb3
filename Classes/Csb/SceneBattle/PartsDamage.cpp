#include "Csb/SceneBattle/PartsDamage.h"

#include <cstdio>
#include <vector>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsDamageReader.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

namespace {

// The timeline is the layout's own, named after the file without ".csb".
const char* const kTimelineName = "PartsDamage";

// More labels than a busy fight has in the air at once.
constexpr size_t kMostWaiting = 32;

// Labels whose float has ended: every hit shows one, and building it from the layout each time
// is most of what a battle frame allocates. Never destroyed: labels must not outlive the engine.
std::vector<engine::RefPtr<PartsDamage>>& waiting() {
    static auto* labels = new std::vector<engine::RefPtr<PartsDamage>>();
    return *labels;
}

void setMarker(engine::Node* marker, bool visible) {
    if (!marker) {
        GAME_ASSERT_REPORT();
        return;
    }
    marker->setVisible(visible);
}

}  // namespace

PartsDamage* PartsDamage::create() {
    auto* d = new PartsDamage();
    if (!d->init()) {
        d->release();
        return nullptr;
    }
    d->autorelease();
    return d;
}

PartsDamage* PartsDamage::createNode() {
    if (!waiting().empty()) {
        PartsDamage* d = waiting().back().get();
        // Handed out as a new one would be: held once, by the autorelease pool.
        d->retain();
        d->autorelease();
        waiting().pop_back();
        // The timeline ends every part transparent; only the markers keep what they were given.
        d->setCriticalVisible(false);
        d->setWeakVisible(false);
        d->setResistVisible(false);
        return d;
    }
    PartsDamageReader::registerReader();
    auto* d = dynamic_cast<PartsDamage*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!d) GAME_ASSERT_REPORT();
    return d;
}

void PartsDamage::removeAllWaiting() {
    waiting().clear();
}

void PartsDamage::onAssignMemberVariable() {
    textNode_ = getChildByName("Node_1");
    if (textNode_) label_ = dynamic_cast<engine::Label*>(textNode_->getChildByName("BitmapFontLabel_1"));
    criticalNode_ = getChildByName("criticalNode");
    weakNode_ = getChildByName("weakNode");
    resistNode_ = getChildByName("resistNode");
    if (!label_) GAME_ASSERT_REPORT();
}

void PartsDamage::initDamage(int n, const engine::Color3B& colour) {
    char text[16];
    snprintf(text, sizeof text, "%d", n);
    initString(text, colour);
}

void PartsDamage::initString(const std::string& text, const engine::Color3B& colour) {
    if (label_) {
        label_->setColor(colour);
        label_->setString(text);
    } else {
        GAME_ASSERT_REPORT();
    }
    startAnimation(kTimelineName, [this] { finish(); });
}

void PartsDamage::finish() {
    if (waiting().size() >= kMostWaiting) {
        removeFromParent();
        return;
    }
    waiting().emplace_back(this);
    // Without cleanup: the label keeps its timeline for the next float.
    removeFromParent(false);
}

void PartsDamage::setCriticalVisible(bool visible) {
    setMarker(criticalNode_, visible);
}

void PartsDamage::setWeakVisible(bool visible) {
    setMarker(weakNode_, visible);
}

void PartsDamage::setResistVisible(bool visible) {
    setMarker(resistNode_, visible);
}
