// Appends rows to a table of the storage service: one batch-write post per call, retried a few times with
// growing waits when no answer came, then dropped with a log line.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace cardeloom {

class AzureStorageHelper {
public:
    static constexpr int kCommandBatchWrite = 103;
    static constexpr int kAttempts = 4;           // the first post and three retries
    static constexpr double kFirstRetryWait = 2;  // seconds, doubled for each further retry

    // Each row is one JSON object text. An empty list sends nothing and never calls back.
    static void UploadToAzure(const std::string& tableName, const std::vector<std::string>& uploadList,
                              std::function<void(bool)> callback = {});
};

}  // namespace cardeloom
