// What each script command does against the running game: taps and drags through the pointer dispatcher,
// waits, checks of what is shown, and the lifecycle events. A tap spans two frames, a drag about forty.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/ScriptPlayer.h"
#include "assist/RobotPlayer.h"
#include "engine/app/Application.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "table/DefaultStack.h"
#include "table/NormalPoker.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

namespace {

// Taken when the program's static objects are built, as close to launch as the program can see.
const std::chrono::steady_clock::time_point kLaunch = std::chrono::steady_clock::now();

// The tail has to begin at a path segment, so "b/btn" matches "a/b/btn" but not "a/xb/btn".
bool EndsWithPath(const std::string& full, const std::string& tail) {
    if (full == tail) return true;
    // The tail must be strictly shorter here; that keeps the index of the character before it from
    // wrapping below zero.
    return full.size() > tail.size() && full.compare(full.size() - tail.size(), tail.size(), tail) == 0 &&
           full[full.size() - tail.size() - 1] == '/';
}

// Depth first, a parent before its children, so when several nodes share a tail the first in child
// order wins. An inactive or dying node cuts off its whole subtree.
engine::Node* Search(engine::Node* n, const std::string& tail) {
    if (!n->activeInHierarchy() || n->IsDestroying()) return nullptr;
    if (EndsWithPath(n->Path(), tail)) return n;
    for (engine::Node* c : n->children())
        if (engine::Node* found = Search(c, tail)) return found;
    return nullptr;
}

// Scans the world's NormalPoker components on every call, so no card pointer is kept between
// steps. Null when there is no world or no live card with that number.
engine::Node* CardNode(int number) {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    for (auto* poker : world->FindObjectsOfType<NormalPoker>())
        if (poker->poker_number == number && !poker->IsDestroying()) return poker->node();
    return nullptr;
}

// "top:PATH" is the top card of the pile at PATH, or the pile itself when it is empty.
engine::Node* PileTop(const std::string& path) {
    engine::Node* pile_node = ScriptPlayer::FindNode(path);
    auto* pile = pile_node ? pile_node->GetComponent<DefaultStack>() : nullptr;
    if (pile && pile->Top()) return pile->Top()->node();
    // Also the way out for a node without a DefaultStack, which is then the target itself, and for
    // a path that found nothing, which gives null. Callers must check for null.
    return pile_node;
}

// Accepts three forms: "top:PATH" for a pile's top card, "@12" for card 12, and anything else as a
// path. Null means nothing was found.
engine::Node* Target(const std::string& path) {
    if (path.rfind("top:", 0) == 0) return PileTop(path.substr(4));
    if (path.size() > 1 && path[0] == '@') {
        int n = 0;
        auto [end, ec] = std::from_chars(path.data() + 1, path.data() + path.size(), n);
        // The number must fill the rest of the word: "@12x" gives null, not card 12. The range is
        // not checked here; a number that no card carries comes back null from CardNode.
        return ec == std::errc() && end == path.data() + path.size() ? CardNode(n) : nullptr;
    }
    return ScriptPlayer::FindNode(path);
}

engine::Vec2 Centre(engine::Node* n) {
    // The canvases are fitted to the screen before the position is read, so the point belongs to
    // the current layout. The node must not be null.
    engine::Canvas::ApplyScreenToAll(*n->world(), engine::Screen::main());
    return engine::ScreenCenterOf(n);
}

// Where a player grabs a card: near its top edge, the part a fanned column leaves in view.
engine::Vec2 GrabPoint(engine::Node* card) {
    engine::Canvas::ApplyScreenToAll(*card->world(), engine::Screen::main());
    engine::Rect r = card->LocalRect();
    // Nine tenths of the way up from the bottom edge: a rect with y -100 and height 200 gives a
    // local y of 80, 20 below the top.
    engine::Vec3 local{r.x + r.width / 2, r.y + r.height * 0.9f, 0};
    return card->WorldMatrix().TransformPoint(local).xy();
}

// Null until an active board sits at this path; UntilPlayableRunning keeps polling on that,
// RobotRunning fails.
SolitaireBoard* Board() {
    engine::Node* n = ScriptPlayer::FindNode("main_canvas/root/solitaire_board");
    return n ? n->GetComponent<SolitaireBoard>() : nullptr;
}

// Looks up the event system on every move, since frames pass between moves. Pointer 0 must match
// the id used for the press and release.
void MovePointer(engine::Vec2 to) {
    if (auto* es = engine::EventSystem::current()) es->PointerMove(0, to);
}

}  // namespace

// Tries the exact path first, then the tail search. An exact match that is inactive is passed
// over, and an active node elsewhere whose path ends the same way can still be returned.
engine::Node* ScriptPlayer::FindNode(const std::string& path) {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    if (engine::Node* n = world->Find(path); n && n->activeInHierarchy()) return n;
    for (engine::Node* root : world->roots())
        if (engine::Node* found = Search(root, path)) return found;
    return nullptr;
}

// These routines take the Step by value, so each coroutine frame holds its own copy while it is
// suspended.
engine::Routine ScriptPlayer::WaitRunning(Step step) { co_await engine::Wait(step.seconds); }

engine::Routine ScriptPlayer::UntilRunning(Step step) {
    const double end = engine::Time::time() + step.seconds;
    while (!FindNode(step.words[0]) && engine::Time::time() < end) co_await engine::NextFrame();
    // The loop ends on success or on timeout, so the node is looked up once more to tell which. A
    // limit of 0 still passes if the node is already there.
    if (!FindNode(step.words[0])) Fail(step, "not shown in time");
}

// Serves both tap and tap-card; the command word decides whether the target comes from words or
// from the card number.
engine::Routine ScriptPlayer::TapRunning(Step step) {
    engine::Node* n = step.command == "tap" ? Target(step.words[0]) : CardNode(step.card);
    engine::EventSystem* input = engine::EventSystem::current();
    if (!n || !input) {
        Fail(step, "no such node");
        co_return;
    }
    // Computed once, so the release lands where the press did even if the node moves or is
    // destroyed in between.
    const engine::Vec2 p = Centre(n);
    input->PointerDown(0, p);
    co_await engine::NextFrame();
    if (auto* es = engine::EventSystem::current()) es->PointerUp(0, p);
    co_await engine::NextFrame();
}

engine::Routine ScriptPlayer::DragCardRunning(Step step) {
    engine::Node* card = CardNode(step.card);
    // The target is words[1] because words[0] holds the card number as written.
    engine::Node* target = Target(step.words[1]);
    engine::EventSystem* input = engine::EventSystem::current();
    if (!card || !target || !input) {
        Fail(step, "no such card or target");
        co_return;
    }
    // Both points are fixed before the press and neither node is read afterwards, so the drag aims
    // at where the target lay at the start.
    const engine::Vec2 from = GrabPoint(card), to = Centre(target);
    input->PointerDown(0, from);
    co_await engine::NextFrame();
    // Short first steps start the drag the way a finger does; scripted games replay with the timing they
    // were recorded with.
    const engine::Vec2 dir = to - from;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    for (int k = 1; k <= 5 && len > 1; ++k) {
        // Steps of 12 units, each held for two frames. Over 300 units the parts run from 0.04 to
        // 0.2; over 40 units the fourth step, 48, is clamped to 1. The len > 1 test also keeps
        // this from dividing by zero.
        const float part = std::min(len, 12.0f * float(k)) / len;
        for (int i = 0; i < 2; ++i) {
            MovePointer(engine::Lerp(from, to, part));
            co_await engine::NextFrame();
        }
    }
    // Measured from the start point again, not from where the short steps ended: over 800 units
    // those reach 60 and this loop begins at 100.
    for (int i = 1; i <= 8; ++i) {
        MovePointer(engine::Lerp(from, to, float(i) / 8));
        co_await engine::NextFrame();
    }
    // Hold still a moment over the target, as a hand does, so the dragged cards settle under it.
    for (int i = 0; i < 12; ++i) {
        MovePointer(to);
        co_await engine::NextFrame();
    }
    if (auto* es = engine::EventSystem::current()) es->PointerUp(0, to);
    co_await engine::NextFrame();
}

// Ends as soon as the robot is added, without waiting for the game to finish; the script needs a
// later wait or until to give it time.
engine::Routine ScriptPlayer::RobotRunning(Step step) {
    if (SolitaireBoard* board = Board()) RobotPlayer::AddTo(board);
    else Fail(step, "no board");
    co_return;
}

engine::Routine ScriptPlayer::UntilPlayableRunning(Step step) {
    const double end = engine::Time::time() + step.seconds;
    // Finds the board afresh on each poll, as it may not exist yet when the wait begins.
    auto playable = [] {
        SolitaireBoard* board = Board();
        return board && board->Available();
    };
    while (!playable() && engine::Time::time() < end) co_await engine::NextFrame();
    if (!playable()) {
        Fail(step, "the board never became playable");
        co_return;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kLaunch);
    std::printf("playable after %lld ms of wall time, %.2f s of game time\n", static_cast<long long>(ms.count()),
                engine::Time::time());
    // Flushed at once, because stdout is usually block buffered when it goes to a pipe or file.
    std::fflush(stdout);
}

engine::Routine ScriptPlayer::BackRunning(Step) {
    if (auto* input = engine::EventSystem::current()) input->Back();
    co_await engine::NextFrame();
}

engine::Routine ScriptPlayer::KeyRunning(Step step) {
    if (auto* input = engine::EventSystem::current()) input->KeyDown({step.key});
    co_await engine::NextFrame();
}

// One routine for both events: "background" reports a pause of true, "foreground" of false.
engine::Routine ScriptPlayer::PauseRunning(Step step) {
    if (auto* app = engine::Application::Current()) app->ReportPause(step.command == "background");
    co_await engine::NextFrame();
}

engine::Routine ScriptPlayer::QuitRunning(Step) {
    if (auto* app = engine::Application::Current()) app->RequestQuit();
    // Sets stop_ without failed_, so PlayRunning ends after this step and the run does not count
    // as failed.
    stop_ = true;
    co_return;
}

// A card number that finds no card is reported as "not in that pile"; only a missing node or
// DefaultStack gives "no such pile".
engine::Routine ScriptPlayer::ExpectCardRunning(Step step) {
    engine::Node* card = CardNode(step.card);
    engine::Node* pile_node = FindNode(step.words[1]);
    auto* pile = pile_node ? pile_node->GetComponent<DefaultStack>() : nullptr;
    bool there = false;
    if (pile)
        for (auto* p : pile->current_pokers) there = there || (card && p->node() == card);
    if (!there) Fail(step, pile ? "the card is not in that pile" : "no such pile");
    co_return;
}

// Looks once and does not wait; a node that may still be appearing needs until.
engine::Routine ScriptPlayer::ExpectRunning(Step step) {
    if (!FindNode(step.words[0])) Fail(step, "not shown");
    co_return;
}

engine::Routine ScriptPlayer::ExpectLabelRunning(Step step) {
    engine::Node* n = FindNode(step.words[0]);
    auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
    // The whole text must be equal, and an empty expected text matches an empty label. The message
    // quotes what the label really reads.
    if (!label || label->text != step.words[1]) Fail(step, label ? "label reads \"" + label->text + "\"" : "no label");
    co_return;
}

engine::Routine ScriptPlayer::WhereCardRunning(Step step) {
    // Prints the card's screen rect (centre and size, y up), so a test can look at its pixels.
    engine::Node* n = CardNode(step.card);
    if (!n) {
        Fail(step, "no such card");
        co_return;
    }
    engine::Canvas::ApplyScreenToAll(*n->world(), engine::Screen::main());
    const engine::Rect r = n->LocalRect();
    const auto m = n->WorldMatrix();
    const engine::Vec2 lo = m.TransformPoint(engine::Vec3(r.min())).xy(),
                       hi = m.TransformPoint(engine::Vec3(r.max())).xy();
    // Built from two opposite corners: (100, 50) and (180, 170) print centre 140 110 and size 80
    // 120. The absolute values keep the size positive when the card is mirrored.
    std::printf("where-card %d %.1f %.1f %.1f %.1f\n", step.card, (lo.x + hi.x) / 2, (lo.y + hi.y) / 2,
                std::abs(hi.x - lo.x), std::abs(hi.y - lo.y));
    std::fflush(stdout);
}

engine::Routine ScriptPlayer::ScreenshotRunning(Step step) {
    // Having no writer set through SetScreenshot fails the step just as a failed write does.
    if (!screenshot_ || !screenshot_(step.words[0])) Fail(step, "no screenshot written");
    co_return;
}

}  // namespace cardeloom
