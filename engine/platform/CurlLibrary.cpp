/*
 * Loads libcurl at run time and fills a table of its functions. The first get() runs load(), which
 * opens the library, binds each entry by name and then initialises libcurl globally, before a
 * caller can create a handle. The outcome is kept in a static, so a failure is final for the
 * process and later calls return null without another try.
 */
#include "engine/platform/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The run-time name of the library the build was compiled against.
constexpr const char* kLibraryName = "libcurl.so.4";

// Function is deduced from the table's field, so the pointer gets the signature declared in the
// curl header.
template <typename Function>
bool bind(void* library, const char* name, Function* out) {
    *out = reinterpret_cast<Function>(::dlsym(library, name));
    if (!*out) Log::error("%s has no %s", kLibraryName, name);
    return *out != nullptr;
}

bool load(CurlLibrary* curl) {
    // RTLD_NOW resolves undefined symbols at once, so an unmet one fails here and not in the
    // middle of a request.
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // May be null, which must not reach a %s.
        const char* reason = ::dlerror();
        Log::error("cannot load %s: %s", kLibraryName, reason ? reason : "unknown reason");
        return false;
    }
    // Kept loaded for the process: its worker threads and global state outlive any client.
    const bool bound = bind(library, "curl_global_init", &curl->global_init) &&
                       bind(library, "curl_easy_init", &curl->easy_init) &&
                       bind(library, "curl_easy_cleanup", &curl->easy_cleanup) &&
                       bind(library, "curl_easy_setopt", &curl->easy_setopt) &&
                       bind(library, "curl_easy_getinfo", &curl->easy_getinfo) &&
                       bind(library, "curl_easy_strerror", &curl->easy_strerror) &&
                       bind(library, "curl_slist_append", &curl->slist_append) &&
                       bind(library, "curl_slist_free_all", &curl->slist_free_all) &&
                       bind(library, "curl_multi_init", &curl->multi_init) &&
                       bind(library, "curl_multi_cleanup", &curl->multi_cleanup) &&
                       bind(library, "curl_multi_add_handle", &curl->multi_add_handle) &&
                       bind(library, "curl_multi_remove_handle", &curl->multi_remove_handle) &&
                       bind(library, "curl_multi_perform", &curl->multi_perform) &&
                       bind(library, "curl_multi_poll", &curl->multi_poll) &&
                       bind(library, "curl_multi_wakeup", &curl->multi_wakeup) &&
                       bind(library, "curl_multi_info_read", &curl->multi_info_read);
    // The chain stops at the first missing function, so just that one is logged and the later
    // fields stay null.
    if (!bound) return false;
    if (curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::error("%s could not be initialised", kLibraryName);
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    static CurlLibrary curl{};
    static const bool loaded = load(&curl);
    return loaded ? &curl : nullptr;
}

}  // namespace engine
