// Taking and restoring the opening snapshot.
#include "assist/ReplaySystem.h"

#include <cstdlib>
#include <map>

#include "assist/AutoHintSystem.h"
#include "assist/AuxiliarySystem.h"
#include "assist/HintSystem.h"
#include "assist/ResurrectionSystem.h"
#include "engine/core/Log.h"
#include "table/CollectSoundSystem.h"
#include "table/CollectStack.h"
#include "table/DisableSystem.h"
#include "table/MovesSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/ScoreSystem.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TimingSystem.h"

namespace cardeloom {

namespace {

// The sign carries the side: card 13 is written as 13 face up and as -13 face down. The list keeps
// the pile's order, with the top card last.
nlohmann::ordered_json PileNumbers(const DefaultStack& pile) {
    auto out = nlohmann::ordered_json::array();
    for (auto* p : pile.current_pokers) out.push_back(p->poker_opening ? p->poker_number : -p->poker_number);
    return out;
}

// The snapshot's numbers for one pile, or nothing when the stored text is not such a list.
bool ReadPile(const nlohmann::ordered_json& list, std::vector<int>& out) {
    // On failure the output may already hold some numbers, so the caller must drop it. Zero is
    // refused because it has no sign to tell the side.
    if (!list.is_array()) return false;
    for (auto& v : list) {
        if (!v.is_number_integer()) return false;
        int n = v.get<int>();
        if (n == 0 || n < -52 || n > 52) return false;
        out.push_back(n);
    }
    return true;
}

}  // namespace

nlohmann::ordered_json ReplaySystem::Snapshot(const SolitaireBoard& board) {
    nlohmann::ordered_json s = nlohmann::ordered_json::object();
    s["collect_stacks"] = nlohmann::ordered_json::array();
    for (auto* c : board.collect_stacks) s["collect_stacks"].push_back(PileNumbers(*c));
    s["normal_stacks"] = nlohmann::ordered_json::array();
    for (auto* c : board.normal_stacks) s["normal_stacks"].push_back(PileNumbers(*c));
    s["next_open_stack"] = PileNumbers(*board.next_open_stack);
    s["next_hide_stack"] = PileNumbers(*board.next_hide_stack);
    return s;
}

void ReplaySystem::StartSystem(SolitaireBoard* board) {
    // The first snapshot wins. A deal that already carries one keeps it, so a game resumed halfway
    // does not take its current table for the opening; a new deal must get here before its first
    // move.
    if (!board || board->solitaire_start.string_start) return;
    board->solitaire_start.string_start = Snapshot(*board);
}

void ReplaySystem::LevelReplay(SolitaireBoard* board) {
    if (!board || !board->solitaire_start.string_start) return;
    const auto& snapshot = *board->solitaire_start.string_start;

    // Every pile's list, in the order they are handed out; checked whole before anything moves.
    std::vector<DefaultStack*> piles;
    std::vector<const nlohmann::ordered_json*> lists;
    auto add = [&](DefaultStack* pile, const nlohmann::ordered_json* list) {
        piles.push_back(pile);
        lists.push_back(list);
    };
    // Gives null for a missing key or a short list, so damaged data is refused later instead of
    // failing here. Nested keys hold one list per pile: index 2 of the columns is the third
    // column. The waste and stock are single lists and ignore the index.
    auto member = [&](const char* key, size_t index, bool nested) -> const nlohmann::ordered_json* {
        if (!snapshot.is_object() || !snapshot.contains(key)) return nullptr;
        const auto& v = snapshot[key];
        if (!nested) return &v;
        return v.is_array() && index < v.size() ? &v[index] : nullptr;
    };
    // The position in this order ties piles, lists and numbers together, so the same index must
    // mean the same pile in all three.
    for (size_t k = 0; k < board->collect_stacks.size(); ++k)
        add(board->collect_stacks[k], member("collect_stacks", k, true));
    for (size_t k = 0; k < board->normal_stacks.size(); ++k)
        add(board->normal_stacks[k], member("normal_stacks", k, true));
    add(board->next_open_stack, member("next_open_stack", 0, false));
    add(board->next_hide_stack, member("next_hide_stack", 0, false));

    // A wand card in flight is put home first, so every card object lies in some pile.
    board->hint_system->StopHint();
    board->auto_hint_system->StopAutoHint();
    board->auxiliary_system->StopAllRoutines();
    board->resurrection_system->StopResurrection();

    // Gathered after the stops above: a card still in flight would be in no pile, leaving 51
    // entries, and the replay would be refused.
    std::map<int, NormalPoker*> cards;
    for (auto* pile : piles)
        for (auto* p : pile->current_pokers) cards[p->poker_number] = p;
    std::vector<std::vector<int>> numbers(piles.size());
    std::map<int, int> seen;
    for (size_t i = 0; i < piles.size(); ++i) {
        if (!lists[i] || !ReadPile(*lists[i], numbers[i])) {
            engine::Log::Error("replay: the opening layout is not readable; the game is left as it is");
            return;
        }
        // The side does not matter for counting, so 7 and -7 are the same card.
        for (int n : numbers[i]) seen[std::abs(n)]++;
    }
    // Both sides must name the same 52 cards, each once. If 7 is listed twice in place of 8, only
    // 51 different numbers remain and the sizes differ; if 7 is an extra entry, its count of 2
    // fails below.
    bool whole = seen.size() == cards.size() && cards.size() == 52;
    for (auto& [n, count] : seen) whole = whole && count == 1 && cards.count(n);
    if (!whole) {
        engine::Log::Error(
            "replay: the opening layout does not hold the 52 cards on the table; the game is left as it is");
        return;
    }

    // The piles are still untouched at this point. Counters and undo history are reset only now
    // that the layout has been accepted.
    board->moves_system->Replay();
    board->step_buffer_system->Clear();
    board->timing_system->Replay();
    board->score_system->Replay();
    board->disable_system->Replay();
    board->collect_sound_system->NextPoker();

    // All piles are emptied before the first is filled, otherwise a card could lie in its new pile
    // and still be listed in its old one.
    for (auto* pile : piles) pile->current_pokers.clear();
    for (size_t i = 0; i < piles.size(); ++i) {
        std::vector<ReplayNormalPoker> replay;
        // The number -7 becomes card 7 with false for face down.
        for (int n : numbers[i]) replay.push_back({cards[std::abs(n)], n > 0});
        piles[i]->StartReplay(replay);
    }
    // Comes last, when the stock holds its final cards.
    board->next_hide_stack->UpdateBackground();
}

}  // namespace cardeloom
