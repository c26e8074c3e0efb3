#pragma once

// What the bot does next in the tutorial battle, as a pure rule over what it sees.
class BotTutorialPlan {
public:
    enum class Action {
        None,            // the script is over (or not running): ordinary play
        AnswerMessage,   // close the message on top
        LevelUpFirst,    // the guided party screen: its marked level-up button
        CloseGuided,     // the guided party screen, once it may be closed
        TapCircle,       // whatever the tutorial circle marks
        TapField,        // the battle field, where the tap hint points
        Wait,            // nothing to touch yet
    };

    struct View {
        int step = 0;
        bool messageOnTop = false;
        bool guidedOnTop = false;
        bool guidedClosable = false;
        bool circleUsable = false;     // a circle marks a button that takes touches now
        bool bossRequested = false;
        bool fieldRunning = false;     // ordinary floors are being fought
    };

    static Action next(const View& view);
};
