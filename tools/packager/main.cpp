// packager --repo DIR --out DIR [--generated DIR] [--rendered DIR] [--sources DIR] [--component-types FILE]:
// builds the asset packages and fails the build with one line per problem.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "Packager.h"

// Arguments are read as pairs of flag and value. Gathering and checking then collect problems, and
// writing starts only when there are none. Exit code 2 means bad arguments, 1 means problems, and
// 0 means the packages were written.
int main(int argc, char** argv) {
    packager::Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--repo") o.repo = argv[i + 1];
        else if (flag == "--out") o.out = argv[i + 1];
        else if (flag == "--generated") o.generated = argv[i + 1];
        else if (flag == "--rendered") o.rendered = argv[i + 1];
        else if (flag == "--sources") o.sources = argv[i + 1];
        else if (flag == "--component-types") o.component_types = argv[i + 1];
        else {
            std::fprintf(stderr, "packager: unknown flag %s\n", flag.c_str());
            return 2;
        }
    }
    if (o.repo.empty() || o.out.empty()) {
        std::fprintf(stderr,
                     "usage: packager --repo DIR --out DIR [--generated DIR] [--rendered DIR] [--sources DIR] "
                     "[--component-types FILE]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    packager::Inputs in;
    // The checks below run on whatever Gather filled in, even after it reported problems, so one
    // run lists the findings of both.
    std::vector<std::string> problems = packager::Gather(o, in);
    for (auto* check : {&packager::CheckPrefabs, &packager::CheckTexts, &packager::CheckSounds})
        for (auto& p : check(in)) problems.push_back(p);
    if (!problems.empty()) {
        for (auto& p : problems) std::fprintf(stderr, "packager: error: %s\n", p.c_str());
        std::fprintf(stderr, "packager: %zu problem(s); no packages written\n", problems.size());
        return 1;
    }
    size_t total = 0, count = 0;
    // The list is empty at this point, so it is reused for what Write reports. The totals are
    // printed only when Write reports nothing.
    problems = packager::Write(o, in, total, count);
    for (auto& p : problems) std::fprintf(stderr, "packager: error: %s\n", p.c_str());
    if (!problems.empty()) return 1;
    // The clock started after argument parsing, so the time covers gathering, checking and
    // writing.
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("packager: %zu packages, %zu assets, %zu bytes in %s/%s (%.0f ms)\n", count, in.assets.size(), total,
                o.out.c_str(), in.root.c_str(), ms);
    return 0;
}
