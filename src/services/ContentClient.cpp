// Each exchange is polled by a routine on a small runner object, which fills in what the task is waiting for.
#include "services/ContentClient.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "data/AnalyticsHelper.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "framework/PlatformHelper.h"
#include "framework/SingletonBehaviour.h"
#include "framework/StringExtension.h"
#include "services/ServerSettings.h"

namespace cardeloom {

using Corvinel::Tasks::ContentLookup;
using Corvinel::Tasks::ContentQuery;
using Corvinel::Tasks::ContentTransfer;

namespace {
// Finds out where a file is and downloads it, as two separate exchanges polled once per frame.
// Locate and Fetch return a shared result at once; Run hands the matching routine to the runner,
// and that routine fills in the result while the caller watches it. The done flag marks the end of
// an exchange, whether it succeeded or not. Install publishes the one client held here to the
// tasks, and Uninstall withdraws it.
class ContentClientRunner : public Corvinel::SingletonBehaviour<ContentClientRunner> {
public:
    std::string TypeName() const override { return "ContentClientRunner"; }
};

engine::Routine LocateRunning(std::shared_ptr<engine::WebRequest> request, std::shared_ptr<ContentLookup> lookup,
                              ContentQuery query) {
    while (!request->isDone()) co_await engine::NextFrame();
    // No co_await follows, so code on the same thread sees done together with reached and address,
    // although done is set first.
    lookup->done = true;
    // An empty body counts as no answer even when the transfer reported no error; reached is then
    // not set.
    if (!request->error().empty() || request->text().empty()) {
        engine::Log::Warning("content server: no answer for {} ({})", query.path,
                             request->error().empty() ? "empty answer" : request->error());
        co_return;
    }
    // Reached with an empty address means the server answered but named no usable download.
    lookup->reached = true;
    lookup->address = ContentClient::AnswerAddress(request->text(), query.text);
}

engine::Routine FetchRunning(std::shared_ptr<engine::WebRequest> request, std::shared_ptr<ContentTransfer> transfer) {
    while (!request->isDone()) {
        transfer->progress = request->progress();
        co_await engine::NextFrame();
    }
    // The loop ends without copying the last progress value, so it is copied once more here.
    transfer->progress = request->progress();
    transfer->error = request->error();
    // Bytes are filled only without an error, and before done is set, so a finished transfer has
    // either its error or its content.
    if (transfer->error.empty()) transfer->bytes = request->text();
    transfer->done = true;
}

// Starts the routine on the runner; without a world to run it the exchange ends at once as failed.
template <class Result>
void Run(engine::Routine routine, const std::shared_ptr<Result>& result) {
    // StartRoutine answers 0 when the routine was not started; the result must then be ended here,
    // or its watcher would wait forever.
    if (auto* runner = ContentClientRunner::Get(); runner && runner->StartRoutine(std::move(routine)) != 0) return;
    result->done = true;
    // Result types without an error member skip this line at compile time and just end as done.
    if constexpr (requires { result->error; }) result->error = "no world to run the download";
}

std::unique_ptr<ContentClient> g_client;
}  // namespace

ContentClient::ContentClient() {
    lookup_options.timeout = 20;
    // This is 65536 bytes, the same limit AnswerAddress sets for parsing (64u << 10), so the two
    // should change together.
    lookup_options.max_bytes = 64 * 1024;
    fetch_options.timeout = 300;
}

ContentClient& ContentClient::Install() {
    // A repeated call keeps the existing client with its options and publishes it again.
    if (!g_client) g_client = std::make_unique<ContentClient>();
    ContentRequest::SetCurrent(g_client.get());
    return *g_client;
}

void ContentClient::Uninstall() {
    // The shared pointer is cleared before the client is destroyed, so the tasks are never left
    // with a dangling one.
    ContentRequest::SetCurrent(nullptr);
    g_client.reset();
}

bool ContentClient::Configured() const { return !ServerSettings::ContentServer().empty(); }

std::string ContentClient::JoinAddress(const std::string& base, const std::string& path) {
    // Exactly one slash is added when base lacks it: "base" and "base/" both give "base/f.txt" for
    // the path "f.txt".
    if (!base.empty() && base.back() == '/') return base + path;
    return base + "/" + path;
}

// The data hash goes out only for package queries; a text query sends that header empty. Progress
// is cut to seven significant digits, so 0.123456789 is sent as 0.1234568.
std::vector<std::pair<std::string, std::string>> ContentClient::Headers(const ContentQuery& query) {
    using Corvinel::Extensions::StringExtension;
    return {
        {"___did", engine::Device::DeviceIdentifier()},
        {"___pid", query.text ? "" : Corvinel::Helpers::AnalyticsHelper::GetDataHashCode()},
        {"___pf", Corvinel::Platform::PlatformHelper::GetPlatformName()},
        {"___cv", engine::Device::ApplicationVersion()},
        {"___sv", "1"},
        {"___aid", engine::Device::ProductName()},
        {"___pp", fmt::format("{:.7g}", query.progress)},
        {"___tag", StringExtension::TOBase64(query.tag)},
    };
}

std::string ContentClient::AnswerAddress(const std::string& body, bool text) {
    // The answer is one small object; anything larger or deeper is refused before it is parsed.
    auto parsed =
        engine::ParseBoundedJson<nlohmann::json>(body, engine::JsonLimits{64u << 10, 4, 1024}, "content server answer");
    // A failed parse leaves a JSON null, which the is_object test below turns into "".
    nlohmann::json answer = parsed ? std::move(*parsed) : nlohmann::json();
    // JSON keys are case-sensitive, so the two spellings cannot stand in for each other.
    const char* key = text ? "url" : "Url";
    if (!answer.is_object() || !answer.contains(key) || !answer[key].is_string()) return "";
    std::string url = answer[key].get<std::string>();
    if (url.empty()) return "";
    if (!ServerSettings::IsWebAddress(url)) {
        engine::Log::Warning("content server named a download address that is not http(s); refused: {}", url);
        return "";
    }
    return url;
}

std::shared_ptr<ContentLookup> ContentClient::Locate(const ContentQuery& query) {
    auto lookup = std::make_shared<ContentLookup>();
    std::string base = ServerSettings::ContentServer();
    // Without a server the lookup ends at once, with no request made and reached not set.
    if (base.empty()) {
        lookup->done = true;
        return lookup;
    }
    // The options are copied so the headers of this query do not stay in lookup_options.
    engine::WebRequestOptions options = lookup_options;
    // Every lookup starts without cookies: the client keeps none between exchanges.
    options.headers = Headers(query);
    auto request = engine::WebRequest::Get(JoinAddress(base, query.path), std::move(options));
    Run(LocateRunning(request, lookup, query), lookup);
    return lookup;
}

std::shared_ptr<ContentTransfer> ContentClient::Fetch(const std::string& address) {
    auto transfer = std::make_shared<ContentTransfer>();
    // Fetch takes an address from any caller, not just one that passed AnswerAddress, so the
    // scheme is tested here too.
    if (!ServerSettings::IsWebAddress(address)) {
        transfer->done = true;
        transfer->error = "not an http(s) address";
        return transfer;
    }
    auto request = engine::WebRequest::Get(address, fetch_options);
    Run(FetchRunning(request, transfer), transfer);
    return transfer;
}

}  // namespace cardeloom
