/*
 * Keeps a test's changes to the global engine settings from outliving it: the constructor copies
 * the file lookup and the destructor writes it back. The static functions change those globals
 * directly, so a scope has to exist before they are called.
 */
#include "support/EngineSettingsScope.h"

#include <sstream>

#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"

EngineSettingsScope::EngineSettingsScope() {
    auto* files = engine::FileUtils::getInstance();
    savedRoots_ = files->getResourceRoots();
    savedSearchPaths_ = files->getSearchPaths();
    savedWritablePath_ = files->getWritablePath();
}

EngineSettingsScope::~EngineSettingsScope() {
    // Removes every registered method, including those registered before this scope was made.
    engine::PlatformBridge::unregisterAll();
    engine::Device::resetLanguage();
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoots(savedRoots_);
    files->setSearchPaths(savedSearchPaths_);
    files->setWritablePath(savedWritablePath_);
}

void EngineSettingsScope::useShippedScripts() {
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoots(buildResourceRoots());
    files->setSearchPaths({"db"});
    engine::Device::setLanguage(engine::Device::Language::English);
}

std::vector<std::string> EngineSettingsScope::buildResourceRoots() {
    std::vector<std::string> roots;
    std::stringstream in(MARBLEWISP_RESOURCE_DIRS);
    // The list is separated by colons and empty pieces are skipped, so "a::b" gives "a" and "b".
    for (std::string root; std::getline(in, root, ':');)
        if (!root.empty()) roots.push_back(root);
    return roots;
}

void EngineSettingsScope::registerVersion(const std::string& version) {
    // The JNI signature means no arguments and a String result. The lambda holds its own copy of
    // version, since it outlives this call.
    engine::PlatformBridge::registerMethod("Utility", "getVersionNo", "()Ljava/lang/String;",
                                           [version](const std::vector<engine::PlatformBridge::Value>&) {
                                               return engine::PlatformBridge::Value::of(version);
                                           });
}
