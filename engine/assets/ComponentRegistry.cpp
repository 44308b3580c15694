// The table of component types that prefabs may name.
#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Keeps one program-wide table from type name to the functions that create and fill a component.
// The table is built on first use, so registering from another file's static initialiser works in
// whatever order those run.
std::map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Table() {
    static std::map<std::string, Entry> table;
    return table;
}

void ComponentRegistry::Register(const std::string& type, Factory factory, Reader reader) {
    // Registering a name again replaces both functions.
    Table()[type] = Entry{std::move(factory), std::move(reader)};
}
bool ComponentRegistry::Has(const std::string& type) { return Table().count(type) > 0; }
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, e] : Table()) out.push_back(n);
    return out;
}
// The pointer leads into the table. It survives the registration of other types but not the
// removal of this one.
const ComponentRegistry::Factory* ComponentRegistry::FindFactory(const std::string& type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second.factory;
}
const ComponentRegistry::Reader* ComponentRegistry::FindReader(const std::string& type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second.reader;
}
void ComponentRegistry::Unregister(const std::string& type) { Table().erase(type); }

}  // namespace engine
