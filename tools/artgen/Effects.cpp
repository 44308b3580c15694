// Particle art of the suit bursts where a card lands on its foundation: one pip per suit in the suit's colour,
// with a light rim so the dark suits still read on the felt.
#include "Jobs.h"
#include "Pips.h"

#include <string>

namespace artgen {

namespace {

// Suits 0 and 2 are the dark pair, 1 and 3 the red pair, as the classic faces colour them.
Rgba SuitColour(int suit) { return suit % 2 == 0 ? Hex(0x2a2f45) : Hex(0xd81f3a); }

void SuitParticle(Image& image, int suit) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0;
    RadialGlow(cr, c, c, c, Hex(0xffffff, suit % 2 == 0 ? 0.55 : 0.35));
    DrawPip(cr, suit, c, c, image.height() * 0.66, false, Hex(0xffffff));
    DrawPip(cr, suit, c, c, image.height() * 0.56, false, SuitColour(suit));
}

}  // namespace

void AddEffectJobs(Jobs& jobs, Output& out) {
    for (int suit = 0; suit < 4; ++suit)
        jobs.push_back([&out, suit] {
            Image image(64, 64);
            SuitParticle(image, suit);
            out.Png(image, "assets/builds/common/textures/effects/suit_" + std::to_string(suit) + ".png");
        });
}

}  // namespace artgen
