// A tableau column: its spacing in the height it is given, what it accepts, taps and drags of its cards,
// turning the newly exposed card, and the primitives undo and replay rebuild it with.
#pragma once

#include <string>
#include <vector>

#include "table/DefaultStack.h"

namespace cardeloom {

class NormalStack : public DefaultStack {
public:
    static constexpr float MAX_STACK = 80.0f;
    static constexpr float MIN_STACK = 30.0f;

    float safety_height = 0;

    void StartStack(SolitaireBoard* board, int stack_number, const std::vector<int>& number_pokers);
    void StartSafetyZone(float height);
    float UpdateSize(int background_number, int front_number) const;
    // The same rule for any safety height (the column's own uses safety_height).
    static float SharedGap(float safety_height, int background_number, int front_number);
    void BandingNormalPoker(NormalPoker* current_poker) override;
    std::vector<NormalPoker*> NextPokers(NormalPoker* normal_poker) const;
    bool PokerAvailable(const NormalPoker* normal_poker) const;
    bool SamePoker(const NormalPoker* normal_poker) const;
    void AppendPokers(const std::vector<NormalPoker*>& normal_pokers);
    void RemovePoker(NormalPoker* normal_poker);
    void RemovePokers(const std::vector<NormalPoker*>& normal_pokers);
    void NextPoker();
    void RevokePokers();
    // The spacing position of card index among these cards.
    static std::vector<engine::Vec3> Positions(const std::vector<bool>& face_up, float gap);

    void StepAppendPokers(const std::vector<NormalPoker*>& normal_pokers) override;
    void StepRemovePokers(const std::vector<NormalPoker*>& normal_pokers) override;
    void StepAppendPoker(NormalPoker* normal_poker) override;
    void StepRemovePoker(NormalPoker* normal_poker) override;
    engine::Vec3 HintPosition(engine::Node* game_transform) const override;
    void StartReplay(const std::vector<ReplayNormalPoker>& replay_pokers) override;

    void OnTap(NormalPoker* poker) override;
    void OnDragStart(NormalPoker* poker, engine::PointerEventData& data);

    std::string TypeName() const override { return "NormalStack"; }

protected:
    std::vector<engine::Handle<NormalPoker>> DragRun(NormalPoker* poker) override;
    bool DropRun(NormalPoker* poker, const std::vector<NormalPoker*>& cards) override;
    void ReturnRun(const std::vector<NormalPoker*>& cards) override;

private:
    // Moves the run to a column with its bookkeeping; shared by tap and drop.
    void MoveRunTo(const std::vector<NormalPoker*>& run, NormalStack* target, bool by_drag);
    // Sends the exposed card to a foundation with its bookkeeping.
    void CollectTo(NormalPoker* poker, class CollectStack* target);
    std::pair<int, int> Counts() const;
};

}  // namespace cardeloom
