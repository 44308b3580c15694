// The deal catalogue: loading the level files, choosing and removing lines, scripted and daily deals.
#include "assist/SolutionHelper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "engine/assets/Assets.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "framework/LoaderHelper.h"
#include "framework/StringExtension.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;
using Corvinel::Helpers::LoaderHelper;

namespace {

// Start-up reads numbered level files into three pools of text lines, parsing each line once as a
// check but keeping it as text. A deal picks a line, parses it again into 52 card numbers and
// wraps them in a SolitaireStart. Ordinary deals try a scripted list first, then take a line out
// of the pool of their mode; the daily deal finds its line by date and leaves its pool unchanged.
// An exhausted pool leads to a shuffled deck. Loading spans many frames, so a deal made before it
// ends sees only the lines read so far.
std::string Replace(std::string text, std::string_view key, std::string_view value) {
    if (auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

// One trimmed decimal integer, or none.
std::optional<int> ParseNumber(std::string_view piece) {
    std::string_view text = StringExtension::TrimView(piece);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A deal list is usable only when it holds every card once, numbered 1..52 or 0..51; anything else
// would leave the board short of cards or holding one twice.
bool IsWholeDeck(const std::vector<int>& pokers) {
    if (pokers.size() != 52) return false;
    bool zero_based = std::find(pokers.begin(), pokers.end(), 0) != pokers.end();
    std::array<bool, 53> seen{};
    for (int n : pokers) {
        int card = zero_based ? n + 1 : n;
        if (card < 1 || card > 52 || seen[size_t(card)]) return false;
        seen[size_t(card)] = true;
    }
    return true;
}

// Keeps log messages short: a line of 150 characters shows its first 40 and three dots, while one
// of exactly 40 is shown whole.
std::string Shorten(std::string_view line) {
    return line.size() > 40 ? std::string(line.substr(0, 40)) + "..." : std::string(line);
}

std::vector<int> ShuffleWith(engine::Random& random) {
    std::vector<std::pair<uint64_t, int>> keyed;
    for (int n = 1; n <= 52; ++n) keyed.emplace_back(random.NextU64(), n);
    // Pairs compare by key and then by card number, so even equal keys give one defined order. The
    // result depends only on the generator's state, which is what makes a seeded deck repeatable.
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> out;
    for (auto& [key, n] : keyed) out.push_back(n);
    return out;
}

}  // namespace

std::optional<std::vector<int>> SolutionHelper::ParseSolitaireLine(std::string_view line) {
    // 52 numbers of at most two digits with their commas and some white space; anything longer is no deal.
    if (line.size() > kMaxLineLength) return std::nullopt;
    // Every level file line passes through here at start-up: the pieces are read in place.
    std::vector<int> out;
    out.reserve(52);
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        auto n = ParseNumber(line.substr(start, comma == std::string_view::npos ? line.size() - start : comma - start));
        if (!n) return std::nullopt;
        out.push_back(*n);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (!IsWholeDeck(out)) return std::nullopt;
    return out;
}

std::optional<std::vector<int>> SolutionHelper::ParseNormalLine(std::string_view line) {
    // substr(2) throws on a line shorter than two characters, hence this test. The two skipped
    // characters are not checked here; IsEasyLine is what reads them.
    if (line.size() < 2) return std::nullopt;
    return ParseSolitaireLine(line.substr(2));
}

std::vector<int> SolutionHelper::ShuffledPokers(uint64_t seed) {
    // A local generator keeps the shared random stream untouched, and the same seed gives the same
    // deck again.
    engine::Random random(seed);
    return ShuffleWith(random);
}

std::vector<int> SolutionHelper::ShuffledPokers() { return ShuffleWith(engine::Random::Global()); }

size_t SolutionHelper::DailyIndex(engine::DateTime date_time, size_t pool_size) {
    if (pool_size == 0) return 0;
    // Midnight on 1 January 2021 is 366 days after the start date, so a pool of 365 lines gives
    // index 1. The index depends on the pool size, so adding or removing lines moves days to other
    // deals.
    double days = (date_time - engine::DateTime(2020, 1, 1)).TotalDays();
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    double rounded = std::nearbyint(days);
    // Written as a negation so that NaN also ends here. Dates before 2020 would give a negative
    // number, whose conversion to an unsigned type is undefined.
    if (!(rounded > 0)) return 0;
    return size_t(uint64_t(rounded) % pool_size);
}

engine::Routine SolutionHelper::StartInitialized() {
    for (auto& p : Pools()) p.pending = false;
    normal_solitaire_datas = {};
    co_await LoadSolitaireDatas(&normal_solitaire_datas, kNormalFormat);
    three_solitaire_datas = {};
    co_await LoadSolitaireDatas(&three_solitaire_datas, kThreeFormat);
    daily_solitaire_datas = {};
    co_await LoadSolitaireDatas(&daily_solitaire_datas, kDailyFormat);
}

engine::Routine SolutionHelper::LoadSolitaireDatas(std::vector<std::string>* solitaire_datas,
                                                   std::string format_string) {
    for (int n = 1;; ++n) {
        auto* loader = LoaderHelper::Get();
        if (!loader) co_return;
        const std::string name = Replace(format_string, "{0}", std::to_string(n));
        auto text = loader->GetAsset<engine::TextAsset>(name);
        if (!text) co_return;
        co_await engine::NextFrame();
        AddLevelLines(solitaire_datas, text->text(), name);
        // Only the lines are kept; the asset itself is not needed again.
        text.reset();
        if (auto* l = LoaderHelper::Get()) l->ReleaseAsset(name);
        co_await engine::NextFrame();
    }
}

void SolutionHelper::AddLevelLines(std::vector<std::string>* solitaire_datas, std::string_view text,
                                   const std::string& name) {
    // Each line is checked once here, so dealing never meets a malformed one and dropping stays linear.
    const bool flagged = solitaire_datas == &normal_solitaire_datas;
    size_t dropped = 0;
    for (auto& line : StringExtension::Lines(text)) {
        const bool deal = flagged ? ParseNormalLine(line).has_value() : ParseSolitaireLine(line).has_value();
        if (deal) solitaire_datas->push_back(std::move(line));
        else ++dropped;
    }
    if (dropped) engine::Log::Error("level file {}: {} lines are not deals and were dropped", name, dropped);
}

engine::Routine SolutionHelper::StartFirstPool() {
    // Only the pool the first deal is drawn from; the other two follow once the table shows (LoadOtherPools),
    // or at once when a deal wants them first.
    const bool three = GameData::Get().three_hand_mode_setting;
    for (auto& p : Pools()) {
        *p.pool = {};
        p.pending = true;
    }
    Pool& first = Pools()[three ? 1 : 0];
    first.pending = false;
    co_await LoadSolitaireDatas(first.pool, first.format);
}

engine::Routine SolutionHelper::LoadOtherPools() {
    // A pool at a time, each whole within one frame, so that a deal never meets one half loaded.
    for (auto& p : Pools())
        if (p.pending) {
            co_await engine::NextFrame();
            Loaded(*p.pool);
        }
}

std::vector<std::string>& SolutionHelper::Loaded(std::vector<std::string>& pool) {
    for (auto& p : Pools())
        if (p.pool == &pool && p.pending) {
            p.pending = false;
            auto* loader = LoaderHelper::Get();
            for (int n = 1; loader; ++n) {
                const std::string name = Replace(p.format, "{0}", std::to_string(n));
                auto text = loader->GetAsset<engine::TextAsset>(name);
                if (!text) break;
                AddLevelLines(p.pool, text->text(), name);
                text.reset();
                loader->ReleaseAsset(name);
            }
        }
    return pool;
}

std::array<SolutionHelper::Pool, 3>& SolutionHelper::Pools() {
    static std::array<Pool, 3> pools{Pool{&normal_solitaire_datas, kNormalFormat, false},
                                     Pool{&three_solitaire_datas, kThreeFormat, false},
                                     Pool{&daily_solitaire_datas, kDailyFormat, false}};
    return pools;
}

SolitaireStart SolutionHelper::RandomSolitaireStart() {
    GameData& data = GameData::Get();
    bool three = data.three_hand_mode_setting;
    std::vector<int> pokers;
    // A scripted deal takes nothing from the pools. The easy setting matters only for draw-one
    // deals from the pool.
    if (auto scripted = TutorialSolitaireStart(three)) pokers = std::move(*scripted);
    else if (three) pokers = RandomThreeSolution();
    else pokers = RandomNormalSolution(data.level_easy);
    SolitaireStart start(pokers);
    // The pool was chosen by this record's mode, so the deal is played in that mode too.
    start.three_hand_mode_setting = three;
    return start;
}

std::optional<std::vector<int>> SolutionHelper::TutorialSolitaireStart(bool three_hand_mode_setting) {
    GameData& data = GameData::Get();
    // A play count of 0 asks for "normal_hand_mode/1.json" or "three_hand_mode/1.json". The count
    // is not changed here, so asking again before it moves on finds the same deal.
    int number = (three_hand_mode_setting ? data.three_play_count : data.normal_play_count) + 1;
    auto* loader = LoaderHelper::Get();
    if (!loader) return std::nullopt;
    std::string name =
        Replace(Replace(kTutorialFormat, "{0}", three_hand_mode_setting ? "three_hand_mode" : "normal_hand_mode"),
                "{1}", std::to_string(number));
    auto text = loader->GetAsset<engine::TextAsset>(name);
    // A missing file is the normal case once the scripted deals run out, so it is not logged.
    if (!text) return std::nullopt;
    auto parsed = engine::ParseBoundedJson<nlohmann::json>(text->text(), engine::JsonLimits{64u << 10, 2, 256}, name);
    // Text that fails to parse becomes a null value, which is no array; the list stays empty and
    // the deck check below reports it.
    nlohmann::json json = parsed ? std::move(*parsed) : nlohmann::json();
    std::vector<int> out;
    if (json.is_array())
        for (auto& element : json) {
            // Both 12 and "12" are accepted, since a number is turned back into text first. 12.0
            // becomes "12.0" and is refused.
            auto n = ParseNumber(element.is_string() ? element.get<std::string>() : element.dump());
            // A bad element among the first 52 leaves the list too short to pass as a deck.
            if (!n) break;
            out.push_back(*n);
        }
    if (!IsWholeDeck(out)) {
        engine::Log::Error("scripted deal {} is not a list of the 52 cards; the pools deal instead", name);
        return std::nullopt;
    }
    return out;
}

std::vector<int> SolutionHelper::RandomNormalSolution(bool level_easy) {
    auto& pool = Loaded(normal_solitaire_datas);
    while (!pool.empty()) {
        std::vector<size_t> candidates;
        if (level_easy) {
            engine::Log::Warning("在简单模式中随机新关卡！当前关卡数目 = {0}", pool.size());
            for (size_t i = 0; i < pool.size(); ++i)
                if (IsEasyLine(pool[i])) candidates.push_back(i);
            // With no easy line left an ordinary deal still beats a shuffle: every pool line is winnable.
            if (candidates.empty())
                engine::Log::Warning("no easy deal left among {0}; dealing from the whole pool", pool.size());
        } else {
            engine::Log::Warning("在所有模式中随机新关卡！当前关卡数目 = {0}", pool.size());
        }
        if (candidates.empty())
            for (size_t i = 0; i < pool.size(); ++i) candidates.push_back(i);
        std::string line = pool[candidates[size_t(engine::Random::Global().Range(0, int(candidates.size())))]];
        pool.erase(std::find(pool.begin(), pool.end(), line));
        if (auto pokers = ParseNormalLine(line)) return *pokers;
        engine::Log::Error("draw-one level line '{}' is not a deal; it is dropped", Shorten(line));
    }
    return ShuffledPokers();
}

std::vector<int> SolutionHelper::RandomThreeSolution() {
    auto& pool = Loaded(three_solitaire_datas);
    while (!pool.empty()) {
        engine::Log::Warning("在所有模式中随机新关卡！当前关卡数目 = {0}", pool.size());
        size_t index = size_t(engine::Random::Global().Range(0, int(pool.size())));
        std::string line = std::move(pool[index]);
        pool.erase(pool.begin() + std::ptrdiff_t(index));
        if (auto pokers = ParseSolitaireLine(line)) return *pokers;
        engine::Log::Error("draw-three level line '{}' is not a deal; it is dropped", Shorten(line));
    }
    return ShuffledPokers();
}

SolitaireStart SolutionHelper::DailySolitaireStart(engine::DateTime date_time) {
    std::optional<std::vector<int>> pokers;
    if (!Loaded(daily_solitaire_datas).empty()) {
        const std::string& line = daily_solitaire_datas[DailyIndex(date_time, daily_solitaire_datas.size())];
        pokers = ParseSolitaireLine(line);
        if (!pokers)
            engine::Log::Error("daily level line '{}' is not a deal; the day gets a shuffled deck", Shorten(line));
    }
    if (!pokers) {
        // Seeded by the day itself, so every visit of the same day still deals the same cards.
        uint64_t day = uint64_t(date_time.Date().Ticks() / engine::TimeSpan::TicksPerDay);
        pokers = ShuffledPokers(day * 0x9E3779B97F4A7C15ull + 2020);
    }
    SolitaireStart start(*pokers);
    start.daily_challenges = true;
    start.three_hand_mode_setting = false;
    start.daily_challenge_date = date_time;
    return start;
}

}  // namespace cardeloom
