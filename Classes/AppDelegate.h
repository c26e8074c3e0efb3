#pragma once

// The application object: the three callbacks the platform gives us.
class AppDelegate {
public:
    // The start sequence; always true.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Replaces the time as the seed of the battle's random numbers (reproducible runs).
    void setRandomSeed(long seed);

private:
    bool hasSeed_ = false;
    long seed_ = 0;
};
