// Where the window was and how big, kept in a small text file between runs so the game reopens as it was left.
#pragma once
#include <optional>
#include <string>

namespace engine {

struct WindowState {
    int x = 0, y = 0, width = 0, height = 0;  // screen points
    bool fullscreen = false;

    // Null when the file is missing or does not hold a sensible state (a log line says why).
    static std::optional<WindowState> Load(const std::string& file);
    bool Save(const std::string& file) const;
    // The state's size clamped to the given area and minimum, placed inside the area.
    WindowState FittedTo(int area_x, int area_y, int area_width, int area_height, int min_width, int min_height) const;
};

}  // namespace engine
