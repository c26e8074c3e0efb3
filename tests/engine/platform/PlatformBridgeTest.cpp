/*
 * Registers functions under a class name, method name and signature, then calls them through the
 * bridge and checks result and return value. The registry is static, so the fixture clears it
 * before and after each test. That also drops functions whose captures refer to a finished test's
 * locals.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlatformBridge.h"

using engine::PlatformBridge;
using Value = engine::PlatformBridge::Value;

namespace {

class PlatformBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformBridge::unregisterAll(); }
    void TearDown() override { PlatformBridge::unregisterAll(); }
};

TEST_F(PlatformBridgeTest, RegisteredMethodsAreFoundByClassNameAndSignature) {
    PlatformBridge::registerMethod("Utility", "concat", "(Ljava/lang/String;I)Ljava/lang/String;",
                                   [](const std::vector<Value>& args) {
                                       // Uses both arguments, so text "v" and number 3 give "v3"
                                       // only if each arrives in its place and with its type.
                                       return Value::of(args.at(0).text + std::to_string(args.at(1).number));
                                   });
    Value result;
    ASSERT_TRUE(PlatformBridge::call("Utility", "concat", "(Ljava/lang/String;I)Ljava/lang/String;",
                                     {Value::of(std::string("v")), Value::of(3)}, &result));
    EXPECT_EQ(result.kind, Value::Kind::String);
    EXPECT_EQ(result.text, "v3");
    // A void call may ignore the result.
    EXPECT_TRUE(PlatformBridge::call("Utility", "concat", "(Ljava/lang/String;I)Ljava/lang/String;",
                                     {Value::of(std::string("")), Value::of(0)}));

    // Each entry differs from the registered method in exactly one of the three parts, so a lookup
    // that ignored a part would find it by mistake.
    struct Miss {
        const char* className;
        const char* method;
        const char* signature;
    } misses[] = {
        {"Analytics", "concat", "(Ljava/lang/String;I)Ljava/lang/String;"},
        {"Utility", "concatenate", "(Ljava/lang/String;I)Ljava/lang/String;"},
        {"Utility", "concat", "()V"},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(std::string(m.className) + "." + m.method + m.signature);
        EXPECT_FALSE(PlatformBridge::hasMethod(m.className, m.method, m.signature));
        // A failed call must leave the caller's result alone. The 99 is there to show any
        // overwrite, even by an empty value.
        Value untouched = Value::of(99);
        EXPECT_FALSE(PlatformBridge::call(m.className, m.method, m.signature, {}, &untouched));
        EXPECT_EQ(untouched.kind, Value::Kind::Int);
        EXPECT_EQ(untouched.number, 99);
    }
}

TEST_F(PlatformBridgeTest, UnregisteringMakesLookupsFailHarmlessly) {
    int calls = 0;
    PlatformBridge::registerMethod("AdManager", "show", "()V", [&calls](const std::vector<Value>&) {
        ++calls;
        return Value::none();
    });
    ASSERT_TRUE(PlatformBridge::hasMethod("AdManager", "show", "()V"));

    // An empty function takes the method away again.
    PlatformBridge::registerMethod("AdManager", "show", "()V", {});
    // Registering an empty function leaves no entry behind, so hasMethod and call agree that the
    // method is gone.
    EXPECT_FALSE(PlatformBridge::hasMethod("AdManager", "show", "()V"));
    EXPECT_FALSE(PlatformBridge::call("AdManager", "show", "()V", {}));

    PlatformBridge::registerMethod("AdManager", "show", "()V", [&calls](const std::vector<Value>&) {
        ++calls;
        return Value::none();
    });
    PlatformBridge::unregisterAll();
    EXPECT_FALSE(PlatformBridge::call("AdManager", "show", "()V", {}));
    // Both registrations were taken away before any call, so neither function may have run.
    EXPECT_EQ(calls, 0);
}

TEST_F(PlatformBridgeTest, MethodMayChangeTheRegistryWhileItRuns) {
    std::string seen;
    const std::string prefix = "ran with ";
    PlatformBridge::registerMethod("Utility", "once", "(I)I",
                                   [&seen, prefix](const std::vector<Value>& args) {
                                       // Clears the registry, and with it this function's own
                                       // entry, while the function is running. The bridge
                                       // therefore has to keep the function alive until it
                                       // returns; otherwise the copied prefix used next would
                                       // already be destroyed.
                                       PlatformBridge::unregisterAll();
                                       // The running function's own captures must outlive its registry entry.
                                       seen = prefix + std::to_string(args.at(0).number);
                                       return Value::of(args.at(0).number + 1);
                                   });
    Value result;
    ASSERT_TRUE(PlatformBridge::call("Utility", "once", "(I)I", {Value::of(4)}, &result));
    // The argument 4 comes back as 5, so the result still reaches the caller although the entry is
    // gone.
    EXPECT_EQ(result.number, 5);
    EXPECT_EQ(seen, "ran with 4");
    EXPECT_FALSE(PlatformBridge::hasMethod("Utility", "once", "(I)I"));
}

}  // namespace
