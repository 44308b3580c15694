// Unlit stars are drawn grey and a little smaller; a lit one pops as it lights.
#include "services/RateStarsView.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace cardeloom {

// Turns a press on star i into the rating i + 1 and redraws the row to match. Start hooks up the
// buttons and paints the stars from the current rating, all grey while it is 0. Pick then stores
// the new rating, restyles the stars and tells the listeners last.
void RateStarsView::Start() {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        if (auto* button = stars[i]->GetComponent<engine::Button>()) {
            engine::Handle<RateStarsView> self(this);
            int n = static_cast<int>(i) + 1;
            button->onClick.AddListener([self, n] {
                if (self) self->Pick(n);
            });
        }
    }
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i])
            if (auto* image = stars[i]->GetComponent<engine::Image>())
                image->material = static_cast<int>(i) < rating_ ? engine::Material::Default : engine::Material::Grey;
}

// Pick(3) lights indexes 0 to 2 at full size and leaves 3 and 4 grey at 0.85.
void RateStarsView::Pick(int n) {
    // Also keeps the index n - 1 below within the list.
    if (n < 1 || n > static_cast<int>(stars.size())) return;
    rating_ = n;
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        bool lit = static_cast<int>(i) < n;
        if (auto* image = stars[i]->GetComponent<engine::Image>())
            image->material = lit ? engine::Material::Default : engine::Material::Grey;
        stars[i]->SetLocalScale(lit ? engine::Vec3{1, 1, 1} : engine::Vec3{0.85f, 0.85f, 1});
    }
    // Only the picked star pops, after its scale has been set to 1.
    if (stars[n - 1]) engine::Tween::PunchScale(stars[n - 1].get(), {0.25f, 0.25f, 0}, 0.3f);
    onRate.Invoke(n);
}

}  // namespace cardeloom
