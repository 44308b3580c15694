// A headless world with temporary shipped and persistent folders, package writing, and a scripted server.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "framework/ContentRequest.h"
#include "framework/FileHelper.h"
#include "framework/LanguageConfig.h"
#include "framework/LocalizationHelper.h"
#include "framework/PlatformStringHelper.h"
#include "framework/StreamAssetHelper.h"

// Answers lookups and transfers as the test scripts them, and remembers when each was asked.
struct ScriptedServer : Corvinel::Tasks::ContentRequest {
    struct Answer {
        bool reached = false;
        std::string bytes;  // served when reached
        std::string error;
    };
    std::function<Answer(const std::string& path)> script = [](const std::string&) { return Answer{}; };
    std::vector<std::pair<std::string, double>> asked;  // path, game time
    std::vector<std::string> tags;
    std::map<std::string, Answer> pending;

    std::shared_ptr<Corvinel::Tasks::ContentLookup> Locate(const Corvinel::Tasks::ContentQuery& query) override {
        const std::string& path = query.path;
        asked.emplace_back(path, engine::Time::time());
        tags.push_back(query.tag);
        Answer a = script(path);
        auto l = std::make_shared<Corvinel::Tasks::ContentLookup>();
        l->done = true;
        l->reached = a.reached;
        if (a.reached) {
            l->address = "http://127.0.0.1/" + path;
            pending[l->address] = a;
        }
        return l;
    }
    std::shared_ptr<Corvinel::Tasks::ContentTransfer> Fetch(const std::string& address) override {
        auto t = std::make_shared<Corvinel::Tasks::ContentTransfer>();
        t->done = true;
        t->bytes = pending[address].bytes;
        t->error = pending[address].error;
        return t;
    }
    int Count(const std::string& path) const {
        int n = 0;
        for (auto& [p, t] : asked) n += p == path;
        return n;
    }
};

class LoaderFixture : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<engine::testing::Harness> harness;
    ScriptedServer server;
    const std::string root = "Cardeloom-Coins-GooglePlay";

    explicit LoaderFixture(double frame_time = 1.0 / 60) : frame_time_(frame_time) {}

    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("cardeloom_loader_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "stream" / root);
        engine::AssetPaths::SetStreamingAssetsPath((dir / "stream").string());
        engine::AssetPaths::SetPersistentDataPath((dir / "persist").string());
        engine::Resources::Clear();
        engine::PlayerPrefs::OpenInMemory();
        Corvinel::Helpers::StreamAssetHelper::Reset();
        Corvinel::Localization::LocalizationHelper::Clear();
        Corvinel::Platform::PlatformStringHelper::Reset();
        Corvinel::Tasks::ContentRequest::SetCurrent(&server);
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
        harness = std::make_unique<engine::testing::Harness>(frame_time_);
    }
    void TearDown() override {
        harness.reset();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        Corvinel::Tasks::ContentRequest::SetCurrent(nullptr);
        Corvinel::Localization::LanguageConfig::SetDeviceLanguage("");
        engine::Resources::Clear();
        engine::Log::SetCapture(false);
        std::filesystem::remove_all(dir);
    }

    static std::string Pack(const std::string& name, std::vector<std::pair<std::string, std::string>> entries) {
        engine::AssetBundleWriter w(name);
        for (auto& [n, b] : entries) w.Add(n, b);
        return w.Write();
    }
    // Writes a package into the shipped folder and lists it as shipped-only.
    void Ship(const std::string& name, std::vector<std::pair<std::string, std::string>> entries, bool local = true) {
        Corvinel::Helpers::FileHelper::SaveBytes((dir / "stream" / root / name).string(),
                                                 Pack(name, std::move(entries)));
        std::string list = local ? "builds_local" : "builds_files_both";
        lists_[list] += root + "/" + name + "\n";
        engine::Resources::Add(list, lists_[list]);
        Corvinel::Helpers::StreamAssetHelper::Reset();
    }
    // Steps frames (letting loads on other threads finish) until pred holds; false after max_frames.
    // Without file loads in flight (wait_for_files false) frames run back to back.
    // Frames until pred holds. Package reads run on other threads, so while waiting for files the frames go on
    // for at least 20 s of wall time too: a loaded machine may take that long to read a small package.
    bool Pump(const std::function<bool()>& pred, int max_frames = 4000, bool wait_for_files = true) {
        const auto wall_end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < max_frames || (wait_for_files && std::chrono::steady_clock::now() < wall_end); ++i) {
            if (pred()) return true;
            harness->RunFrames(1);
            if (wait_for_files) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return pred();
    }

private:
    double frame_time_;
    std::map<std::string, std::string> lists_;
};
