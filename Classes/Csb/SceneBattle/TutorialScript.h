#pragma once

// The tutorial battle's script as plain rules: which message each step shows and which
// controls it opens. The scene wires them to nodes.
class TutorialScript {
public:
    // Steps 0 to 14; the stored step is kStepCount once the last message is closed.
    static constexpr int kStepCount = 15;
    static constexpr int kTapStep = 3;
    static constexpr int kStrengthenTabStep = 4;
    static constexpr int kStrengthenStep = 5;
    static constexpr int kStrengthenClosedStep = 7;
    static constexpr int kBossButtonStep = 8;
    static constexpr int kBossCallStep = 10;
    static constexpr int kLastManualStep = 11;
    static constexpr int kCompletingStep = 14;
    // The hint goes once more taps than this are stocked.
    static constexpr int kTapsToStock = 7;

    // The common string of a step's message; 0 for a step without one.
    static int messageStringId(int step);
    // Whether the boss can be called: the floors are done and the script has reached it.
    static bool isBossButtonOpen(int floor, int floorCount, int step);
    // What an auto request becomes: the party stays under command until the script lets go.
    static bool allowsAuto(int step, bool requested);
};
