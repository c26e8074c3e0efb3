#pragma once

// What the bot did in a run, for the report's "bot" object. Screens not built yet keep 0.
struct BotCounts {
    long levelUps = 0;
    long partyChanges = 0;
    long leaderChanges = 0;
    long draws = 0;
    long syntheses = 0;
    long sales = 0;
    long purchases = 0;
    long questChanges = 0;
    long arenaMatches = 0;
    long tutorialSteps = 0;
};
