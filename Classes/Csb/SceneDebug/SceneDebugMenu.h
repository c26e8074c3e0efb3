#pragma once

#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
}
class DebugTextTable;

// The developer menu (scene 4): a list of entries that open the two test scenes or grant
// stages, coins, diamonds, items and characters, each grant ending with a popup of its result.
// No screen of the game leads here; `--debug-menu` starts in it.
class SceneDebugMenu : public engine::Node, public CustomClassInterface {
public:
    static constexpr float kTableWidth = 600.0f;
    static constexpr float kTableHeight = 900.0f;
    static constexpr float kTableX = 20.0f;
    static constexpr float kRowHeight = 100.0f;

    static SceneDebugMenu* create();

    void onRegisterCustomClass() override {}
    void onAssignMemberVariable() override;
    void onFinishedLoader() override {}
    void onEnter() override;

    // Runs entry `row` as its touch does.
    void choose(size_t row);
    DebugTextTable* getTable() const { return table_; }

protected:
    SceneDebugMenu() = default;

private:
    engine::Node* pos_ = nullptr;
    engine::Button* backBtn_ = nullptr;
    DebugTextTable* table_ = nullptr;
};
