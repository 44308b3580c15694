// Device identifier file, application facts, and the external opener through fork and exec.
#include "engine/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <fstream>
#include <locale>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/random/Random.h"

// Keeps process-wide facts and hooks behind one mutex. UseDataFolder loads the device identifier
// from a file or makes and saves a new one; until it has run, DeviceIdentifier hands out one held
// only in memory, which the later call replaces. OpenURL filters the address, then passes it to
// the installed opener or to xdg-open in a child process. Hooks are copied under the lock and
// called after it is released, so a hook may call back into these functions without deadlock.
extern char** environ;

#ifndef CARDELOOM_VERSION
#define CARDELOOM_VERSION "0.0.0"
#endif

namespace engine {

namespace {

std::mutex g_mutex;
std::string g_device_id;
std::string g_version = CARDELOOM_VERSION;
std::function<bool(const std::string&)> g_opener;
std::function<void()> g_move_to_back;

bool IsIdentifier(const std::string& text) {
    return text.size() >= 8 && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// Starts xdg-open with the address as its only argument, so nothing in it is read by a shell.
bool SpawnOpener(const std::string& url) {
    char program[] = "xdg-open";
    // The argument array needs writable characters, hence the local copies.
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("device: cannot start xdg-open for {}", url);
        return false;
    }
    // The opener returns quickly; reap it off the main thread so no zombie is left.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // True means that the process was started, not that the address was opened.
    return true;
}

}  // namespace

void Device::UseDataFolder(const std::filesystem::path& dir) {
    const auto file = dir / "device_id";
    std::string id;
    {
        std::ifstream in(file);
        std::getline(in, id);
    }
    // A missing, empty or malformed file fails this test in the same way and leads to a new
    // identifier.
    if (!IsIdentifier(id)) {
        id = NewGuid();
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Written beside the target and then renamed, so a run cut off midway leaves no
        // half-written identifier under the final name.
        const auto temp = file.string() + ".tmp";
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        // Closing flushes the text before the rename and records a late write error in the stream,
        // which is tested below. If saving fails, the new identifier still serves this run.
        out.close();
        std::filesystem::rename(temp, file, ec);
        if (!out || ec) Log::Warning("device: cannot keep the device identifier in {}", file.string());
    }
    std::lock_guard lock(g_mutex);
    g_device_id = id;
}

std::string Device::DeviceIdentifier() {
    std::lock_guard lock(g_mutex);
    if (g_device_id.empty()) g_device_id = NewGuid();
    return g_device_id;
}

std::string Device::ApplicationVersion() {
    std::lock_guard lock(g_mutex);
    return g_version;
}

std::string Device::ApplicationIdentifier() { return "com.cardeloom.solitaire"; }

void Device::SetApplicationVersion(std::string version) {
    std::lock_guard lock(g_mutex);
    g_version = std::move(version);
}

void Device::FixCulture() {
    std::setlocale(LC_ALL, "C");
    // The line above covers the C functions, this one the streams made from now on; both then
    // write 1.5 with a dot whatever the user's locale.
    std::locale::global(std::locale::classic());
}

bool Device::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > 4096) return false;
    // Compared as unsigned, so UTF-8 bytes above 0x7F pass and are not taken for negative control
    // codes.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; })) return false;
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

bool Device::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("device: refused to open \"{}\"", url);
        return false;
    }
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard lock(g_mutex);
        opener = g_opener;
    }
    return opener ? opener(std::string(url)) : SpawnOpener(std::string(url));
}

void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(g_mutex);
    g_opener = std::move(opener);
}

bool Device::MoveToBack() {
    std::function<void()> hook;
    {
        std::lock_guard lock(g_mutex);
        hook = g_move_to_back;
    }
    if (!hook) return false;
    hook();
    return true;
}

void Device::SetMoveToBackHook(std::function<void()> hook) {
    std::lock_guard lock(g_mutex);
    g_move_to_back = std::move(hook);
}

}  // namespace engine
