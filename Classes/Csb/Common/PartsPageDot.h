#pragma once

#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Sprite;
}

// One dot of a page-dot row ("PartsPageDot.csb", sprite "spDot").
class PartsPageDot : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsPageDot.csb";

    static PartsPageDot* create();
    // Loads the dot's layout (its reader registered first); null when that fails.
    static PartsPageDot* createFromLayout();

    void onAssignMemberVariable() override;
    // Shows the on or off picture; the dot takes the sprite's size.
    void setPageDot(bool on);

    std::string offFile;
    std::string onFile;
    engine::Sprite* getSprite() const { return sprite_; }

protected:
    PartsPageDot() = default;

private:
    engine::Sprite* sprite_ = nullptr;
};
