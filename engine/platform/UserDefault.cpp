/*
 * Keeps typed settings in a map that is filled from a JSON file on construction and written back
 * only by flush(). The setters go through store() and the getters through find(), with the
 * caller's default when no usable value exists. storedAt_ ties these together: load() and flush()
 * set it when file and map agree, and store() clears it on a real change. Destroying the instance
 * saves nothing, so pending changes must be flushed first.
 */
#include "engine/platform/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

const char* const kFileName = "UserDefault.json";

// The function-local static is built on first use, so callers do not depend on the initialization
// order of globals.
std::unique_ptr<UserDefault>& holder() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

// write() may accept only part of the data: if it takes 60 of 100 bytes, the next round offers the
// other 40 from offset 60. A call interrupted by a signal is repeated.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!holder()) holder().reset(new UserDefault());
    return holder().get();
}

// Pointers obtained earlier from getInstance() dangle after this.
void UserDefault::destroyInstance() { holder().reset(); }

UserDefault::UserDefault() { load(); }

std::string UserDefault::filePath() const { return FileUtils::getInstance()->getWritablePath() + kFileName; }

// Every early return leaves storedAt_ empty, so the next flush() writes a file even if no setting
// has changed.
void UserDefault::load() {
    const std::string path = filePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // first run
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off by the last argument, a syntax error comes back as a discarded
    // value, which the next check catches.
    nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Keep the damaged file for inspection and start empty rather than refuse to run; an
        // earlier damaged copy is never overwritten.
        std::string aside = path + ".corrupt";
        // If ".corrupt" and ".corrupt2" both exist, the loop stops at ".corrupt3".
        for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) aside = path + ".corrupt" + std::to_string(n);
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            Log::error("settings file %s is unreadable; moved to %s, starting with defaults", path.c_str(),
                       aside.c_str());
        } else {
            Log::error("settings file %s is unreadable and cannot be moved aside (%s); starting with defaults",
                       path.c_str(), std::strerror(errno));
        }
        return;
    }
    bool whole = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        Value v{Value::Kind::String};
        if (it->is_boolean()) {
            v.kind = Value::Kind::Bool;
            v.flag = it->get<bool>();
        } else if (it->is_number()) {
            v.kind = Value::Kind::Number;
            v.number = it->get<double>();
        } else if (it->is_string()) {
            v.text = it->get<std::string>();
        } else {
            // An array, object or null has no matching kind. Clearing the flag keeps storedAt_
            // empty, so the file does not count as equal to the map.
            whole = false;  // dropped at the next write
            continue;
        }
        values_[it.key()] = std::move(v);
    }
    if (whole) storedAt_ = path;
}

// Only the member chosen by kind is compared, since the others hold unused defaults.
bool UserDefault::Value::operator==(const Value& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::Bool: return flag == other.flag;
        case Kind::Number: return number == other.number;
        case Kind::String: return text == other.text;
    }
    return false;
}

// Setting an equal value leaves storedAt_ alone, so the next flush() can still skip its write. A
// change of kind counts as a change, even from true to 1.
void UserDefault::store(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    storedAt_.clear();
}

// The pointer refers to the map's own entry, which does not move when other keys are added.
const UserDefault::Value* UserDefault::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// A value of another type than the one asked for (a hand-edited or damaged file) reads as the
// default. Numbers stand for flags too: some flags are written as 0 or 1.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (v->kind == Value::Kind::Bool) return v->flag;
    if (v->kind == Value::Kind::Number) return v->number != 0.0;
    return defaultValue;
}

// A stored 3.0 reads as 3, while 3.5 and 3000000000 give the default. NaN does too, because it
// never equals its own floor.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (v->kind == Value::Kind::Bool) return v->flag ? 1 : 0;
    // Converting a number outside int, or with a fraction, would be undefined or a guess.
    if (v->kind != Value::Kind::Number || v->number != std::floor(v->number) ||
        v->number < static_cast<double>(INT_MIN) || v->number > static_cast<double>(INT_MAX))
        return defaultValue;
    return static_cast<int>(v->number);
}

// Unlike the integer getter, this does not convert a flag: a stored true gives the default.
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* v = find(key);
    if (!v || v->kind != Value::Kind::Number) return defaultValue;
    return static_cast<float>(v->number);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Value* v = find(key);
    if (!v || v->kind != Value::Kind::String) return defaultValue;
    return v->text;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    Value v{Value::Kind::Bool};
    v.flag = value;
    store(key, std::move(v));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    Value v{Value::Kind::Number};
    v.number = value;
    store(key, std::move(v));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    Value v{Value::Kind::Number};
    // Widening a float to double is exact, so the getter's cast back returns the same float.
    v.number = value;
    store(key, std::move(v));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    Value v{Value::Kind::String};
    v.text = value;
    store(key, std::move(v));
}

bool UserDefault::flush() {
    // Screens flush after every step, often with nothing new; each write costs two syncs.
    if (!storedAt_.empty() && storedAt_ == filePath()) return true;
    // Starting from an object makes an empty map save as {}, which load() accepts; a default json
    // value would be null.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        switch (v.kind) {
            case Value::Kind::Bool: doc[key] = v.flag; break;
            case Value::Kind::Number: doc[key] = v.number; break;
            case Value::Kind::String: doc[key] = v.text; break;
        }
    }
    std::string text;
    // String setters do not check their bytes, so bad UTF-8 first shows here. Serializing before
    // any file is opened leaves the saved settings untouched on failure.
    try {
        text = doc.dump(1);
    } catch (const nlohmann::json::exception& e) {
        Log::error("settings not saved: a value is not valid UTF-8 (%s)", e.what());
        return false;
    }
    std::string error;
    if (!FileUtils::getInstance()->ensureWritablePath(&error)) {
        Log::error("settings not saved: %s", error.c_str());
        return false;
    }
    const std::string path = filePath();
    // The temporary file sits beside the target because rename() replaces a file atomically only
    // within one file system. Readers see either the old settings or the new ones.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("settings not saved: cannot open %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file. close() runs even after a failed write, so the descriptor is not leaked.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::error("settings not saved: cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself only survives a power cut once the directory entry is on disk.
    int dir = ::open(FileUtils::getInstance()->getWritablePath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open the directory does not make the save
    // fail.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    storedAt_ = path;
    return true;
}

}  // namespace engine
