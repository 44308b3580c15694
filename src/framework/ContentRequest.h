// The seam to the content server used by downloads: where a package is, and fetching its bytes. Until the
// services layer installs the server client, every lookup ends as "cannot be reached".
#pragma once
#include <memory>
#include <string>

namespace Corvinel::Tasks {

// Filled in on the main thread by the implementation; the download routine polls it each frame.
struct ContentLookup {
    bool done = false;
    bool reached = false;  // false: the server could not be reached or answered empty
    std::string address;   // empty with reached: the server refuses this player
};

// One attempt's question to the server.
struct ContentQuery {
    std::string path;    // below the data folders, for example Cardeloom-Coins-GooglePlay/local.assetbundle
    std::string tag;     // the reason of the last failure, empty on the first attempt
    float progress = 0;  // reached by the last attempt
    bool text = false;   // a text file rather than a package
};

struct ContentTransfer {
    bool done = false;
    float progress = 0;  // 0..1
    std::string error;   // empty on success
    std::string bytes;
};

class ContentRequest {
public:
    virtual ~ContentRequest() = default;
    // Asks where the file is.
    virtual std::shared_ptr<ContentLookup> Locate(const ContentQuery& query) = 0;
    virtual std::shared_ptr<ContentTransfer> Fetch(const std::string& address) = 0;
    // False when no server is set up, so nothing is worth asking.
    virtual bool Configured() const { return true; }

    static ContentRequest& Current();
    // Installs the client (not owned); null restores the offline one.
    static void SetCurrent(ContentRequest* request);
};

}  // namespace Corvinel::Tasks
