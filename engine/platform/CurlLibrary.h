#pragma once

#include <curl/curl.h>

namespace engine {

// libcurl, loaded at the first request: it needs some thirty libraries of its own (TLS,
// Kerberos, LDAP, SSH, ...), which a run that never goes online should not load at start-up.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;

    // Loaded and globally initialised once per process; a caller on another thread meanwhile
    // waits for that one load. Null, with the reason logged, when it fails.
    static const CurlLibrary* get();
};

}  // namespace engine
