#include "Csb/SceneBattle/PartsDamage.h"

#include <cstdio>

#include "Common/GameAssert.h"
#include "Common/KeptNodes.h"
#include "Csb/SceneBattle/PartsDamageReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

namespace {

// The timeline is the layout's own, named after the file without ".csb".
const char* const kTimelineName = "PartsDamage";

// Labels whose float has ended, more than a busy fight has in the air at once: every hit shows one.
using Waiting = KeptNodes<PartsDamage, 32>;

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
    if (PartsDamage* d = Waiting::take()) {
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
    Waiting::clear();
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
    Waiting::keep(this);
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
