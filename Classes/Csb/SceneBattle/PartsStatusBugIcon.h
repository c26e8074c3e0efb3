#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Sprite;
}

// One ailment icon of the ailment list ("PartsStatusBugIcon.csb", sprite "icon").
class PartsStatusBugIcon : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsStatusBugIcon.csb";

    enum STATUS_BUG_TYPE {
        NONE = -1,
        ATTACK_BAN = 0,
        SKILL_BAN,
        POISON,
        PARALYSIS,
        SLEEP,
        PANIC,
        ANGER,
        COVER,
        REFLECT_ATTACK,
        REFLECT_MAGIC,
        REGENERATION,
        COUNT
    };

    static PartsStatusBugIcon* create();
    // Loads a new icon (its reader registered first); null when that fails.
    static PartsStatusBugIcon* createNode();
    // The picture of an ailment; null for a value outside STATUS_BUG_TYPE.
    static const char* pictureOf(int type);

    void onAssignMemberVariable() override;
    // Changes the picture only when the type changes.
    void setStatusBugType(int type);
    int getStatusBugType() const { return type_; }

protected:
    PartsStatusBugIcon() = default;

private:
    int type_ = NONE;
    engine::Sprite* icon_ = nullptr;
};
