/*
 * Turns a request type into its HTTP verb, or into an empty string, by which HttpClient::send()
 * refuses unknown values.
 */
#include "engine/platform/HttpRequest.h"

namespace engine {

std::string HttpRequest::methodName(Type type) {
    switch (type) {
        case Type::Get:
            return "GET";
        case Type::Post:
            return "POST";
        case Type::Put:
            return "PUT";
        case Type::Delete:
            return "DELETE";
    }
    return {};
}

}  // namespace engine
