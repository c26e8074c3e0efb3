#pragma once

#include <map>
#include <string>

namespace engine {

// The key-value settings store: one flat JSON object in "UserDefault.json" in the writable
// directory. Writes are visible at once; flush() makes them durable (temp file, fsync, rename).
class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the instance; the next getInstance() reads the file again (tests, data-dir changes).
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // False when the file could not be written; the values stay in memory for the next try.
    // Nothing is written while the file already holds exactly these values.
    bool flush();
    std::string filePath() const;

private:
    struct Value {
        enum class Kind { Bool, Number, String };
        Value() = default;
        explicit Value(Kind k) : kind(k) {}
        Kind kind = Kind::String;
        bool flag = false;
        double number = 0.0;
        std::string text;
        bool operator==(const Value& other) const;
    };
    UserDefault();
    void load();
    const Value* find(const std::string& key) const;
    void store(const std::string& key, Value value);

    std::map<std::string, Value> values_;
    // The file that holds exactly values_ (read whole from it, or written since the last
    // change); empty when none does.
    std::string storedAt_;
};

}  // namespace engine
