#pragma once

#include <string>

#include "Common/PartsAnimation.h"
#include "engine/base/Color3B.h"

namespace engine {
class Label;
}

// A damage number or short text that floats up over a battle object and removes itself when
// the layout's timeline ends ("PartsDamage.csb": label "Node_1/BitmapFontLabel_1", hidden
// markers "criticalNode", "weakNode", "resistNode").
class PartsDamage : public PartsAnimation {
public:
    static constexpr const char* kLayoutFile = "PartsDamage.csb";

    static PartsDamage* create();
    // A label from those whose float has ended, or a new one from the layout (its reader
    // registered first); null when that fails.
    static PartsDamage* createNode();
    // Lets go of the labels waiting to be shown again (tests that count engine objects).
    static void removeAllWaiting();

    void onAssignMemberVariable() override;

    // Shows n ("%d") or a text in the colour, then plays once and removes itself.
    void initDamage(int n, const engine::Color3B& colour);
    void initString(const std::string& text, const engine::Color3B& colour);

    void setCriticalVisible(bool visible);
    void setWeakVisible(bool visible);
    void setResistVisible(bool visible);

    engine::Label* getLabel() const { return label_; }

protected:
    PartsDamage() = default;

private:
    // Leaves the stage and waits to be shown again.
    void finish();

    engine::Node* textNode_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Node* criticalNode_ = nullptr;
    engine::Node* weakNode_ = nullptr;
    engine::Node* resistNode_ = nullptr;
};
