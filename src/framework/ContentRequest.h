// The seam to the content server used by downloads: where a package is, and fetching its bytes. Until the
// services layer installs the real server client, every lookup ends as "cannot be reached".
#pragma once
#include <memory>
#include <string>

namespace Corvinel::Tasks {

// Filled in on the main thread by the implementation; the download routine polls it each frame.
struct ContentLookup {
    bool done = false;
    bool reached = false;     // false: the server could not be reached or answered empty
    std::string address;      // empty with reached: the server refuses this player
};

struct ContentTransfer {
    bool done = false;
    float progress = 0;       // 0..1
    std::string error;        // empty on success
    std::string bytes;
};

class ContentRequest {
public:
    virtual ~ContentRequest() = default;
    // Asks where the file at path (below the package root) is; tag is the reason of the last failure.
    virtual std::shared_ptr<ContentLookup> Locate(const std::string& path, const std::string& tag) = 0;
    virtual std::shared_ptr<ContentTransfer> Fetch(const std::string& address) = 0;

    static ContentRequest& Current();
    // Installs the client (not owned); null restores the offline one.
    static void SetCurrent(ContentRequest* request);
};

}  // namespace Corvinel::Tasks
