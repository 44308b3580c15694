// Finds assets by name among the loaded packages, falling back to the built-in resources, and loads named
// packages through read-or-download tasks.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "framework/FileHelper.h"
#include "framework/SingletonBehaviour.h"

namespace Corvinel::Helpers {

class LoaderHelper : public SingletonBehaviour<LoaderHelper> {
public:
    // Makes sure every named package (file names below the package root) is loaded; calls back once, when all are.
    void LoadBundles(const std::vector<std::string>& bundles, std::function<void()> callback);
    // Starts reading the packages' files side by side now; LoadBundles of them later takes what was read. The
    // tasks that load packages run one at a time, so this is how start-up reads its first packages at once.
    static void ReadAhead(const std::vector<std::string>& bundles);

    // Exact name in the loaded packages, in load order, then the built-in resources. A name without extension
    // asked for as a prefab means NAME.prefab. Needs no instance: start-up asks before the window opens.
    template <class T>
    static std::shared_ptr<T> GetAsset(const std::string& file_name) {
        return Lookup<T>(file_name, false);
    }
    // As GetAsset, also matching asset names that end in "/" + file_name (IsSameFile).
    template <class T>
    static std::shared_ptr<T> GetAssetByBroad(const std::string& file_name) {
        return Lookup<T>(file_name, true);
    }
    // Only inside the named packages, matching by IsSameFile; no fallback.
    template <class T>
    std::shared_ptr<T> GetAsset(const std::vector<std::string>& bundle_names, const std::string& file_name) {
        if (file_name.empty()) return nullptr;
        for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles()) {
            bool listed = false;
            for (auto& n : bundle_names) listed = listed || FileHelper::IsSameFile(b->name(), n);
            if (!listed) continue;
            for (auto& asset : b->GetAllAssetNames())
                if (FileHelper::IsSameFile(asset, file_name))
                    if (auto t = b->LoadAsset<T>(asset)) return t;
        }
        return nullptr;
    }
    bool IsAssetInMemory(const std::string& file_name) const;
    // The packages holding the asset let go of it until it is asked for again (AssetBundle::Release).
    void ReleaseAsset(const std::string& file_name);
    // Unloads the first loaded package whose name is listed.
    void UnloadAssetBundles(const std::vector<std::string>& file_names, bool unload_all_loaded_objects);

    std::string TypeName() const override { return "LoaderHelper"; }

    // The resource path of a name: "Resources/" and anything up to "/Resources/" dropped, extension removed.
    static std::string ResourcePath(const std::string& file_name);
    static std::string WithPrefabExtension(const std::string& file_name);

private:
    template <class T>
    static std::shared_ptr<T> Lookup(const std::string& name_in, bool broad) {
        if (name_in.empty()) return nullptr;
        std::string file_name = name_in;
        if constexpr (std::is_same_v<T, engine::Prefab>) file_name = WithPrefabExtension(file_name);
        for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles()) {
            if (b->Contains(file_name))
                if (auto t = b->LoadAsset<T>(file_name)) return t;
            if (!broad) continue;
            for (auto& asset : b->GetAllAssetNames())
                if (FileHelper::IsSameFile(asset, file_name))
                    if (auto t = b->LoadAsset<T>(asset)) return t;
        }
        if constexpr (std::is_same_v<T, engine::TextAsset>) return engine::Resources::LoadText(ResourcePath(file_name));
        return nullptr;
    }
};

}  // namespace Corvinel::Helpers
