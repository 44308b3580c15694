// table_prefabs DIR [PACKAGE_DIR]: writes the committed table prefabs, play_scene.prefab and normal_poker.prefab,
// from the table code into DIR (assets/builds/prefabs/table). With the shipped packages loaded the table is built
// as the game builds it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "assist/TableAssists.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/testing/Harness.h"
#include "table/PlayTableBuilder.h"
#include "table/TablePrefabs.h"
#include "table/TableRecord.h"

// Components are registered and packages loaded before the table is built in the harness world and
// exported. DIR has to exist already, since opening an output file does not create folders.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: table_prefabs DIR [PACKAGE_DIR]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    engine::testing::Harness h;
    engine::RegisterEngineComponents();
    cardeloom::TableRecord::Reset();
    cardeloom::RegisterAssistComponents();
    int loaded = 0;
    // The package folder is optional: a missing or non-directory PACKAGE_DIR leaves the count at 0
    // and the export still runs.
    if (argc > 2 && std::filesystem::is_directory(argv[2]))
        for (auto& entry : std::filesystem::directory_iterator(argv[2]))
            if (entry.path().extension() == ".assetbundle" && engine::AssetBundle::LoadFromFile(entry.path().string()))
                ++loaded;
    std::printf("packages loaded: %d\n", loaded);
    // A failed open needs no check of its own: the stream stays failed through the output, so the
    // test after it catches that too.
    auto write = [&](const std::string& name, const nlohmann::ordered_json& j) {
        std::ofstream file(dir / name);
        file << j.dump(2) << "\n";
        if (!file) {
            std::fprintf(stderr, "table_prefabs: cannot write %s\n", (dir / name).c_str());
            return false;
        }
        std::printf("wrote %s\n", name.c_str());
        return true;
    };
    bool ok =
        write("play_scene.prefab", cardeloom::TablePrefabs::Export(cardeloom::PlayTableBuilder::Build(h.world())));
    // The call stands left of && so the second file is attempted even when the first failed;
    // either failure gives exit code 1.
    ok = write("normal_poker.prefab", cardeloom::TablePrefabs::PokerPrefab()) && ok;
    return ok ? 0 : 1;
}
