/*
 * Gives each database test its own temporary directory and puts the engine into a known state.
 * SetUp points the resource and writable paths there, sets English, clears the platform bridge,
 * starts the log capture and resets the singletons. TearDown resets the singletons before it
 * releases the log and settings and deletes the directory.
 */
#include "DatabaseTestEnv.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "Common/Utility.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

DatabaseTestEnv::DatabaseTestEnv() = default;
// Defined here because the header only forward-declares LogCapture, and destroying its unique_ptr
// needs the complete type.
DatabaseTestEnv::~DatabaseTestEnv() = default;

void DatabaseTestEnv::SetUp() {
    // mkdtemp replaces the X characters in place, so this has to be a writable array.
    char pattern[] = "/tmp/marblewisp-db-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    dataDir_ = root_ + "/data/";
    resourceDir_ = root_ + "/res";
    fs::create_directories(resourceDir_ + "/db");

    settings_ = std::make_unique<EngineSettingsScope>();
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoots({resourceDir_});
    files->setSearchPaths({"db"});
    files->setWritablePath(dataDir_);

    engine::Device::setLanguage(engine::Device::Language::English);
    engine::PlatformBridge::unregisterAll();
    log_ = std::make_unique<LogCapture>();
    relaunch();
}

void DatabaseTestEnv::TearDown() {
    relaunch();
    log_.reset();
    settings_.reset();
    // With an error code, remove_all reports a failed cleanup there instead of throwing.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void DatabaseTestEnv::writeScript(const std::string& name, const std::string& sql, int key) const {
    std::ofstream out(resourceDir_ + "/db/" + name, std::ios::binary | std::ios::trunc);
    out << Utility::xorValue(sql, key);
}

void DatabaseTestEnv::removeScript(const std::string& name) const {
    fs::remove(resourceDir_ + "/db/" + name);
}

int DatabaseTestEnv::errorCount(const std::string& text) const { return log_->errorCount(text); }

void DatabaseTestEnv::clearLog() { log_->clear(); }

const std::vector<std::string>& DatabaseTestEnv::errors() const { return log_->errors(); }
