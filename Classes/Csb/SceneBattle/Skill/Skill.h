#pragma once

#include <functional>

// A queued battle action (a skill use, a party swap). The controller starts it with run() and
// removes it once isFinished; a blocking action makes the screen wait for its done callback.
class Skill {
public:
    virtual ~Skill() = default;
    virtual void run(std::function<void()> doneCallback) { (void)doneCallback; }

    bool isBlocking = false;
    bool isFinished = false;
    bool isStarted = false;
    bool isReturning = false;
};
