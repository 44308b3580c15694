// A foundation: collects one suit from ace to king, gives its top card back to a column at a score cost,
// plays the rising collect sounds and the suit effect.
#pragma once

#include <string>
#include <vector>

#include "table/DefaultStack.h"

namespace cardeloom {

class CollectStack : public DefaultStack {
public:
    void StartStack(SolitaireBoard* board, int stack_number, const std::vector<int>* number_pokers);
    bool PokerAvailable(const NormalPoker* normal_poker) const;
    void AppendPoker(NormalPoker* normal_poker);
    void BandingNormalPoker(NormalPoker* normal_poker) override;

    void StepAppendPokers(const std::vector<NormalPoker*>& normal_pokers) override;
    void StepAppendPoker(NormalPoker* normal_poker) override;
    void StepRemovePoker(NormalPoker* normal_poker) override;
    void StartReplay(const std::vector<ReplayNormalPoker>& replay_pokers) override;

    void OnTap(NormalPoker* poker) override;
    void OnDragStart(NormalPoker* poker, engine::PointerEventData& data);

    std::string TypeName() const override { return "CollectStack"; }

protected:
    bool DropRun(NormalPoker* poker, const std::vector<NormalPoker*>& cards) override;
    void ReturnRun(const std::vector<NormalPoker*>& cards) override;

private:
    void GiveBack(NormalPoker* poker, class NormalStack* column, bool by_drag);
    void PassTo(NormalPoker* poker, CollectStack* other);
};

}  // namespace cardeloom
