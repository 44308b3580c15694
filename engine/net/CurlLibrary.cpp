/*
 * Opens libcurl at run time and fills a table of function pointers that the web worker calls
 * through. Load does the work for a given file name: it opens the library, looks up each call by
 * name and reports failure as text. Get wraps Load in a static initialiser, so the attempt and
 * curl's global set-up happen once, and later callers get the same table or the same null.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
#if defined(__ANDROID__)
constexpr const char* kLibrary = "libcurl.so";  // as packed into the APK, next to the game's own library
#else
constexpr const char* kLibrary = "libcurl.so.4";
#endif

template <class F>
bool Resolve(void* lib, const char* name, F& out, std::string& error) {
    // F is deduced from the table field, so the field's declared signature is the only thing that
    // gives the raw address its type.
    out = reinterpret_cast<F>(dlsym(lib, name));
    // Only the first missing name is kept; once error holds text, later failures leave it alone.
    if (!out && error.empty()) error = fmt::format("it has no {}", name);
    return out != nullptr;
}
}  // namespace

bool CurlLibrary::Load(const char* file, CurlLibrary& out, std::string& error) {
    error.clear();
    // RTLD_NOW binds the library's own symbols here, so a broken dependency fails at this call and
    // not in the middle of a transfer.
    void* lib = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        error = why ? why : "not found";
        return false;
    }
    // The results are joined with &= and not &&, so every lookup runs and each field ends up as an
    // address or null. After a false return the table must not be called through, as the library
    // is closed again.
    bool ok = Resolve(lib, "curl_global_init", out.global_init, error);
    ok &= Resolve(lib, "curl_easy_init", out.easy_init, error);
    ok &= Resolve(lib, "curl_easy_setopt", out.easy_setopt, error);
    ok &= Resolve(lib, "curl_easy_getinfo", out.easy_getinfo, error);
    ok &= Resolve(lib, "curl_easy_strerror", out.easy_strerror, error);
    ok &= Resolve(lib, "curl_easy_cleanup", out.easy_cleanup, error);
    ok &= Resolve(lib, "curl_slist_append", out.slist_append, error);
    ok &= Resolve(lib, "curl_slist_free_all", out.slist_free_all, error);
    ok &= Resolve(lib, "curl_mime_init", out.mime_init, error);
    ok &= Resolve(lib, "curl_mime_addpart", out.mime_addpart, error);
    ok &= Resolve(lib, "curl_mime_name", out.mime_name, error);
    ok &= Resolve(lib, "curl_mime_data", out.mime_data, error);
    ok &= Resolve(lib, "curl_mime_filename", out.mime_filename, error);
    ok &= Resolve(lib, "curl_mime_type", out.mime_type, error);
    ok &= Resolve(lib, "curl_mime_free", out.mime_free, error);
    ok &= Resolve(lib, "curl_multi_init", out.multi_init, error);
    ok &= Resolve(lib, "curl_multi_add_handle", out.multi_add_handle, error);
    ok &= Resolve(lib, "curl_multi_remove_handle", out.multi_remove_handle, error);
    ok &= Resolve(lib, "curl_multi_perform", out.multi_perform, error);
    ok &= Resolve(lib, "curl_multi_info_read", out.multi_info_read, error);
    ok &= Resolve(lib, "curl_multi_poll", out.multi_poll, error);
    ok &= Resolve(lib, "curl_multi_wakeup", out.multi_wakeup, error);
    ok &= Resolve(lib, "curl_multi_cleanup", out.multi_cleanup, error);
    if (!ok) dlclose(lib);  // a library that cannot serve every call is not used at all
    return ok;
}

const CurlLibrary* CurlLibrary::Get() {
    // Kept loaded for the life of the process: the worker's handles outlive any caller.
    static const CurlLibrary* loaded = [] {
        static CurlLibrary lib{};
        std::string error;
        if (!Load(kLibrary, lib, error)) {
            Log::Error("net: cannot load {} ({}); web requests fail and online services stay off", kLibrary, error);
            return static_cast<const CurlLibrary*>(nullptr);
        }
        // curl needs this before its other calls. Inside the static initialiser it finishes before
        // any thread can receive the table.
        lib.global_init(CURL_GLOBAL_DEFAULT);
        Log::Info("net: loaded {}", kLibrary);
        return static_cast<const CurlLibrary*>(&lib);
    }();
    return loaded;
}

}  // namespace engine
