#pragma once

#include <string>
#include <vector>

// Saves the file lookup (resource roots, search paths, writable path) when made, and puts it
// back together with the default language and no platform methods when it goes, so no test
// leaves its settings to the next.
class EngineSettingsScope {
public:
    EngineSettingsScope();
    ~EngineSettingsScope();
    EngineSettingsScope(const EngineSettingsScope&) = delete;
    EngineSettingsScope& operator=(const EngineSettingsScope&) = delete;

    // Build scripts are looked up in the build's own resource roots, master data in English.
    static void useShippedScripts();
    // The build's own resource roots, where the generated build scripts live.
    static std::vector<std::string> buildResourceRoots();
    // The version text the platform reports from now on.
    static void registerVersion(const std::string& version);

private:
    std::vector<std::string> savedRoots_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
};
