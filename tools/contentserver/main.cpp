// contentserver [--root DIR] [--db FILE] [--port N] [--block DEVICE_ID]...: serves packages and texts to the
// game and keeps the rows it uploads, on 127.0.0.1.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ContentServer.h"

#ifndef CONTENTSERVER_DEFAULT_ROOT
// Turns the command line into Options and lets ContentServer::Run serve on the main thread, so the
// process lives as long as the server does. The exit code is 2 for a bad command line and 1 when
// Run fails. The macro below is the root folder for a build that does not define its own.
#define CONTENTSERVER_DEFAULT_ROOT "."
#endif

int main(int argc, char** argv) {
    contentserver::Options options;
    options.root = CONTENTSERVER_DEFAULT_ROOT;
    options.database = "contentserver.sqlite3";
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help") {
            std::puts(
                "usage: contentserver [--root DIR] [--db FILE] [--port N] [--block DEVICE_ID]...\n"
                "  --root DIR   the folder to serve (default: the build's data folder)\n"
                "  --db FILE    the SQLite file that uploaded rows go to (default: contentserver.sqlite3)\n"
                "  --port N     the port on 127.0.0.1 (default 8080; 0 picks a free one)\n"
                "  --block ID   refuse the device with that identifier");
            return 0;
        }
        // Apart from --help, each flag takes a value, so this is checked before the name: an
        // unknown flag at the end is reported as needing a value.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "contentserver: %s needs a value\n", flag.c_str());
            return 2;
        }
        std::string value = argv[++i];
        // A repeated --root, --db or --port replaces the earlier one, while --block values add up.
        if (flag == "--root") options.root = value;
        else if (flag == "--db") options.database = value;
        else if (flag == "--block") options.blocked_devices.insert(value);
        else if (flag == "--port") port = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "contentserver: unknown flag %s\n", flag.c_str());
            return 2;
        }
    }
    contentserver::ContentServer server(options);
    if (!server.Run("127.0.0.1", port)) {
        std::fprintf(stderr, "contentserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    return 0;
}
