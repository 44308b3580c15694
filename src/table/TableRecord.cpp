// The built-in table fields and the hook that lets the player record take them over.
#include "table/TableRecord.h"

namespace cardeloom {

namespace {
TableRecordFields& Builtin() {
    static TableRecordFields fields;
    return fields;
}
std::function<TableRecordFields&()>& Source() {
    static std::function<TableRecordFields&()> source;
    return source;
}
std::function<void(const SolitaireStart&)>& StartPlayHook() {
    static std::function<void(const SolitaireStart&)> hook;
    return hook;
}
}  // namespace

void TableRecord::StartPlay(const SolitaireStart& start) {
    if (StartPlayHook()) StartPlayHook()(start);
}

void TableRecord::SetStartPlay(std::function<void(const SolitaireStart&)> start_play) {
    StartPlayHook() = std::move(start_play);
}

TableRecordFields& TableRecord::Get() {
    auto& source = Source();
    return source ? source() : Builtin();
}

void TableRecord::SetSource(std::function<TableRecordFields&()> source) { Source() = std::move(source); }

void TableRecord::Reset() {
    Source() = nullptr;
    StartPlayHook() = nullptr;
    Builtin() = TableRecordFields{};
}

}  // namespace cardeloom
