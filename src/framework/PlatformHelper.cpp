// The platform table read through the loader, and the store, mail and background actions.
#include "framework/PlatformHelper.h"

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "framework/LoaderHelper.h"
#include "framework/StringExtension.h"

namespace Corvinel::Platform {

using Extensions::StringExtension;
using Helpers::LoaderHelper;

namespace {
// Looks up platform settings in a CSV text asset and turns them into device actions. RateApp and
// SendEmail take their address from ReadConfig, which fetches the table through FindText on each
// call; without a loader or table it reports no value, and the callers fall back to an empty
// string. ApplicationQuit stands apart and uses no settings.
std::shared_ptr<engine::TextAsset> FindText(const std::string& name) {
    auto* loader = LoaderHelper::Get();
    return loader ? loader->GetAsset<engine::TextAsset>(name) : nullptr;
}
}  // namespace

std::optional<std::string> PlatformHelper::ReadConfig(const std::string& key) {
    auto table = FindText(GetPlatformString() + ".csv");
    if (!table) return std::nullopt;
    for (auto& line : StringExtension::Lines(table->text())) {
        // Without this skip, an empty key could match a blank line.
        if (StringExtension::Trim(line).empty()) continue;
        if (StringExtension::ReadSplitString(line, 1, ',') == key)
            return StringExtension::ReadSplitString(line, 2, ',');
    }
    return std::nullopt;
}

void PlatformHelper::RateApp() {
    std::string url = ReadConfig("store_url").value_or("");
    engine::Log::Info("store_url = {}", url);
    engine::Device::OpenURL(url);
}

void PlatformHelper::JoinMarket() { RateApp(); }

// Encodes byte by byte, so a UTF-8 "é" (bytes C3 A9) becomes "%C3%A9" and a space becomes "%20".
std::string PlatformHelper::EscapeUriString(const std::string& text) {
    std::string out;
    // Unsigned, because isalnum is undefined for negative char values.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += char(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

void PlatformHelper::SendEmail(const std::string& subject, const std::string& body) {
    std::string to = ReadConfig("support_email").value_or("");
    // Escaping keeps an "&" in the subject from starting a new mail field: "A&B" goes out as
    // "A%26B".
    engine::Device::OpenURL(
        fmt::format("mailto:{}?subject={}&body={}", to, EscapeUriString(subject), EscapeUriString(body)));
}

void PlatformHelper::ApplicationQuit() {
    // A phone app goes to the background; a desktop program has nothing like it, so it saves and ends.
    if (engine::Device::MoveToBack()) return;
    if (auto* app = engine::Application::Current()) app->RequestQuit();
}

}  // namespace Corvinel::Platform
