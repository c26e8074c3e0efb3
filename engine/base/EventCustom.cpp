/*
 * The user data points into this event's own text buffer, not the caller's.
 */
#include "engine/base/EventCustom.h"

namespace engine {

void EventCustom::setText(const std::string& text) {
    text_ = text;
    userData_ = const_cast<char*>(text_.c_str());
}

}  // namespace engine
