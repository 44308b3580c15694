// Reads the flags; a malformed value is reported, never guessed.
#include "app/CommandLine.h"

#include <charconv>

#include "flow/DesktopPlay.h"
#include "services/ServerSettings.h"

namespace cardeloom {

namespace {
// Turns the argument list into a CommandLine in one pass from left to right. Flags that take a
// value pull the next argument through a shared helper, and numbers, addresses and sizes are
// checked before they are stored. The first problem fills error and ends the pass, but fields read
// before it stay set, so a caller has to look at error before using the rest.
constexpr int kMinSide = 240;

// Succeeds only when the whole text is one number: "12x" parses as 12 but stops at the x, so it
// fails, as do empty text and values too large for T. The output may already be written on such a
// failure, so use it only after true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
// An address for a server flag: http or https only.
std::optional<std::string> WebAddress(std::optional<std::string> v, const char* flag, CommandLine& cl) {
    // A missing value passes straight through, which keeps the "needs a value" error already set.
    if (v && !ServerSettings::IsWebAddress(*v)) {
        cl.error = std::string(flag) + ": not an http:// or https:// address: " + *v;
        return std::nullopt;
    }
    return v;
}
}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                cl.error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            // Advances the loop's own index, so the value is not read again as a flag. The next
            // argument is taken whatever it looks like: in "--seed --robot" the text "--robot"
            // becomes the seed's value and is refused as a number.
            return args[++i];
        };
        auto number = [&]<class T>(const char* flag, std::optional<T>& out) {
            auto v = value(flag);
            if (!v) return;
            T n{};
            // T comes from the field being filled, so each flag has its own range. "-5" for
            // --frames parses and is refused by the sign test, while the unsigned seed already
            // fails in parsing.
            if (!ParseNumber(*v, n) || n < 0) {
                cl.error = std::string(flag) + ": not a valid number: " + *v;
                return;
            }
            out = n;
        };
        if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--version") cl.version = true;
        else if (a == "--headless") cl.headless = true;
        else if (a == "--robot") cl.robot = true;
        else if (a == "--draw-three") cl.draw_three = true;
        else if (a == "--no-promotions") cl.promotions = false;
        else if (a == "--data-dir") {
            cl.data_dir = value("--data-dir");
            // An empty value would quietly mean the default folder; the player asked for another one.
            if (cl.data_dir && cl.data_dir->empty()) cl.error = "--data-dir needs a folder name";
        } else if (a == "--screenshot") cl.screenshot = value("--screenshot");
        else if (a == "--script") cl.script = value("--script");
        else if (a == "--seed") number("--seed", cl.seed);
        else if (a == "--frames") number("--frames", cl.frames);
        else if (a == "--seconds") number("--seconds", cl.seconds);
        else if (a == "--games") number("--games", cl.games);
        else if (a == "--content-server")
            cl.content_server = WebAddress(value("--content-server"), "--content-server", cl);
        else if (a == "--storage-server")
            cl.storage_server = WebAddress(value("--storage-server"), "--storage-server", cl);
        else if (a == "--size") {
            auto v = value("--size");
            size_t x = v ? v->find('x') : std::string::npos;
            int w = 0, h = 0;
            // "800x600" splits at index 3 into 800 and 600; "800x600x2" splits at the first x and
            // fails on "600x2". The test on v comes first because a missing value has nothing to
            // dereference and has already set its own error.
            if (v && (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) ||
                      w < kMinSide || h < kMinSide || w > 16384 || h > 16384))
                cl.error = "--size: expected WIDTHxHEIGHT, each 240 to 16384: " + *v;
            else if (v) cl.size = std::make_pair(w, h);
        } else cl.error = "unknown flag: " + a;
        // Stopping here keeps the first error from being overwritten by a later one.
        if (!cl.error.empty()) break;
    }
    return cl;
}

// The flag list is written by hand, so a flag added to Parse needs its line here too; the table
// shortcuts are fetched from DesktopPlay.
std::string CommandLine::Usage() {
    return "Usage: cardeloom [flags]\n"
           "  --help              show this text\n"
           "  --version           print the version\n"
           "  --headless          run without a window or sound device\n"
           "  --data-dir DIR      keep the player record and downloads in DIR\n"
           "  --seed N            seed the random source\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --screenshot F.png  write the last frame to F.png\n"
           "  --size WxH          window (or headless screen) size in pixels\n"
           "  --script FILE       play the taps and drags listed in FILE (see src/app/ScriptPlayer.h)\n"
           "  --robot             let the robot player play\n"
           "  --games N           with --robot --headless: play N deals and print a summary\n"
           "  --draw-three        with --robot: play draw-three deals\n"
           "  --content-server URL  download packages and texts from URL instead of server_config.json's\n"
           "  --storage-server URL  send rating reports to the storage service at URL\n"
           "  --no-promotions     show no house promotions where advertisements would be (scripted runs)\n"
           "\nOn the table:\n" +
           DesktopPlay::ShortcutsText();
}

}  // namespace cardeloom
