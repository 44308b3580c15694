// The content server client behind the download tasks: asks the server where a file is, sending the
// identifying headers, then fetches the answered address. Both exchanges go through libcurl.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "framework/ContentRequest.h"

namespace cardeloom {

class ContentClient : public Corvinel::Tasks::ContentRequest {
public:
    ContentClient();

    // Makes this process's client the one the tasks use.
    static ContentClient& Install();
    static void Uninstall();

    std::shared_ptr<Corvinel::Tasks::ContentLookup> Locate(const Corvinel::Tasks::ContentQuery& query) override;
    std::shared_ptr<Corvinel::Tasks::ContentTransfer> Fetch(const std::string& address) override;
    bool Configured() const override;

    // The headers of one lookup, in the order they are sent.
    static std::vector<std::pair<std::string, std::string>> Headers(const Corvinel::Tasks::ContentQuery& query);
    // The base address and the path joined like file paths.
    static std::string JoinAddress(const std::string& base, const std::string& path);
    // The download address in a lookup answer ("Url" for packages, "url" for texts); "" when the answer
    // names none or names something other than an http(s) address.
    static std::string AnswerAddress(const std::string& body, bool text);

    engine::WebRequestOptions lookup_options;  // the question: a small answer, a short wait
    engine::WebRequestOptions fetch_options;   // the file itself
};

}  // namespace cardeloom
