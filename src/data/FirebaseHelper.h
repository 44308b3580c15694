// The one seam through which the game reports analytics events. This build sends nothing anywhere: each
// event becomes a log line, and tests may listen in.
#pragma once
#include <functional>
#include <string>

namespace cardeloom {

class FirebaseHelper {
public:
    using Sink = std::function<void(const std::string& name)>;

    static void LogEvent(const std::string& name);
    // Also hands every event to the sink (tests); an empty sink stops that.
    static void SetSink(Sink sink);
};

}  // namespace cardeloom
