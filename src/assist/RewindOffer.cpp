// Building the offer from its prefab and following the search on timed wake-ups, so a waiting dialog
// lets the frame loop sleep between looks.
#include "assist/RewindOffer.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Pacing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/LoaderHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/Text.h"

namespace cardeloom {
namespace {

using Corvinel::Localization::Text;

void SetLabel(engine::Node* offer, const std::string& text) {
    // A missing label is ignored, so the offer still works without its text.
    engine::Node* n = offer->Find("status_label");
    if (auto* label = n ? n->GetComponent<engine::Label>() : nullptr) label->SetText(text);
}

}  // namespace

// Null means the dialog, its root or the prefab was missing, and the dialog then simply goes
// without the offer. The search is held weakly, so a waiting offer does not keep it alive.
RewindOffer* RewindOffer::Attach(Corvinel::ScenesManager::BaseScene* dialog, std::weak_ptr<RewindSearch> search,
                                 std::function<void(int)> rewind) {
    engine::Node* root = dialog ? dialog->node()->Find("main_canvas/root") : nullptr;
    auto prefab = Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>(kPrefab);
    engine::Node* node = root && prefab ? engine::Instantiate(*prefab, root) : nullptr;
    if (!node) {
        engine::Log::Warning("{} is not loaded; the stuck-game dialog shows no rewind offer", kPrefab);
        return nullptr;
    }
    auto* offer = node->AddComponent<RewindOffer>();
    offer->dialog_ = dialog;
    offer->search_ = std::move(search);
    offer->rewind_ = std::move(rewind);
    // Stays hidden until Show receives an answer that really has steps to rewind.
    if (engine::Node* button = node->Find("rewind_button")) button->SetActive(false);
    SetLabel(node, Text("rewind_checking"));
    // Started last, because the routine reads the search stored above.
    offer->StartRoutine(offer->FollowRunning(engine::Handle<RewindOffer>(offer)));
    return offer;
}

std::string RewindOffer::StatusText(const RewindAnswer& answer) {
    using Kind = RewindAnswer::Kind;
    switch (answer.kind) {
        case Kind::Undecided: return "";
        case Kind::StillWinnable: return Text("rewind_still_winnable");
        case Kind::NoneWinnable: return Text("rewind_none");
        case Kind::Rewind: break;
    }
    // One step has its own sentence, so the number is filled in only for other counts.
    if (answer.steps == 1) return Text("rewind_found_one");
    std::string text = Text("rewind_found");
    // Replaces the three characters of the first placeholder: with 12 steps, {0} becomes 12. A
    // translation without the placeholder is shown unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(answer.steps));
    return text;
}

engine::Routine RewindOffer::FollowRunning(engine::Handle<RewindOffer> self) {
    // Tested again after each wait, since the dialog may have been closed in between.
    while (self) {
        auto search = self->search_.lock();
        if (!search) {
            // The player moved on and the search was dropped unanswered.
            self->node()->SetActive(false);
            co_return;
        }
        // When the pacing asks for it, the search is waited for on the spot, and the poll below
        // follows directly.
        if (engine::Pacing::waitForBackgroundWork()) search->WaitDone();
        if (auto answer = search->Poll()) {
            self->Show(*answer);
            co_return;
        }
        // The strong reference is given up before sleeping. Held across the wait, it would keep
        // the search alive and hide from the next look that its owner had dropped it.
        search.reset();
        co_await engine::Wait(kPollSeconds);
    }
}

void RewindOffer::Show(const RewindAnswer& answer) {
    const std::string text = StatusText(answer);
    // With nothing to tell the player, the whole offer is hidden.
    if (text.empty()) {
        node()->SetActive(false);
        return;
    }
    SetLabel(node(), text);
    // The other answers only change the text and leave the button hidden.
    if (answer.kind != RewindAnswer::Kind::Rewind) return;
    engine::Node* n = node()->Find("rewind_button");
    auto* button = n ? n->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    n->SetActive(true);
    engine::Handle<RewindOffer> self(this);
    // Copied out because the answer belongs to the caller and is gone by the time of the click.
    const int steps = answer.steps;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, steps] {
        if (!self || !self->dialog_ || !self->dialog_->Available()) return;
        // The callback is copied before the dialog closes, because closing may destroy this offer
        // and the stored function with it. The rewind then runs after the close has been
        // requested.
        auto rewind = self->rewind_;
        Corvinel::ScenesManager::MySceneManager::GetDefault()->Close(
            self->dialog_, Corvinel::ScenesManager::SceneEffects::DownFadeOutEffect);
        if (rewind) rewind(steps);
    });
}

}  // namespace cardeloom
