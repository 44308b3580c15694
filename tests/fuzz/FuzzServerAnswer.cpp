// Fuzzes the content server's answer: the download address read from a small JSON object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "services/ContentClient.h"
#include "services/ServerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetCapture(true), true);
    (void)quiet;
    engine::Log::ClearCapture();
    const std::string body(reinterpret_cast<const char*>(data), size);
    for (bool text : {false, true}) {
        const std::string url = cardeloom::ContentClient::AnswerAddress(body, text);
        // Only a web address may ever come back to be fetched.
        if (!url.empty() && !cardeloom::ServerSettings::IsWebAddress(url)) std::abort();
    }
    return 0;
}
