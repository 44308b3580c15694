// A small content server and storage service for one machine: answers a package or text lookup with the
// address to fetch it from, serves the files of a folder, and appends uploaded rows to a SQLite table.
#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

struct sqlite3;

namespace contentserver {

struct Options {
    std::filesystem::path root;             // the folder whose files are handed out, for example a build's data folder
    std::filesystem::path database;         // where uploaded rows go
    std::set<std::string> blocked_devices;  // "___did" values that are refused
};

// One lookup as it arrived: the path and the identifying headers.
struct Lookup {
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string Header(const std::string& name) const;
};

struct Row {
    std::string table, partition_key, row_key, payload;
};

class ContentServer {
public:
    explicit ContentServer(Options options);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds (port 0: any free port) and serves on a thread of its own; the bound port, or -1.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    void Stop();
    // Serves on the calling thread until stopped.
    bool Run(const std::string& host, int port);
    int port() const { return port_; }
    std::string BaseUrl() const;

    void Block(const std::string& device);
    // Extra routes (tests add misbehaving ones); registered before Start, they come before the server's own.
    httplib::Server& http() { return http_; }

    std::vector<Lookup> Lookups() const;
    std::vector<Row> Rows(const std::string& table) const;
    // The file below the root that path names; none for a path that leaves the root or names no file.
    std::optional<std::filesystem::path> Resolve(const std::string& path) const;

private:
    void Routes();
    void OnLookup(const httplib::Request& req, httplib::Response& res);
    void OnFile(const httplib::Request& req, httplib::Response& res);
    void OnStorage(const httplib::Request& req, httplib::Response& res);
    bool Append(const Row& row, std::string* error);

    Options options_;
    httplib::Server http_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::vector<Lookup> lookups_;
    sqlite3* db_ = nullptr;
};

}  // namespace contentserver
