#pragma once

#include <memory>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

class ArenaVisit;

// The arena's waiting room ("SceneArenaLoading.csb"): entering it runs the server calls of a
// visit under the loading overlay (registration, the arena information, and after a match the
// result, party and items), then opens the arena home. Any failure shows the error message,
// whose button goes back to the quest battle.
class SceneArenaLoading : public engine::Node, public CustomClassInterface {
public:
    // The data has a message for an unreachable arena; "could not be saved" would mislead.
    static constexpr int kTextError = 198;
    static constexpr const char* kErrorPopupName = "arenaError";

    static SceneArenaLoading* create();
    ~SceneArenaLoading() override;

    void onEnter() override;
    void onExit() override;

    void onError();
    bool isVisiting() const;

protected:
    SceneArenaLoading();

private:
    void onReady();

    std::unique_ptr<ArenaVisit> visit_;
    bool failed_ = false;
};
