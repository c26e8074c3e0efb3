#pragma once

#include <string>

#include "engine/platform/HttpRequest.h"

namespace engine {

// The outcome of one request, built by the client's worker and read on the main thread.
class HttpResponse {
public:
    // Status code of a request that got no complete HTTP answer.
    static constexpr long kNoResponse = -1;

    explicit HttpResponse(HttpRequest request);

    const HttpRequest* getHttpRequest() const { return &request_; }

    // True when a complete HTTP answer arrived, whatever its status. On failure the code is
    // kNoResponse even if a status line had been read, so a cut-off body never looks like a 200.
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return code_; }
    // The body bytes as received.
    const std::string& getResponseData() const { return data_; }
    // Why the transfer failed; empty on success.
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { code_ = code; }
    void setResponseData(std::string data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& error) { error_ = error; }
    // Marks a transfer that got no usable answer: not succeeded, no status, no body.
    void fail(const std::string& error);

private:
    HttpRequest request_;
    bool succeeded_ = false;
    long code_ = kNoResponse;
    std::string data_;
    std::string error_;
};

}  // namespace engine
