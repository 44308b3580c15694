// The undo history: one marker per player action followed by everything the action changed, undone one
// action per press, and its stored form, which names cards and piles by position on the saved board.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"

namespace cardeloom {

class DefaultStack;
class NormalPoker;
class SolitaireBoard;

// Raised while a saved board starts when its stored history names a card or pile that does not exist.
class StepBufferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IStepBuffer {
public:
    virtual ~IStepBuffer() = default;
    // Reverses the entry; true when undoing must stop after it.
    virtual bool Undo(SolitaireBoard* board) = 0;
    // Whether the board is as the entry left it, so undoing it keeps every card in one pile. A stored
    // history that does not match its board fails here.
    virtual bool Fits(const SolitaireBoard*) const { return true; }
};

class UserStepBuffer : public IStepBuffer {
public:
    bool Undo(SolitaireBoard*) override { return true; }
};

class ShuffleBuffer : public IStepBuffer {
public:
    bool Undo(SolitaireBoard* board) override;
    bool Fits(const SolitaireBoard* board) const override;
};

class StacksBuffer : public IStepBuffer {
public:
    StacksBuffer(std::vector<NormalPoker*> pokers, DefaultStack* from, DefaultStack* to)
        : normal_pokers(std::move(pokers)), start_default_poker(from), next_default_poker(to) {}
    std::vector<NormalPoker*> normal_pokers;
    DefaultStack* start_default_poker;
    DefaultStack* next_default_poker;
    bool Undo(SolitaireBoard* board) override;
    bool Fits(const SolitaireBoard* board) const override;
};

class StackBuffer : public IStepBuffer {
public:
    StackBuffer(NormalPoker* poker, DefaultStack* from, DefaultStack* to)
        : normal_poker(poker), start_default_poker(from), next_default_poker(to) {}
    NormalPoker* normal_poker;
    DefaultStack* start_default_poker;
    DefaultStack* next_default_poker;
    bool Undo(SolitaireBoard* board) override;
    bool Fits(const SolitaireBoard* board) const override;
};

class OpenPokerBuffer : public IStepBuffer {
public:
    explicit OpenPokerBuffer(NormalPoker* poker) : normal_poker(poker) {}
    NormalPoker* normal_poker;
    bool Undo(SolitaireBoard* board) override;
    bool Fits(const SolitaireBoard* board) const override;
};

class AppendScoreBuffer : public IStepBuffer {
public:
    explicit AppendScoreBuffer(int score) : play_score(score) {}
    int play_score;
    bool Undo(SolitaireBoard* board) override;
};

class ReverseScoreBuffer : public IStepBuffer {
public:
    explicit ReverseScoreBuffer(int score) : play_score(score) {}
    int play_score;
    bool Undo(SolitaireBoard* board) override;
};

class StepBufferSystem {
public:
    std::vector<std::unique_ptr<IStepBuffer>> step_buffers;  // back() is the most recent entry
    engine::Event<> on_changed;
    bool buffer_disable = false;

    // Rebuilds a stored history against the board's piles as they are now; raises StepBufferError when it
    // names a card or pile that is not there.
    StepBufferSystem(SolitaireBoard* solitaire_board, const nlohmann::ordered_json* string_buffer);

    void AppendBuffer(std::unique_ptr<IStepBuffer> step_buffer);
    // Undoes one player action. An entry that does not fit the board ends the history there (logged).
    void Undo(SolitaireBoard* solitaire_board);
    bool HasBuffer() const { return !step_buffers.empty(); }
    void Clear();
    void DisableBuffer();
    void RunningBuffer() { buffer_disable = false; }
    nlohmann::ordered_json ToBufferString(const SolitaireBoard* solitaire_board) const;

    // Raises StepBufferError when a stored history could not be rebuilt on any board of 52 cards.
    static void Validate(const nlohmann::ordered_json* string_buffer);

    // Every card in stored-position order, and every pile in pile-position order.
    static std::vector<NormalPoker*> CardPositions(const SolitaireBoard* board);
    static std::vector<DefaultStack*> PilePositions(const SolitaireBoard* board);

private:
    static void Rebuild(const std::vector<NormalPoker*>& cards, const std::vector<DefaultStack*>& piles,
                        const nlohmann::ordered_json* string_buffer,
                        std::vector<std::unique_ptr<IStepBuffer>>& step_buffers);
};

}  // namespace cardeloom
