// The sound generator writes a valid, audible, not-too-loud WAV for every key the game plays, a sounds.csv that
// maps each key to its file, and collect sounds that climb in pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "tools/art/GeneratedOutput.h"

namespace {

namespace fs = std::filesystem;
using art_test::Out;
using art_test::ReadFile;

// Reads WAV files back from the folder Out() fills and checks them byte by byte and by ear-like
// measures. SoundTable turns sounds.csv into key and path pairs, ReadWav decodes the file behind a
// key, and the tests measure the samples. A Wav with valid false carries the reason in why and has
// no samples, so each test asserts valid before it touches them.
struct Wav {
    bool valid = false;
    std::string why;
    int rate = 0;
    std::vector<double> samples;  // -1..1
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

// Goes from the highest byte down, so bytes 44 AC 00 00 give 0xAC44, which is 44100. The unsigned
// char cast keeps bytes above 7F from sign-extending into the result. There is no bounds check:
// the caller must know that at + bytes lies inside b.
uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

Wav ReadWav(const fs::path& path) {
    Wav w;
    const std::string b = ReadFile(path);
    // The size test comes first because the checks below read fixed offsets up to byte 43. A
    // missing file reads as an empty string and ends here too.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0) {
        w.why = "not a RIFF WAVE file";
        return w;
    }
    // The RIFF size leaves out its own first 8 bytes, so a file of 1044 bytes stores 1036. The
    // chain keeps the first mismatch only.
    if (Le(b, 4, 4) + 8 != b.size()) w.why = "RIFF size does not match the file";
    else if (Le(b, 16, 4) != 16 || Le(b, 20, 2) != 1) w.why = "not plain PCM";
    else if (Le(b, 22, 2) != 1 || Le(b, 34, 2) != 16) w.why = "not 16-bit mono";
    else if (b.compare(36, 4, "data") != 0 || Le(b, 40, 4) + 44 != b.size()) w.why = "bad data chunk";
    if (!w.why.empty()) return w;
    w.rate = static_cast<int>(Le(b, 24, 4));
    // One 16-bit mono frame is 2 bytes, so a rate of 44100 needs a byte rate of 88200.
    if (Le(b, 28, 4) != static_cast<uint32_t>(w.rate) * 2 || Le(b, 32, 2) != 2) {
        w.why = "byte rate or block align wrong";
        return w;
    }
    // The int16_t cast restores the sign: 0x8000 becomes -32768 and so -1.0, while 0x7FFF stays
    // just below 1.
    for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(static_cast<int16_t>(Le(b, i, 2)) / 32768.0);
    w.valid = true;
    return w;
}

// Strongest frequency of the opening of a sound, by a plain DFT over a range of candidate pitches.
double PeakFrequency(const Wav& w) {
    // At 44100 samples a second, 4096 samples are about 93 ms.
    const size_t n = std::min<size_t>(w.samples.size(), 4096);
    double best = 0, best_f = 0;
    for (double f = 150; f < 3000; f += 2) {
        double re = 0, im = 0;
        for (size_t i = 0; i < n; ++i) {
            const double a = 2 * M_PI * f * static_cast<double>(i) / w.rate;
            re += w.samples[i] * std::cos(a);
            im += w.samples[i] * std::sin(a);
        }
        // Squared magnitudes rank the same as magnitudes, so no root is needed. Silence never
        // beats 0 and returns 0.
        if (re * re + im * im > best) best = re * re + im * im, best_f = f;
    }
    return best_f;
}

std::vector<std::string> GameKeys() {
    std::vector<std::string> keys = {
        "button",      "move_card",          "dont_move_card", "ui_open",         "ui_close",
        "add_exp",     "reward_baoxiang",    "fan_card",       "coin_shengcheng", "zhang",
        "victory",     "victory_animation",  "use_magic_wand", "upgrade",         "unlock_card",
        "send_card",   "quest_complete",     "open_chest",     "level_complete",  "get_star",
        "daily_bonus", "challenge_complete", "buy_theme",      "wheel_tick"};
    for (int i = 1; i <= 10; ++i) keys.push_back("collect_a_card_" + std::to_string(i));
    return keys;
}

// Key to asset, read the way the game reads the table: cell 1 key, cell 2 asset, both trimmed.
std::map<std::string, std::string> SoundTable() {
    std::map<std::string, std::string> table;
    std::stringstream s(ReadFile(Out() / "assets/builds/config/sounds.csv"));
    for (std::string line; std::getline(s, line);) {
        std::vector<std::string> cells;
        std::stringstream ls(line);
        for (std::string cell; std::getline(ls, cell, ',');) cells.push_back(cell);
        // Blank and short lines are skipped, not reported.
        if (cells.size() < 3) continue;
        EXPECT_TRUE(table.emplace(cells[1], cells[2]).second) << "key twice: " << cells[1];
    }
    return table;
}

TEST(GeneratedSound, EveryKeyHasAnAudibleWavOfSensibleLength) {
    ASSERT_TRUE(fs::exists(Out())) << "the generators failed to run";
    const auto table = SoundTable();
    for (const auto& key : GameKeys()) {
        SCOPED_TRACE(key);
        const auto it = table.find(key);
        ASSERT_NE(it, table.end());
        const Wav w = ReadWav(Out() / it->second);
        ASSERT_TRUE(w.valid) << w.why;
        EXPECT_EQ(w.rate, 44100);
        EXPECT_GE(w.Seconds(), 0.05);
        EXPECT_LE(w.Seconds(), 2.5);
        double peak = 0, energy = 0;
        for (double v : w.samples) peak = std::max(peak, std::abs(v)), energy += v * v;
        const double rms = std::sqrt(energy / static_cast<double>(w.samples.size()));
        // Normalised below full scale: loud enough to hear, never clipping.
        EXPECT_GT(peak, 0.3);
        EXPECT_LT(peak, 0.95);
        EXPECT_GT(rms, 0.01);
        // Sounds fade out instead of stopping on a click.
        EXPECT_LT(std::abs(w.samples.back()), 0.01);
    }
}

TEST(GeneratedSound, CollectSoundsRiseInPitch) {
    const auto table = SoundTable();
    double previous = 0;
    for (int i = 1; i <= 10; ++i) {
        const std::string key = "collect_a_card_" + std::to_string(i);
        const Wav w = ReadWav(Out() / table.at(key));
        ASSERT_TRUE(w.valid) << key << ": " << w.why;
        const double f = PeakFrequency(w);
        // Each step must exceed 3 percent: after 500 Hz the next needs more than 515.
        EXPECT_GT(f, previous * 1.03) << key;
        previous = f;
    }
}

}  // namespace
