#pragma once

#include <string>

// The application object: the callbacks the platform gives us.
class AppDelegate {
public:
    // The start sequence; false when the game data cannot be built or trusted (getFailure()
    // says why), and then no scene starts.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // At a clean end (time up, a signal, the window closed, the quit dialog): writes what the
    // battle holds in memory; false with the database's reason when it refused it.
    bool applicationWillTerminate(std::string* reason);
    const std::string& getFailure() const { return failure_; }

    // Replaces the time as the seed of the battle's random numbers and the secure source of
    // draws and rewards (reproducible runs).
    void setRandomSeed(long seed);

private:
    std::string failure_;
    bool hasSeed_ = false;
    long seed_ = 0;
};
