// Each attempt asks the content server where the file is, fetches it and checks the bytes; a failure waits
// longer each time, and the loop gives up after the last wait.
#include "framework/DownloadTask.h"

#include "engine/assets/AssetBundle.h"
#include "framework/ContentRequest.h"

namespace Corvinel::Tasks {

namespace {
// Stands in while no request object is set. Both answers come back already done, so
// DownloadRunning never waits a frame on them.
class OfflineRequest : public ContentRequest {
public:
    std::shared_ptr<ContentLookup> Locate(const ContentQuery&) override {
        auto l = std::make_shared<ContentLookup>();
        l->done = true;
        return l;
    }
    std::shared_ptr<ContentTransfer> Fetch(const std::string&) override {
        auto t = std::make_shared<ContentTransfer>();
        t->done = true;
        t->error = "no content server";
        return t;
    }
    bool Configured() const override { return false; }
};
ContentRequest* g_request = nullptr;
}  // namespace

ContentRequest& ContentRequest::Current() {
    static OfflineRequest offline;
    return g_request ? *g_request : offline;
}
void ContentRequest::SetCurrent(ContentRequest* request) { g_request = request; }

// Runs as a coroutine that shares *out with its caller. Progress and Tag are members, so they stay
// readable while it is suspended.
template <class T>
engine::Routine DownloadTask<T>::DownloadRunning(std::shared_ptr<std::string> out, DownloadCheck check) {
    // Locals live outside the loop and waits are polled by hand, which g++ 12 gets right.
    std::shared_ptr<ContentLookup> lookup;
    std::shared_ptr<ContentTransfer> transfer;
    std::string reason;
    // Attempt 1 starts at once and attempts 2 to 7 each wait first. Attempt 8 only logs and
    // leaves, so no wait follows the last failure.
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) {
            if (attempt > kMaxAttempts) {
                engine::Log::Error("download of {} failed {} times ({}); giving up, the game goes on with what it has",
                                   this->TaskId, kMaxAttempts, Tag);
                // Empty bytes are how the caller learns that the download gave up.
                out->clear();
                co_return;
            }
            co_await engine::Wait(this->GetWaitForSeconds());
        }
        // Tag still holds the reason of the previous failure here, so the request carries it
        // along. The last field is true for text downloads and false for packages.
        lookup = ContentRequest::Current().Locate({this->TaskId, Tag, Progress, std::is_same_v<T, std::string>});
        while (!lookup->done) co_await engine::NextFrame();
        if (!lookup->reached) {
            Progress = 0;
            Tag = "connect error";
            continue;
        }
        // An answer without an address uses up an attempt like any other failure and is asked for
        // again after the wait.
        if (lookup->address.empty()) {
            engine::Log::Warning("你已经被服务器屏蔽下载: {}", this->TaskId);
            Progress = 0;
            Tag = "shield user";
            continue;
        }
        transfer = ContentRequest::Current().Fetch(lookup->address);
        while (!transfer->done) {
            Progress = transfer->progress;
            co_await engine::NextFrame();
        }
        if (!transfer->error.empty()) {
            engine::Log::Warning("下载<color=green>{}</color>失败: {}", this->TaskId, transfer->error);
            Tag = transfer->error;
            continue;
        }
        Progress = 1;
        reason.clear();
        // The check writes its reason through the reference, and that becomes the next attempt's
        // Tag. Without a check, bytes of any content are accepted.
        if (check && !check(transfer->bytes, reason)) {
            Tag = reason;
            continue;
        }
        *out = std::move(transfer->bytes);
        co_return;
    }
}

// The template's body lives in this .cpp, so a task with another T needs its own line here or it
// will not link.
template class DownloadTask<engine::AssetBundle>;
template class DownloadTask<std::string>;
}  // namespace Corvinel::Tasks
