// HTTP transfers over libcurl on one worker thread. The main thread starts a request and polls it each frame;
// every answer is size-capped, redirects stay on http and https, and TLS peers are verified.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebFormPart {
    std::string name;
    std::string value;
    bool binary = false;  // sent as a file part (application/octet-stream) instead of a text field
};

struct WebRequestOptions {
    std::vector<std::pair<std::string, std::string>> headers;
    double connect_timeout = 10;   // seconds
    double timeout = 120;          // seconds for the whole exchange
    size_t max_bytes = 64u << 20;  // a larger answer is refused
};

class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    // A multipart form; without parts the POST has no body.
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<WebFormPart> form,
                                            WebRequestOptions options = {});

    // True once the exchange ended. In fixed-step runs it waits for the transfer, so frames stay in step.
    bool isDone();
    float progress() const { return progress_.load(); }
    // Empty when a 2xx answer arrived in full; else what went wrong ("HTTP 500", curl's text, the size cap).
    const std::string& error() const { return error_; }
    long responseCode() const { return code_; }
    const std::string& text() const { return body_; }
    const std::string& url() const { return url_; }
    // Stops the transfer; it ends with an error soon after.
    void Abort() { abort_ = true; }

    // Ends the worker thread, cancelling what is in flight (at exit and in tests).
    static void Shutdown();

private:
    friend class WebWorker;
    std::string url_;
    bool post_ = false;
    std::vector<WebFormPart> form_;
    WebRequestOptions options_;

    std::atomic<bool> done_{false}, abort_{false};
    std::atomic<float> progress_{0};
    std::mutex mutex_;
    std::condition_variable finished_;
    // Written by the worker before done_ is set; read on the main thread after.
    std::string body_, error_;
    long code_ = 0;
};

}  // namespace engine
