#pragma once

#include <string>

#include "engine/base/Event.h"

namespace engine {

// A named notification with optional data: a pointer the sender owns, or a text.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), name_(name) {}

    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    const std::string& getText() const { return text_; }
    // Also points the user data at the text, for listeners that read it as a C string.
    void setText(const std::string& text);

private:
    std::string name_;
    void* userData_ = nullptr;
    std::string text_;
};

}  // namespace engine
