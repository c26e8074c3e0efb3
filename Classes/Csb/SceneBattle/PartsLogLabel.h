#pragma once

#include <string>

#include "Common/PartsAnimation.h"
#include "engine/base/Color3B.h"

namespace engine {
class Label;
}

// A one-line log text over a battle object (the texts of modifier skills) that plays the
// timeline of "PartsLogLabel.csb" once and removes itself; label "Node_1/BitmapFontLabel_1".
// A label whose play has ended waits to be shown again.
class PartsLogLabel : public PartsAnimation {
public:
    static constexpr const char* kLayoutFile = "PartsLogLabel.csb";

    static PartsLogLabel* create();
    // A label from those whose play has ended, or a new one from the layout (its reader
    // registered first); null when that fails.
    static PartsLogLabel* createNode();
    // Lets go of the labels waiting to be shown again (tests that count engine objects).
    static void removeAllWaiting();

    void onAssignMemberVariable() override;
    void initString(const std::string& text, const engine::Color3B& colour);

    engine::Label* getLabel() const { return label_; }

protected:
    PartsLogLabel() = default;

private:
    // Leaves the stage and waits to be shown again.
    void finish();

    engine::Label* label_ = nullptr;
};
