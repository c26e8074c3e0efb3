#pragma once

#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The item list's detail panel ("PartsItemCell.csb"): the touched item's picture, effect,
// number and the quest that drops it; an unowned item shows as a silhouette with "？？？".
class PartsItemCell : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsItemCell.csb";
    static constexpr const char* kFont = "font_white_2.fnt";
    static constexpr const char* kTextName = "_lblText";
    static constexpr const char* kUnknownText = "？？？";
    static constexpr int kIconTag = 12234;
    static constexpr float kIconShare = 0.7f;
    static constexpr float kTextScale = 0.5f;
    static constexpr int kFoundInStringId = 66;

    static PartsItemCell* create();

    void onAssignMemberVariable() override;

    void setItemId(int itemId);
    void setUnknownCell(int itemId);
    int getItemId() const { return itemId_; }
    void clear();
    void initIcon(const std::string& picture);

    engine::Label* getText() const { return text_; }
    engine::Sprite* getIcon() const;
    engine::Label* getStageLabel() const { return lblGetStage_; }
    engine::Label* getNumberLabel() const { return lblNo_; }

protected:
    PartsItemCell() = default;

private:
    // The item's picture and effect; false when the item or its ability is missing.
    bool show(int itemId, bool known);

    int itemId_ = 0;
    engine::Node* iconHolder_ = nullptr;
    engine::Node* posLeft_ = nullptr;
    engine::Node* posRight_ = nullptr;
    engine::Label* lblGetStage_ = nullptr;
    engine::Label* lblNo_ = nullptr;
    engine::Label* text_ = nullptr;
};
