// The empty set of aids and the factory the aids above the table install.
#include "table/TableAids.h"

namespace cardeloom {

namespace {
TableAids::Factory& CurrentFactory() {
    static TableAids::Factory factory;
    return factory;
}
}  // namespace

engine::Routine TableAids::CollectAll() { co_return; }

void TableAids::SetFactory(Factory factory) { CurrentFactory() = std::move(factory); }

std::unique_ptr<TableAids> TableAids::Create(SolitaireBoard& board) {
    if (auto& factory = CurrentFactory()) return factory(board);
    return std::make_unique<TableAids>();
}

}  // namespace cardeloom
