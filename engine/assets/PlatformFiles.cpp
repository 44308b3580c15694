// Until a platform sets its own, files are read by path: tools and the engine's own tests need no platform.
#include "engine/assets/PlatformFiles.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

class PathReads : public PlatformFiles {
public:
    std::optional<std::string> ReadAll(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return std::move(ss).str();
    }
};

PathReads g_path_reads;
PlatformFiles* g_current = nullptr;

}  // namespace

PlatformFiles& PlatformFiles::Current() { return g_current ? *g_current : g_path_reads; }
void PlatformFiles::SetCurrent(PlatformFiles* files) { g_current = files; }

}  // namespace engine
