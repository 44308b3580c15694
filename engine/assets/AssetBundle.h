// Asset packages: zip archives of named assets, loaded from a file or from memory, synchronously or across frames.
// Loaded packages are kept in load order; lookups search them in that order.
#pragma once
#include <concepts>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class AssetBundle;
struct AudioClip;
struct Sprite;

// How an asset of kind T is made from an entry's bytes; kinds with a FromBytes of their own use it.
template <class T>
struct AssetTraits {
    static std::shared_ptr<T> FromBytes(const std::string& name, const std::string& bytes) {
        return T::FromBytes(name, bytes);
    }
};
// Kinds that keep the whole entry inside the object say how to get it back (HeldBytes), so the package can drop
// its own copy once the object is made; the others leave the package's copy in place.
template <class T>
concept HoldsEntryBytes = requires(const T& obj) {
    { AssetTraits<T>::HeldBytes(obj) } -> std::convertible_to<std::string>;
};
// Audio clips are named by their file name without folder or extension, as sounds are compared by name.
template <>
struct AssetTraits<AudioClip> {
    static std::shared_ptr<AudioClip> FromBytes(const std::string& name, const std::string& bytes);
    static std::string HeldBytes(const AudioClip& clip);
};
// A sprite shows a whole PNG texture; its nine-slice borders come from a "NAME.border" entry when present.
template <>
struct AssetTraits<Sprite> {
    static std::shared_ptr<Sprite> FromBytes(const std::string& name, const std::string& bytes);
    static std::string HeldBytes(const Sprite& sprite);
};
class TextAsset;
class TextureAsset;
// A text's held bytes lack the byte-order mark it was stripped of, which no reader wants anyway.
template <>
struct AssetTraits<TextAsset> {
    static std::shared_ptr<TextAsset> FromBytes(const std::string& name, const std::string& bytes);
    static std::string HeldBytes(const TextAsset& text);
};
template <>
struct AssetTraits<TextureAsset> {
    static std::shared_ptr<TextureAsset> FromBytes(const std::string& name, const std::string& bytes);
    static std::string HeldBytes(const TextureAsset& texture);
};

// A load that finishes on a later frame. Poll isDone() from a routine (WaitUntil) on the main thread.
class AssetBundleCreateRequest {
public:
    bool isDone();
    // The package, or none when loading failed; valid once isDone() is true.
    std::shared_ptr<AssetBundle> assetBundle();
    // Why the file could not be read as a package (missing, damaged, too large), or empty when it could
    // (it may still have been refused because a package of its name is loaded already).
    const std::string& error();

private:
    friend class AssetBundle;
    struct Parsed;
    std::future<std::shared_ptr<Parsed>> future_;
    bool finished_ = false;
    std::shared_ptr<AssetBundle> result_;
    std::string error_;
};

class AssetBundle {
public:
    ~AssetBundle();
    // The package's own name (stored in the archive comment by the packager, else the file name).
    const std::string& name() const { return name_; }
    std::vector<std::string> GetAllAssetNames() const;
    // Exact lookup: the full entry name, or its file name with or without extension; case is ignored.
    bool Contains(std::string_view asset_name) const;
    std::optional<std::string> ResolveName(std::string_view asset_name) const;
    // The entry's bytes, or none when there is no such entry (or it was left on disk and the file changed since).
    const std::string* RawBytes(std::string_view entry_name) const;
    // Entries of a package read from a file, stored unpacked and at least this large, stay on disk until first
    // asked for (the first game's rules pages, sounds not played yet); they are read again, and checked, when
    // wanted.
    static constexpr size_t kOnDiskEntryBytes = 128 * 1024;
    // Bytes of the entries the package itself holds (those handed over to their objects not counted).
    size_t bytes() const;

    // Loads an asset of kind T (TextAsset, TextureAsset, Sprite, AudioClip, Prefab, AssetBundleManifest); none when
    // the name is absent or the bytes are not a T. Repeated loads share one object.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view asset_name) {
        auto entry = ResolveName(asset_name);
        if (!entry || closed_) return nullptr;
        auto key = std::make_pair(std::type_index(typeid(T)), *entry);
        if (auto it = objects_.find(key); it != objects_.end()) return std::static_pointer_cast<T>(it->second);
        const std::string* bytes = RawBytes(*entry);
        if (!bytes) return nullptr;
        auto obj = AssetTraits<T>::FromBytes(*entry, *bytes);
        if constexpr (std::is_same_v<T, Sprite>) ApplyBorder(obj, *entry);
        if (!obj) return obj;
        objects_[key] = obj;
        if constexpr (HoldsEntryBytes<T>) {
            // The object holds the bytes: one copy is enough. Another kind asked of this entry later gets
            // them back from it.
            held_[*entry] = [obj] { return AssetTraits<T>::HeldBytes(*obj); };
            // Swapped, not assigned: assigning an empty string keeps the old buffer.
            std::string().swap(entries_.at(*entry));
        }
        return obj;
    }

    // Lets go of an entry's bytes and of the objects made from them (a level file, read once at start-up): asked
    // for again, the entry is read back from the package's file and checked, as the large entries are. Packages
    // read from memory keep everything.
    void Release(std::string_view asset_name);

    // Takes the package out of the loaded list. Objects already handed out stay valid while referenced;
    // with unload_all_loaded_objects the package forgets its own copies at once.
    void Unload(bool unload_all_loaded_objects);

    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string fallback_name = "");
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    // Starts reading a package file on a worker thread now, for a LoadFromFileAsync of the same path later (start-up
    // reads the packages of its first screens side by side). Reads nobody took go at ReturnFreedMemory.
    static void ReadAhead(const std::string& path);
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unload_all_loaded_objects);

    // Reads an archive without loading it (the packager and checks). None with *error set when it is broken.
    static std::shared_ptr<AssetBundle> Open(const std::string& bytes, std::string fallback_name, std::string* error);
    // An entry name that stays inside the package's folder: relative, no "..", no backslash, no empty part.
    static bool IsSafeEntryName(std::string_view name);

private:
    friend class AssetBundleCreateRequest;
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> Register(std::shared_ptr<AssetBundle> bundle);
    using ParsedFuture = std::future<std::shared_ptr<AssetBundleCreateRequest::Parsed>>;
    static ParsedFuture StartReading(const std::string& path);
    static std::map<std::string, ParsedFuture>& ReadingAhead();
    void LeaveOnDisk(const std::string& path);
    bool ReadBack(const std::string& entry) const;
    void ApplyBorder(const std::shared_ptr<Sprite>& sprite, const std::string& entry) const;

    std::string name_;
    mutable std::map<std::string, std::string> entries_;        // entry name -> bytes (empty once held by an object)
    std::map<std::string, std::function<std::string()>> held_;  // entries whose bytes an object holds
    std::string path_;                                          // the file, for entries left on disk
    std::set<std::string> stored_;                              // entries the archive holds unpacked
    mutable std::map<std::string, std::pair<size_t, uint64_t>> on_disk_;  // entry -> size and hash
    std::vector<std::string> order_;                                      // entry names in archive order
    std::map<std::string, std::string> lower_index_;  // lower-case full, file and stem names -> entry name
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> objects_;
    bool closed_ = false;  // unloaded: nothing more is handed out
};

}  // namespace engine
