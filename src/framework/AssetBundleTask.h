// The task that reads a package from the download folder or the shipped data, or downloads it, by style.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "framework/DownloadTask.h"

namespace Corvinel::Tasks {

using AssetBundlePtr = std::shared_ptr<engine::AssetBundle>;

class AssetBundleTask : public DownloadTask<engine::AssetBundle> {
public:
    // Reuses the task with the same path and style (unless it completed and its package is gone), else
    // creates one last in its group.
    static AssetBundleTask* Create(const std::string& path, DownloadStyle style);
    static AssetBundleTask* Find(const std::string& path, DownloadStyle style);
    // The file a read of this package tries first (the downloaded copy, else the shipped one); empty when neither.
    static std::string LocalFile(const std::string& path);
    void RunTask() override;
    std::string TypeName() const override { return "AssetBundleTask"; }

private:
    engine::Routine RunTaskRunning();
    engine::Routine ReadLocalRunning(std::shared_ptr<AssetBundlePtr> out);
    engine::Routine DownloadPackageRunning(std::shared_ptr<AssetBundlePtr> out);
    // A damaged copy in the download folder goes, so the shipped one (or a new download) takes its place.
    void RemoveDamagedCopy(const std::string& file, const std::string& why);
};

}  // namespace Corvinel::Tasks
