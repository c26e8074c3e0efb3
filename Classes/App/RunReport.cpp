#include "App/RunReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

std::string RunReport::build(const Run& run) {
    nlohmann::json doc;
    doc["scene"] = run.scene;
    doc["frames"] = run.frames;
    doc["simulatedSeconds"] = run.simulatedSeconds;
    doc["wallSeconds"] = run.wallSeconds;
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool RunReport::write(const std::string& destination, const std::string& json, std::string* error) {
    if (destination == "-") {
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return true;
    }
    FILE* file = std::fopen(destination.c_str(), "wb");
    if (!file) {
        *error = "cannot write report " + destination + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(json.data(), 1, json.size(), file) == json.size() && std::fputc('\n', file) != EOF;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) *error = "cannot write report " + destination + ": " + std::strerror(errno);
    return ok;
}
