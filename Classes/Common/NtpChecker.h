#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/Singleton.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// Asks the time service whether the device clock is right, so that a login day cannot be
// gained by setting the clock forward. One request at a time is not enforced: every answer
// goes to the callback stored when it arrives.
class NtpChecker : public Singleton<NtpChecker> {
public:
    using Callback = std::function<void(bool)>;

    static constexpr const char* kDefaultServiceUrl = "http://127.0.0.1:8642/cgi-bin/ntp";
    static constexpr double kConnectTimeoutSeconds = 5.0;
    // The service counts from 1900-01-01, the device from 1970-01-01 (both UTC).
    static constexpr int64_t kSecondsFrom1900To1970 = 2208988800LL;
    // Largest clock error still taken as agreeing.
    static constexpr int64_t kToleranceSeconds = 599;

    static void setServiceUrl(const std::string& url);
    static const std::string& getServiceUrl();

    bool init() override;
    // Replaces the stored callback and sends one GET to the service. Always true.
    bool check(Callback callback);
    void checked(engine::HttpClient* client, engine::HttpResponse* response);

    // The verdict on a reply body: the first top-level element whose "BODY" text is
    // "<seconds since 1900>.<fraction>" decides; false when none does or the body is not XML.
    static bool judgeBody(const std::string& body, int64_t deviceTime);
    static bool agrees(int64_t serviceSeconds1900, int64_t deviceTime);
    // Cuts at every separator; empty pieces count except one after a final separator.
    static std::vector<std::string> split(const std::string& text, char separator);

private:
    friend class Singleton<NtpChecker>;
    NtpChecker() = default;
    void report(bool agreed);

    Callback callback_;
};
