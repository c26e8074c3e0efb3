#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/BotTutorial.h"

class Bot;

// `--open NAME`: once the hub runs, opens a named screen over it the way its tab or button
// would, through touches, and then leaves it alone. Before the hub it passes the terms and the
// title, and a new player's tutorial battle, as a player would.
class ScreenOpener {
public:
    // Frames between two touches, so that each popup has finished opening.
    static constexpr long kStepGap = 12;
    static constexpr const char* kDebugName = "debug";
    // A new player's tutorial battle, left at the step that points at the boss button (on a
    // data directory past the tutorial it is never reached).
    static constexpr const char* kTutorialName = "tutorial";
    static constexpr int kTutorialStopStep = 10;

    static const std::vector<std::string>& names();
    static bool isKnown(const std::string& name);
    // "party, box, ..." for the refusal of an unknown name.
    static std::string nameList();

    explicit ScreenOpener(const std::string& name);
    ~ScreenOpener();
    // Called before every frame.
    void onStep(long step);
    bool isDone() const { return next_ >= actions_.size() && started_; }

private:
    std::vector<std::function<bool()>> actions_;
    std::unique_ptr<Bot> titleBot_;
    BotTutorial tutorial_;
    BotCounts tutorialCounts_;
    size_t next_ = 0;
    bool started_ = false;
    bool stopsInTutorial_ = false;
};
