// The routes: GET /files/<path> serves a file, POST /container/survey/storage/<cmd> takes a batch of rows,
// and GET /<path> answers a lookup with {"Url": ..., "url": ...} or refuses a blocked device with {}.
#include "ContentServer.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Survey.pb.h"
#include "SurveyStorage.pb.h"

namespace contentserver {

namespace fs = std::filesystem;

// Serves the files under one root folder over HTTP and stores uploaded rows in SQLite. A lookup is
// recorded, checked against the blocked devices and answered with a /files/ address; the GET on
// that address goes through the same Resolve, so both steps agree on which paths exist. Handlers
// run on the HTTP library's threads, so one mutex guards the recorded lookups, the blocked devices
// and the inserts and queries. The constructor opens the database, Start or Run registers the
// routes and binds, and the destructor stops serving before it closes the database.
std::string Lookup::Header(const std::string& name) const {
    // Names must match exactly and the first match wins. An absent header reads the same as one
    // with an empty value.
    for (auto& [k, v] : headers)
        if (k == name) return v;
    return "";
}

ContentServer::ContentServer(Options options) : options_(std::move(options)) {
    if (!options_.database.empty()) {
        if (sqlite3_open(options_.database.string().c_str(), &db_) != SQLITE_OK) {
            std::fprintf(stderr, "contentserver: cannot open %s: %s\n", options_.database.string().c_str(),
                         sqlite3_errmsg(db_));
            // SQLite can hand back a handle even when opening fails: it carries the message
            // printed above and still has to be closed. With db_ null, Append refuses rows and
            // Rows returns none, while lookups and files are still answered.
            sqlite3_close(db_);
            db_ = nullptr;
        } else {
            // IF NOT EXISTS keeps the rows of earlier runs. The id gives Rows its order.
            sqlite3_exec(db_,
                         "CREATE TABLE IF NOT EXISTS rows (id INTEGER PRIMARY KEY, table_name TEXT NOT NULL, "
                         "partition_key TEXT, row_key TEXT, payload TEXT NOT NULL, received TEXT NOT NULL)",
                         nullptr, nullptr, nullptr);
        }
    }
}

ContentServer::~ContentServer() {
    // Serving has to end first, because a storage request still running would use db_ after the
    // close.
    Stop();
    if (db_) sqlite3_close(db_);
}

int ContentServer::Start(const std::string& host, int port) {
    Routes();
    // Both ways of binding end in one convention: the bound port, or -1. A free 8080 gives 8080, a
    // taken one gives -1, and 0 gives whatever port the system picked.
    port_ = port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
    if (port_ < 0) return -1;
    // The port is bound before the thread starts, so it is known here. The wait below holds the
    // caller until the server loop is running.
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

bool ContentServer::Run(const std::string& host, int port) {
    Routes();
    port_ = port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
    if (port_ < 0) return false;
    std::printf("contentserver: serving %s on %s\n", options_.root.string().c_str(), BaseUrl().c_str());
    // Listening blocks from here on, so without the flush a reader on a pipe would not see the
    // address until the buffer filled or the process ended.
    std::fflush(stdout);
    return http_.listen_after_bind();
}

void ContentServer::Stop() {
    http_.stop();
    // After Run, or on a second Stop, there is no thread to join, so an explicit Stop followed by
    // the destructor works.
    if (thread_.joinable()) thread_.join();
}

// Names the loopback address whatever host was bound, and holds a real port once Start or Run has
// bound one.
std::string ContentServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ContentServer::Block(const std::string& device) {
    std::lock_guard lock(mutex_);
    options_.blocked_devices.insert(device);
}

// Hands out a copy, so the caller can go through it while handlers keep appending.
std::vector<Lookup> ContentServer::Lookups() const {
    std::lock_guard lock(mutex_);
    return lookups_;
}

std::optional<fs::path> ContentServer::Resolve(const std::string& path) const {
    // A backslash separates folders on Windows, and a NUL would cut the path short in system
    // calls; both are refused on every platform.
    if (path.empty() || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return std::nullopt;
    fs::path relative(path);
    if (relative.is_absolute()) return std::nullopt;
    // Dot parts are refused by form, before the disk is consulted: "a/../b" is turned down
    // although it would stay below the root.
    for (auto& part : relative)
        if (part == ".." || part == ".") return std::nullopt;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(options_.root, ec);
    // Symbolic links are followed here, so the comparison below sees where the file really lies.
    fs::path full = fs::weakly_canonical(root / relative, ec);
    if (ec) return std::nullopt;
    // Compares whole path parts rather than characters: with the root /data, the path /data2/x
    // differs at the second name and is refused, though it starts with the same letters.
    auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (r != root.end() || !fs::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

void ContentServer::Routes() {
    // One request per connection: a stop never waits out a client's idle connection.
    http_.set_keep_alive_max_count(1);
    // Handlers are tried in the order they were registered, and the last pattern here also matches
    // /files/ paths, so it has to stay behind this one.
    http_.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) { OnFile(req, res); });
    http_.Post(R"(/container/survey/storage/(\d+))",
               [this](const httplib::Request& req, httplib::Response& res) { OnStorage(req, res); });
    http_.Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) { OnLookup(req, res); });
}

void ContentServer::OnLookup(const httplib::Request& req, httplib::Response& res) {
    Lookup lookup{req.matches[1], {}};
    for (auto& [k, v] : req.headers)
        if (k.rfind("___", 0) == 0) lookup.headers.emplace_back(k, v);
    {
        std::lock_guard lock(mutex_);
        // Recorded before any check, so Lookups also lists refused devices and paths that name no
        // file.
        lookups_.push_back(lookup);
    }
    bool blocked;
    {
        // Block may insert from another thread while requests are being answered.
        std::lock_guard lock(mutex_);
        blocked = options_.blocked_devices.count(lookup.Header("___did")) > 0;
    }
    if (blocked) {
        // A refusal is a normal JSON answer without an address, unlike the 404 for an unknown
        // path.
        res.set_content("{}", "application/json");
        return;
    }
    if (!Resolve(lookup.path)) {
        res.status = 404;
        return;
    }
    // The address repeats the host the client used, so a client that reached the server as
    // localhost:8080 is sent back to localhost:8080.
    std::string host = req.get_header_value("Host");
    if (host.empty()) host = "127.0.0.1:" + std::to_string(port_);
    std::string address = "http://" + host + "/files/" + lookup.path;
    res.set_content(nlohmann::json{{"Url", address}, {"url", address}}.dump(), "application/json");
}

void ContentServer::OnFile(const httplib::Request& req, httplib::Response& res) {
    auto file = Resolve(req.matches[1]);
    if (!file) {
        res.status = 404;
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    res.set_content(bytes.str(), "application/octet-stream");
}

void ContentServer::OnStorage(const httplib::Request& req, httplib::Response& res) {
    Survey::ProtoData::BaseResponse answer;
    // The answer starts as a failure, and the code becomes 1 after the last row is stored. Each
    // early return therefore reports 2, with the reason in extrastate.
    answer.set_errorcode(2);
    answer.set_requestid(0);
    auto reply = [&] { res.set_content(answer.SerializeAsString(), "application/octet-stream"); };
    if (req.has_file("requestId")) {
        try {
            // std::stoi throws on text that is no number or does not fit an int; the id then stays
            // 0 and the batch is still handled.
            answer.set_requestid(std::stoi(req.get_file_value("requestId").content));
        } catch (const std::exception&) {}
    }
    Survey::ProtoData::Storage::TableBatchWriteRequest batch;
    if (req.matches[1] != "103" || !req.has_file("args") ||
        !batch.ParseFromString(req.get_file_value("args").content) || batch.tablename().empty()) {
        answer.set_extrastate("expected a TableBatchWriteRequest in the form field args");
        return reply();
    }
    // With exceptions turned off, bad JSON gives a discarded value, which the array check below
    // turns away.
    auto rows = nlohmann::ordered_json::parse(batch.payload(), nullptr, false);  // rows keep their members' order
    if (!rows.is_array()) {
        answer.set_extrastate("the payload is not a JSON array");
        return reply();
    }
    // The whole batch is checked before the first insert, so one malformed row means that nothing
    // is stored.
    for (auto& row : rows) {
        if (!row.is_object()) {
            answer.set_extrastate("a row is not a JSON object");
            return reply();
        }
    }
    for (auto& row : rows) {
        // An absent key becomes an empty string. The payload keeps the complete row, its keys
        // included.
        Row r{batch.tablename(), row.value("PartitionKey", ""), row.value("RowKey", ""), row.dump()};
        std::string error;
        if (!Append(r, &error)) {
            answer.set_extrastate(error);
            return reply();
        }
    }
    answer.set_errorcode(1);
    reply();
}

bool ContentServer::Append(const Row& row, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        *error = "no database";
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "INSERT INTO rows (table_name, partition_key, row_key, payload, received) VALUES (?, ?, ?, ?, datetime('now'))";
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        return false;
    }
    const std::string* values[] = {&row.table, &row.partition_key, &row.row_key, &row.payload};
    // SQLite counts parameters from 1, hence i + 1, and the order of values must follow the column
    // list in the statement.
    for (int i = 0; i < 4; ++i) sqlite3_bind_text(stmt, i + 1, values[i]->c_str(), -1, SQLITE_TRANSIENT);
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    // Read before the finalize, since a further SQLite call may replace the message.
    if (!ok) *error = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return ok;
}

std::vector<Row> ContentServer::Rows(const std::string& table) const {
    std::lock_guard lock(mutex_);
    std::vector<Row> rows;
    if (!db_) return rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT partition_key, row_key, payload FROM rows WHERE table_name = ? ORDER BY id", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    // The key columns may be NULL in the table, and SQLite returns a null pointer for those; they
    // come back as empty strings.
    auto text = [&](int col) {
        auto* p = sqlite3_column_text(stmt, col);
        return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) rows.push_back({table, text(0), text(1), text(2)});
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace contentserver
