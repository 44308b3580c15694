// The one logging class: developer messages through spdlog; silent in release builds.
#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Debug, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Info, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Warning, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Error, f, std::forward<A>(a)...);
    }

    static void Message(Level level, std::string_view text);
    static bool Enabled();
    // Tests read what was logged; the capture keeps the last lines only.
    static void SetCapture(bool on);
    static std::string Captured();
    static void ClearCapture();

private:
    template <class... A>
    static void Write(Level level, fmt::format_string<A...> f, A&&... a) {
        if (!Enabled()) return;
        Message(level, fmt::format(f, std::forward<A>(a)...));
    }
};

}  // namespace engine
