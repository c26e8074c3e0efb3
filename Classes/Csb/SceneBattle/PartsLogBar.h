#pragma once

#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
}

// The battle's log bar ("PartsLogBar.csb": "label"): shows the latest text and hides itself
// two seconds after the last one.
class PartsLogBar : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsLogBar.csb";
    static constexpr const char* kHideKey = "log_hidden";
    static constexpr float kShowSeconds = 2.0f;

    static PartsLogBar* create();
    // Loads a new bar (its reader registered first); null when that fails.
    static PartsLogBar* createNode();

    void onAssignMemberVariable() override;

    // `flag` is kept for the callers' sake; every text shows the same way.
    void setText(const std::string& text, bool flag = false);

    engine::Label* getLabel() const { return label_; }

protected:
    PartsLogBar() = default;

private:
    engine::Label* label_ = nullptr;
};
