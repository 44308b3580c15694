// The post exchange: identity, number, form, and one routine per post that waits for the answer.
#include "services/ApiHelper.h"

#include <fmt/format.h>
#include <xxhash.h>

#include "engine/core/Log.h"

namespace cardeloom {

// Sends form posts and waits for each answer in a routine on the main thread. Both HttpPost forms
// build an identity and go through Post, which records it in _runningApiCall; PostRunning removes
// it when the request is done. That set is what stops a second identical post, so every path that
// ends a post has to erase its entry.
ApiHelper::ApiHelper() {
    options.connect_timeout = 10;
    options.timeout = 30;
    options.max_bytes = 64 * 1024;
}

int ApiHelper::RequestId() {
    std::lock_guard lock(RequestLock);
    return ++_requestId;
}

// Slashes inside a part are kept: "a/b/", "\c", "/" and "7" give "a/b/c/7".
std::string ApiHelper::PathCombine(const std::vector<std::string>& paths) {
    std::string joined;
    for (std::string part : paths) {
        if (part.empty()) continue;
        for (char& c : part)
            if (c == '\\') c = '/';
        size_t first = part.find_first_not_of('/');
        // A part of slashes alone has no first character to cut from and is skipped like an empty
        // one.
        if (first == std::string::npos) continue;
        part = part.substr(first, part.find_last_not_of('/') - first + 1);
        if (!joined.empty()) joined += '/';
        joined += part;
    }
    return joined;
}

// Address "save" with cmd 7 gives "Post_save_7"; a payload adds "_" and its hash as 16 hex digits,
// padded with zeros.
std::string ApiHelper::Identity(const std::string& apiUrl, std::optional<int> cmd, const std::string* protoBytes) {
    std::string identity = cmd ? fmt::format("Post_{0}_{1}", apiUrl, *cmd) : "Post_" + apiUrl;
    if (protoBytes) identity += fmt::format("_{:016x}", XXH3_64bits(protoBytes->data(), protoBytes->size()));
    return identity;
}

void ApiHelper::HttpPost(const std::string& apiUrl, std::optional<int> cmd, std::optional<std::string> protoBytes,
                         RawCallback callback) {
    // The payload is left out of the identity, so raw posts to the same address and cmd count as
    // twins even when their contents differ, and the later one is dropped without a warning.
    Post(Identity(apiUrl, cmd, nullptr), apiUrl, cmd, std::move(protoBytes), std::move(callback), false);
}

void ApiHelper::Post(const std::string& identity, const std::string& apiUrl, std::optional<int> cmd,
                     std::optional<std::string> protoBytes, RawCallback callback, bool warn_duplicate) {
    if (_runningApiCall.count(identity)) {
        if (warn_duplicate) engine::Log::Warning("HttpPost {} 重复发起", identity);
        return;
    }
    // Recorded before the steps that can throw; the catch below takes it out again, or a failed
    // start would block this identity for good.
    _runningApiCall.insert(identity);
    try {
        int request_id = RequestId();
        std::vector<std::string> parts{apiUrl};
        if (cmd) parts.push_back(std::to_string(*cmd));
        std::string address = PathCombine(parts);
        std::vector<engine::WebFormPart> form;
        // Without a payload the form stays empty, and the request number is used up but not sent.
        if (protoBytes) {
            form.push_back({"requestId", std::to_string(request_id), false});
            form.push_back({"args", std::move(*protoBytes), true});
        }
        auto request = engine::WebRequest::Post(address, std::move(form), options);
        // A routine number of 0 means it did not start; throwing leads to the same clean-up as
        // other failures.
        if (StartRoutine(PostRunning(identity, request, std::move(callback))) == 0)
            throw std::runtime_error("the poster is inactive");
    } catch (const std::exception& e) {
        _runningApiCall.erase(identity);
        engine::Log::Error("HttpPost {} could not start: {}", identity, e.what());
    }
}

// The identity and callback are taken by value because the routine outlives the call to Post, and
// references would dangle after the first wait.
engine::Routine ApiHelper::PostRunning(std::string identity, std::shared_ptr<engine::WebRequest> request,
                                       RawCallback callback) {
    while (!request->isDone()) co_await engine::NextFrame();
    // Erased before the callback runs, so the callback can send the same post again.
    _runningApiCall.erase(identity);
    try {
        // An empty body counts as a failure even when the request reports no error.
        bool ok = request->error().empty() && !request->text().empty();
        if (!ok)
            engine::Log::Warning("HttpPost {} failed: {}", identity,
                                 request->error().empty() ? "empty answer" : request->error());
        if (callback) {
            if (ok) callback(true, request->text());
            else callback(false, std::nullopt);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("HttpPost {}: handling the answer failed: {}", identity, e.what());
        if (callback) callback(false, std::nullopt);
    }
}

}  // namespace cardeloom
