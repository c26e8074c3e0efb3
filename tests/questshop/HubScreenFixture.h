#pragma once

#include <functional>
#include <memory>
#include <string>

#include "support/GameDataFixture.h"

namespace engine {
class Node;
class TableView;
}  // namespace engine
class HeadlessStage;
class PartsPopup;
class SceneBattle;

// The running hub (quest 1, the tutorial done, one character) on the headless backend over the
// shipped data, for screens opened over it through its buttons and tabs.
class HubScreenFixture : public GameDataFixture {
protected:
    HubScreenFixture();
    ~HubScreenFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Switches to the hub and lets it build; null when it is not running.
    SceneBattle* enterHub();
    static SceneBattle* currentHub();
    void frames(long count);
    void seconds(double seconds);
    // Frames until done holds; false after limit frames.
    bool runUntil(const std::function<bool()>& done, long limit);

    // Taps a node and lets what it opens finish its opening.
    void tapAndSettle(const engine::Node* node);
    // Taps row `row` of a table at the middle of its cell.
    void tapRow(engine::TableView* table, int row);

    static PartsPopup* topMessage();
    static std::string topMessageText();
    static std::string common(int id);
    static int diamonds();

    std::unique_ptr<HeadlessStage> stage_;
};
