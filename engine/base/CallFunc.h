/*
 * Wraps a std::function as an instant action; a clone carries its own copy of the function, and
 * the progress passed to update is ignored.
 */
#pragma once

#include <functional>

#include "engine/base/ActionInstant.h"

namespace engine {

// Calls a function once when reached.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    void update(float progress) override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

}  // namespace engine
