// component_types FILE: writes the names of the component types the game registers, one a line, for the package
// builder's prefab check.
#include <cstdio>
#include <fstream>

#include "app/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: component_types FILE\n");
        return 2;
    }
    cardeloom::RegisterGameComponents();
    std::ofstream out(argv[1], std::ios::binary);
    for (auto& name : engine::ComponentRegistry::Names()) out << name << "\n";
    if (!out) {
        std::fprintf(stderr, "component_types: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
