#pragma once

#include <functional>
#include <string>

struct LaunchOptions;

// Drives the director's frames for one run: headless on a virtual clock, or a window (or an
// offscreen surface for screenshots) from the desktop front-end.
class FrameLoop {
public:
    // Called before every frame with its index; the bot injects its touches here.
    using StepHook = std::function<void(long step)>;

    virtual ~FrameLoop() = default;
    // Before the game launches: the window and the backend must exist for the start sequence.
    virtual bool open(const LaunchOptions& options, std::string* error) = 0;
    // Until the game ends, or options.seconds of game time when set; false with a reason.
    virtual bool run(const LaunchOptions& options, const StepHook& onStep, std::string* error) = 0;
    // Frames stepped so far (simulated time is steps × the frame interval).
    virtual long steps() const = 0;
    // Tells the player why the game cannot start (the message is on standard error already).
    virtual void showFatal(const std::string& message) { (void)message; }
    // Until `ready` answers true, the time of --at does not run: a screenshot of a screen that
    // --open reaches is taken --at seconds after it opened. Loops without screenshots ignore it.
    virtual void setShotClockStart(std::function<bool()> ready) { (void)ready; }
    // Where the application goes to the background and comes back (a minimised window); loops
    // without such a notion ignore it.
    virtual void setLifecycle(std::function<void()> toBackground, std::function<void()> toForeground) {
        (void)toBackground;
        (void)toForeground;
    }
};
