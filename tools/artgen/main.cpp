// artgen: draws the game's card art and UI kit as PNG files (and the card prefabs) under an output folder.
// Usage: artgen OUT_DIR [--contact-sheet SHEET.png] [--jobs N]
#include "Jobs.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    std::string out_dir, sheet;
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--contact-sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (arg == "--jobs" && i + 1 < argc) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: artgen OUT_DIR [--contact-sheet SHEET.png] [--jobs N]\n");
            return 0;
        } else if (out_dir.empty() && !arg.starts_with("--")) {
            out_dir = arg;
        } else {
            std::fprintf(stderr, "artgen: unexpected argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (out_dir.empty()) {
        std::fprintf(stderr, "usage: artgen OUT_DIR [--contact-sheet SHEET.png] [--jobs N]\n");
        return 2;
    }
    artgen::LoadFonts();
    artgen::Output out(out_dir);
    artgen::Jobs jobs;
    artgen::AddCardJobs(jobs, out);
    artgen::AddUiJobs(jobs, out);
    artgen::AddVictoryJobs(jobs, out);
    artgen::AddAppIconJobs(jobs, out);
    artgen::AddEffectJobs(jobs, out);
    artgen::AddWheelJobs(jobs, out);

    // Each job writes its own file, so the order in which threads take them cannot change any output byte.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // After the first failure the remaining jobs are skipped: one clear message beats hundreds.
        for (size_t i = next++; i < jobs.size() && !failed; i = next++) {
            try {
                jobs[i]();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "artgen: %s\n", e.what());
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    if (failed) return 1;

    std::string list;
    for (const auto& file : out.Written()) list += file + "\n";
    out.Text("artgen_files.txt", list);
    if (!sheet.empty() && !artgen::WriteContactSheet(out_dir, sheet)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", sheet.c_str());
        return 1;
    }
    std::printf("artgen: %zu files in %s\n", out.Written().size(), out_dir.c_str());
    return 0;
}
