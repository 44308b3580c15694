// The window file is one line "x y width height fullscreen"; anything else is ignored with a log line.
#include "engine/platform/WindowState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

// Reads, writes and fits the saved window placement: Load checks the numbers for plausibility, and
// FittedTo makes them suit a given screen area.
std::optional<WindowState> WindowState::Load(const std::string& file) {
    std::ifstream in(file);
    // A file that cannot be opened gives null without a log line.
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line);
    WindowState s;
    int full = 0;
    // Negative x and y are accepted. "100 80 1280 720 1" loads as fullscreen, while a last field
    // of 2 is refused.
    if (!(fields >> s.x >> s.y >> s.width >> s.height >> full) || s.width <= 0 || s.height <= 0 || s.width > 32768 ||
        s.height > 32768 || (full != 0 && full != 1)) {
        Log::Warning("window: {} does not hold a window state; opening at the default size", file);
        return std::nullopt;
    }
    s.fullscreen = full == 1;
    return s;
}

bool WindowState::Save(const std::string& file) const {
    std::error_code ec;
    // The error code is not read: if the folder is missing, the open below fails and the stream
    // test reports it.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << x << ' ' << y << ' ' << width << ' ' << height << ' ' << (fullscreen ? 1 : 0) << '\n';
    if (!out) Log::Warning("window: cannot write {}", file);
    return bool(out);
}

WindowState WindowState::FittedTo(int ax, int ay, int aw, int ah, int min_w, int min_h) const {
    WindowState s = *this;
    // The lower bound is cut to the area because std::clamp needs low <= high. With an area 1920
    // wide and a minimum of 640, a width of 2500 becomes 1920 and 300 becomes 640.
    s.width = std::clamp(s.width, std::min(min_w, aw), std::max(aw, 1));
    s.height = std::clamp(s.height, std::min(min_h, ah), std::max(ah, 1));
    // Position comes after size, because the furthest allowed x depends on the width just clamped.
    s.x = std::clamp(s.x, ax, ax + aw - s.width);
    s.y = std::clamp(s.y, ay, ay + ah - s.height);
    return s;
}

}  // namespace engine
