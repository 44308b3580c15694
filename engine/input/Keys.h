// Keys the game reads, independent of the platform that reports them, and one key press with its modifiers.
#pragma once

namespace engine {

enum class Key { Left, Right, Up, Down, Tab, Enter, Space, Z, U, H, N, F1, F2, F11, Other };

struct KeyPress {
    Key key = Key::Other;
    bool ctrl = false, alt = false, shift = false;
};

}  // namespace engine
