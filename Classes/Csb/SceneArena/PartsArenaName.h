#pragma once

#include <string>

#include "Csb/SceneArena/PartsArenaPlate.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
}

// The player's arena name on the home. An invisible text field over the plate edits it: a new
// name is shown at once and sent to the server; an empty one, or one the server would refuse
// as too long, brings the old name back.
class PartsArenaName : public PartsArenaPlate, public engine::EditBoxDelegate {
public:
    static constexpr float kTextShare = 0.8f;
    static constexpr const char* kEditBoxName = "_editName";
    static constexpr const char* kEditBackground = "dummy.png";
    static constexpr const char* kEditFont = "HiraKaku-W3";

    static PartsArenaName* create();

    void onEnter() override;
    void reload();
    void setText(const std::string& name);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxReturn(engine::EditBox* box) override;

    engine::EditBox* getEditBox() const { return editBox_; }

protected:
    PartsArenaName() = default;
    void redraw() override { reload(); }

private:
    void show(const std::string& text);

    engine::EditBox* editBox_ = nullptr;
    std::string remembered_;
    std::string shown_;
};
