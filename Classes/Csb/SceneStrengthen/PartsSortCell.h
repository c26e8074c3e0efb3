/*
 * Declares a sort entry that keeps its name beside the label showing it.
 */
#pragma once

#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
}

// One entry of the sort popup ("PartsSortCell.csb").
class PartsSortCell : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsSortCell.csb";
    // Part of the background's width that the name may fill.
    static constexpr float kLabelShare = 0.85f;

    static PartsSortCell* create();
    static PartsSortCell* createFromLayout();

    void onAssignMemberVariable() override;
    void setLabelName(const std::string& name);
    const std::string& getLabelName() const { return name_; }
    engine::Node* getBackground() const { return bg_; }

protected:
    PartsSortCell() = default;

private:
    engine::Label* lblStage_ = nullptr;
    engine::Node* bg_ = nullptr;
    // The label's scale as loaded, the starting point of each fit.
    float labelScale_ = 1.0f;
    // The full text last set, readable through getLabelName whether or not a label exists.
    std::string name_;
};
