// The batch upload. A definite refusal (an answer with an error code) is not retried; a lost exchange is.
#include "services/AzureStorageHelper.h"

#include "engine/core/Log.h"
#include "services/ApiHelper.h"
#include "services/ServerSettings.h"

namespace cardeloom {

namespace {
using Survey::ProtoData::BaseResponse;

// Posts a batch of rows as one serialized request and repeats the post while exchanges get lost.
// UploadToAzure joins the rows and starts Attempt with number 0. When no answer comes, Attempt
// schedules itself with the next number through RetryRunning, as a routine on the ApiHelper. The
// same bytes go out in each round, and the callback is called only by a round that schedules no
// retry.
engine::Routine RetryRunning(double seconds, std::function<void()> action) {
    co_await engine::WaitRealtime(seconds);
    action();
}

void Attempt(std::string table, std::string payload, std::string bytes, int attempt,
             std::function<void(bool)> callback) {
    std::string address = ServerSettings::StorageApiAddress();
    ApiHelper* api = ApiHelper::Get();
    if (address.empty() || !api) {
        engine::Log::Warning("<color=green>{}</color>上传失败。payload={} (no storage server configured)", table,
                             payload);
        if (callback) callback(false);
        return;
    }
    api->HttpPost<BaseResponse>(
        address, AzureStorageHelper::kCommandBatchWrite, bytes, [=](bool ok, std::optional<BaseResponse> response) {
            // A retry needs a failed post without a response object. With attempt + 1 < 4,
            // attempts 0, 1 and 2 may schedule another, and attempt 3 is the last.
            if (!ok && !response && attempt + 1 < AzureStorageHelper::kAttempts) {
                // The shift doubles the wait: attempts 0, 1 and 2 wait 2, 4 and 8 seconds.
                double wait = AzureStorageHelper::kFirstRetryWait * (1 << attempt);
                engine::Log::Warning("<color=green>{}</color> upload got no answer; retry {} in {} s", table,
                                     attempt + 1, wait);
                if (auto* helper = ApiHelper::Get())
                    helper->StartRoutine(
                        RetryRunning(wait, [=] { Attempt(table, payload, bytes, attempt + 1, callback); }));
                return;
            }
            if (ok) engine::Log::Info("<color=green>{}</color>上传成功。payload={}", table, payload);
            else engine::Log::Warning("<color=green>{}</color>上传失败。payload={}", table, payload);
            if (callback) callback(ok);
        });
}
}  // namespace

void AzureStorageHelper::UploadToAzure(const std::string& tableName, const std::vector<std::string>& uploadList,
                                       std::function<void(bool)> callback) {
    if (uploadList.empty()) return;
    std::string payload = "[";
    // Rows are pasted in unparsed, so each must already be valid JSON: {"a":1} and {"b":2} become
    // [{"a":1},{"b":2}].
    for (size_t i = 0; i < uploadList.size(); ++i) payload += (i ? "," : "") + uploadList[i];
    payload += "]";
    Survey::ProtoData::Storage::TableBatchWriteRequest request;
    request.set_tablename(tableName);
    request.set_payload(payload);
    Attempt(tableName, payload, ProtoDataUtility::Serialize(request), 0, std::move(callback));
}

}  // namespace cardeloom
