#pragma once

#include <functional>
#include <utility>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

class PartsStatusBugIcon;

// The ailment icons over a battle object ("PartsStatusBugList.csb", icons "icon0" to "icon4").
// Once a second it rebuilds the list from the owner and shows the next five, so more than five
// ailments are shown five at a time in turn.
class PartsStatusBugList : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsStatusBugList.csb";
    static constexpr int kIconCount = 5;
    // Seconds between rebuilds.
    static constexpr float kInterval = 1.0f;

    // The battle object the list belongs to, seen through three questions. Types are
    // SKILL_DETAIL_TYPE values (40 to 51).
    struct Owner {
        std::function<bool()> isDead;
        std::function<bool(int detailType)> hasStatusBug;
        // Whether the object that inflicted that ailment is there and not dead.
        std::function<bool(int detailType)> isStatusBugSourceAlive;
    };

    static PartsStatusBugList* create();
    // Loads a new list (its reader registered first); null when that fails.
    static PartsStatusBugList* createNode();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void update(float dt) override;

    void setOwner(Owner owner) { owner_ = std::move(owner); }
    void start();
    PartsStatusBugIcon* getIcon(int index) const;

protected:
    PartsStatusBugList() = default;

private:
    bool ownerIsDead() const;
    void rebuild();

    Owner owner_;
    PartsStatusBugIcon* icons_[kIconCount] = {};
    int page_ = 0;
    // Counts down to the next rebuild; 0 at first, so the first update shows the list at once.
    float untilNextStep_ = 0.0f;
};
