// Posts protocol-buffer requests to the storage service as a multipart form and hands back the answer on the
// main thread. Numbers every request and drops a post whose twin is still in flight.
#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "framework/SingletonBehaviour.h"
#include "services/ProtoDataUtility.h"

namespace cardeloom {

class ApiHelper : public Corvinel::SingletonBehaviour<ApiHelper> {
public:
    using RawCallback = std::function<void(bool, std::optional<std::string>)>;

    // The next request number: 1, 2, 3, ... per process, from any thread.
    static int RequestId();
    // Joins address parts: empty parts skipped, backslashes made slashes, slashes cut from both ends of
    // each part, the parts joined with "/".
    static std::string PathCombine(const std::vector<std::string>& paths);
    // The identity of a post: "Post_" + the address, with "_" + cmd when there is one; with_payload adds a
    // hash of the payload's contents, so a repeated tap with the same contents is recognised.
    static std::string Identity(const std::string& apiUrl, std::optional<int> cmd, const std::string* protoBytes);

    // Hands back the raw answer; a post whose identity is in flight is dropped and never calls back.
    void HttpPost(const std::string& apiUrl, std::optional<int> cmd, std::optional<std::string> protoBytes,
                  RawCallback callback);

    // Hands back the answer decoded as T (a message with an ErrorCode, 1 being success).
    template <class T>
    void HttpPost(const std::string& apiUrl, std::optional<int> cmd, std::optional<std::string> protoBytes,
                  std::function<void(bool, std::optional<T>)> callback) {
        std::string identity = Identity(apiUrl, cmd, protoBytes ? &*protoBytes : nullptr);
        Post(
            identity, apiUrl, cmd, std::move(protoBytes),
            [callback](bool ok, std::optional<std::string> body) {
                if (!callback) return;
                if (!ok || !body) return callback(false, std::nullopt);
                std::optional<T> answer = ProtoDataUtility::Deserialize<T>(*body);
                if (!answer) return callback(false, std::nullopt);
                bool success = answer->errorcode() == 1;
                callback(success, std::move(answer));
            },
            true);
    }

    engine::WebRequestOptions options;  // timeouts and the answer cap of every post

    ApiHelper();
    std::string TypeName() const override { return "ApiHelper"; }

private:
    void Post(const std::string& identity, const std::string& apiUrl, std::optional<int> cmd,
              std::optional<std::string> protoBytes, RawCallback callback, bool warn_duplicate);
    engine::Routine PostRunning(std::string identity, std::shared_ptr<engine::WebRequest> request,
                                RawCallback callback);

    static inline std::mutex RequestLock;
    static inline int _requestId = 0;
    std::set<std::string> _runningApiCall;
};

}  // namespace cardeloom
