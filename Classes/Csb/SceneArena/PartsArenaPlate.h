#pragma once

#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class EventListenerCustom;
class Label;
}  // namespace engine

// What the arena home's name, points and rank plates share: a text in "table_coin_2/_lblCoin",
// kept within a share of the plate's width, redrawn at every "kEventReload".
class PartsArenaPlate : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kEventReload = "kEventReload";

    void onAssignMemberVariable() override;
    void onEnter() override;
    void onExit() override;

    engine::Label* getLabel() const { return label_; }

protected:
    PartsArenaPlate() = default;
    // Reads ArinaManager and shows it.
    virtual void redraw() = 0;
    // At the layout's scale, shrunk when wider than share of the plate.
    void showText(const std::string& text, float share);

private:
    engine::Label* label_ = nullptr;
    float baseScale_ = 1.0f;
    engine::EventListenerCustom* reloadListener_ = nullptr;  // owned by the dispatcher
};
