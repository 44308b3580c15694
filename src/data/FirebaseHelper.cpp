// Analytics events as log lines, with an optional listener.
#include "data/FirebaseHelper.h"

#include "engine/core/Log.h"

namespace cardeloom {

namespace {
FirebaseHelper::Sink& CurrentSink() {
    static FirebaseHelper::Sink sink;
    return sink;
}
}  // namespace

void FirebaseHelper::LogEvent(const std::string& name) {
    engine::Log::Info("analytics event {}", name);
    if (auto& sink = CurrentSink()) sink(name);
}

void FirebaseHelper::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace cardeloom
