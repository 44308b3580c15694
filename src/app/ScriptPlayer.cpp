// Each command runs to its end before the next; a tap spans two frames, a drag ten.
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "assist/RobotPlayer.h"
#include "table/DefaultStack.h"
#include "table/NormalPoker.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

namespace {

// Taken when the program's static objects are built, as close to launch as the program can see.
const std::chrono::steady_clock::time_point kLaunch = std::chrono::steady_clock::now();
std::chrono::steady_clock::time_point LaunchTime() { return kLaunch; }

bool EndsWithPath(const std::string& full, const std::string& tail) {
    if (full == tail) return true;
    return full.size() > tail.size() && full.compare(full.size() - tail.size(), tail.size(), tail) == 0 &&
           full[full.size() - tail.size() - 1] == '/';
}

engine::Node* Search(engine::Node* n, const std::string& tail) {
    if (!n->activeInHierarchy() || n->IsDestroying()) return nullptr;
    if (EndsWithPath(n->Path(), tail)) return n;
    for (engine::Node* c : n->children())
        if (engine::Node* found = Search(c, tail)) return found;
    return nullptr;
}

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
    return pile_node;
}

engine::Node* Target(const std::string& path) {
    if (path.rfind("top:", 0) == 0) return PileTop(path.substr(4));
    if (!path.empty() && path[0] == '@') return CardNode(std::atoi(path.c_str() + 1));
    return ScriptPlayer::FindNode(path);
}

engine::Vec2 Centre(engine::Node* n) {
    engine::Canvas::ApplyScreenToAll(*n->world(), engine::Screen::main());
    return engine::ScreenCenterOf(n);
}

// Where a player grabs a card: near its top edge, the part a fanned column leaves in view.
engine::Vec2 GrabPoint(engine::Node* card) {
    engine::Canvas::ApplyScreenToAll(*card->world(), engine::Screen::main());
    engine::Rect r = card->LocalRect();
    engine::Vec3 local{r.x + r.width / 2, r.y + r.height * 0.9f, 0};
    return card->WorldMatrix().TransformPoint(local).xy();
}

}  // namespace

engine::Node* ScriptPlayer::FindNode(const std::string& path) {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    if (engine::Node* n = world->Find(path); n && n->activeInHierarchy()) return n;
    for (engine::Node* root : world->roots())
        if (engine::Node* found = Search(root, path)) return found;
    return nullptr;
}

bool ScriptPlayer::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("script {} could not be read", file);
        return false;
    }
    lines_.clear();
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
    return true;
}

void ScriptPlayer::Start() { StartRoutine(PlayRunning()); }

void ScriptPlayer::Fail(const std::string& line, const std::string& why) {
    failed_ = true;
    engine::Log::Error("script: \"{}\" failed: {}", line, why);
    std::fprintf(stderr, "script failed at \"%s\": %s\n", line.c_str(), why.c_str());
    if (auto* app = engine::Application::Current()) app->RequestQuit();
}

engine::Routine ScriptPlayer::PlayRunning() {
    for (const std::string& line : lines_) {
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        if (cmd.empty() || cmd[0] == '#') continue;
        std::string arg, rest;
        words >> arg;
        std::getline(words >> std::ws, rest);
        engine::EventSystem* input = engine::EventSystem::current();
        auto* app = engine::Application::Current();
        if (cmd == "wait") {
            co_await engine::Wait(std::stod(arg));
        } else if (cmd == "until") {
            double limit = rest.empty() ? 30 : std::stod(rest);
            double end = engine::Time::time() + limit;
            while (!FindNode(arg) && engine::Time::time() < end) co_await engine::NextFrame();
            if (!FindNode(arg)) {
                Fail(line, "not shown in time");
                co_return;
            }
        } else if (cmd == "tap" || cmd == "tap-card") {
            engine::Node* n = cmd == "tap" ? Target(arg) : CardNode(std::stoi(arg));
            if (!n || !input) {
                Fail(line, "no such node");
                co_return;
            }
            engine::Vec2 p = Centre(n);
            input->PointerDown(0, p);
            co_await engine::NextFrame();
            if (auto* es = engine::EventSystem::current()) es->PointerUp(0, p);
            co_await engine::NextFrame();
        } else if (cmd == "drag-card") {
            engine::Node* card = CardNode(std::stoi(arg));
            engine::Node* target = Target(rest);
            if (!card || !target || !input) {
                Fail(line, "no such card or target");
                co_return;
            }
            engine::Vec2 from = GrabPoint(card), to = Centre(target);
            input->PointerDown(0, from);
            co_await engine::NextFrame();
            // Short first steps start the drag the way a finger does; scripted games replay with the timing they
            // were recorded with.
            engine::Vec2 dir = to - from;
            float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
            for (int k = 1; k <= 5 && len > 1; ++k) {
                float step = std::min(len, 12.0f * float(k)) / len;
                for (int i = 0; i < 2; ++i) {
                    if (auto* es = engine::EventSystem::current()) es->PointerMove(0, engine::Lerp(from, to, step));
                    co_await engine::NextFrame();
                }
            }
            for (int i = 1; i <= 8; ++i) {
                if (auto* es = engine::EventSystem::current()) es->PointerMove(0, engine::Lerp(from, to, float(i) / 8));
                co_await engine::NextFrame();
            }
            // Hold still a moment over the target, as a hand does, so the dragged cards settle under it.
            for (int i = 0; i < 12; ++i) {
                if (auto* es = engine::EventSystem::current()) es->PointerMove(0, to);
                co_await engine::NextFrame();
            }
            if (auto* es = engine::EventSystem::current()) es->PointerUp(0, to);
            co_await engine::NextFrame();
        } else if (cmd == "robot") {
            engine::Node* n = FindNode("main_canvas/root/solitaire_board");
            auto* board = n ? n->GetComponent<SolitaireBoard>() : nullptr;
            if (!board) {
                Fail(line, "no board");
                co_return;
            }
            RobotPlayer::AddTo(board);
        } else if (cmd == "until-playable") {
            double limit = arg.empty() ? 30 : std::stod(arg);
            double end = engine::Time::time() + limit;
            auto playable = [] {
                engine::Node* n = FindNode("main_canvas/root/solitaire_board");
                auto* board = n ? n->GetComponent<SolitaireBoard>() : nullptr;
                return board && board->Available();
            };
            while (!playable() && engine::Time::time() < end) co_await engine::NextFrame();
            if (!playable()) {
                Fail(line, "the board never became playable");
                co_return;
            }
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - LaunchTime());
            std::printf("playable after %lld ms of wall time, %.2f s of game time\n", static_cast<long long>(ms.count()),
                        engine::Time::time());
            std::fflush(stdout);
        } else if (cmd == "back") {
            if (input) input->Back();
            co_await engine::NextFrame();
        } else if (cmd == "key") {
            static const std::pair<const char*, engine::Key> kKeys[] = {
                {"Left", engine::Key::Left}, {"Right", engine::Key::Right}, {"Up", engine::Key::Up},
                {"Down", engine::Key::Down}, {"Tab", engine::Key::Tab},     {"Enter", engine::Key::Enter},
                {"Space", engine::Key::Space}, {"U", engine::Key::U},       {"H", engine::Key::H},
                {"N", engine::Key::N},       {"F1", engine::Key::F1},       {"F2", engine::Key::F2}};
            auto found = std::find_if(std::begin(kKeys), std::end(kKeys), [&](auto& k) { return arg == k.first; });
            if (found == std::end(kKeys)) {
                Fail(line, "unknown key");
                co_return;
            }
            if (input) input->KeyDown({found->second});
            co_await engine::NextFrame();
        } else if (cmd == "background" || cmd == "foreground") {
            if (app) app->ReportPause(cmd == "background");
            co_await engine::NextFrame();
        } else if (cmd == "quit") {
            if (app) app->RequestQuit();
            co_return;
        } else if (cmd == "expect-card") {
            engine::Node* card = CardNode(std::stoi(arg));
            engine::Node* pile_node = FindNode(rest);
            auto* pile = pile_node ? pile_node->GetComponent<DefaultStack>() : nullptr;
            bool there = false;
            if (pile)
                for (auto* p : pile->current_pokers) there = there || (card && p->node() == card);
            if (!there) {
                Fail(line, pile ? "the card is not in that pile" : "no such pile");
                co_return;
            }
        } else if (cmd == "expect") {
            if (!FindNode(arg)) {
                Fail(line, "not shown");
                co_return;
            }
        } else if (cmd == "expect-label") {
            engine::Node* n = FindNode(arg);
            auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
            if (!label || label->text != rest) {
                Fail(line, label ? "label reads \"" + label->text + "\"" : "no label");
                co_return;
            }
        } else if (cmd == "screenshot") {
            if (!screenshot_ || !screenshot_(arg)) Fail(line, "no screenshot written");
        } else {
            Fail(line, "unknown command");
            co_return;
        }
    }
}

}  // namespace cardeloom
