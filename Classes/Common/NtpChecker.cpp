/*
 * Compares the device clock with a time service over HTTP. check() stores the callback and sends
 * the request, checked() gets a verdict on the reply from judgeBody(), and report() passes it on.
 * judgeBody() takes the seconds out of the XML and lets agrees() compare them. A reply that is
 * absent, has a status other than 200 or holds no readable time gives false, so false does not
 * prove that the clock is wrong.
 */
#include "Common/NtpChecker.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "engine/platform/Clock.h"
#include "engine/platform/HttpClient.h"

namespace {

constexpr long kStatusOk = 200;
constexpr const char* kBodyElement = "BODY";

// Shared by the setter and the getter. check() reads it when it builds the request, so a new
// address applies from the next check on.
std::string& serviceUrl() {
    static std::string url = NtpChecker::kDefaultServiceUrl;
    return url;
}

}  // namespace

void NtpChecker::setServiceUrl(const std::string& url) {
    serviceUrl() = url;
}

const std::string& NtpChecker::getServiceUrl() {
    return serviceUrl();
}

bool NtpChecker::init() {
    return true;
}

bool NtpChecker::check(Callback callback) {
    callback_ = std::move(callback);
    engine::HttpRequest request;
    request.setRequestType(engine::HttpRequest::Type::Get);
    request.setUrl(getServiceUrl());
    // The checker lives until the program ends, so the handler may hold it.
    request.setResponseCallback(
        [this](engine::HttpClient* client, engine::HttpResponse* response) { checked(client, response); });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    client->send(std::move(request));
    return true;
}

void NtpChecker::checked(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || response->getResponseCode() != kStatusOk) {
        report(false);
        return;
    }
    // The device time is read when the reply is handled, not when the request was sent, so the
    // wait for the reply is not counted as clock error.
    report(judgeBody(response->getResponseData(), engine::Clock::now()));
}

void NtpChecker::report(bool agreed) {
    // A copy: the callback may start the next check, which replaces the stored one.
    Callback callback = callback_;
    if (callback) callback(agreed);
}

bool NtpChecker::judgeBody(const std::string& body, int64_t deviceTime) {
    tinyxml2::XMLDocument document;
    if (document.Parse(body.data(), body.size()) != tinyxml2::XML_SUCCESS) return false;
    for (const tinyxml2::XMLElement* element = document.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        // Direct children are searched, so a BODY nested deeper is not found; one without leading
        // text is passed over below.
        const tinyxml2::XMLElement* bodyElement = element->FirstChildElement(kBodyElement);
        const char* text = bodyElement ? bodyElement->GetText() : nullptr;
        if (!text) continue;
        const std::vector<std::string> pieces = split(text, '.');
        // "3908988800.25" gives two pieces and is judged; "3908988800" gives one and "1.2.3"
        // three, and the search goes on with the next element.
        if (pieces.size() != 2) continue;
        // Text without digits reads as 0 and a number too large is capped by strtoll, so neither
        // needs a check of its own.
        return agrees(std::strtoll(pieces[0].c_str(), nullptr, 10), deviceTime);
    }
    return false;
}

bool NtpChecker::agrees(int64_t serviceSeconds1900, int64_t deviceTime) {
    // Compared around the device's time in the service's count, so that no reply can overflow.
    const int64_t expected = deviceTime + kSecondsFrom1900To1970;
    // Both ends count as agreeing. A device time of 1700000000 gives 3908988800 expected, so
    // 3908988201 to 3908989399 pass.
    return serviceSeconds1900 >= expected - kToleranceSeconds &&
           serviceSeconds1900 <= expected + kToleranceSeconds;
}

std::vector<std::string> NtpChecker::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (std::string::size_type at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // "a..b" gives "a", "" and "b", while "a." gives just "a" and an empty text gives no pieces.
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}
