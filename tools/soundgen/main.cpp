// soundgen: synthesises every sound effect of the game as a 16-bit WAV, plus the sounds.csv table mapping keys
// to the audio assets. Usage: soundgen OUT_DIR
#include "Sounds.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

const std::string kSoundDir = "assets/builds/common/sounds/";
const std::string kTable = "assets/builds/config/sounds.csv";

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).starts_with("-")) {
        std::fprintf(stderr, "usage: soundgen OUT_DIR\n");
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path root = argv[1];
    std::string table;
    int line = 0;
    for (const auto& recipe : soundgen::SoundRecipes()) {
        const std::string asset = kSoundDir + recipe.key + ".wav";
        if (!Write(root / asset, soundgen::WavBytes(recipe.make()))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (root / asset).string().c_str());
            return 1;
        }
        // Cell 0 is a free running number, cell 1 the key, cell 2 the asset.
        table += std::to_string(++line) + "," + recipe.key + "," + asset + "\n";
    }
    if (!Write(root / kTable, table)) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", (root / kTable).string().c_str());
        return 1;
    }
    std::printf("soundgen: %d sounds in %s\n", line, root.string().c_str());
    return 0;
}
