#pragma once

#include <string>

#include "Common/PartsAnimation.h"
#include "engine/base/Color3B.h"

namespace engine {
class Label;
}

// A one-line log text over a battle object (the texts of modifier skills) that plays the
// timeline of "PartsLogLabel.csb" once and removes itself; label "Node_1/BitmapFontLabel_1".
class PartsLogLabel : public PartsAnimation {
public:
    static constexpr const char* kLayoutFile = "PartsLogLabel.csb";

    static PartsLogLabel* create();
    // Loads a new label (its reader registered first); null when that fails.
    static PartsLogLabel* createNode();

    void onAssignMemberVariable() override;
    void initString(const std::string& text, const engine::Color3B& colour);

    engine::Label* getLabel() const { return label_; }

protected:
    PartsLogLabel() = default;

private:
    engine::Label* label_ = nullptr;
};
