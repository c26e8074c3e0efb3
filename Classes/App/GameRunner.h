#pragma once

struct LaunchOptions;
class FrameLoop;

// Sets the platform up from the command line, launches the game and runs its frame loop.
class GameRunner {
public:
    // The process exit code: 0, or non-zero after a clear message on standard error.
    // `windowLoop` runs windowed and screenshot runs; none means this build has no window.
    static int run(const LaunchOptions& options, FrameLoop* windowLoop);
    // Whether the run draws (a window, or offscreen for a screenshot) and so needs windowLoop.
    static bool needsWindow(const LaunchOptions& options);
};
