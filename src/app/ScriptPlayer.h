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
//   expect-label PATH TEXT       fail unless the node's label reads TEXT (the rest of the line)
//   screenshot FILE              write the current frame
//   where-card N                 print "where-card N X Y W H": the card's screen centre and size, y up
//   robot                        let the robot player play the current game
//   until-playable [SECONDS]     wait until the board takes input, then print the time since launch
//
// A PATH is a full node path, or the tail of one ("layout_buttons/btn_undo" finds the active node whose path
// ends so). Lines starting with # are comments. The whole script is checked before it runs: an unknown
// command, a missing or extra argument, a card outside 1..52 or a time that is not a finite number of
// seconds fails the run before anything is played.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/input/Keys.h"

namespace cardeloom {

class ScriptPlayer : public engine::Component {
public:
    using ScreenshotFn = std::function<bool(const std::string& file)>;

    // One checked line: the command and its arguments, numbers already read.
    struct Step {
        std::string line;
        std::string command;
        std::vector<std::string> words;        // the arguments as written
        double seconds = 0;                    // a SECONDS argument, or the command's default
        int card = 0;                          // an N argument
        engine::Key key = engine::Key::Other;  // a NAME argument of key
    };

    // Reads and checks the script; false (with a message naming the line) when the file cannot be read or a
    // line is malformed.
    bool Load(const std::string& file);
    bool SetLines(const std::vector<std::string>& lines);
    void SetScreenshot(ScreenshotFn fn) { screenshot_ = std::move(fn); }
    // The step a line holds, nullopt for a comment or blank line; error says why a line is malformed.
    static std::optional<Step> Parse(const std::string& line, std::string& error);

    // True once a command failed; the run then quits.
    static bool Failed() { return failed_; }
    static engine::Node* FindNode(const std::string& path);

    void Start() override;
    std::string TypeName() const override { return "ScriptPlayer"; }

private:
    struct Command;
    static const std::vector<Command>& Commands();

    engine::Routine PlayRunning();
    void Fail(const Step& step, const std::string& why);

    // One routine per command; each ends the script by calling Fail or setting stop_.
    engine::Routine WaitRunning(Step step);
    engine::Routine UntilRunning(Step step);
    engine::Routine TapRunning(Step step);
    engine::Routine DragCardRunning(Step step);
    engine::Routine RobotRunning(Step step);
    engine::Routine UntilPlayableRunning(Step step);
    engine::Routine BackRunning(Step step);
    engine::Routine KeyRunning(Step step);
    engine::Routine PauseRunning(Step step);
    engine::Routine QuitRunning(Step step);
    engine::Routine ExpectCardRunning(Step step);
    engine::Routine ExpectRunning(Step step);
    engine::Routine ExpectLabelRunning(Step step);
    engine::Routine ScreenshotRunning(Step step);
    engine::Routine WhereCardRunning(Step step);

    std::vector<Step> steps_;
    ScreenshotFn screenshot_;
    bool stop_ = false;
    static inline bool failed_ = false;
};

}  // namespace cardeloom
