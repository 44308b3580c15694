// The worker thread drives every transfer through one curl multi handle; requests hand over through a queue.
#include "engine/net/WebRequest.h"

#include <fmt/format.h>

#include <deque>
#include <set>
#include <thread>

#include "engine/core/Pacing.h"
#include "engine/net/CurlLibrary.h"

namespace engine {

namespace {
// State of one exchange. curl holds its bare address as private data and callback argument, so it
// must stay in place until Finish deletes it. The shared pointer keeps the request alive even when
// the caller has dropped its own.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string over_cap;  // set when the answer passed the cap
};
}  // namespace

// Start and Stop run on the caller's thread, Run and what it calls on the worker. mutex_ guards
// queue_ and stopping_, the state both sides touch while the worker runs.
class WebWorker {
public:
    static WebWorker& Get() {
        static WebWorker worker;
        return worker;
    }
    ~WebWorker() { Stop(); }

    void Start(std::shared_ptr<WebRequest> request) {
        if (!curl_) {
            // Without the library a request fails at once; why was logged when loading it was tried.
            request->error_ = "the web library cannot be loaded";
            // A temporary without curl resources, made only so that Complete can mark the request
            // done after its error is written.
            Transfer t{request, nullptr, nullptr, {}};
            Complete(t);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // The thread and multi handle are made on the first request. After Stop has joined the
            // thread it is no longer joinable, so a later request starts both again.
            if (!thread_.joinable()) {
                stopping_ = false;
                multi_ = curl_->multi_init();
                thread_ = std::thread([this] { Run(); });
            }
            queue_.push_back(std::move(request));
        }
        // Cuts short the worker's poll, which could otherwise leave the new request waiting for up
        // to a second.
        curl_->multi_wakeup(multi_);
    }

    // The order is flag, wake, join, clean up. The join is outside the lock because Run takes the
    // same mutex, and the multi handle goes last because Run uses it until it returns.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) return;
            stopping_ = true;
        }
        curl_->multi_wakeup(multi_);
        thread_.join();
        curl_->multi_cleanup(multi_);
        multi_ = nullptr;
    }

private:
    WebWorker() : curl_(CurlLibrary::Get()) {}

    // curl passes size * count bytes and takes any other return value as a failure. With a cap of
    // 100 and 90 bytes held, a chunk of 10 is accepted and a chunk of 11 is refused whole.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string& body = t->request->body_;
        // Counting here also covers an answer whose length the server did not announce.
        if (body.size() + n > t->request->options_.max_bytes) {
            t->over_cap = fmt::format("answer larger than {} bytes", t->request->options_.max_bytes);
            return 0;  // makes curl stop with a write error
        }
        body.append(data, n);
        return n;
    }

    // The total is 0 while the length is unknown, so progress then stays put until Finish sets it
    // to 1. A non-zero return makes curl end the transfer, which is how Abort takes effect.
    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        if (total > 0)
            t->request->progress_ = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
        return t->request->abort_ ? 1 : 0;
    }

    // Runs on the worker. The Transfer is owned through the easy handle's private pointer from
    // here until Finish reads it back.
    void Add(std::shared_ptr<WebRequest> r) {
        auto* t = new Transfer{r, nullptr, nullptr, {}};
        CURL* easy = curl_->easy_init();
        const WebRequestOptions& o = r->options_;
        curl_->easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
        curl_->easy_setopt(easy, CURLOPT_PRIVATE, t);
        // Keeps curl from using signals for timeouts, which is unsuitable in a program with
        // several threads.
        curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Only the web: a redirect to file:, ftp: or anything else is refused by curl itself.
        curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate names the host being contacted.
        curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Options hold seconds and curl wants whole milliseconds: 10 becomes 10000, and 0.5
        // becomes 500.
        curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connect_timeout * 1000));
        curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeout * 1000));
        curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.max_bytes));
        curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebWorker::OnBody);
        curl_->easy_setopt(easy, CURLOPT_WRITEDATA, t);
        curl_->easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebWorker::OnProgress);
        curl_->easy_setopt(easy, CURLOPT_XFERINFODATA, t);
        // Progress callbacks are off by default; without this OnProgress would not run and Abort
        // would have no effect.
        curl_->easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        // "Name;" is how curl sends a header with an empty value ("Name:" would remove it).
        for (auto& [k, v] : o.headers)
            t->headers = curl_->slist_append(t->headers, (v.empty() ? k + ";" : k + ": " + v).c_str());
        // curl keeps the pointer and does not copy the list, so it is freed only in Finish.
        if (t->headers) curl_->easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        if (r->post_) {
            if (r->form_.empty()) {
                // curl does not copy POSTFIELDS either; a literal lives long enough. The explicit
                // zero size gives a POST with an empty body.
                curl_->easy_setopt(easy, CURLOPT_POSTFIELDS, "");
                curl_->easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
            } else {
                t->mime = curl_->mime_init(easy);
                for (auto& part : r->form_) {
                    curl_mimepart* p = curl_->mime_addpart(t->mime);
                    curl_->mime_name(p, part.name.c_str());
                    // The explicit size lets a value contain zero bytes.
                    curl_->mime_data(p, part.value.data(), part.value.size());
                    if (part.binary) {
                        curl_->mime_filename(p, part.name.c_str());
                        curl_->mime_type(p, "application/octet-stream");
                    }
                }
                // The form must also outlive the transfer, so Finish frees it.
                curl_->easy_setopt(easy, CURLOPT_MIMEPOST, t->mime);
            }
        }
        curl_->multi_add_handle(multi_, easy);
        active_.insert(easy);
    }

    // The handle must already be out of the multi handle. This turns curl's result into the
    // request's final fields, publishes them, then releases everything Add made.
    void Finish(CURL* easy, CURLcode result) {
        Transfer* t = nullptr;
        curl_->easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        auto& r = *t->request;
        long code = 0;
        curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        r.code_ = code;
        // Checked first because the refused chunk makes curl report only a general write error,
        // which would hide the cause.
        if (!t->over_cap.empty()) r.error_ = t->over_cap;
        else if (result == CURLE_FILESIZE_EXCEEDED)
            r.error_ = fmt::format("answer larger than {} bytes", r.options_.max_bytes);
        else if (result != CURLE_OK) r.error_ = curl_->easy_strerror(result);
        else if (code < 200 || code > 299) r.error_ = fmt::format("HTTP {}", code);  // curl calls a 404 a success
        // A failed request keeps no partial answer and no error page; text() is then empty.
        if (!r.error_.empty()) r.body_.clear();
        else r.progress_ = 1;
        // Nothing in the request may be written after this, because the main thread reads the
        // results without a lock once done_ is set.
        Complete(*t);
        curl_->slist_free_all(t->headers);
        curl_->mime_free(t->mime);
        delete t;
        curl_->easy_cleanup(easy);
    }

    // done_ is set under the request's mutex although it is atomic. Otherwise the change and the
    // notify could fall between the waiter's check and its sleep, and isDone would miss the
    // wake-up.
    static void Complete(Transfer& t) {
        {
            std::lock_guard lock(t.request->mutex_);
            t.request->done_ = true;
        }
        t.request->finished_.notify_all();
    }

    void Run() {
        while (true) {
            std::deque<std::shared_ptr<WebRequest>> fresh;
            bool stopping;
            {
                std::lock_guard lock(mutex_);
                // Taking the whole queue in one swap lets Add run without the lock, so Start is
                // not held up by curl set-up.
                fresh.swap(queue_);
                stopping = stopping_;
            }
            if (stopping) break;
            for (auto& r : fresh) Add(std::move(r));
            int running = 0;
            curl_->multi_perform(multi_, &running);
            int left = 0;
            // The message belongs to curl and may vanish once its handle is removed, so handle and
            // result are copied out first.
            while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* easy = msg->easy_handle;
                CURLcode result = msg->data.result;
                curl_->multi_remove_handle(multi_, easy);
                active_.erase(easy);
                Finish(easy, result);
            }
            // Sleeps until a socket is ready, a wake-up arrives or 1000 ms pass, so an idle worker
            // uses almost no CPU.
            curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Whatever is still in flight ends as cancelled.
        for (CURL* e : active_) {
            curl_->multi_remove_handle(multi_, e);
            // The error text becomes curl's own for an aborted transfer. Finish leaves active_
            // alone, so the loop stays valid, and the set is cleared afterwards.
            Finish(e, CURLE_ABORTED_BY_CALLBACK);
        }
        active_.clear();
        std::lock_guard lock(mutex_);
        for (auto& r : queue_) {
            Transfer t{r, nullptr, nullptr, {}};
            r->error_ = "cancelled";
            Complete(t);
        }
        queue_.clear();
    }

    std::mutex mutex_;
    std::deque<std::shared_ptr<WebRequest>> queue_;
    bool stopping_ = false;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::set<CURL*> active_;   // worker thread only
    const CurlLibrary* curl_;  // null when the library cannot be loaded
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    auto r = std::make_shared<WebRequest>();
    r->url_ = std::move(url);
    r->options_ = std::move(options);
    // The fields are filled in before this call because the worker reads them without the
    // request's lock.
    WebWorker::Get().Start(r);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<WebFormPart> form,
                                             WebRequestOptions options) {
    auto r = std::make_shared<WebRequest>();
    r->url_ = std::move(url);
    // Kept apart from the form, so that a POST without parts is still a POST.
    r->post_ = true;
    r->form_ = std::move(form);
    r->options_ = std::move(options);
    WebWorker::Get().Start(r);
    return r;
}

// Seeing done_ set also makes the worker's earlier writes to the body, error and code visible to
// this thread.
bool WebRequest::isDone() {
    if (done_) return true;
    if (Pacing::waitForBackgroundWork()) {
        std::unique_lock lock(mutex_);
        // The predicate covers a transfer that ended before the wait began, and also spurious
        // wake-ups.
        finished_.wait(lock, [this] { return done_.load(); });
        return true;
    }
    Pacing::RequestFrames();  // keep frames coming so the polling routine sees the answer
    return false;
}

// Returns at once when no worker thread is running.
void WebRequest::Shutdown() { WebWorker::Get().Stop(); }

}  // namespace engine
