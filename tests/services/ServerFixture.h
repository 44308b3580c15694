// The loader fixture with the real content client and a local content server on 127.0.0.1 (any free port),
// serving a temporary folder and keeping uploaded rows in a temporary SQLite file.
#pragma once
#include <memory>

#include "ContentServer.h"
#include "engine/core/Pacing.h"
#include "framework/LoaderFixture.h"
#include "services/ContentClient.h"
#include "services/ServerSettings.h"

class ServerFixture : public LoaderFixture {
protected:
    std::unique_ptr<contentserver::ContentServer> content;
    cardeloom::ContentClient* client = nullptr;

    void SetUp() override {
        LoaderFixture::SetUp();
        std::filesystem::create_directories(dir / "served" / root);
        contentserver::Options o{dir / "served", dir / "rows.sqlite3", {}};
        content = std::make_unique<contentserver::ContentServer>(o);
        AddRoutes(content->http());
        ASSERT_GT(content->Start(), 0);
        cardeloom::ServerSettings::SetContentServerOverride(content->BaseUrl());
        cardeloom::ServerSettings::SetStorageServerOverride(content->BaseUrl());
        client = &cardeloom::ContentClient::Install();
        // Frames wait for the exchanges, so every run sees the same frames.
        engine::Pacing::SetWaitForBackgroundWork(true);
    }
    void TearDown() override {
        engine::Pacing::SetWaitForBackgroundWork(false);
        cardeloom::ContentClient::Uninstall();
        cardeloom::ServerSettings::SetContentServerOverride(std::nullopt);
        cardeloom::ServerSettings::SetStorageServerOverride(std::nullopt);
        content.reset();
        LoaderFixture::TearDown();
    }
    // Extra routes of a test, registered before the server starts (the catch-all lookup route comes first).
    virtual void AddRoutes(httplib::Server&) {}

    // Puts a file where the server hands it out.
    void Serve(const std::string& path, const std::string& bytes) {
        Corvinel::Helpers::FileHelper::SaveBytes((dir / "served" / path).string(), bytes);
    }
    std::string Url(const std::string& path) const { return content->BaseUrl() + path; }
};
