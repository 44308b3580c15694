// The download loop the package and the text tasks share, with its growing waits between attempts.
#pragma once
#include <functional>
#include <string>

#include "engine/assets/AssetPaths.h"
#include "engine/core/Routine.h"
#include "framework/NormalTask.h"

namespace Corvinel::Tasks {

// What the download loop of a task does with the bytes that arrived: true when they are usable; false
// sets the reason (logged, sent as the next attempt's tag) and the attempt counts as failed.
using DownloadCheck = std::function<bool(const std::string& bytes, std::string& reason)>;

// The part the package and the text tasks share: progress, the reason of the last failure, and the one
// download loop with its growing waits. A download that still fails after the last wait of the table
// gives up, so the game goes on with what it has.
template <class T>
class DownloadTask : public NormalTask<T> {
public:
    float Progress = 0;  // download progress of the current attempt, 0..1
    std::string Tag;     // reason of the last failure
    DownloadStyle style = DownloadStyle::ReadOrDownload;

    // Attempts before giving up: the first one and one after each wait of 15, 21, 39, 93, 255 and 300 s.
    static constexpr int kMaxAttempts = 7;

protected:
    // The task's copy in the player's download folder.
    std::string PersistentFile() const { return engine::AssetPaths::persistentDataPath() + "/" + this->TaskId; }
    // Leaves the accepted bytes in *out, or clears it when the download gave up.
    engine::Routine DownloadRunning(std::shared_ptr<std::string> out, DownloadCheck check);
};

}  // namespace Corvinel::Tasks
