// Scripted input for whole-game runs: reads one command a line and plays it against the running game through
// the pointer dispatcher, as a player's taps and drags would arrive.
//
//   wait SECONDS                 let the game run
//   until PATH [SECONDS]         wait until the node is active (default limit 30 s, then fail)
//   tap PATH                     press and release on the node's centre (PATH "top:PILE": its top card)
//   tap-card N                   tap the card numbered N (1..52)
//   drag-card N PATH             drag card N onto the node ("@M": card M; "top:PILE": the pile's top card)
//   expect-card N PATH           fail unless card N lies in the pile at PATH
//   back | background | foreground | quit
//   key NAME                     press a key: Left Right Up Down Tab Enter Space U H N F1 F2
//   expect PATH                  fail unless the node is active now
//   expect-label PATH TEXT       fail unless the node's label reads TEXT
//   screenshot FILE              write the current frame
//   robot                        let the robot player play the current game
//   until-playable [SECONDS]     wait until the board takes input, then print the time since launch
//
// A PATH is a full node path, or the tail of one ("layout_buttons/btn_undo" finds the active node whose path
// ends so). Lines starting with # are comments.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace cardeloom {

class ScriptPlayer : public engine::Component {
public:
    using ScreenshotFn = std::function<bool(const std::string& file)>;

    // Reads the script; false (with a log line) when the file cannot be read.
    bool Load(const std::string& file);
    void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
    void SetScreenshot(ScreenshotFn fn) { screenshot_ = std::move(fn); }

    // True once a command failed; the run then quits.
    static bool Failed() { return failed_; }
    static engine::Node* FindNode(const std::string& path);

    void Start() override;
    std::string TypeName() const override { return "ScriptPlayer"; }

private:
    engine::Routine PlayRunning();
    void Fail(const std::string& line, const std::string& why);

    std::vector<std::string> lines_;
    ScreenshotFn screenshot_;
    static inline bool failed_ = false;
};

}  // namespace cardeloom
