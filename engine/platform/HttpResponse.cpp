/*
 * Holds a request's outcome; failing discards earlier results and leaves a non-empty error text
 * even without a reason.
 */
#include "engine/platform/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest request) : request_(std::move(request)) {}

void HttpResponse::fail(const std::string& error) {
    succeeded_ = false;
    code_ = kNoResponse;
    data_.clear();
    error_ = error.empty() ? "request failed" : error;
}

}  // namespace engine
