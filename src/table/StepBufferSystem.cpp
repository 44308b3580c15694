// Undo entries, the history and its stored form.
#include "table/StepBufferSystem.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/ScoreSystem.h"
#include "table/SolitaireBoard.h"
#include "table/TableSystems.h"

namespace cardeloom {

using nlohmann::ordered_json;

// Takes back play from a list of small entries, newest at the back. Each entry can test whether
// the board still matches it (Fits) and reverse itself (Undo); StepBufferSystem::Undo pops entries
// until one returns true, and those defined here return false so that the walk goes on. For
// storage, card and pile pointers become positions in CardPositions and PilePositions. Those
// positions hold only for the layout they were taken from, so the piles must be laid out as they
// were at saving before a history is rebuilt.
bool ShuffleBuffer::Undo(SolitaireBoard* board) {
    auto* stock = board->next_hide_stack;
    // Turning the waste over reversed its order, so it is reversed again: a stock of A, B, C from
    // the bottom goes back as C, B, A, with A on top of the waste.
    std::vector<NormalPoker*> back(stock->current_pokers.rbegin(), stock->current_pokers.rend());
    board->next_open_stack->AppendPokers(back);
    stock->current_pokers.clear();
    return false;
}

// The move ran from start_default_poker to next_default_poker, so the cards are added to the first
// and removed from the second. Fits has confirmed beforehand that they lie on top of the second.
bool StacksBuffer::Undo(SolitaireBoard*) {
    start_default_poker->StepAppendPokers(normal_pokers);
    next_default_poker->StepRemovePokers(normal_pokers);
    return false;
}

bool StackBuffer::Undo(SolitaireBoard*) {
    start_default_poker->StepAppendPoker(normal_poker);
    next_default_poker->StepRemovePoker(normal_poker);
    return false;
}

bool OpenPokerBuffer::Undo(SolitaireBoard*) {
    normal_poker->OpenPokerBackground();
    return false;
}

namespace {
// The cards lie on top of the pile, in this order.
bool OnTop(const DefaultStack* pile, const std::vector<NormalPoker*>& cards) {
    // The size test also keeps the iterator arithmetic below inside the list.
    if (!pile || cards.empty() || pile->current_pokers.size() < cards.size()) return false;
    // On a pile of 4, 9, 8 the run 9, 8 matches, while 8, 9 or 4, 9 does not.
    return std::equal(cards.begin(), cards.end(), pile->current_pokers.end() - std::ptrdiff_t(cards.size()));
}
bool Holds(const DefaultStack* pile, const NormalPoker* card) {
    return pile &&
           std::find(pile->current_pokers.begin(), pile->current_pokers.end(), card) != pile->current_pokers.end();
}
}  // namespace

// A turned-over waste is empty, and draws made after it are undone first, so cards in the waste
// mean the history and the board have parted.
bool ShuffleBuffer::Fits(const SolitaireBoard* board) const {
    return board->next_open_stack && board->next_hide_stack && board->next_open_stack->current_pokers.empty();
}

// Source and destination must differ, or Undo would add and remove the same cards on one pile.
bool StacksBuffer::Fits(const SolitaireBoard*) const {
    return start_default_poker && start_default_poker != next_default_poker && OnTop(next_default_poker, normal_pokers);
}

bool StackBuffer::Fits(const SolitaireBoard*) const {
    return start_default_poker && start_default_poker != next_default_poker && normal_poker &&
           OnTop(next_default_poker, {normal_poker});
}

// The card must be face up and in a column. If it was moved elsewhere later, undoing that newer
// entry should already have brought it back.
bool OpenPokerBuffer::Fits(const SolitaireBoard* board) const {
    if (!normal_poker || !normal_poker->poker_opening) return false;
    for (auto* column : board->normal_stacks)
        if (Holds(column, normal_poker)) return true;
    return false;
}

// Holds the amount that was added, so undoing subtracts it; ReverseScoreBuffer is the mirror
// image.
bool AppendScoreBuffer::Undo(SolitaireBoard* board) {
    board->score_system->ReverseScore(play_score);
    return false;
}

bool ReverseScoreBuffer::Undo(SolitaireBoard* board) {
    board->score_system->AppendScore(play_score);
    return false;
}

// The order is part of the stored form: columns, waste, stock, foundations. Changing it would make
// saved numbers point at other cards. In a fresh deal the first column's card is 0, the second
// column holds 1 and 2, and the stock starts at 28.
std::vector<NormalPoker*> StepBufferSystem::CardPositions(const SolitaireBoard* board) {
    std::vector<NormalPoker*> out;
    auto add = [&](const DefaultStack* pile) {
        out.insert(out.end(), pile->current_pokers.begin(), pile->current_pokers.end());
    };
    for (auto* c : board->normal_stacks) add(c);
    add(board->next_open_stack);
    add(board->next_hide_stack);
    for (auto* f : board->collect_stacks) add(f);
    return out;
}

// Also part of the stored form, and in a different order from CardPositions: waste 0, stock 1,
// then the foundations from 2 and the columns. With four foundations the columns start at 6, and
// seven of them make 13 piles.
std::vector<DefaultStack*> StepBufferSystem::PilePositions(const SolitaireBoard* board) {
    std::vector<DefaultStack*> out{board->next_open_stack, board->next_hide_stack};
    for (auto* f : board->collect_stacks) out.push_back(f);
    for (auto* c : board->normal_stacks) out.push_back(c);
    return out;
}

namespace {

// Turns a stored position back into a pointer. With 52 cards, 0 to 51 pass; -1, 52 or a value that
// is not a whole number raises StepBufferError.
template <class T>
T* At(const std::vector<T*>& list, const ordered_json& v, const char* what) {
    if (!v.is_number_integer()) throw StepBufferError(std::string("stored history: ") + what + " is not a number");
    long long i = v.get<long long>();
    if (i < 0 || i >= (long long)list.size())
        throw StepBufferError(std::string("stored history: ") + what + " " + std::to_string(i) + " is out of range");
    return list[size_t(i)];
}

// Reads card positions such as "12,13,14". Empty parts and spaces are refused, so "", "12,,14" and
// "12, 13" all raise an error.
std::vector<NormalPoker*> Run(const std::vector<NormalPoker*>& cards, const ordered_json& v) {
    if (!v.is_string()) throw StepBufferError("stored history: a run is not a text");
    std::string text = v.get<std::string>();
    std::vector<NormalPoker*> out;
    size_t start = 0;
    // The comparison includes the text's size so that a trailing comma, as in "12,", leaves an
    // empty last part to be refused.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        int index = 0;
        auto [end, ec] = std::from_chars(text.data() + start, text.data() + comma, index);
        if (ec != std::errc() || end != text.data() + comma || comma == start)
            throw StepBufferError("stored history: \"" + text + "\" is not a list of card positions");
        out.push_back(At(cards, ordered_json(index), "card"));
        // After the last number this is one past the text's size, which ends the loop.
        start = comma + 1;
    }
    return out;
}

int Score(const ordered_json& v) {
    if (!v.is_number_integer()) throw StepBufferError("stored history: a score is not a number");
    return v.get<int>();
}

// A missing key yields null, which At, Run and Score then reject with their own messages. The null
// is static because a reference to it is returned.
const ordered_json& Key(const ordered_json& o, const char* key) {
    static const ordered_json kNull;
    auto it = o.find(key);
    return it == o.end() ? kNull : *it;
}

}  // namespace

// A trial run of Rebuild with null pointers: 52 cards and 13 piles give the same position ranges
// as a full board, and the entries are built but never undone. A malformed history raises
// StepBufferError without a board being needed.
void StepBufferSystem::Validate(const ordered_json* string_buffer) {
    std::vector<std::unique_ptr<IStepBuffer>> scratch;
    Rebuild(std::vector<NormalPoker*>(52, nullptr), std::vector<DefaultStack*>(13, nullptr), string_buffer, scratch);
}

// The board's piles must already hold their cards, because stored positions are looked up in them
// here.
StepBufferSystem::StepBufferSystem(SolitaireBoard* board, const ordered_json* string_buffer) {
    if (!string_buffer) return;
    Rebuild(CardPositions(board), PilePositions(board), string_buffer, step_buffers);
}

void StepBufferSystem::Rebuild(const std::vector<NormalPoker*>& cards, const std::vector<DefaultStack*>& piles,
                               const ordered_json* string_buffer,
                               std::vector<std::unique_ptr<IStepBuffer>>& step_buffers) {
    if (!string_buffer || !string_buffer->is_array()) return;
    // The stored array starts with the newest entry, so it is read from its end: the oldest is
    // pushed first and the newest lands at the back, where Undo takes it.
    for (auto it = string_buffer->rbegin(); it != string_buffer->rend(); ++it) {
        const ordered_json& e = *it;
        // Unknown texts and unknown buffer types are passed over, while a known type with a bad
        // value raises an error.
        if (e.is_string()) {
            if (e == "user_step") step_buffers.push_back(std::make_unique<UserStepBuffer>());
            else if (e == "shuffle") step_buffers.push_back(std::make_unique<ShuffleBuffer>());
            continue;
        }
        if (!e.is_object()) continue;
        const ordered_json& type = Key(e, "buffer_type");
        if (type == "stacks_buffer")
            step_buffers.push_back(std::make_unique<StacksBuffer>(Run(cards, Key(e, "normal_pokers")),
                                                                  At(piles, Key(e, "start_default_poker"), "pile"),
                                                                  At(piles, Key(e, "next_default_poker"), "pile")));
        else if (type == "stack_buffer")
            step_buffers.push_back(std::make_unique<StackBuffer>(At(cards, Key(e, "normal_poker"), "card"),
                                                                 At(piles, Key(e, "start_default_poker"), "pile"),
                                                                 At(piles, Key(e, "next_default_poker"), "pile")));
        else if (type == "open_poker_buffer")
            step_buffers.push_back(std::make_unique<OpenPokerBuffer>(At(cards, Key(e, "normal_poker"), "card")));
        else if (type == "append_score_buffer")
            step_buffers.push_back(std::make_unique<AppendScoreBuffer>(Score(Key(e, "play_score"))));
        else if (type == "reverse_score_buffer")
            step_buffers.push_back(std::make_unique<ReverseScoreBuffer>(Score(Key(e, "play_score"))));
    }
}

// While buffer_disable is set the entry is discarded and no change is announced.
void StepBufferSystem::AppendBuffer(std::unique_ptr<IStepBuffer> step_buffer) {
    if (buffer_disable) return;
    step_buffers.push_back(std::move(step_buffer));
    on_changed.Invoke();
}

// Takes back one player action, which may span several entries such as a move, a turned card and a
// score. The event is raised even when the history was empty.
void StepBufferSystem::Undo(SolitaireBoard* board) {
    while (!step_buffers.empty()) {
        // Moved out before the pop, so the entry stays alive while it is tested and undone.
        auto entry = std::move(step_buffers.back());
        step_buffers.pop_back();
        // Older entries assume that newer ones were reversed, so one mismatch makes the rest
        // unusable. Entries already undone in this call stay undone.
        if (!entry->Fits(board)) {
            engine::Log::Error("undo: a history step does not match the board; the {} older steps are dropped",
                               step_buffers.size());
            step_buffers.clear();
            break;
        }
        if (entry->Undo(board)) break;
    }
    on_changed.Invoke();
}

void StepBufferSystem::Clear() {
    step_buffers.clear();
    on_changed.Invoke();
}

// Empties the history before setting the flag; from then on AppendBuffer adds nothing.
void StepBufferSystem::DisableBuffer() {
    Clear();
    buffer_disable = true;
}

// Call it while the piles match the layout being saved, since the positions are taken from the
// board as it stands.
ordered_json StepBufferSystem::ToBufferString(const SolitaireBoard* board) const {
    auto cards = CardPositions(board);
    auto piles = PilePositions(board);
    // A card that is not found gives the list's size, for instance 52, which At refuses when the
    // history is read.
    auto card = [&](const NormalPoker* p) { return int(std::find(cards.begin(), cards.end(), p) - cards.begin()); };
    auto pile = [&](const DefaultStack* s) { return int(std::find(piles.begin(), piles.end(), s) - piles.begin()); };
    ordered_json out = ordered_json::array();
    // Writes newest first, the order Rebuild expects. A new entry type needs a branch here and in
    // Rebuild, or it is silently left out.
    for (auto it = step_buffers.rbegin(); it != step_buffers.rend(); ++it) {
        IStepBuffer* e = it->get();
        if (dynamic_cast<UserStepBuffer*>(e)) {
            out.push_back("user_step");
        } else if (dynamic_cast<ShuffleBuffer*>(e)) {
            out.push_back("shuffle");
        } else if (auto* s = dynamic_cast<StacksBuffer*>(e)) {
            std::string run;
            // The comma goes before every position but the first, which gives the form Run
            // accepts.
            for (auto* p : s->normal_pokers) run += (run.empty() ? "" : ",") + std::to_string(card(p));
            out.push_back(ordered_json{{"buffer_type", "stacks_buffer"},
                                       {"normal_pokers", run},
                                       {"start_default_poker", pile(s->start_default_poker)},
                                       {"next_default_poker", pile(s->next_default_poker)}});
        } else if (auto* s1 = dynamic_cast<StackBuffer*>(e)) {
            out.push_back(ordered_json{{"buffer_type", "stack_buffer"},
                                       {"normal_poker", card(s1->normal_poker)},
                                       {"start_default_poker", pile(s1->start_default_poker)},
                                       {"next_default_poker", pile(s1->next_default_poker)}});
        } else if (auto* o = dynamic_cast<OpenPokerBuffer*>(e)) {
            out.push_back(ordered_json{{"buffer_type", "open_poker_buffer"}, {"normal_poker", card(o->normal_poker)}});
        } else if (auto* a = dynamic_cast<AppendScoreBuffer*>(e)) {
            out.push_back(ordered_json{{"buffer_type", "append_score_buffer"}, {"play_score", a->play_score}});
        } else if (auto* r = dynamic_cast<ReverseScoreBuffer*>(e)) {
            out.push_back(ordered_json{{"buffer_type", "reverse_score_buffer"}, {"play_score", r->play_score}});
        }
    }
    return out;
}

}  // namespace cardeloom
