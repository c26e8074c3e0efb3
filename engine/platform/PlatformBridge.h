#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Static methods of the host platform, looked up by class, name and type signature, as the
// mobile build's Java side offers them. The desktop registers its own; an unregistered
// method is a failed lookup and the caller does nothing.
class PlatformBridge {
public:
    // Arguments and results travel as a small tagged value.
    struct Value {
        enum class Kind { Void, Bool, Int, String } kind = Kind::Void;
        bool flag = false;
        int number = 0;
        std::string text;

        static Value none() { return Value{}; }
        static Value of(bool b) { Value v; v.kind = Kind::Bool; v.flag = b; return v; }
        static Value of(int n) { Value v; v.kind = Kind::Int; v.number = n; return v; }
        static Value of(std::string s) { Value v; v.kind = Kind::String; v.text = std::move(s); return v; }
    };
    using Method = std::function<Value(const std::vector<Value>&)>;

    // Replaces an earlier registration; an empty function removes the method.
    static void registerMethod(const std::string& className, const std::string& method,
                               const std::string& signature, Method fn);
    static void unregisterAll();
    static bool hasMethod(const std::string& className, const std::string& method, const std::string& signature);

    // False when no such method is registered; `result` is then left untouched.
    static bool call(const std::string& className, const std::string& method, const std::string& signature,
                     const std::vector<Value>& args, Value* result = nullptr);
};

}  // namespace engine
