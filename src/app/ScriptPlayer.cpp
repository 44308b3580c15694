// The script's command table, checking each line before anything runs, and the run loop.
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace cardeloom {

namespace {
// Seconds, Card and Key are converted by ReadArg, while Path and File pass through as plain words.
// Text is read by Parse itself because it runs to the end of the line.
enum class Arg { Path, Card, Seconds, File, Text, Key };

// Names are compared exactly, so "left" is refused. A key has to be listed here before a script
// can press it.
constexpr std::pair<const char*, engine::Key> kKeys[] = {
    {"Left", engine::Key::Left},   {"Right", engine::Key::Right}, {"Up", engine::Key::Up},
    {"Down", engine::Key::Down},   {"Tab", engine::Key::Tab},     {"Enter", engine::Key::Enter},
    {"Space", engine::Key::Space}, {"U", engine::Key::U},         {"H", engine::Key::H},
    {"N", engine::Key::N},         {"F1", engine::Key::F1},       {"F2", engine::Key::F2}};
}  // namespace

// One row of the command table: Parse reads a line's arguments by it and PlayRunning calls its run
// member.
struct ScriptPlayer::Command {
    const char* name;
    // The order here fixes the index of each argument in Step::words, which the routines rely on.
    std::vector<Arg> required;
    std::optional<Arg> optional;  // at most one, after the required ones
    double default_seconds = 0;
    engine::Routine (ScriptPlayer::*run)(Step);
};

// Built on the first call and never changed, so pointers to its rows stay valid for the whole run.
const std::vector<ScriptPlayer::Command>& ScriptPlayer::Commands() {
    static const std::vector<Command> commands = {
        {"wait", {Arg::Seconds}, {}, 0, &ScriptPlayer::WaitRunning},
        {"until", {Arg::Path}, Arg::Seconds, 30, &ScriptPlayer::UntilRunning},
        {"tap", {Arg::Path}, {}, 0, &ScriptPlayer::TapRunning},
        {"tap-card", {Arg::Card}, {}, 0, &ScriptPlayer::TapRunning},
        {"drag-card", {Arg::Card, Arg::Path}, {}, 0, &ScriptPlayer::DragCardRunning},
        {"expect-card", {Arg::Card, Arg::Path}, {}, 0, &ScriptPlayer::ExpectCardRunning},
        {"back", {}, {}, 0, &ScriptPlayer::BackRunning},
        {"key", {Arg::Key}, {}, 0, &ScriptPlayer::KeyRunning},
        {"background", {}, {}, 0, &ScriptPlayer::PauseRunning},
        {"foreground", {}, {}, 0, &ScriptPlayer::PauseRunning},
        {"quit", {}, {}, 0, &ScriptPlayer::QuitRunning},
        {"expect", {Arg::Path}, {}, 0, &ScriptPlayer::ExpectRunning},
        {"expect-label", {Arg::Path, Arg::Text}, {}, 0, &ScriptPlayer::ExpectLabelRunning},
        {"screenshot", {Arg::File}, {}, 0, &ScriptPlayer::ScreenshotRunning},
        {"where-card", {Arg::Card}, {}, 0, &ScriptPlayer::WhereCardRunning},
        {"robot", {}, {}, 0, &ScriptPlayer::RobotRunning},
        {"until-playable", {}, Arg::Seconds, 30, &ScriptPlayer::UntilPlayableRunning},
    };
    return commands;
}

namespace {

// Counting '\r' as blank lets scripts with Windows line endings parse the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next word of the line from at, or empty at its end.
std::string NextWord(const std::string& line, size_t& at) {
    while (at < line.size() && IsSpace(line[at])) ++at;
    size_t start = at;
    while (at < line.size() && !IsSpace(line[at])) ++at;
    // Leaves at just past the word, so repeated calls walk along the line. At the end, start
    // equals the size, for which substr gives an empty string.
    return line.substr(start, at - start);
}

// Reads one argument into the step; the reason when it is not of its kind.
std::string ReadArg(Arg kind, const std::string& word, ScriptPlayer::Step& step) {
    const char* end = word.data() + word.size();
    if (kind == Arg::Seconds) {
        double v = 0;
        auto [ptr, ec] = std::from_chars(word.data(), end, v);
        // All of the word must be consumed, so "5s" is refused. The isfinite test is needed
        // because from_chars also accepts "inf" and "nan".
        if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < 0)
            return "\"" + word + "\" is not a number of seconds";
        step.seconds = v;
    } else if (kind == Arg::Key) {
        auto found = std::find_if(std::begin(kKeys), std::end(kKeys), [&](auto& k) { return word == k.first; });
        if (found == std::end(kKeys)) return "\"" + word + "\" is not a key this script knows";
        step.key = found->second;
    } else if (kind == Arg::Card) {
        int n = 0;
        auto [ptr, ec] = std::from_chars(word.data(), end, n);
        if (ec != std::errc() || ptr != end || n < 1 || n > 52) return "\"" + word + "\" is not a card number 1..52";
        step.card = n;
    }
    // Numbers and keys are stored as words too, so an index is always the argument's position:
    // "drag-card 12 top:PILE" gives "12" and "top:PILE". A refused word is not stored.
    step.words.push_back(word);
    return {};
}

}  // namespace

// A malformed line still returns a step, only partly filled, so callers must test error before
// using the result. A comment or blank line returns nullopt with error empty.
std::optional<ScriptPlayer::Step> ScriptPlayer::Parse(const std::string& line, std::string& error) {
    error.clear();
    size_t at = 0;
    Step step;
    step.line = line;
    step.command = NextWord(line, at);
    if (step.command.empty() || step.command[0] == '#') return std::nullopt;
    const Command* command = nullptr;
    for (const Command& c : Commands())
        if (step.command == c.name) command = &c;
    if (!command) {
        error = "unknown command \"" + step.command + "\"";
        return step;
    }
    // Set before the arguments are read, so a SECONDS argument overwrites it and an omitted one
    // leaves it: "until a/b" waits up to 30 s.
    step.seconds = command->default_seconds;
    for (Arg kind : command->required) {
        if (kind == Arg::Text) {
            // The rest of the line as written, which may hold spaces or nothing at all.
            while (at < line.size() && IsSpace(line[at])) ++at;
            // Leading blanks are dropped but trailing spaces are kept as part of the expected
            // text; only '\r' is stripped from the end.
            std::string text = line.substr(at);
            while (!text.empty() && text.back() == '\r') text.pop_back();
            step.words.push_back(text);
            // Marks the line as used up, so the check for extra words finds nothing.
            at = line.size();
            continue;
        }
        const std::string word = NextWord(line, at);
        if (word.empty()) {
            error = step.command + " needs " + std::to_string(command->required.size()) + " argument(s)";
            return step;
        }
        if (std::string why = ReadArg(kind, word, step); !why.empty()) {
            error = why;
            return step;
        }
    }
    // A word in the optional place must be of its kind: "until a/b soon" is reported as a bad
    // number of seconds, not as an extra word.
    if (command->optional) {
        if (const std::string word = NextWord(line, at); !word.empty()) {
            if (std::string why = ReadArg(*command->optional, word, step); !why.empty()) {
                error = why;
                return step;
            }
        }
    }
    if (const std::string extra = NextWord(line, at); !extra.empty()) error = "unexpected \"" + extra + "\"";
    return step;
}

// All or nothing: one bad line clears the steps already read, so a later Start plays none of the
// script. Comments and blank lines add no step, yet they count in the line number reported.
bool ScriptPlayer::SetLines(const std::vector<std::string>& lines) {
    steps_.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        auto step = Parse(lines[i], error);
        if (!error.empty()) {
            failed_ = true;
            engine::Log::Error("script line {} \"{}\" is malformed: {}", i + 1, lines[i], error);
            std::fprintf(stderr, "script line %zu \"%s\" is malformed: %s\n", i + 1, lines[i].c_str(), error.c_str());
            steps_.clear();
            return false;
        }
        if (step) steps_.push_back(std::move(*step));
    }
    return true;
}

bool ScriptPlayer::Load(const std::string& file) {
    std::error_code ec;
    // Tested first because on some platforms a stream can open a directory. The error_code
    // overload reports trouble as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        failed_ = true;
        std::fprintf(stderr, "script %s is not a readable file\n", file.c_str());
        engine::Log::Error("script {} is not a readable file", file);
        return false;
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // getline stops both at the end of the file and on a read error; bad() tells them apart, so a
    // half-read script is not played.
    if (in.bad()) {
        failed_ = true;
        std::fprintf(stderr, "script %s could not be read\n", file.c_str());
        return false;
    }
    return SetLines(lines);
}

// The steps must be loaded before this runs, and not replaced during play, since PlayRunning
// iterates over steps_ across suspensions.
void ScriptPlayer::Start() { StartRoutine(PlayRunning()); }

// Does not end the routine that calls it: the caller must return by itself, and PlayRunning then
// sees stop_ and plays no further step.
void ScriptPlayer::Fail(const Step& step, const std::string& why) {
    failed_ = true;
    stop_ = true;
    engine::Log::Error("script: \"{}\" failed: {}", step.line, why);
    std::fprintf(stderr, "script failed at \"%s\": %s\n", step.line.c_str(), why.c_str());
    if (auto* app = engine::Application::Current()) app->RequestQuit();
}

// Plays the steps strictly one after another; each routine is awaited to its end before the next
// begins.
engine::Routine ScriptPlayer::PlayRunning() {
    for (const Step& step : steps_) {
        const Command* command = nullptr;
        for (const Command& c : Commands())
            if (step.command == c.name) command = &c;
        if (!command) co_return;  // checked when loading
        // The row holds a pointer to a member function, so it is called on this player.
        co_await (this->*(command->run))(step);
        if (stop_) co_return;
    }
}

}  // namespace cardeloom
