#include "Csb/SceneBattle/PartsLogLabel.h"

#include "Common/GameAssert.h"
#include "Common/KeptNodes.h"
#include "Csb/SceneBattle/PartsLogLabelReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

namespace {

// Labels whose play has ended, more than a busy fight has in the air at once: every modifier a
// skill gives shows one.
using Waiting = KeptNodes<PartsLogLabel, 32>;

}  // namespace

PartsLogLabel* PartsLogLabel::create() {
    auto* l = new PartsLogLabel();
    if (!l->init()) {
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

PartsLogLabel* PartsLogLabel::createNode() {
    if (PartsLogLabel* l = Waiting::take()) return l;
    PartsLogLabelReader::registerReader();
    auto* l = dynamic_cast<PartsLogLabel*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!l) GAME_ASSERT_REPORT();
    return l;
}

void PartsLogLabel::onAssignMemberVariable() {
    if (engine::Node* node = getChildByName("Node_1"))
        label_ = dynamic_cast<engine::Label*>(node->getChildByName("BitmapFontLabel_1"));
    if (!label_) GAME_ASSERT_REPORT();
}

void PartsLogLabel::initString(const std::string& text, const engine::Color3B& colour) {
    if (label_) {
        label_->setColor(colour);
        label_->setString(text);
    } else {
        GAME_ASSERT_REPORT();
    }
    // The timeline is the layout's own, named after the file without ".csb".
    startAnimation("PartsLogLabel", [this] { finish(); });
}

void PartsLogLabel::finish() {
    Waiting::keep(this);
}

void PartsLogLabel::removeAllWaiting() {
    Waiting::clear();
}
