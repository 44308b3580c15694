// The stock: face-down cards still to be drawn, drawing one or three to the waste, and turning the whole
// waste back over when it is empty.
#pragma once

#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "table/DefaultStack.h"

namespace cardeloom {

class NextHideStack : public DefaultStack, public engine::IPointerClickHandler {
public:
    bool three_hand_mode_setting = false;

    void StartStack(bool three_hand_mode, SolitaireBoard* board, const std::vector<int>* number_pokers);
    void BandingNormalPoker(NormalPoker* normal_poker) override;
    void NextHandPoker();
    void UpdateBackground();

    void StepAppendPokers(const std::vector<NormalPoker*>& normal_pokers) override;
    void StepAppendPoker(NormalPoker* normal_poker) override;
    void StepRemovePoker(NormalPoker* normal_poker) override;
    void StartReplay(const std::vector<ReplayNormalPoker>& replay_pokers) override;

    // A tap on a stock card draws; a tap on the empty pile recycles the waste.
    void OnDrawTap();
    void OnRecycleTap();
    void OnPointerClick(engine::PointerEventData& data) override;
    std::string TypeName() const override { return "NextHideStack"; }

private:
    bool recycle_bound_ = false;
};

}  // namespace cardeloom
