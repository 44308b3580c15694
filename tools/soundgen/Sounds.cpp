// The game's sound effects: card sounds are short filtered noise, UI sounds soft tones, fanfares small chords.
#include "Sounds.h"

#include <cmath>

namespace soundgen {

// Semitones count from middle C, and 12 of them double the frequency: Note(0) is about 262 Hz,
// Note(12) about 523 Hz and Note(-5) about 196 Hz.
double Note(double semitones) { return 261.6256 * std::pow(2.0, semitones / 12.0); }

namespace {

// Peaks sit well below full scale so overlapping effects on the mixer do not clip.
constexpr double kPeakCard = 0.55, kPeakUi = 0.5, kPeakFanfare = 0.6;

// Last step of each recipe. The level is set here from peak, so the gains inside a recipe decide
// the balance between its layers rather than the final loudness.
Buffer Finish(Buffer b, double peak) {
    Normalise(b, peak);
    return b;
}

// Starts the notes step seconds apart, each ringing for length. Needs at least one note, because
// size() - 1 on an empty list would wrap to a huge number.
Buffer Chime(std::initializer_list<double> notes, double step, double length, double decay, double brightness) {
    // The last note starts after size - 1 steps and then rings in full: two notes with step 0.07
    // and length 0.22 take 0.29 s.
    Buffer b(step * (notes.size() - 1) + length);
    double start = 0;
    for (double n : notes) {
        AddTone(
            b,
            {.start = start, .freq = Note(n), .length = length, .gain = 0.5, .decay = decay, .brightness = brightness});
        start += step;
    }
    return b;
}

// An arpeggio that ends on a held chord.
Buffer Fanfare(std::initializer_list<double> run, std::initializer_list<double> chord, double step, double hold) {
    // The chord starts one step after the last run note and fills the rest. With a run of two,
    // step 0.1 and hold 0.55, it starts at 0.2 s and the sound ends at 0.75 s. Run notes last
    // three steps and overlap, so hold should be at least two steps for the last one to fit.
    Buffer b(step * run.size() + hold);
    double start = 0;
    for (double n : run) {
        AddTone(b,
                {.start = start, .freq = Note(n), .length = step * 3, .gain = 0.45, .decay = 0.18, .brightness = 0.35});
        start += step;
    }
    // start now stands just past the run, and the notes of the chord share it.
    for (double n : chord)
        AddTone(b, {.start = start,
                    .freq = Note(n),
                    .length = hold,
                    .gain = 0.32,
                    .attack = 0.02,
                    .decay = hold * 0.45,
                    .brightness = 0.25});
    return b;
}

// Quick sparkle of high bell notes, for coins and stars.
void AddSparkle(Buffer& b, double start, double base, int count, double step) {
    // Steps of 7 semitones folded into an octave scatter the pitches, and every fourth note lifts
    // the range an octave: offsets run 0, 7, 2, 9, then 16, 23, 18, 13. The last note ends at
    // start + (count - 1) * step + 0.25, and callers size their buffers to hold that.
    for (int i = 0; i < count; ++i)
        AddTone(b, {.start = start + i * step,
                    .freq = Note(base + (i * 7) % 12 + 12 * (i / 4)),
                    .length = 0.25,
                    .gain = 0.18,
                    .decay = 0.07,
                    .brightness = 0.6});
}

// A single swish across the whole buffer; f1 above f0 makes it sweep upwards.
Buffer CardSlide(double length, uint32_t seed, double f0, double f1) {
    Buffer b(length);
    AddSwish(b,
             {.start = 0, .length = length, .gain = 1.0, .f0 = f0, .f1 = f1, .q = 1.4, .attack = 0.008, .seed = seed});
    return b;
}

// Several card swishes in a row: a deal or a fan of cards.
Buffer Riffle(int cards, double step, uint32_t seed) {
    // The last swish starts at step * (cards - 1) and lasts 0.08 s, so the extra 0.1 leaves a
    // short tail: five cards at 0.045 give 0.325 s, with the last swish over at 0.26 s.
    Buffer b(step * cards + 0.1);
    // Each card gets its own seed so the swishes are not copies of one another. Gain drops by 0.03
    // a card, from 0.9 to 0.57 at the twelfth, and would reach zero at the thirty-first.
    for (int i = 0; i < cards; ++i)
        AddSwish(b, {.start = i * step,
                     .length = 0.08,
                     .gain = 0.9 - 0.03 * i,
                     .f0 = 1400,
                     .f1 = 2800,
                     .q = 1.6,
                     .attack = 0.003,
                     .seed = seed + static_cast<uint32_t>(i)});
    return b;
}

// Builds a list of names paired with functions; nothing is synthesised until a function is called.
// Each one sizes its buffer first, adds layers, then passes it to Finish. The designated
// initialisers must follow the order in which the fields are declared, and fields left out keep
// their defaults.
std::vector<SoundRecipe> MakeRecipes() {
    std::vector<SoundRecipe> r = {
        {"button",
         [] {
             Buffer b(0.12);
             AddTone(
                 b, {.freq = Note(19), .length = 0.12, .gain = 0.5, .attack = 0.002, .decay = 0.03, .brightness = 0.2});
             // Equal f0 and f1 keep the noise at one pitch, a brief tap on top of the tone.
             AddSwish(b, {.length = 0.02, .gain = 0.2, .f0 = 3000, .f1 = 3000, .attack = 0.001, .seed = 7});
             return Finish(std::move(b), kPeakUi);
         }},
        {"move_card", [] { return Finish(CardSlide(0.14, 11, 900, 2600), kPeakCard); }},
        {"wheel_tick",
         [] {
             // The wheel's peg against the pointer: a dry wooden click, short enough for twenty a second.
             Buffer b(0.05);
             AddSwish(b,
                      {.length = 0.012, .gain = 0.7, .f0 = 4200, .f1 = 2600, .q = 1.5, .attack = 0.0005, .seed = 17});
             AddTone(b,
                     {.freq = 1250, .length = 0.03, .gain = 0.35, .attack = 0.0005, .decay = 0.008, .brightness = 0.3});
             // The buffer lasts 0.05 s, exactly one slot at twenty ticks a second, so ticks at
             // that rate do not overlap. The level is cut to 0.35 as the sound repeats so often.
             return Finish(std::move(b), kPeakUi * 0.7);
         }},
        {"zhang",
         [] {
             Buffer b(0.1);
             AddSwish(b, {.length = 0.05, .gain = 1.0, .f0 = 3500, .f1 = 2000, .q = 1.0, .attack = 0.001, .seed = 5});
             // The low 140 Hz tone outlasts the noise and gives the tap some body.
             AddTone(b, {.freq = 140, .length = 0.09, .gain = 0.4, .attack = 0.001, .decay = 0.025, .brightness = 0.1});
             return Finish(std::move(b), kPeakCard);
         }},
        {"dont_move_card",
         [] {
             Buffer b(0.26);
             // Two falling tones, Note(-5) then Note(-8), about 196 and 165 Hz. The second ends at
             // 0.11 + 0.14 = 0.25 s, just inside the buffer.
             for (int i = 0; i < 2; ++i)
                 AddTone(b, {.start = i * 0.11,
                             .freq = Note(-5 - i * 3),
                             .length = 0.14,
                             .gain = 0.5,
                             .attack = 0.004,
                             .decay = 0.05,
                             .brightness = 0.15});
             return Finish(std::move(b), kPeakUi * 0.9);
         }},
        {"ui_open",
         [] {
             return Finish(Chime({7, 12}, 0.07, 0.22, 0.08, 0.2), kPeakUi);
         }},
        {"ui_close",
         [] {
             // The notes of ui_open in reverse order, so closing falls where opening rises; keep
             // the two in step when changing either.
             return Finish(Chime({12, 7}, 0.07, 0.22, 0.08, 0.2), kPeakUi);
         }},
        {"add_exp",
         [] {
             // Four notes up a major chord to the octave, in 3 * 0.05 + 0.25 = 0.4 s.
             return Finish(Chime({12, 16, 19, 24}, 0.05, 0.25, 0.08, 0.4), kPeakUi);
         }},
        {"fan_card", [] { return Finish(Riffle(5, 0.045, 21), kPeakCard); }},
        {"send_card", [] { return Finish(Riffle(12, 0.045, 41), kPeakCard); }},
        {"coin_shengcheng",
         [] {
             Buffer b(0.45);
             AddTone(b, {.freq = Note(35), .length = 0.4, .gain = 0.4, .decay = 0.12, .brightness = 0.5});
             // The second, higher note starts while the first still rings and ends at 0.07 + 0.38
             // = 0.45 s, the exact buffer length.
             AddTone(b,
                     {.start = 0.07, .freq = Note(40), .length = 0.38, .gain = 0.4, .decay = 0.14, .brightness = 0.5});
             return Finish(std::move(b), kPeakUi);
         }},
        {"get_star",
         [] {
             Buffer b(0.7);
             AddTone(b, {.freq = Note(28), .length = 0.6, .gain = 0.5, .decay = 0.2, .brightness = 0.4});
             // Six notes from 0.05 s, the last ending at 0.05 + 5 * 0.05 + 0.25 = 0.55 s, before
             // the main tone does.
             AddSparkle(b, 0.05, 31, 6, 0.05);
             return Finish(std::move(b), kPeakUi);
         }},
        {"buy_theme",
         [] {
             Buffer b(0.7);
             AddTone(b, {.freq = Note(31), .length = 0.3, .gain = 0.4, .decay = 0.08, .brightness = 0.5});
             // The short first note leads into this one and the lower one below, which start
             // together at 0.1 s.
             AddTone(b,
                     {.start = 0.1, .freq = Note(36), .length = 0.55, .gain = 0.45, .decay = 0.2, .brightness = 0.35});
             AddTone(b, {.start = 0.1, .freq = Note(28), .length = 0.55, .gain = 0.3, .decay = 0.2});
             return Finish(std::move(b), kPeakUi);
         }},
        {"unlock_card",
         [] {
             Buffer b(0.55);
             // The click is over at 0.04 s, just before the two notes, a fifth apart, enter at
             // 0.05 s.
             AddSwish(b, {.length = 0.04, .gain = 0.6, .f0 = 2500, .f1 = 1500, .attack = 0.001, .seed = 9});
             AddTone(b,
                     {.start = 0.05, .freq = Note(24), .length = 0.5, .gain = 0.5, .decay = 0.16, .brightness = 0.45});
             AddTone(b, {.start = 0.05, .freq = Note(31), .length = 0.5, .gain = 0.3, .decay = 0.16});
             return Finish(std::move(b), kPeakUi);
         }},
        {"use_magic_wand",
         [] {
             Buffer b(0.95);
             AddTone(b, {.freq = Note(12),
                         .length = 0.9,
                         .gain = 0.3,
                         .attack = 0.05,
                         .decay = 0.35,
                         .brightness = 0.3,
                         .glide = 2.0});
             // This sets the buffer length: the tenth note ends at 0.15 + 9 * 0.06 + 0.25 = 0.94
             // s, so more notes or a longer step need a longer buffer.
             AddSparkle(b, 0.15, 24, 10, 0.06);
             AddSwish(b, {.length = 0.6, .gain = 0.25, .f0 = 1500, .f1 = 7000, .q = 2.0, .attack = 0.1, .seed = 3});
             return Finish(std::move(b), kPeakFanfare);
         }},
        {"quest_complete",
         [] {
             return Finish(Fanfare({7, 12}, {12, 16, 19}, 0.1, 0.55), kPeakFanfare);
         }},
        {"daily_bonus",
         [] {
             return Finish(Fanfare({0, 4, 7, 12, 16}, {12, 16, 19, 24}, 0.08, 0.6), kPeakFanfare);
         }},
        {"upgrade",
         [] {
             return Finish(Fanfare({0, 7, 12}, {0, 12, 16, 19}, 0.11, 0.75), kPeakFanfare);
         }},
        {"level_complete",
         [] {
             // The run falls back from 12 to 7 before rising again into the chord, which enters at
             // 6 * 0.09 = 0.54 s.
             return Finish(Fanfare({0, 4, 7, 12, 7, 12}, {0, 12, 16, 19, 24}, 0.09, 0.8), kPeakFanfare);
         }},
        {"challenge_complete",
         [] {
             // Built on note 5 instead of 0, which sets it apart in key from level_complete.
             return Finish(Fanfare({5, 9, 12, 17, 21}, {5, 17, 21, 24}, 0.09, 0.85), kPeakFanfare);
         }},
        {"victory",
         [] {
             Buffer b = Fanfare({0, 4, 7, 12, 16, 19}, {0, 12, 16, 19, 24, 28}, 0.1, 1.0);
             // Six run notes of 0.1 s bring the chord in at 0.6 s, and the sparkle starts with it.
             // Changing the run or its step means moving this start too.
             AddSparkle(b, 0.6, 36, 8, 0.07);
             return Finish(std::move(b), kPeakFanfare);
         }},
        {"victory_animation",
         [] {
             Buffer b(2.0);
             AddSwish(b, {.length = 1.6, .gain = 0.35, .f0 = 600, .f1 = 5000, .q = 1.8, .attack = 0.3, .seed = 17});
             // 5 and 24 share no factor, so (i * 5) % 24 gives sixteen different pitches: 12, 17,
             // 22, 27, 32, then 13 and so on. The last tone ends at 1.5 + 0.35 = 1.85 s, within
             // the 2 s buffer.
             for (int i = 0; i < 16; ++i)
                 AddTone(b, {.start = i * 0.1,
                             .freq = Note(12 + (i * 5) % 24),
                             .length = 0.35,
                             .gain = 0.2,
                             .decay = 0.12,
                             .brightness = 0.5});
             return Finish(std::move(b), kPeakFanfare * 0.85);
         }},
        {"open_chest",
         [] {
             Buffer b(0.95);
             AddSwish(b, {.length = 0.35, .gain = 0.5, .f0 = 400, .f1 = 1600, .q = 1.2, .attack = 0.05, .seed = 29});
             // The chord enters at 0.25 s while the rising noise still has 0.1 s to go, so the two
             // blend.
             AddTone(b, {.start = 0.25, .freq = Note(24), .length = 0.7, .gain = 0.35, .decay = 0.3});
             AddTone(b, {.start = 0.25, .freq = Note(28), .length = 0.7, .gain = 0.3, .decay = 0.3});
             AddSparkle(b, 0.3, 31, 8, 0.05);
             return Finish(std::move(b), kPeakFanfare);
         }},
        {"reward_baoxiang",
         [] {
             Buffer b = Fanfare({7, 12, 16}, {12, 16, 19, 24}, 0.08, 0.6);
             // The chord enters at 3 * 0.08 = 0.24 s and the sparkle right behind it; its last
             // note ends at 0.8 s, inside the 0.84 s buffer.
             AddSparkle(b, 0.25, 31, 6, 0.06);
             return Finish(std::move(b), kPeakFanfare);
         }},
    };
    // Foundation collect notes climb a major scale, so a run of collected cards sounds like a rising tune.
    constexpr double scale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
    // The bound must equal the length of scale. Names count from 1: collect_a_card_1 plays
    // Note(12), collect_a_card_8 the octave above at Note(24), and collect_a_card_10 Note(28).
    for (int i = 0; i < 10; ++i)
        r.push_back({"collect_a_card_" + std::to_string(i + 1), [n = scale[i]] {
                         Buffer b(0.28);
                         AddTone(b, {.freq = Note(12 + n),
                                     .length = 0.28,
                                     .gain = 0.5,
                                     .attack = 0.003,
                                     .decay = 0.09,
                                     .brightness = 0.12});
                         return Finish(std::move(b), kPeakUi);
                     }});
    return r;
}

}  // namespace

// The list is built on the first call, and the language makes that initialisation safe across
// threads. Callers share one list by reference, and it lasts until the program exits.
const std::vector<SoundRecipe>& SoundRecipes() {
    static const std::vector<SoundRecipe> recipes = MakeRecipes();
    return recipes;
}

}  // namespace soundgen
