#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

class PartsArenaStart;

// The match intro scene ("SceneArenaStart.csb"): it holds the intro panel, which runs itself.
class SceneArenaStart : public engine::Node, public CustomClassInterface {
public:
    static SceneArenaStart* create();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;

    PartsArenaStart* getIntro() const { return intro_; }

protected:
    SceneArenaStart() = default;

private:
    PartsArenaStart* intro_ = nullptr;
};
