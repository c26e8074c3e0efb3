#pragma once

#include <vector>

#include "App/BotPlan.h"

class PartsSell;
class PartsSynthesis;
class ScenePowerUp;
class CharacterIconGrid;

// The bot's visits to Power Up's sell and synthesis pages, through touches only: it fuses a
// bench copy into the party member of its kind, and sells the bench characters the party does
// not need once the box is crowded.
class BotPowerUp {
public:
    // Between two visits the bot plays the hub.
    static constexpr long kVisitSteps = 1500;
    // A visit that gets nowhere gives up after this many actions.
    static constexpr int kVisitActions = 80;
    static constexpr int kScrolls = 30;
    static constexpr float kScrollDistance = 270.0f;
    static constexpr int kScrollSteps = 5;

    // One action when a visit is due or under way; false leaves the step to the rest of the bot.
    bool act(long step);
    long sales() const { return sales_; }
    long syntheses() const { return syntheses_; }
    // Taps the icon of that character when in view, else scrolls the grid on (counted in
    // scrolls); false once the grid has been scrolled through kScrolls times.
    static bool reach(CharacterIconGrid& grid, int iCharacterId, int& scrolls);
    static bool tapInView(CharacterIconGrid& grid, int iCharacterId);
    // Drags the grid up by a few rows; false at its end or after kScrolls drags.
    static bool scrollOn(CharacterIconGrid& grid, int& scrolls);

private:
    enum class Goal { None, Sell, Synthesis };

    bool startVisit(long step);
    bool inPowerUp(ScenePowerUp* screen);
    bool onSellPage(PartsSell* page);
    bool onSynthesisPage(PartsSynthesis* page);
    bool answerQuestion();
    // Counts the sales and the synthesis that have taken effect.
    void settle();
    bool finish();
    bool closeTop();

    Goal goal_ = Goal::None;
    long nextVisit_ = 0;
    int actions_ = 0;
    int scrolls_ = 0;
    std::vector<int> toSell_;
    std::vector<int> sold_;
    int base_ = 0;
    int material_ = 0;
    long sales_ = 0;
    long syntheses_ = 0;
};
