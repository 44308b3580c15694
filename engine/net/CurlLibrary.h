// libcurl, loaded when the first web request is made rather than at start-up: most launches never go online,
// and linking it costs every launch the loading of curl and its TLS, compression and IDN libraries.
#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// The few curl calls the web worker makes, resolved from the shared library.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    void (*easy_cleanup)(CURL* easy);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    curl_mime* (*mime_init)(CURL* easy);
    curl_mimepart* (*mime_addpart)(curl_mime* mime);
    CURLcode (*mime_name)(curl_mimepart* part, const char* name);
    CURLcode (*mime_data)(curl_mimepart* part, const char* data, size_t size);
    CURLcode (*mime_filename)(curl_mimepart* part, const char* name);
    CURLcode (*mime_type)(curl_mimepart* part, const char* type);
    void (*mime_free)(curl_mime* mime);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* fds, unsigned count, int timeout_ms, int* ready);
    CURLMcode (*multi_wakeup)(CURLM* multi);
    CURLMcode (*multi_cleanup)(CURLM* multi);

    // The library the game uses, loaded on the first call (once, from any thread); null when it cannot be
    // loaded, which has been logged.
    static const CurlLibrary* Get();
    // Loads a library by file name, or says in `error` why it cannot: the library missing, or too old to
    // have one of the calls.
    static bool Load(const char* file, CurlLibrary& out, std::string& error);
};

}  // namespace engine
