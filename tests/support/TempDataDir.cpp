/*
 * Gives a test a writable directory of its own and deletes it together with the object.
 */
#include "support/TempDataDir.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

TempDataDir::TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marblewisp-test-XXXXXX").string();
    // mkdtemp writes the unique name over the six X's in place, so pattern holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern + "/";
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(path_);
}

TempDataDir::~TempDataDir() {
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
