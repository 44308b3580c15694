// The waste: drawn cards face up, the top three fanned, only the top card playable by tap or drag.
#pragma once

#include <string>
#include <vector>

#include "table/DefaultStack.h"

namespace cardeloom {

class NextOpenStack : public DefaultStack {
public:
    static constexpr float start_position = -50;
    static constexpr float spacing = 50;

    void StartStack(SolitaireBoard* board, const std::vector<int>* number_pokers);
    void BandingNormalPoker(NormalPoker* normal_poker) override;
    void AppendPokers(const std::vector<NormalPoker*>& normal_pokers);
    void RevokePokers();
    void DefaultRevokePokers();
    // The fan position of card index among count cards.
    static engine::Vec3 FanPosition(size_t index, size_t count);

    void StepAppendPokers(const std::vector<NormalPoker*>& normal_pokers) override;
    void StepAppendPoker(NormalPoker* normal_poker) override;
    void StepRemovePoker(NormalPoker* normal_poker) override;
    engine::Vec3 HintPosition(engine::Node* game_transform) const override;
    void StartReplay(const std::vector<ReplayNormalPoker>& replay_pokers) override;

    void OnTap(NormalPoker* poker) override;
    void OnDragStart(NormalPoker* poker, engine::PointerEventData& data);

    std::string TypeName() const override { return "NextOpenStack"; }

protected:
    bool DropRun(NormalPoker* poker, const std::vector<NormalPoker*>& cards) override;
    void ReturnRun(const std::vector<NormalPoker*>& cards) override;

private:
    void ToFoundation(NormalPoker* poker, class CollectStack* target);
    void ToColumn(NormalPoker* poker, class NormalStack* target);
};

}  // namespace cardeloom
