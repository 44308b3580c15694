// The package builder: gathers the asset sources and the generated art and sound, checks prefabs and texts,
// and writes the packages, the manifest package and the shipped-file lists into the data folder.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace packager {

struct Options {
    std::string repo;       // the source tree (its assets/ folder holds the sources and the builder's tables)
    std::string generated;  // generated art and sound; may be missing
    std::string out;        // the data folder
    std::string sources;    // source files scanned for Text("key"); empty skips the scan
    std::string rendered;   // pictures rendered from a first build of the packages (the rules pages); may be missing
    std::string component_types;  // the game's component type names, one a line, written by component_types
};

// One asset as it will sit in a package.
struct Asset {
    std::string path;  // entry name, e.g. assets/builds/config/sounds.csv
    std::string file;  // where it is read from
    std::string package;
};

struct Inputs {
    std::string root;
    std::set<std::string> shipped_only;
    std::vector<Asset> assets;                 // sorted by path
    std::map<std::string, std::string> bytes;  // path -> content
    std::set<std::string> component_types;
    std::set<std::string> fonts;
    std::map<std::string, std::vector<std::string>> code_keys;  // key -> where it is used
};

// Every problem found; the build fails when any is returned.
std::vector<std::string> Gather(const Options& options, Inputs& inputs);
std::vector<std::string> CheckPrefabs(const Inputs& inputs);
std::vector<std::string> CheckTexts(const Inputs& inputs);
std::vector<std::string> CheckSounds(const Inputs& inputs);
// Writes what changed; fills total bytes and package count.
std::vector<std::string> Write(const Options& options, Inputs& inputs, size_t& total_bytes, size_t& packages);

}  // namespace packager
