#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Sprite;
}

// The element mark of a character ("PartsElementIcon.csb", sprite "icon").
class PartsElementIcon : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsElementIcon.csb";

    static PartsElementIcon* create();
    // Loads a new icon (its reader registered first); null when that fails.
    static PartsElementIcon* createNode();
    // The picture of an ELEMENT_TYPE value; values outside 0 to 6 get the normal one.
    static const char* pictureOf(int element);

    void onAssignMemberVariable() override;
    void setElementType(int element);

protected:
    PartsElementIcon() = default;

private:
    engine::Sprite* icon_ = nullptr;
};
