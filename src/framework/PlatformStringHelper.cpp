// The string table is read once per process through the loader; the first line of a key wins.
#include "framework/PlatformStringHelper.h"

#include <optional>

#include "engine/assets/Assets.h"
#include "framework/LoaderHelper.h"
#include "framework/StringExtension.h"

namespace Corvinel::Platform {

using Extensions::StringExtension;

namespace {
std::optional<std::map<std::string, std::string>> g_strings;
}  // namespace

std::map<std::string, std::string>& PlatformStringHelper::Table() {
    if (!g_strings) {
        g_strings.emplace();
        auto* loader = Helpers::LoaderHelper::Get();
        auto t = loader ? loader->GetAsset<engine::TextAsset>("string_googleplay.csv") : nullptr;
        if (t)
            for (auto& line : StringExtension::Lines(t->text())) {
                auto cells = StringExtension::Split(line, ',');
                if (cells.size() < 2) continue;
                g_strings->try_emplace(cells[0], StringExtension::Trim(cells[1]));  // the first line of a key wins
            }
    }
    return *g_strings;
}

std::string PlatformStringHelper::GetString(const std::string& string_key) {
    auto& t = Table();
    auto it = t.find(string_key);
    return it == t.end() ? "" : it->second;
}

void PlatformStringHelper::Reset() { g_strings.reset(); }

}  // namespace Corvinel::Platform
