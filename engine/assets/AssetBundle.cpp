// Reading packages with libzip into memory, the list of loaded packages, and loads that finish on later frames.
#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/Hash128.h"
#include "engine/assets/PlatformFiles.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Pacing.h"

namespace engine {

namespace {
// What a package can need once unpacked: the largest kind (art: already compressed pictures and sounds)
// unpacks to about its own size and is a few megabytes, text packages to a few times theirs. A package
// past either limit is treated as hostile rather than filling memory.
constexpr zip_uint64_t kMaxUnpackedBytes = 64ull * 1024 * 1024;
constexpr zip_uint64_t kMaxUnpackRatio = 32;
// Below about 2 MiB the ratio decides: a 1,000-byte package may unpack to 1,048,576 + 32,000 =
// 1,080,576 bytes. From 63/32 MiB (about 1.97 MiB) upwards the fixed 64 MiB limit is the lower
// one.
constexpr zip_uint64_t kUnpackAllowance = 1024ull * 1024;
constexpr zip_int64_t kMaxEntries = 20000;

// A function-local static, so the list exists from the first call, whatever order other statics
// are built in. It has no lock.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
    static std::vector<std::shared_ptr<AssetBundle>> loaded;
    return loaded;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 would give as plain char.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Accepts both slash kinds: "art/ui/Button.png" gives "Button.png", and a path without a slash
// comes back whole.
std::string FileName(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Through the platform's streams, so a package inside an APK reads like one in a folder.
bool ReadFile(const std::string& path, std::string& out) {
    auto bytes = PlatformFiles::Current().ReadAll(path);
    if (!bytes) return false;
    out = std::move(*bytes);
    return true;
}

// Unpacks every entry, noting which were stored as they are; the archive is closed before returning.
bool Unpack(const std::string& bytes, std::string& comment, std::vector<std::pair<std::string, std::string>>& out,
            std::set<std::string>& stored, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 tells libzip not to free the buffer. It reads straight from bytes, which must
    // therefore stay alive and unchanged until the archive is discarded.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    if (!src) {
        error = zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return false;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!za) {
        error = zip_error_strerror(&zerr);
        // On failure the source still belongs to us; after a successful open the archive owns it
        // and must be the one to free it.
        zip_source_free(src);
        zip_error_fini(&zerr);
        return false;
    }
    zip_error_fini(&zerr);
    bool ok = true;
    int comment_len = 0;
    // Without a comment the string stays empty, which makes Open use the fallback name.
    if (const char* c = zip_get_archive_comment(za, &comment_len, ZIP_FL_ENC_GUESS))
        comment.assign(c, size_t(comment_len));
    zip_int64_t n = zip_get_num_entries(za, 0);
    // From here on failures set ok instead of returning, so control reaches zip_discard below.
    if (n < 0 || n > kMaxEntries) {
        error = "too many entries";
        ok = false;
    }
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            error = "unreadable entry header";
            ok = false;
            break;
        }
        std::string name = st.name;
        // Has to come before the name check, which refuses "art/" for its empty last part.
        if (!name.empty() && name.back() == '/') continue;  // folder entries carry nothing
        if (!AssetBundle::IsSafeEntryName(name)) {
            error = "entry name leaves the package folder: " + name;
            ok = false;
            break;
        }
        total += st.size;
        if (total > kMaxUnpackedBytes || total > kUnpackAllowance + kMaxUnpackRatio * bytes.size()) {
            error = "unpacked size too large for a package of " + std::to_string(bytes.size()) + " bytes";
            ok = false;
            break;
        }
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f) {
            error = std::string("cannot open entry ") + name + ": " + zip_strerror(za);
            ok = false;
            break;
        }
        std::string data(st.size, '\0');
        // An entry of size zero is valid: the read is skipped and got is 0, matching the size.
        zip_int64_t got = st.size ? zip_fread(f, data.data(), st.size) : 0;
        zip_fclose(f);
        if (got < 0 || zip_uint64_t(got) != st.size) {
            error = "truncated or corrupt entry " + name;
            ok = false;
            break;
        }
        // Must run before the next line, which moves name away.
        if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE) stored.insert(name);
        out.emplace_back(std::move(name), std::move(data));
    }
    zip_discard(za);  // also frees the source
    return ok;
}

// One entry of an archive in memory; false when it is missing or unreadable.
bool ReadEntry(const std::string& bytes, const std::string& name, std::string& out) {
    // Opens the archive again for a single entry, found by its exact name. The caller compares
    // size and hash, so this only reports whether the bytes could be read.
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &zerr) : nullptr;
    zip_error_fini(&zerr);
    if (!za) {
        if (src) zip_source_free(src);
        return false;
    }
    bool ok = false;
    zip_stat_t st;
    if (zip_stat(za, name.c_str(), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
        if (zip_file_t* f = zip_fopen(za, name.c_str(), 0)) {
            out.assign(st.size, '\0');
            ok = zip_fread(f, out.data(), st.size) == zip_int64_t(st.size);
            zip_fclose(f);
        }
    zip_discard(za);
    return ok;
}
}  // namespace

// Runs after Open and before the package is registered. The path is kept even when no entry is
// large enough, because Release uses it to tell whether there is a file to go back to.
void AssetBundle::LeaveOnDisk(const std::string& path) {
    path_ = path;
    // Only entries stored as they are: reading one back is a copy, where a packed one would be unpacked again.
    for (auto& [name, data] : entries_) {
        // The limit is inclusive: a stored entry of 131,072 bytes is dropped, one of 131,071 stays
        // in memory.
        if (data.size() < kOnDiskEntryBytes || !stored_.count(name)) continue;
        // Size and hash are taken while the bytes are still here; the swap below frees them.
        on_disk_[name] = {data.size(), Hash128::Compute(data).low};
        std::string().swap(data);
    }
}

// The entry must be in on_disk_, as RawBytes checks first, since the iterator is used without a
// test. One call reads the whole package file to fetch one entry. On success the bytes stay in
// entries_ and the mark goes; on failure the mark stays, so the next request tries again.
bool AssetBundle::ReadBack(const std::string& entry) const {
    auto it = on_disk_.find(entry);
    std::string file, data;
    // The file may have been replaced since (a download): the bytes count only if they are the ones read first.
    bool ok = ReadFile(path_, file) && ReadEntry(file, entry, data) && data.size() == it->second.first &&
              Hash128::Compute(data).low == it->second.second;
    if (!ok) {
        Log::Warning("asset package {}: {} cannot be read again from {}", name_, entry, path_);
        return false;
    }
    entries_.at(entry) = std::move(data);
    on_disk_.erase(it);
    return true;
}

// What the worker thread hands to isDone: either a bundle, or an error with bundle null. The
// source path travels along for the log line.
struct AssetBundleCreateRequest::Parsed {
    std::shared_ptr<AssetBundle> bundle;
    std::string error, source;
};

bool AssetBundle::IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= matters for a trailing slash: for "art/" start becomes 4, equal to the size, so one
    // more round finds the empty part and refuses the name. For "a/b" start ends at 4, past the
    // size of 3, and the loop stops.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Builds a package without putting it in the loaded list, so the worker in StartReading can call
// it and leave Register to the main thread. The entries are copies, so bytes may go once this
// returns.
std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& bytes, std::string fallback_name,
                                               std::string* error) {
    std::string comment, err;
    std::vector<std::pair<std::string, std::string>> entries;
    std::set<std::string> stored;
    if (!Unpack(bytes, comment, entries, stored, err)) {
        if (error) *error = err;
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not reach.
    auto b = std::shared_ptr<AssetBundle>(new AssetBundle());
    b->name_ = !comment.empty() ? comment : std::move(fallback_name);
    b->stored_ = std::move(stored);
    for (auto& [name, data] : entries) {
        // For a repeated name the first entry wins, and order_ lists the name once.
        if (!b->entries_.emplace(name, std::move(data)).second) continue;
        b->order_.push_back(name);
    }
    // Full names first, so a short name never hides another entry's full name.
    for (auto& n : b->order_) b->lower_index_.try_emplace(Lower(n), n);
    // "ui/Button.png" can now also be found as "button.png" and "button". try_emplace keeps what
    // is there, so when two folders hold the same file name, the earlier entry in the archive
    // answers to the short form.
    for (auto& n : b->order_) {
        std::string file = Lower(FileName(n));
        b->lower_index_.try_emplace(file, n);
        if (auto dot = file.find_last_of('.'); dot != std::string::npos)
            b->lower_index_.try_emplace(file.substr(0, dot), n);
    }
    return b;
}

AssetBundle::~AssetBundle() = default;

// Names are compared without case, so "Art" is refused while "art" is loaded. The caller then gets
// null and the new package is dropped.
std::shared_ptr<AssetBundle> AssetBundle::Register(std::shared_ptr<AssetBundle> bundle) {
    if (!bundle) return nullptr;
    for (auto& other : Loaded())
        if (Lower(other->name_) == Lower(bundle->name_)) {
            Log::Warning("asset package {} is already loaded; unload it first", bundle->name_);
            return nullptr;
        }
    Loaded().push_back(bundle);
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string fallback_name) {
    std::string err;
    // The name is copied rather than moved because the warning below still needs it. No path is
    // set on this route, so Release leaves such a package alone.
    auto b = Open(bytes, fallback_name, &err);
    if (!b) {
        Log::Warning("cannot read asset package {}: {}", fallback_name.empty() ? "from memory" : fallback_name, err);
        return nullptr;
    }
    return Register(std::move(b));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::string bytes;
    if (!ReadFile(path, bytes)) {
        Log::Warning("cannot open asset package file {}", path);
        return nullptr;
    }
    std::string err;
    auto b = Open(bytes, FileName(path), &err);
    if (!b) {
        Log::Warning("cannot read asset package {}: {}", FileName(path), err);
        return nullptr;
    }
    b->LeaveOnDisk(path);
    return Register(std::move(b));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto req = std::make_shared<AssetBundleCreateRequest>();
    // The path must be spelled exactly as it was given to ReadAhead. The future is moved out and
    // its slot erased, so a second request for the same path starts a read of its own.
    if (auto ahead = ReadingAhead().find(path); ahead != ReadingAhead().end()) {
        req->future_ = std::move(ahead->second);
        ReadingAhead().erase(ahead);
    } else {
        req->future_ = StartReading(path);
    }
    return req;
}

std::map<std::string, AssetBundle::ParsedFuture>& AssetBundle::ReadingAhead() {
    static std::map<std::string, ParsedFuture> ahead;
    return ahead;
}

void AssetBundle::ReadAhead(const std::string& path) {
    // The static registers the hook once, on the first call. Destroying a future from std::async
    // waits for its task, so clearing the map blocks until reads still running have ended.
    static const int hook = AddFreedMemoryHook([] { ReadingAhead().clear(); });
    (void)hook;
    if (!ReadingAhead().count(path)) ReadingAhead()[path] = StartReading(path);
}

AssetBundle::ParsedFuture AssetBundle::StartReading(const std::string& path) {
    // launch::async is needed: a deferred task would never report ready to the zero-second wait in
    // isDone. The path is captured by value because the caller's string may be gone before the
    // thread reads it.
    return std::async(std::launch::async, [path] {
        auto p = std::make_shared<AssetBundleCreateRequest::Parsed>();
        p->source = path;
        std::string bytes;
        if (!ReadFile(path, bytes)) {
            p->error = "cannot open the file";
            return p;
        }
        p->bundle = Open(bytes, FileName(path), &p->error);
        // Hashing the large entries happens here too, which keeps that work off the main thread.
        if (p->bundle) p->bundle->LeaveOnDisk(path);
        return p;
    });
}

const std::string& AssetBundleCreateRequest::error() {
    // Polls first, so a result that has just arrived is taken in. While the load is running the
    // text is empty as well, so empty alone does not mean success.
    isDone();
    return error_;
}

bool AssetBundleCreateRequest::isDone() {
    // future_.get() works once and leaves the future invalid, so later calls must return here.
    if (finished_) return true;
    // When Pacing asks for it, the call blocks until the read is done instead of answering false.
    if (future_.valid() && Pacing::waitForBackgroundWork()) future_.wait();
    if (!future_.valid() || future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        Pacing::RequestFrames();  // keep frames coming so the waiting routine sees the result
        return false;
    }
    auto parsed = future_.get();
    finished_ = true;
    // The package joins the loaded list on the main thread only.
    if (parsed->bundle) result_ = AssetBundle::Register(parsed->bundle);
    else Log::Warning("cannot read asset package {}: {}", parsed->source, parsed->error);
    error_ = parsed->bundle ? std::string() : parsed->error;
    return true;
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() { return isDone() ? result_ : nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const { return order_; }

std::optional<std::string> AssetBundle::ResolveName(std::string_view asset_name) const {
    // A file name such as ".x" is indexed under an empty stem, which an empty request must not
    // match.
    if (asset_name.empty()) return std::nullopt;
    // The exact spelling goes first, so "A.txt" and "a.txt" in one package both stay reachable;
    // the lower-case index holds just the first of them.
    if (entries_.count(std::string(asset_name))) return std::string(asset_name);
    auto it = lower_index_.find(Lower(asset_name));
    if (it == lower_index_.end()) return std::nullopt;
    return it->second;
}

bool AssetBundle::Contains(std::string_view asset_name) const {
    return !closed_ && ResolveName(asset_name).has_value();
}

// Takes the full entry name in exact case. An empty string in entries_ can mean left on disk, held
// by an object or truly empty, and the checks run in that order; a truly empty entry gives a
// pointer to an empty string, not null. The pointer leads into entries_, and LoadAsset or Release
// may empty that string later.
const std::string* AssetBundle::RawBytes(std::string_view entry_name) const {
    auto it = entries_.find(std::string(entry_name));
    if (it == entries_.end()) return nullptr;
    if (it->second.empty() && on_disk_.count(it->first) && !ReadBack(it->first)) return nullptr;
    // Handed over to an object: asked for again (another kind, a border file), the package takes a copy back.
    if (it->second.empty())
        if (auto h = held_.find(it->first); h != held_.end()) it->second = h->second();
    return &it->second;
}

void AssetBundle::Release(std::string_view asset_name) {
    auto entry = ResolveName(asset_name);
    // Without a path there is no file to read from again, so the bytes stay.
    if (!entry || path_.empty() || on_disk_.count(*entry)) return;
    // Goes through RawBytes because an object may hold the bytes; size and hash need them back for
    // a moment.
    const std::string* bytes = RawBytes(*entry);
    if (!bytes || bytes->empty()) return;
    on_disk_[*entry] = {bytes->size(), Hash128::Compute(*bytes).low};
    std::string().swap(entries_.at(*entry));
    // The function in held_ owns a reference to its object, so both this and the objects_ entries
    // must go before the object can be freed.
    held_.erase(*entry);
    std::erase_if(objects_, [&](const auto& kv) { return kv.first.second == *entry; });
}

size_t AssetBundle::bytes() const {
    size_t n = 0;
    // What the strings hold, not what they say: a string emptied the wrong way keeps its buffer.
    const size_t in_place = std::string().capacity();
    // Where an empty string has a capacity of 15, a 10-byte entry counts as 10, while one with a
    // 200-byte buffer counts as 200 even if its text is empty.
    for (auto& [name, data] : entries_) n += data.capacity() > in_place ? data.capacity() : data.size();
    return n;
}

// The caller needs its own shared_ptr during the call: the list drops its reference first, and
// members are written after that.
void AssetBundle::Unload(bool unload_all_loaded_objects) {
    auto& l = Loaded();
    std::erase_if(l, [this](const std::shared_ptr<AssetBundle>& b) { return b.get() == this; });
    closed_ = true;
    if (unload_all_loaded_objects) {
        objects_.clear();
        held_.clear();
    }
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unload_all_loaded_objects) {
    // A copy, because Unload erases from the list being walked; it also keeps the packages alive
    // until their Unload has returned.
    auto all = Loaded();
    for (auto& b : all) b->Unload(unload_all_loaded_objects);
}

}  // namespace engine
