/*
 * Matches asynchronous HTTP replies to the callbacks of their requests. connect() files a copy of
 * the request in pending_ under a number and sends that number along as the tag;
 * onHttpRequestCallBack() reads the tag back, finds the entry, calls one of its callables and
 * removes it. Replies may therefore arrive in any order.
 */
#include "Network/Network.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "Common/Utility.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace {

constexpr long kStatusOk = 200;

// The tag is the request number in decimal; anything else matches no request.
bool parseRequestNumber(const std::string& tag, int* id) {
    // Needed because strtol() turns an empty string into 0 without an error, and 0 is a valid
    // request number.
    if (tag.empty()) return false;
    // strtol() sets errno on overflow but never clears it, so an old value would look like a
    // failure. "17" gives 17, while "17x" stops at the x and is refused.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(tag.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    *id = static_cast<int>(value);
    return true;
}

}  // namespace

Network* Network::getInstance() {
    static Network instance;
    return &instance;
}

void Network::connect(const Request& request, const std::string& body) {
    const int id = nextId_;
    Request stored = request;
    stored.id = id;
    // Filed before the request is handed over, so the entry exists whenever the reply comes.
    pending_[id] = std::move(stored);

    engine::HttpRequest http;
    if (request.type == TYPE_POST) {
        http.setUrl(request.url);
        http.setRequestData(body);
    } else if (!body.empty()) {
        // Types other than POST carry the body in the query string, and it is appended as it is,
        // without escaping.
        http.setUrl(request.url + "?" + body);
    } else {
        http.setUrl(request.url);
    }
    // Converted by value, so the numbers of TYPE have to agree with those of
    // engine::HttpRequest::Type.
    http.setRequestType(static_cast<engine::HttpRequest::Type>(request.type));
    http.setTag(std::to_string(id));
    http.setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCallBack(client, response);
    });

    // The client is shared (the time check uses it too): our time-outs apply to this request only.
    engine::HttpClient* client = engine::HttpClient::getInstance();
    const double connectBefore = client->getTimeoutForConnect();
    const double readBefore = client->getTimeoutForRead();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    client->setTimeoutForRead(readTimeoutSeconds_);
    client->send(std::move(http));
    client->setTimeoutForConnect(connectBefore);
    client->setTimeoutForRead(readBefore);

    ++nextId_;
}

void Network::onHttpRequestCallBack(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) return;
    int id = 0;
    if (!parseRequestNumber(response->getHttpRequest()->getTag(), &id)) return;
    auto found = pending_.find(id);
    // A number that is no longer pending has had its answer already; a second reply is dropped
    // without a callback.
    if (found == pending_.end()) return;
    // A copy: the callback may send the next request, and the insertion can move the entry.
    const Request request = found->second;

    // Checked before the status code, which means something only when an answer arrived. Both
    // failure branches call onFailure while the entry is still pending and remove it afterwards.
    if (!response->isSucceed()) {
        if (request.onFailure) request.onFailure();
        pending_.erase(id);
        errorMessage(response->getErrorBuffer());
        return;
    }
    if (response->getResponseCode() != kStatusOk) {
        if (request.onFailure) request.onFailure();
        pending_.erase(id);
        errorMessage("httpResoponseCode != 200");
        return;
    }
    if (request.onSuccess) {
        std::string body = response->getResponseData();
        if (request.responseKey != 0) body = Utility::xorValue(body, request.responseKey);
        request.onSuccess(body);
    }
    pending_.erase(id);
    // Tested after the callback, which may have sent a request and advanced nextId_: when 50000
    // succeeds and its callback sends 50001, the request after that gets 0.
    if (id == kLastRequestNumber) nextId_ = 0;
}

void Network::errorMessage(const std::string& text) {
    engine::Log::warn("arena request failed: %s", text.c_str());
}
