#include "Csb/SceneBattle/PartsLogLabel.h"

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsLogLabelReader.h"
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

namespace {

// More labels than a busy fight has in the air at once.
constexpr size_t kMostWaiting = 32;

// Labels whose play has ended: every modifier a skill gives shows one. Never destroyed: labels
// must not outlive the engine.
std::vector<engine::RefPtr<PartsLogLabel>>& waiting() {
    static auto* labels = new std::vector<engine::RefPtr<PartsLogLabel>>();
    return *labels;
}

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
    if (!waiting().empty()) {
        PartsLogLabel* l = waiting().back().get();
        // Handed out as a new one would be: held once, by the autorelease pool.
        l->retain();
        l->autorelease();
        waiting().pop_back();
        return l;
    }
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
    if (waiting().size() >= kMostWaiting) {
        removeFromParent();
        return;
    }
    waiting().emplace_back(this);
    // Without cleanup: the label keeps its timeline for the next play.
    removeFromParent(false);
}

void PartsLogLabel::removeAllWaiting() {
    waiting().clear();
}
