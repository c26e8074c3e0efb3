/*
 * Keeps the host's functions in one process-wide map and calls them by a key of class, method and
 * signature together. Registering, looking up and calling build the same key, so the three strings
 * must match exactly, and two signatures of one method are separate entries.
 */
#include "engine/platform/PlatformBridge.h"

#include <map>
#include <tuple>

namespace engine {
namespace {

using Key = std::tuple<std::string, std::string, std::string>;

std::map<Key, PlatformBridge::Method>& registry() {
    // Built on first use, so a registration made during static initialisation already finds a
    // working map.
    static std::map<Key, PlatformBridge::Method> methods;
    return methods;
}

}  // namespace

void PlatformBridge::registerMethod(const std::string& className, const std::string& method,
                                    const std::string& signature, Method fn) {
    // An empty function would be found by hasMethod() yet fail every call.
    if (!fn) {
        registry().erase(Key(className, method, signature));
        return;
    }
    registry()[Key(className, method, signature)] = std::move(fn);
}

void PlatformBridge::unregisterAll() { registry().clear(); }

bool PlatformBridge::hasMethod(const std::string& className, const std::string& method,
                               const std::string& signature) {
    return registry().count(Key(className, method, signature)) != 0;
}

bool PlatformBridge::call(const std::string& className, const std::string& method, const std::string& signature,
                          const std::vector<Value>& args, Value* result) {
    auto it = registry().find(Key(className, method, signature));
    if (it == registry().end() || !it->second) return false;
    // Copy first: a method may re-register itself while it runs.
    Method fn = it->second;
    Value value = fn(args);
    // Written only after the method has returned; without a result pointer the value is dropped.
    if (result) *result = std::move(value);
    return true;
}

}  // namespace engine
